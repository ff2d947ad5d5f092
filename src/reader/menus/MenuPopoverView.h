#pragma once
// A popover over a host view: a dimming layer (black at 30 %) over the whole host and a
// rounded bubble holding one content view, drawn above an anchor point with its arrow
// pointing down at it. It springs out of nothing over 0.4 s; a tap on the dimming layer
// shrinks it away over 0.3 s, removes it and then runs the dismiss handler.

#include "foundation/values/Palette.h"
#include "platform/View.h"

#include <functional>

class MenuPopoverView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kArrowWidth = 30;
    static constexpr qreal kArrowHeight = 15;
    static constexpr qreal kCornerRadius = 8;
    static constexpr qreal kSideMargin = 4;

    explicit MenuPopoverView(QWidget *host);

    void setFillColor(const QColor &color) { m_fill = color; }
    void setDismissHandler(std::function<void()> handler) { m_dismissHandler = std::move(handler); }
    // Shows `content` in the bubble above `anchor` (host coordinates).
    void showAtPoint(QPointF anchor, platform::View *content);
    void dismiss();

    platform::View *contentView() const { return m_content; }
    // The bubble with its arrow, in host coordinates.
    QRectF bubbleFrame() const;

private:
    class Bubble;

    QColor m_fill = Palette::textDark;
    std::function<void()> m_dismissHandler;
    platform::View *m_content = nullptr;
    Bubble *m_bubble = nullptr;
    bool m_dismissing = false;
};
