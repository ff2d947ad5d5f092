#pragma once
// A view that shows a window onto larger content: the content offset is the content
// point at the view's top-left corner, the insets add scrollable room around the
// content. Offset and inset changes are signalled, so observers can follow them.
//
// Content subviews sit in content coordinates (addContentSubview). A drag moves the
// content with the pointer (half as far once past an edge); on release the view is
// decelerating until the offset has settled back inside its range. A release without
// a pointer (endDragging) drives the same steps, so lists can be exercised in tests.
// While the content moves by a drag, its settling, the wheel or an animated offset, the
// thin indicators show along the right edge and the foot where the content is longer
// than the view; an offset set at once shows none.

#include "platform/IndexPath.h"
#include "platform/View.h"

#include <QElapsedTimer>

namespace platform {

class ScrollIndicator;
class ScrollView;

// What a list's delegate hears of its scrolling; both optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView *scrollView) { Q_UNUSED(scrollView) }
    virtual void scrollViewWillBeginDragging(ScrollView *scrollView) { Q_UNUSED(scrollView) }
};

class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~ScrollView() override;

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return m_offset; }
    // Stops a deceleration in progress; animated moves over 0.3 s.
    void setContentOffset(const QPointF &offset, bool animated = false);
    EdgeInsets contentInset() const { return m_inset; }
    void setContentInset(const EdgeInsets &inset);

    // The part of the content the view shows, in content coordinates.
    QRectF visibleContentRect() const { return QRectF(m_offset, frame().size()); }
    // The offsets a settled view may rest at.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    // Whether the indicators may show; turned off, one showing goes at once.
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows);
    ScrollIndicator *verticalScrollIndicator() const { return m_verticalIndicator; }
    ScrollIndicator *horizontalScrollIndicator() const { return m_horizontalIndicator; }

    // Off, a finger's drag (and the wheel) leaves the content where it is and a press
    // stays a tap however far it moves; the offset still moves from code. Turned off
    // during a drag, the drag ends there.
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    // Places `view` in content coordinates: it moves with the content.
    void addContentSubview(QWidget *view);
    View *contentContainer() const { return m_container; }

    // A drag as a finger makes it: begin, move the offset, release. A release with a
    // velocity (points per second) or outside the range decelerates until settled. With
    // scrolling off, no drag begins and the offset stays.
    void beginDragging();
    void dragTo(const QPointF &offset);
    void endDragging(const QPointF &velocity = QPointF());

    // Whether this view's drag also drags the nearest scrolling ancestor.
    virtual bool shouldRecognizeSimultaneously() const { return false; }

    static constexpr double settleSeconds = 0.35;

Q_SIGNALS:
    void contentOffsetChanged(QPointF offset);
    void contentInsetChanged();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void didEndDecelerating();

protected:
    // Lists pass their delegate here so it hears of scrolling; not owned.
    void setScrollDelegate(ScrollViewDelegate *delegate) { m_scrollDelegate = delegate; }
    // After the offset, the size or the content size changed: lists place their cells here.
    virtual void contentAreaChanged() {}
    // A press released without dragging, at a point in content coordinates.
    virtual void tapAt(const QPointF &contentPoint) { Q_UNUSED(contentPoint) }

    void layoutSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // A pager took the drag over: the press is forgotten and a drag begun ends here.
    void touchesCancelled() override;

private:
    // `moving`: a move the indicators follow.
    void applyOffset(const QPointF &offset, bool moving);
    void showIndicators();
    void placeContainer();
    QPointF clamped(const QPointF &offset) const;
    ScrollView *scrollingAncestor() const;
    void stopDeceleration();

    View *m_container;
    ScrollViewDelegate *m_scrollDelegate = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    EdgeInsets m_inset;
    bool m_dragging = false;
    bool m_scrollEnabled = true;
    bool m_showsVerticalIndicator = true;
    bool m_showsHorizontalIndicator = true;
    ScrollIndicator *m_verticalIndicator;
    ScrollIndicator *m_horizontalIndicator;
    bool m_decelerating = false;
    // Numbers the offset moves; a newer one (or a stop) ends the older.
    quint64 m_settle = 0;

    // Pointer tracking.
    bool m_pressed = false;
    bool m_pointerDrag = false;
    QPointF m_pressPoint;
    QPointF m_lastPoint;
    QPointF m_velocity;
    QElapsedTimer m_moveTimer;
};

} // namespace platform
