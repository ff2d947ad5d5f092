#include "reader/engine/pages/TextLayoutEngine.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace {

bool isParagraphEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

// The text's runs that fall inside [start, end), as formats relative to start.
QList<QTextLayout::FormatRange> formatsWithin(const platform::AttributedString &text, int start, int end,
                                              const QFont &base)
{
    QList<QTextLayout::FormatRange> formats;
    for (const platform::AttributedString::Run &run : text.runs()) {
        if (!run.attributes.font || *run.attributes.font == base)
            continue;
        const int from = qMax(run.start, start);
        const int to = qMin(run.start + run.length, end);
        if (from >= to)
            continue;
        QTextLayout::FormatRange range;
        range.start = from - start;
        range.length = to - from;
        range.format.setFont(*run.attributes.font);
        formats.append(range);
    }
    return formats;
}

} // namespace

QList<LaidOutLine> QtTextLayoutEngine::layoutLines(const platform::AttributedString &text, qreal width,
                                                   qreal maximumHeight) const
{
    QList<LaidOutLine> lines;
    const QString &string = text.string();
    const int length = text.length();
    qreal y = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);

    int paragraphStart = 0;
    // An empty text still has one (empty) line, as an empty paragraph does.
    while (paragraphStart < length || (paragraphStart == 0 && length == 0)) {
        int paragraphEnd = paragraphStart;
        while (paragraphEnd < length && !isParagraphEnd(string.at(paragraphEnd)))
            ++paragraphEnd;
        const bool hasBreak = paragraphEnd < length;
        const platform::TextAttributes attributes = text.attributesAt(paragraphStart);
        const QFont font = attributes.font.value_or(QFont());
        const qreal spacing = attributes.lineSpacing.value_or(0);
        const qreal paragraphSpacing = attributes.paragraphSpacing.value_or(0);

        if (paragraphEnd == paragraphStart) {
            const qreal height = QFontMetricsF(font).height();
            lines.append({paragraphStart, hasBreak ? 1 : 0, y, height});
            y += height + spacing;
        } else {
            QTextLayout layout(string.mid(paragraphStart, paragraphEnd - paragraphStart), font);
            layout.setTextOption(option);
            const QList<QTextLayout::FormatRange> formats = formatsWithin(text, paragraphStart, paragraphEnd, font);
            if (!formats.isEmpty())
                layout.setFormats(formats);
            layout.beginLayout();
            while (true) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                const int start = paragraphStart + line.textStart();
                int lineLength = line.textLength();
                if (start + lineLength == paragraphEnd && hasBreak)
                    ++lineLength;
                lines.append({start, lineLength, y, line.height()});
                y += line.height() + spacing;
                if (lines.last().bottom() > maximumHeight)
                    break;
            }
            layout.endLayout();
        }
        if (lines.last().bottom() > maximumHeight)
            break;
        y += paragraphSpacing;
        paragraphStart = paragraphEnd + (hasBreak ? 1 : 0);
        if (length == 0)
            break;
    }
    return lines;
}
