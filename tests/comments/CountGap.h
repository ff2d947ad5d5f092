#pragma once
// How far a count stands from its icon: from the icon's glyph, set against the right
// edge of its label, to the first digit of the count button's title (after the title's
// leading blanks). Icon and button stand in one holder.

#include "platform/Button.h"
#include "platform/Label.h"

#include <QFontMetricsF>

namespace commenttest {

inline qreal countGap(const platform::Label *icon, const platform::Button *count)
{
    const QString title = count->title();
    qsizetype blanks = 0;
    while (blanks < title.size() && title.at(blanks).isSpace())
        ++blanks;
    const qreal digits = count->frame().left() + count->titleRect().left()
                         + QFontMetricsF(count->titleFont()).horizontalAdvance(title.left(blanks));
    return digits - icon->frame().right();
}

} // namespace commenttest
