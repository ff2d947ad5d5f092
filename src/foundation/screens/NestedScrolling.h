#pragma once
// The two halves of nested scrolling between a scrolling parent and the tab pages inside
// it. The parent scrolls until the row of tabs reaches its top, pins it there and posts
// "scroll.into.top"; from then on the visible page scrolls. Dragging the page below its
// own top posts "scroll.out.of.top": the page stops and the parent scrolls again. Both
// notices carry the user info "canScroll" = "1" and no sender.

#include <QString>

namespace NestedScrolling {

inline const QString intoTopNotification = QStringLiteral("scroll.into.top");
inline const QString outOfTopNotification = QStringLiteral("scroll.out.of.top");
inline const QString canScrollKey = QStringLiteral("canScroll");

// Posts `name` with "canScroll" = "1", no sender.
void post(const QString &name);

} // namespace NestedScrolling

// The parent's half, for the screen whose list holds the tab row: it keeps that list
// from scrolling past the row once the row has reached the top, until a page hands the
// scrolling back.
class NestedScrollParent {
public:
    NestedScrollParent();
    ~NestedScrollParent();
    NestedScrollParent(const NestedScrollParent &) = delete;
    NestedScrollParent &operator=(const NestedScrollParent &) = delete;

    // The offset the parent's list should keep after it scrolled to `offsetY`, where
    // `pinY` is the offset that puts the tab row at the top. Posts "scroll.into.top"
    // when the row becomes pinned.
    qreal didScroll(qreal offsetY, qreal pinY);

    bool canScroll() const { return m_canScroll; }
    bool isPinned() const { return m_pinned; }

private:
    bool m_canScroll = true;
    bool m_pinned = false;
};
