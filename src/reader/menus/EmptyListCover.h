#pragma once
// What the directory and bookmark lists show over themselves when they have nothing to
// list: a white cover, hidden until then, with a centred grey tip a third of the way down.

#include <QRectF>

class QWidget;

namespace platform {
class Label;
class View;
} // namespace platform

struct EmptyListCover {
    platform::View *view = nullptr;
    platform::Label *tips = nullptr;

    // A hidden cover in `parent`, above what `parent` holds so far.
    static EmptyListCover make(QWidget *parent);
    // The list and the cover over `box`.
    void layout(platform::View *list, const QRectF &box) const;
};
