/*
 * Draws a bubble over a dimmed host, grows it from the anchor point and later shrinks it and
 * deletes the whole popover. showAtPoint() takes the content view into the bubble and fixes the
 * final frame before animating; dismiss() runs once and ends the popover's life. Set a dismiss
 * handler before the shrinking ends, since that is when it is taken.
 */
#include "reader/menus/MenuPopoverView.h"

#include "foundation/values/Palette.h"
#include "platform/Animation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
constexpr double kShowSeconds = 0.4;
constexpr double kHideSeconds = 0.3;
} // namespace

// The rounded box with the arrow under it; its content is laid inside the box.
class MenuPopoverView::Bubble : public platform::View {
public:
    Bubble(MenuPopoverView *owner, qreal arrowX) : View(owner), m_owner(owner), m_arrowX(arrowX)
    {
        setUserInteractionEnabled(true);
        layer()->setShadowOpacity(0.5);
        layer()->setShadowRadius(6);
        layer()->setShadowOffset(QPointF(0, 2));
    }

protected:
    void drawContent(QPainter &painter) override
    {
        const QRectF box(0, 0, bounds().width(), bounds().height() - kArrowHeight);
        QPainterPath path;
        path.addRoundedRect(box, kCornerRadius, kCornerRadius);
        QPainterPath arrow;
        // The arrow's base starts one unit inside the box, so the two shapes overlap and united()
        // gives a single outline without a seam.
        arrow.moveTo(m_arrowX - kArrowWidth / 2, box.bottom() - 1);
        arrow.lineTo(m_arrowX, bounds().height());
        arrow.lineTo(m_arrowX + kArrowWidth / 2, box.bottom() - 1);
        arrow.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path.united(arrow), m_owner->m_fill);
    }
    // Taps inside the bubble are not taps on the dimming layer.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }

private:
    MenuPopoverView *m_owner;
    qreal m_arrowX;
};

MenuPopoverView::MenuPopoverView(QWidget *host) : View(host)
{
    setFrame(QRectF(QPointF(), host->size()));
    setBackgroundColor(Palette::dimBehindPopup);
    // The guarded pointer turns null if the popover is destroyed, so a late tap does nothing.
    const QPointer<MenuPopoverView> self(this);
    addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->dismiss();
        },
        this));
}

QRectF MenuPopoverView::bubbleFrame() const
{
    return m_bubble ? m_bubble->frame() : QRectF();
}

void MenuPopoverView::showAtPoint(QPointF anchor, platform::View *content)
{
    m_content = content;
    const QSizeF size = content->frame().size();
    const qreal width = size.width();
    const qreal height = size.height() + kArrowHeight;
    // The bubble is centred on the anchor, then kept inside the side margins. With a host 320
    // wide, content 200 wide and an anchor at 300, the wanted left of 200 becomes 116. The inner
    // qMax keeps the upper bound from falling below the lower one, so content wider than the host
    // starts at the margin.
    const qreal left = qBound(kSideMargin, anchor.x() - width / 2, qMax(kSideMargin, bounds().width() - width - kSideMargin));
    const QRectF frame(left, anchor.y() - height, width, height);
    // The arrow position is relative to the bubble, so it still points at the anchor after
    // clamping: 300 - 116 = 184.
    m_bubble = new Bubble(this, anchor.x() - left);
    content->setParent(m_bubble);
    // The content keeps its own size at the bubble's top left, which leaves the bottom
    // kArrowHeight free for the arrow.
    content->setFrame(QRectF(QPointF(), size));
    content->show();
    m_bubble->show();
    show();
    raise();
    // Springs out of the arrow's tip.
    m_bubble->setFrame(QRectF(anchor, QSizeF(0, 0)));
    platform::Animation(kShowSeconds, platform::AnimationCurve::Spring).frame(m_bubble, frame).start();
}

void MenuPopoverView::dismiss()
{
    // Further taps during the shrinking are ignored, so the animation and the handler are not
    // started twice.
    if (m_dismissing)
        return;
    m_dismissing = true;
    const QPointer<MenuPopoverView> self(this);
    const QRectF from = bubbleFrame();
    const QPointF tip(from.left() + from.width() / 2, from.bottom());
    platform::Animation(kHideSeconds, platform::AnimationCurve::EaseIn).frame(m_bubble, QRectF(tip, QSizeF(0, 0))).start([self] {
        if (!self)
            return;
        // The handler is moved into a local, so it no longer depends on the popover, which is
        // hidden and queued for deletion before the handler runs.
        std::function<void()> handler = std::move(self->m_dismissHandler);
        self->hide();
        self->deleteLater();
        if (handler)
            handler();
    });
}
