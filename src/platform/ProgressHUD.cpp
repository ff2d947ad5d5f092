#include "platform/ProgressHUD.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/MainClock.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr qreal padding = 4;
constexpr qreal cornerRadius = 10;
} // namespace

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *host, bool animated)
{
    if (!host)
        return nullptr;
    auto *hud = new ProgressHUD(host);
    hud->show(animated);
    return hud;
}

ProgressHUD *ProgressHUD::showTipAddedTo(QWidget *host, bool animated)
{
    if (!host)
        return nullptr;
    // Two tips at once would lie one over the other, the older unreadable beneath.
    for (ProgressHUD *shown : allHUDsForView(host)) {
        if (shown->m_tip) {
            shown->m_removeOnHide = true;
            shown->m_hiding = true;
            shown->finishHiding();
        }
    }
    auto *tip = new ProgressHUD(host);
    tip->m_tip = true;
    tip->setMode(Mode::Text);
    tip->setRemoveFromSuperViewOnHide(true);
    tip->show(animated);
    return tip;
}

QList<ProgressHUD *> ProgressHUD::allHUDsForView(QWidget *host)
{
    QList<ProgressHUD *> huds;
    if (!host)
        return huds;
    for (QObject *child : host->children()) {
        if (auto *hud = qobject_cast<ProgressHUD *>(child))
            huds << hud;
    }
    return huds;
}

int ProgressHUD::hideAllHUDsForView(QWidget *host, bool animated)
{
    const auto huds = allHUDsForView(host);
    for (ProgressHUD *hud : huds) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return int(huds.size());
}

ProgressHUD::ProgressHUD(QWidget *host)
    : View(QRectF(QPointF(), QSizeF(host->size())), host), m_label(new Label(this)), m_details(new Label(this))
{
    m_label->setFont(Font::boldSystemFont(16));
    m_label->setTextColor(Qt::white);
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_details->setFont(Font::boldSystemFont(12));
    m_details->setTextColor(Qt::white);
    m_details->setTextAlignment(Qt::AlignHCenter);
    m_details->setNumberOfLines(0);
    auto *indicator = new ActivityIndicatorView(ActivityIndicatorView::Style::Large, this);
    indicator->startAnimating();
    m_indicator = indicator;
    host->installEventFilter(this);
    View::hide();
    relayout();
}

void ProgressHUD::show(bool animated)
{
    m_hiding = false;
    raise();
    View::show();
    if (animated) {
        setAlpha(0);
        Animation(fadeSeconds).alpha(this, 1).start();
    } else {
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated)
{
    if (m_hiding)
        return;
    m_hiding = true;
    if (!animated) {
        finishHiding();
        return;
    }
    QPointer<ProgressHUD> self(this);
    Animation(fadeSeconds).alpha(this, 0).start([self] {
        if (self)
            self->finishHiding();
    });
}

void ProgressHUD::hideAfter(std::chrono::nanoseconds delay)
{
    MainClock::after(
        delay, [this] { hide(true); }, this);
}

void ProgressHUD::finishHiding()
{
    setAlpha(0);
    View::hide();
    if (m_removeOnHide)
        removeFromSuperview();
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    relayout();
}
void ProgressHUD::setLabelText(const QString &text)
{
    m_labelText = text;
    relayout();
}
void ProgressHUD::setDetailsLabelText(const QString &text)
{
    m_detailsText = text;
    relayout();
}
void ProgressHUD::setMargin(qreal margin)
{
    m_margin = margin;
    relayout();
}
void ProgressHUD::setXOffset(qreal offset)
{
    m_offset.setX(offset);
    relayout();
}
void ProgressHUD::setYOffset(qreal offset)
{
    m_offset.setY(offset);
    relayout();
}
void ProgressHUD::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ProgressHUD::setCustomView(View *view)
{
    if (m_customView && m_customView != view)
        delete m_customView.data();
    m_customView = view;
    if (view)
        addSubview(view);
    relayout();
}

void ProgressHUD::layoutSubviews()
{
    relayout();
}

void ProgressHUD::relayout()
{
    const QRectF area = bounds();
    const qreal maxWidth = qMax(0.0, area.width() - 4 * m_margin);

    View *top = nullptr;
    if (m_mode == Mode::Indeterminate)
        top = m_indicator;
    else if (m_mode == Mode::CustomView)
        top = m_customView;
    if (m_indicator)
        m_indicator->setVisible(m_mode == Mode::Indeterminate);
    if (m_customView)
        m_customView->setVisible(m_mode == Mode::CustomView);

    const QSizeF topSize = top ? top->frame().size() : QSizeF();
    m_label->setText(m_labelText);
    m_details->setText(m_detailsText);
    const QSizeF labelSize = m_labelText.isEmpty()
                                 ? QSizeF()
                                 : TextMeasure::boundingSize(m_labelText, m_label->font(), maxWidth, {0, true, 1});
    const QSizeF detailsSize = m_detailsText.isEmpty()
                                   ? QSizeF()
                                   : TextMeasure::boundingSize(m_detailsText, m_details->font(), maxWidth);
    m_label->setVisible(!m_labelText.isEmpty());
    m_details->setVisible(!m_detailsText.isEmpty());

    const qreal contentWidth = qMax(topSize.width(), qMax(labelSize.width(), detailsSize.width()));
    qreal contentHeight = topSize.height() + labelSize.height() + detailsSize.height();
    const int parts = (topSize.isEmpty() ? 0 : 1) + (labelSize.isEmpty() ? 0 : 1) + (detailsSize.isEmpty() ? 0 : 1);
    if (parts > 1)
        contentHeight += padding * (parts - 1);

    const QSizeF box(contentWidth + 2 * m_margin, contentHeight + 2 * m_margin);
    m_box = QRectF(
        QPointF((area.width() - box.width()) / 2 + m_offset.x(), (area.height() - box.height()) / 2 + m_offset.y()), box);
    qreal y = m_box.top() + m_margin;
    auto place = [&](View *view, const QSizeF &size) {
        if (size.isEmpty() || !view)
            return;
        view->setFrame(QRectF(QPointF(m_box.left() + (box.width() - size.width()) / 2, y), size));
        y += size.height() + padding;
    };
    place(top, topSize);
    place(m_label, QSizeF(labelSize.width() + 1, labelSize.height()));
    place(m_details, QSizeF(detailsSize.width() + 1, detailsSize.height()));
    update();
}

void ProgressHUD::drawContent(QPainter &painter)
{
    if (m_color.alpha() == 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(m_box, cornerRadius, cornerRadius);
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setFrame(QRectF(QPointF(), QSizeF(parentWidget()->size())));
    return false;
}

// The HUD keeps touches from reaching what lies under it.
void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
void ProgressHUD::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace platform
