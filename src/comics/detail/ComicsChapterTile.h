#pragma once
// How a chapter tile of the comic grids shows: its title cut to five characters when
// it has six or more, and its state. A tile selected for download wins over the mark of
// the chapter read last.

#include "foundation/values/Palette.h"

#include <QColor>
#include <QString>

namespace ComicsChapterTile {

enum class State { Plain, Marked, Selected };

QString shownTitle(const QString &title);
State state(bool isMarked, bool isSelected);
QColor titleColor(State state);
// The marked background of the download page's tiles; the detail grid's is markColor too.
inline QColor markColor()
{
    return Palette::markOrange;
}
inline QColor selectedColor()
{
    return QColor(42, 130, 255);
}
inline QColor borderColor()
{
    return Palette::hairline;
}

} // namespace ComicsChapterTile
