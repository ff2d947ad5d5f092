#pragma once
// A tap with two fingers on the view it is attached to: two fingers put down where the
// view is (not on a view above it) and lifted without moving. On the desktop a right
// click on the view stands for it too. Owned by the view.

#include "platform/View.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

namespace platform {

class TwoFingerTapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    TwoFingerTapGestureRecognizer(View *view, std::function<void()> action);
    ~TwoFingerTapGestureRecognizer() override;

    View *view() const { return m_view; }
    void recognize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool followTouch(QEvent *event);

    QPointer<View> m_view;
    std::function<void()> m_action;
    bool m_rightPressed = false;
    // The touch sequence under way on the view.
    bool m_tracking = false;
    bool m_moved = false;
    int m_mostPoints = 0;
    QHash<int, QPointF> m_startPoints;
};

} // namespace platform
