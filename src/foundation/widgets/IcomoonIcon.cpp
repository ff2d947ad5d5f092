#include "foundation/widgets/IcomoonIcon.h"

#include "platform/AttributedString.h"
#include "platform/Bundle.h"
#include "platform/Screen.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QtMath>

#include <mutex>

namespace {

QRawFont rawFont(qreal size)
{
    QRawFont raw = QRawFont::fromFont(IcomoonIcon::iconFontWithSize(size));
    // Whatever stood in for a missing icon font has none of our glyphs.
    if (!raw.isValid() || raw.familyName() != IcomoonIcon::fontName)
        return {};
    raw.setPixelSize(size);
    return raw;
}

// The glyphs of `code` that the font has, with their advances.
struct Glyphs {
    QList<quint32> indexes;
    QList<QPointF> advances;
    bool complete = false;
};

Glyphs glyphsFor(const QRawFont &raw, const QString &code)
{
    Glyphs glyphs;
    if (!raw.isValid() || code.isEmpty())
        return glyphs;
    const QList<quint32> all = raw.glyphIndexesForString(code);
    glyphs.complete = !all.isEmpty();
    for (quint32 index : all) {
        if (index == 0) {
            glyphs.complete = false;
            continue;
        }
        glyphs.indexes << index;
    }
    glyphs.advances = raw.advancesForGlyphIndexes(glyphs.indexes);
    return glyphs;
}

QImage colouredIconImage(IcomoonIcon icon, const QSizeF &imageSize, const QColor &color)
{
    icon.setForegroundColor(color);
    return icon.imageWithSize(imageSize);
}

QString glyph(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

IcomoonIcon::IcomoonIcon(const QString &code, qreal size) : m_code(code), m_size(size)
{
}

QFont IcomoonIcon::iconFontWithSize(qreal size)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        const QString file = platform::Bundle::main().pathForResource(fontName, QStringLiteral("ttf"));
        if (file.isNull() || QFontDatabase::addApplicationFont(file) < 0)
            qWarning("IcomoonIcon: the icon font could not be registered");
    });
    QFont font(fontName);
    font.setPixelSize(qMax(1, qRound(size)));
    // A code the font lacks must not be drawn from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

IcomoonIcon IcomoonIcon::iconWithName(const QString &code, qreal size)
{
    return IcomoonIcon(code, size);
}

platform::AttributedString IcomoonIcon::attributedString() const
{
    platform::TextAttributes attributes;
    attributes.font = iconFontWithSize(m_size);
    attributes.foregroundColor = m_color;
    return platform::AttributedString(m_code, attributes);
}

bool IcomoonIcon::hasGlyph() const
{
    return glyphsFor(rawFont(m_size), m_code).complete;
}

void IcomoonIcon::drawInRect(QPainter &painter, const QRectF &rect) const
{
    const QRawFont raw = rawFont(m_size);
    const Glyphs glyphs = glyphsFor(raw, m_code);
    if (glyphs.indexes.isEmpty())
        return;
    qreal width = 0;
    QList<QPointF> positions;
    for (const QPointF &advance : glyphs.advances) {
        positions << QPointF(width, 0);
        width += advance.x();
    }
    const qreal lineHeight = raw.ascent() + raw.descent();
    const QPointF origin(rect.center().x() - width / 2, rect.center().y() - lineHeight / 2 + raw.ascent());
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs.indexes);
    run.setPositions(positions);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_color.value_or(Qt::black));
    painter.drawGlyphRun(origin, run);
    painter.restore();
}

QImage IcomoonIcon::imageWithSize(const QSizeF &size) const
{
    const qreal scale = platform::Screen::scale();
    const QSize pixels(qCeil(size.width() * scale), qCeil(size.height() * scale));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawInRect(painter, QRectF(QPointF(), size));
    return image;
}

IcomoonIcon IcomoonIcon::heartWithSize(qreal size)
{
    return iconWithName(glyph(0xF004), size);
}
IcomoonIcon IcomoonIcon::thumbsUpOWithSize(qreal size)
{
    return iconWithName(glyph(0xF087), size);
}
IcomoonIcon IcomoonIcon::thumbsDownOWithSize(qreal size)
{
    return iconWithName(glyph(0xF088), size);
}
IcomoonIcon IcomoonIcon::thumbsUpWithSize(qreal size)
{
    return iconWithName(glyph(0xF164), size);
}
IcomoonIcon IcomoonIcon::thumbsDownWithSize(qreal size)
{
    return iconWithName(glyph(0xF165), size);
}
IcomoonIcon IcomoonIcon::databaseWithSize(qreal size)
{
    return iconWithName(glyph(0xF1C0), size);
}
IcomoonIcon IcomoonIcon::tagWithSize(qreal size)
{
    return iconWithName(glyph(0xF02B), size);
}
IcomoonIcon IcomoonIcon::tagsWithSize(qreal size)
{
    return iconWithName(glyph(0xF02C), size);
}
IcomoonIcon IcomoonIcon::starWithSize(qreal size)
{
    return iconWithName(glyph(0xF005), size);
}
IcomoonIcon IcomoonIcon::starOWithSize(qreal size)
{
    return iconWithName(glyph(0xF006), size);
}
IcomoonIcon IcomoonIcon::pencilSquareOWithSize(qreal size)
{
    return iconWithName(glyph(0xF044), size);
}
IcomoonIcon IcomoonIcon::commentSquareOWithSize(qreal size)
{
    return iconWithName(glyph(0xF075), size);
}
IcomoonIcon IcomoonIcon::commentsWithSize(qreal size)
{
    return iconWithName(glyph(0xF086), size);
}
IcomoonIcon IcomoonIcon::commentsOWithSize(qreal size)
{
    return iconWithName(glyph(0xE918), size);
}
IcomoonIcon IcomoonIcon::keyboardOWithSize(qreal size)
{
    return iconWithName(glyph(0xE912), size);
}
IcomoonIcon IcomoonIcon::thListWithSize(qreal size)
{
    return iconWithName(glyph(0xF00B), size);
}
IcomoonIcon IcomoonIcon::fileTextOWithSize(qreal size)
{
    return iconWithName(glyph(0xF0F6), size);
}
IcomoonIcon IcomoonIcon::shareSquareOWithSize(qreal size)
{
    return iconWithName(glyph(0xF045), size);
}
IcomoonIcon IcomoonIcon::playWithSize(qreal size)
{
    return iconWithName(glyph(0xF04B), size);
}
IcomoonIcon IcomoonIcon::pauseWithSize(qreal size)
{
    return iconWithName(glyph(0xF04C), size);
}
IcomoonIcon IcomoonIcon::stepBackwardWithSize(qreal size)
{
    return iconWithName(glyph(0xF048), size);
}
IcomoonIcon IcomoonIcon::stepForwardWithSize(qreal size)
{
    return iconWithName(glyph(0xF051), size);
}
IcomoonIcon IcomoonIcon::musicWithSize(qreal size)
{
    return iconWithName(glyph(0xF001), size);
}

QImage IcomoonIcon::imageSizeColorOfThumbsUpFont(const QSizeF &s, const QColor &c, qreal f)
{
    return colouredIconImage(thumbsUpWithSize(f), s, c);
}
QImage IcomoonIcon::imageSizeColorOfKeyboardOFont(const QSizeF &s, const QColor &c, qreal f)
{
    return colouredIconImage(keyboardOWithSize(f), s, c);
}
QImage IcomoonIcon::imageSizeColorOfHeartFont(const QSizeF &s, const QColor &c, qreal f)
{
    return colouredIconImage(heartWithSize(f), s, c);
}
QImage IcomoonIcon::imageSizeColorOfPlayFont(const QSizeF &s, const QColor &c, qreal f)
{
    return colouredIconImage(playWithSize(f), s, c);
}
