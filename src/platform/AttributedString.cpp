#include "platform/AttributedString.h"

#include "platform/Font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace platform {

AttributedString::AttributedString(const QString &text, const TextAttributes &attributes) : m_text(text)
{
    addAttributes(0, length(), attributes);
}

void AttributedString::addAttributes(int start, int length, const TextAttributes &attributes)
{
    const int begin = qBound(0, start, this->length());
    const int end = qBound(begin, start + length, this->length());
    if (end > begin)
        m_runs.append({begin, end - begin, attributes});
}

TextAttributes AttributedString::attributesAt(int index) const
{
    TextAttributes merged;
    for (const Run &run : m_runs) {
        if (index < run.start || index >= run.start + run.length)
            continue;
        if (run.attributes.font)
            merged.font = run.attributes.font;
        if (run.attributes.foregroundColor)
            merged.foregroundColor = run.attributes.foregroundColor;
        if (run.attributes.lineSpacing)
            merged.lineSpacing = run.attributes.lineSpacing;
        if (run.attributes.alignment)
            merged.alignment = run.attributes.alignment;
        if (run.attributes.paragraphSpacing)
            merged.paragraphSpacing = run.attributes.paragraphSpacing;
        if (run.attributes.attachment)
            merged.attachment = run.attributes.attachment;
    }
    return merged;
}

namespace TextMeasure {

namespace {

QFont baseFont(const AttributedString &text)
{
    if (!text.isEmpty()) {
        if (auto font = text.attributesAt(0).font)
            return *font;
    }
    return Font::systemFont(12);
}

// Rounding in the layout may leave a whole line a hair taller than the box it fits.
constexpr qreal kFitTolerance = 0.5;

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    QSizeF size;
};

Laid layOut(const AttributedString &text, qreal width, const Options &options)
{
    Laid laid;
    laid.layout = std::make_unique<QTextLayout>(text.string(), baseFont(text));
    QList<QTextLayout::FormatRange> formats;
    qreal spacing = options.lineSpacing;
    for (const auto &run : text.runs()) {
        QTextCharFormat format;
        if (run.attributes.font)
            format.setFont(*run.attributes.font);
        if (run.attributes.foregroundColor)
            format.setForeground(*run.attributes.foregroundColor);
        if (run.attributes.lineSpacing)
            spacing = *run.attributes.lineSpacing;
        formats.append({run.start, run.length, format});
    }
    laid.layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);

    qreal y = 0;
    qreal widest = 0;
    int count = 0;
    laid.layout->beginLayout();
    for (;;) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (count > 0)
            y += spacing;
        line.setPosition(QPointF(0, y));
        y += line.height() + line.leading();
        widest = qMax(widest, line.naturalTextWidth());
        ++count;
        if (options.maximumLines > 0 && count >= options.maximumLines)
            break;
    }
    laid.layout->endLayout();
    laid.size = count == 0 ? QSizeF(0, 0) : QSizeF(qMin(widest, width), y);
    return laid;
}

// With truncateLastLine, the options lowered to the whole lines a box `height` high holds
// (never below one line, never above maximumLines when that is set); otherwise as given.
Options fittingHeight(const AttributedString &text, qreal width, qreal height, const Options &options)
{
    if (!options.truncateLastLine || text.isEmpty())
        return options;
    // Measured on the real layout: the text's own line spacing and mixed fonts count.
    const Laid laid = layOut(text, width, options);
    int whole = 0;
    for (; whole < laid.layout->lineCount(); ++whole) {
        const QTextLine line = laid.layout->lineAt(whole);
        if (line.y() + line.height() > height + kFitTolerance)
            break;
    }
    Options fitted = options;
    fitted.maximumLines = qMax(1, whole);
    return fitted;
}

} // namespace

QSizeF boundingSize(const AttributedString &text, qreal width, const Options &options)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    return layOut(text, width, options).size;
}

QSizeF boundingSize(const QString &text, const QFont &font, qreal width, const Options &options)
{
    TextAttributes attributes;
    attributes.font = font;
    return boundingSize(AttributedString(text, attributes), width, options);
}

void draw(QPainter &painter, const AttributedString &text, const QRectF &rect, Qt::Alignment alignment,
          const Options &options)
{
    if (text.isEmpty())
        return;
    const Options fitted = fittingHeight(text, rect.width(), rect.height(), options);
    Laid laid = layOut(text, rect.width(), fitted);
    QTextLayout &layout = *laid.layout;
    const int lines = layout.lineCount();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.lineAt(i);
        const bool last = i == lines - 1;
        const bool cut = last && line.textStart() + line.textLength() < text.length();
        qreal x = 0;
        const qreal natural = line.naturalTextWidth();
        if (alignment & Qt::AlignHCenter)
            x = (rect.width() - natural) / 2;
        else if (alignment & Qt::AlignRight)
            x = rect.width() - natural;
        if (!cut || !fitted.truncateLastLine) {
            line.draw(&painter, rect.topLeft() + QPointF(x - line.x(), 0));
            continue;
        }
        // The last line shown ends in an ellipsis when more text follows.
        const QString rest = text.string().mid(line.textStart());
        const TextAttributes attrs = text.attributesAt(line.textStart());
        const QFont font = attrs.font.value_or(baseFont(text));
        const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, rect.width());
        painter.save();
        painter.setFont(font);
        if (attrs.foregroundColor)
            painter.setPen(*attrs.foregroundColor);
        const qreal width = QFontMetricsF(font).horizontalAdvance(elided);
        qreal ex = 0;
        if (alignment & Qt::AlignHCenter)
            ex = (rect.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            ex = rect.width() - width;
        painter.drawText(QPointF(rect.left() + ex, rect.top() + line.y() + line.ascent()), elided);
        painter.restore();
    }
}

} // namespace TextMeasure
} // namespace platform
