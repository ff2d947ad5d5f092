/*
 * Decides a chapter tile's shown title, state and title colour by plain rules.
 */
#include "comics/detail/ComicsChapterTile.h"

#include "foundation/values/Palette.h"

namespace ComicsChapterTile {

QString shownTitle(const QString &title)
{
    // Six characters become five, with no ellipsis added; five or fewer stay whole.
    return title.size() >= 6 ? title.left(5) : title;
}

State state(bool isMarked, bool isSelected)
{
    if (isSelected)
        return State::Selected;
    return isMarked ? State::Marked : State::Plain;
}

QColor titleColor(State state)
{
    return state == State::Plain ? Palette::textGrey : QColor(Qt::white);
}

} // namespace ComicsChapterTile
