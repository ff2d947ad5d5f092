#include "platform/AttributedString.h"

#include "platform/Font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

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
    // Each line's top and height as the platform sets them; the layout's lines stand
    // with their baselines where the platform's would be.
    std::vector<qreal> tops;
    std::vector<qreal> heights;
};

// The platform's metrics of a line holding the characters from `start`, `length` long
// (an empty line those of the character it stands on): the highest ascent and the
// deepest descent of the fonts they are set in.
Font::LineMetrics lineMetricsOf(const AttributedString &text, int start, int length)
{
    const int end = start + qMax(1, length);
    std::optional<Font::LineMetrics> tallest;
    const QStringView whole(text.string());
    // Each font's line for the characters set in it: a run holding a Chinese character
    // stands at the CJK face's height.
    const auto take = [&tallest](const QFont &font, QStringView characters) {
        const Font::LineMetrics metrics = Font::lineMetrics(font, characters);
        if (!tallest) {
            tallest = metrics;
            return;
        }
        const qreal descent = qMax(tallest->height - tallest->ascent, metrics.height - metrics.ascent);
        tallest->ascent = qMax(tallest->ascent, metrics.ascent);
        tallest->height = tallest->ascent + descent;
    };
    // Characters no run gives a font to are in the layout's own.
    std::vector<bool> covered(size_t(end - start), false);
    for (const auto &run : text.runs()) {
        const int from = qMax(run.start, start);
        const int to = qMin(run.start + run.length, end);
        if (!run.attributes.font || from >= to)
            continue;
        take(*run.attributes.font, whole.mid(from, qMin(to, int(whole.size())) - from));
        std::fill(covered.begin() + (from - start), covered.begin() + (to - start), true);
    }
    if (!tallest || std::find(covered.begin(), covered.end(), false) != covered.end()) {
        QString uncovered;
        for (int index = start; index < qMin(end, int(whole.size())); ++index) {
            if (!covered[size_t(index - start)])
                uncovered.append(whole.at(index));
        }
        take(baseFont(text), uncovered);
    }
    return *tallest;
}

// The text as the layout breaks it: QTextLayout runs on through a line feed and breaks
// only at the line separator, which takes its place (one code unit for another, so the
// runs' ranges still hold).
QString withLineBreaks(const QString &text)
{
    QString broken = text;
    broken.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return broken;
}

Laid layOut(const AttributedString &text, qreal width, const Options &options)
{
    Laid laid;
    laid.layout = std::make_unique<QTextLayout>(withLineBreaks(text.string()), baseFont(text));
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
        const Font::LineMetrics metrics = lineMetricsOf(text, line.textStart(), line.textLength());
        line.setPosition(QPointF(0, y + metrics.ascent - line.ascent()));
        laid.tops.push_back(y);
        laid.heights.push_back(metrics.height);
        y += metrics.height;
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
// When every line measured is kept, the layout measured is the one to draw: it goes to
// `kept`.
Options fittingHeight(const AttributedString &text, qreal width, qreal height, const Options &options,
                      std::optional<Laid> *kept)
{
    if (!options.truncateLastLine || text.isEmpty())
        return options;
    // Measured on the real layout: the text's own line spacing and mixed fonts count.
    Laid laid = layOut(text, width, options);
    int whole = 0;
    for (; whole < int(laid.tops.size()); ++whole) {
        if (laid.tops[size_t(whole)] + laid.heights[size_t(whole)] > height + kFitTolerance)
            break;
    }
    Options fitted = options;
    fitted.maximumLines = qMax(1, whole);
    if (size_t(fitted.maximumLines) >= laid.tops.size())
        kept->emplace(std::move(laid));
    return fitted;
}

// `length` characters of `text` from `start`, with the parts of its runs that fall there.
AttributedString slice(const AttributedString &text, int start, int length)
{
    AttributedString part(text.string().mid(start, length));
    for (const auto &run : text.runs()) {
        const int begin = qMax(run.start, start);
        const int end = qMin(run.start + run.length, start + length);
        if (end > begin)
            part.addAttributes(begin - start, end - begin, run.attributes);
    }
    return part;
}

// The attributes the ellipsis after the character at `index` takes: the character's own,
// in the system font of its size when its font has no ellipsis (an icon font), so that
// the mark of a cut text is always drawn.
TextAttributes ellipsisAttributes(const AttributedString &text, int index)
{
    TextAttributes attributes = text.attributesAt(index);
    const QFont font = attributes.font.value_or(baseFont(text));
    if (!QFontMetricsF(font).inFont(QChar(0x2026)))
        attributes.font = Font::systemFont(Font::sizeOf(font));
    return attributes;
}

// The text from `start` on one line no wider than `width`: as much as fits, and an
// ellipsis in the attributes of the last character kept.
Laid elidedLine(const AttributedString &text, int start, qreal width)
{
    const QString ellipsis(QChar(0x2026));
    Options oneLine;
    oneLine.maximumLines = 1;
    const auto laidWith = [&](int kept) {
        AttributedString shown = slice(text, start, kept);
        const int last = kept > 0 ? start + kept - 1 : start;
        AttributedString withEllipsis(shown.string() + ellipsis);
        for (const auto &run : shown.runs())
            withEllipsis.addAttributes(run.start, run.length, run.attributes);
        withEllipsis.addAttributes(kept, 1, ellipsisAttributes(text, last));
        return layOut(withEllipsis, std::numeric_limits<qreal>::max() / 4, oneLine);
    };
    // The most characters of the line that fit with the ellipsis, found by halving; the
    // ellipsis stands before the line feed that ends the line, on the same line.
    const qsizetype lineFeed = text.string().indexOf(QLatin1Char('\n'), start);
    int fits = 0;
    int over = int(lineFeed < 0 ? text.length() : lineFeed) - start + 1;
    while (over - fits > 1) {
        const int middle = (fits + over) / 2;
        (laidWith(middle).size.width() <= width + kFitTolerance ? fits : over) = middle;
    }
    return laidWith(fits);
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

void draw(QPainter &painter, const AttributedString &text, const QRectF &rect, Qt::Alignment alignment, const Options &options)
{
    if (text.isEmpty())
        return;
    std::optional<Laid> measured;
    const Options fitted = fittingHeight(text, rect.width(), rect.height(), options, &measured);
    Laid laid = measured ? std::move(*measured) : layOut(text, rect.width(), fitted);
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
        if (!cut || !fitted.truncateLastLine || !fitted.ellipsis) {
            line.draw(&painter, rect.topLeft() + QPointF(x - line.x(), 0));
            continue;
        }
        // The last line shown ends in an ellipsis when more text follows, each part in
        // its own font and colour.
        const Laid elided = elidedLine(text, line.textStart(), rect.width());
        const qreal width = elided.size.width();
        qreal ex = 0;
        if (alignment & Qt::AlignHCenter)
            ex = (rect.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            ex = rect.width() - width;
        elided.layout->lineAt(0).draw(&painter, QPointF(rect.left() + ex, rect.top() + laid.tops[size_t(i)]));
    }
}

} // namespace TextMeasure
} // namespace platform
