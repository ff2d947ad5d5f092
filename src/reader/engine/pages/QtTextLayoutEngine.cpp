#include "reader/engine/pages/TextLayoutEngine.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

bool isParagraphEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

// The text's runs that fall inside [start, end), as formats relative to start. Colours
// go in too: they change no metric, and a painted layout needs them.
QList<QTextLayout::FormatRange> formatsWithin(const platform::AttributedString &text, int start, int end, const QFont &base)
{
    QList<QTextLayout::FormatRange> formats;
    for (const platform::AttributedString::Run &run : text.runs()) {
        const bool otherFont = run.attributes.font && *run.attributes.font != base;
        if (!otherFont && !run.attributes.foregroundColor)
            continue;
        const int from = qMax(run.start, start);
        const int to = qMin(run.start + run.length, end);
        if (from >= to)
            continue;
        QTextLayout::FormatRange range;
        range.start = from - start;
        range.length = to - from;
        if (otherFont)
            range.format.setFont(*run.attributes.font);
        if (run.attributes.foregroundColor)
            range.format.setForeground(*run.attributes.foregroundColor);
        formats.append(range);
    }
    return formats;
}

std::shared_ptr<platform::TextAttachment> attachmentAt(const platform::AttributedString &text, int index)
{
    if (text.string().at(index) != QChar(platform::attachmentCharacter))
        return nullptr;
    return text.attributesAt(index).attachment;
}

} // namespace

QList<LaidOutLine> QtTextLayoutEngine::layoutLines(const platform::AttributedString &text, qreal width, qreal maximumHeight) const
{
    return layOut(text, width, maximumHeight, nullptr, {}, nullptr);
}

QList<QtTextLayoutEngine::AttachmentPlacement> QtTextLayoutEngine::draw(QPainter &painter,
                                                                        const platform::AttributedString &text,
                                                                        QPointF origin, qreal width, qreal maximumHeight) const
{
    QList<AttachmentPlacement> placements;
    layOut(text, width, maximumHeight, &painter, origin, &placements);
    return placements;
}

QList<LaidOutLine> QtTextLayoutEngine::layOut(const platform::AttributedString &text, qreal width, qreal maximumHeight,
                                              QPainter *painter, QPointF origin, QList<AttachmentPlacement> *placements) const
{
    QList<LaidOutLine> lines;
    const QString &string = text.string();
    const int length = text.length();
    qreal y = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    // Painting leaves out what lies below the page; measuring stops past it.
    const auto pastEnd = [&] { return !lines.isEmpty() && lines.last().bottom() > maximumHeight; };
    const auto shown = [&](qreal top) { return painter && top <= maximumHeight; };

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
            int pieceStart = paragraphStart;
            while (pieceStart < paragraphEnd && !pastEnd()) {
                if (const auto attachment = attachmentAt(text, pieceStart)) {
                    const QSizeF size = attachment->boundsForLineWidth(width);
                    lines.append({pieceStart, 1, y, size.height()});
                    if (shown(y)) {
                        const QRectF rect(origin + QPointF((width - size.width()) / 2, y), size);
                        if (!size.isEmpty())
                            painter->drawImage(rect, attachment->image());
                        placements->append({pieceStart, rect});
                    }
                    y += size.height() + spacing;
                    ++pieceStart;
                    continue;
                }
                int pieceEnd = pieceStart;
                while (pieceEnd < paragraphEnd && !attachmentAt(text, pieceEnd))
                    ++pieceEnd;
                QTextLayout layout(string.mid(pieceStart, pieceEnd - pieceStart), font);
                layout.setTextOption(option);
                const QList<QTextLayout::FormatRange> formats = formatsWithin(text, pieceStart, pieceEnd, font);
                if (!formats.isEmpty())
                    layout.setFormats(formats);
                layout.beginLayout();
                while (true) {
                    QTextLine line = layout.createLine();
                    if (!line.isValid())
                        break;
                    line.setLineWidth(width);
                    line.setPosition(QPointF(0, y));
                    lines.append({pieceStart + line.textStart(), line.textLength(), y, line.height()});
                    y += line.height() + spacing;
                    if (pastEnd())
                        break;
                }
                layout.endLayout();
                if (painter) {
                    for (int i = 0; i < layout.lineCount(); ++i) {
                        const QTextLine line = layout.lineAt(i);
                        if (shown(line.y()))
                            line.draw(painter, origin);
                    }
                }
                pieceStart = pieceEnd;
            }
            if (hasBreak && lines.last().end() == paragraphEnd)
                ++lines.last().length;
        }
        if (pastEnd())
            break;
        y += paragraphSpacing;
        paragraphStart = paragraphEnd + (hasBreak ? 1 : 0);
        if (length == 0)
            break;
    }
    return lines;
}
