#include "reader/engine/pages/PageLayout.h"

#include "reader/engine/pages/TextLayoutEngine.h"

#include <limits>

namespace PageLayout {

platform::AttributedString mid(const platform::AttributedString &text, int start, int length)
{
    const int from = qBound(0, start, text.length());
    const int to = qBound(from, from + length, text.length());
    platform::AttributedString part(text.string().mid(from, to - from));
    for (const platform::AttributedString::Run &run : text.runs())
        part.addAttributes(run.start - from, run.length, run.attributes);
    return part;
}

int fittingLength(const TextLayoutEngine &engine, const platform::AttributedString &window, QSizeF size)
{
    if (window.isEmpty())
        return 0;
    const QList<LaidOutLine> lines = engine.layoutLines(window, size.width(), size.height());
    int end = lines.first().end();
    for (const LaidOutLine &line : lines) {
        if (line.bottom() > size.height())
            break;
        end = line.end();
    }
    return qMin(end, window.length());
}

int pageStartEndingAt(const TextLayoutEngine &engine, const platform::AttributedString &text, int position, QSizeF size,
                      int maximumLength)
{
    if (position <= 0)
        return 0;
    const int end = qMin(position, text.length());
    const int begin = qMax(end - maximumLength, 0);
    const QList<LaidOutLine> lines = engine.layoutLines(mid(text, begin, end - begin), size.width(),
                                                        std::numeric_limits<qreal>::max());
    if (lines.isEmpty())
        return begin;
    const qreal used = lines.last().bottom();
    if (used <= size.height())
        return begin;
    // The first line reaching into the bottom page-high band may be cut at the top, so
    // the page starts at the line after it. A line fragment reaches down to the next
    // line's top (its spacing included); one that only touches the band is outside.
    const qreal bandTop = used - size.height();
    for (int i = 0; i < lines.size(); ++i) {
        const qreal fragmentBottom = i + 1 < lines.size() ? lines.at(i + 1).top : lines.at(i).bottom();
        if (fragmentBottom <= bandTop)
            continue;
        // A greedy line breaker breaks the same first line from the same start, so the
        // next line of this layout is where that line ends. A page lower than one line
        // still holds the last line, so paging backwards moves on.
        const int next = i + 1 < lines.size() ? i + 1 : i;
        return begin + lines.at(next).start;
    }
    return begin + lines.last().start;
}

} // namespace PageLayout
