#include "reader/engine/pages/TextLayoutEngine.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace {

// Characters past the line below the page that a measuring prefix holds, beyond any
// context a break or a glyph's shape looks at.
constexpr int kPrefixMargin = 16;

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
    return layOut(text, width, maximumHeight, nullptr);
}

QtTextLayoutEngine::LaidOutText QtTextLayoutEngine::layOutForDrawing(const platform::AttributedString &text, qreal width,
                                                                     qreal maximumHeight) const
{
    LaidOutText kept;
    kept.m_maximumHeight = maximumHeight;
    layOut(text, width, maximumHeight, &kept);
    return kept;
}

QList<QtTextLayoutEngine::AttachmentPlacement> QtTextLayoutEngine::draw(QPainter &painter,
                                                                        const platform::AttributedString &text,
                                                                        QPointF origin, qreal width, qreal maximumHeight,
                                                                        const QRectF &visible) const
{
    const LaidOutText laidOut = layOutForDrawing(text, width, maximumHeight);
    laidOut.draw(painter, origin, visible);
    return laidOut.placements();
}

void QtTextLayoutEngine::LaidOutText::draw(QPainter &painter, QPointF origin, const QRectF &visible) const
{
    const bool banded = !visible.isNull();
    const qreal drawTop = banded ? visible.top() - origin.y() : -std::numeric_limits<qreal>::max();
    const qreal drawBottom = banded ? qMin(m_maximumHeight, visible.bottom() - origin.y()) : m_maximumHeight;
    const auto shown = [&](qreal top, qreal height) { return top <= drawBottom && top + height >= drawTop; };
    // The pieces stand top to bottom: the first one reaching into the band, then on
    // until one starts below it.
    auto piece = std::lower_bound(m_pieces.cbegin(), m_pieces.cend(), drawTop,
                                  [](const Piece &p, qreal top) { return p.bottom < top; });
    for (; piece != m_pieces.cend() && piece->top <= drawBottom; ++piece) {
        if (piece->attachment) {
            if (!piece->rect.isEmpty())
                painter.drawImage(piece->rect.translated(origin), piece->attachment->image());
            continue;
        }
        for (int i = 0; i < piece->layout->lineCount(); ++i) {
            const QTextLine line = piece->layout->lineAt(i);
            if (line.y() > drawBottom)
                break;
            if (shown(line.y(), line.height()))
                line.draw(&painter, origin);
        }
    }
}

QList<QtTextLayoutEngine::AttachmentPlacement> QtTextLayoutEngine::LaidOutText::placements() const
{
    QList<AttachmentPlacement> placements;
    for (const Piece &piece : m_pieces)
        if (piece.attachment)
            placements.append({piece.index, piece.rect});
    return placements;
}

QList<LaidOutLine> QtTextLayoutEngine::layOut(const platform::AttributedString &text, qreal width, qreal maximumHeight,
                                              LaidOutText *kept) const
{
    QList<LaidOutLine> lines;
    const QString &string = text.string();
    const int length = text.length();
    qreal y = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    const auto pastEnd = [&] { return !lines.isEmpty() && lines.last().bottom() > maximumHeight; };
    // The most characters and the least height a line took so far, to tell how many
    // characters the lines left may take.
    int longestLine = 0;
    qreal lowestLine = std::numeric_limits<qreal>::max();
    const auto prefixLength = [&](const QFont &font, qreal top, qreal spacing) {
        // Before any line, from the font's size alone (metrics would cost more than the
        // prefix saves): a line at least an em high, of characters half an em wide.
        const qreal em = qMax<qreal>(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(), 1);
        const int perLine = longestLine > 0 ? longestLine : int(2 * width / em) + 1;
        const qreal step = (longestLine > 0 ? lowestLine : em) + spacing;
        // The lines above the bottom, and the one below it.
        const qreal left = qBound<qreal>(0, maximumHeight - top + spacing, std::numeric_limits<int>::max());
        return (qint64(left / step) + 1) * perLine + kPrefixMargin;
    };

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
                    if (kept && y <= maximumHeight) {
                        const QRectF rect(QPointF((width - size.width()) / 2, y), size);
                        kept->m_pieces.append({nullptr, attachment, pieceStart, rect, y, y + size.height()});
                    }
                    y += size.height() + spacing;
                    ++pieceStart;
                    continue;
                }
                int pieceEnd = pieceStart;
                while (pieceEnd < paragraphEnd && !attachmentAt(text, pieceEnd))
                    ++pieceEnd;
                const auto layText = [&](int end) {
                    auto keptLayout = std::make_shared<QTextLayout>(string.mid(pieceStart, end - pieceStart), font);
                    QTextLayout &layout = *keptLayout;
                    layout.setTextOption(option);
                    const QList<QTextLayout::FormatRange> formats = formatsWithin(text, pieceStart, end, font);
                    if (!formats.isEmpty())
                        layout.setFormats(formats);
                    const qreal top = y;
                    layout.beginLayout();
                    while (true) {
                        QTextLine line = layout.createLine();
                        if (!line.isValid())
                            break;
                        line.setLineWidth(width);
                        line.setPosition(QPointF(0, y));
                        lines.append({pieceStart + line.textStart(), line.textLength(), y, line.height()});
                        longestLine = qMax(longestLine, line.textLength());
                        lowestLine = qMin(lowestLine, line.height());
                        y += line.height() + spacing;
                        if (pastEnd())
                            break;
                    }
                    layout.endLayout();
                    if (kept && layout.lineCount() > 0) {
                        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
                        kept->m_pieces.append({std::move(keptLayout), nullptr, pieceStart, {}, top, last.y() + last.height()});
                    }
                };
                // QTextLayout shapes its whole text before the first line, though measuring
                // stops a line past the bottom: a piece longer than the lines left can hold
                // is measured from a prefix that holds them. The lines stand as the whole
                // piece's would when the line past the bottom ends short of the prefix's end
                // (its break came from the width, not from the cut); else the piece is laid
                // out whole.
                const int prefixEnd = kept ? pieceEnd
                                           : int(qMin<qint64>(pieceEnd, pieceStart + prefixLength(font, y, spacing)));
                if (prefixEnd < pieceEnd) {
                    const qsizetype linesBefore = lines.size();
                    const qreal top = y;
                    layText(prefixEnd);
                    if (!pastEnd() || lines.last().end() + kPrefixMargin > prefixEnd) {
                        lines.resize(linesBefore);
                        y = top;
                        layText(pieceEnd);
                    }
                } else {
                    layText(pieceEnd);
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
