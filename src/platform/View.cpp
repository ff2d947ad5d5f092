#include "platform/View.h"

#include "platform/Dispatch.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>

#include <utility>

namespace platform {

namespace {

// One axis of pixelRect: the edges rounded to the nearest pixel, and at least the pixel
// under the middle where the span has any thickness.
std::pair<int, int> pixelSpan(qreal start, qreal end)
{
    int from = qRound(start);
    int to = qRound(end);
    if (to <= from && end > start) {
        from = qFloor((start + end) / 2);
        to = from + 1;
    }
    return {from, to};
}

// A span lying inside its holder's `exact` length stays inside the `pixels` the holder
// was given: a holder whose edges rounded inwards would otherwise clip what lies at its
// far edge.
std::pair<int, int> keptInside(std::pair<int, int> span, qreal start, qreal end, qreal exact, int pixels)
{
    // Frames computed as "holder's size minus a hairline" carry floating-point noise.
    constexpr qreal kSlack = 1e-3;
    if (start < -kSlack || end > exact + kSlack || span.second <= pixels)
        return span;
    const int shift = qMin(span.second - pixels, span.first);
    return {span.first - shift, span.second - shift};
}

// A box thinner than a device pixel fills the whole pixel, as the platform draws a
// hairline: in its colour, not a faint blend of it.
QRectF wholeDevicePixels(QRectF box, qreal ratio)
{
    const qreal pixel = 1.0 / qMax(1.0, ratio);
    if (box.width() > 0 && box.width() < pixel)
        box.setWidth(pixel);
    if (box.height() > 0 && box.height() < pixel)
        box.setHeight(pixel);
    return box;
}

QRect fromSpans(std::pair<int, int> x, std::pair<int, int> y)
{
    return QRect(x.first, y.first, x.second - x.first, y.second - y.first);
}

} // namespace

QRect pixelRect(const QRectF &rect)
{
    return fromSpans(pixelSpan(rect.left(), rect.right()), pixelSpan(rect.top(), rect.bottom()));
}

QRect pixelRect(const QRectF &rect, const QSizeF &holder, const QSize &holderPixels)
{
    return fromSpans(keptInside(pixelSpan(rect.left(), rect.right()), rect.left(), rect.right(), holder.width(),
                                holderPixels.width()),
                     keptInside(pixelSpan(rect.top(), rect.bottom()), rect.top(), rect.bottom(), holder.height(),
                                holderPixels.height()));
}

void recognizeTapAbove(QWidget *from)
{
    for (QWidget *w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto *view = qobject_cast<View *>(w);
        if (!view || view->gestureRecognizers().isEmpty())
            continue;
        QPointer<View> alive(view);
        for (TapGestureRecognizer *recognizer : view->gestureRecognizers()) {
            recognizer->recognize();
            if (!alive)
                return;
        }
        return;
    }
}

void Layer::changed()
{
    m_view->updateMask();
    m_view->update();
    if (QWidget *parent = m_view->parentWidget())
        parent->update();
}

void Layer::setBorderWidth(qreal width) { m_borderWidth = width; changed(); }
void Layer::setBorderColor(const QColor &color) { m_borderColor = color; changed(); }
void Layer::setCornerRadius(qreal radius) { m_cornerRadius = radius; changed(); }
void Layer::setMasksToBounds(bool masks) { m_masksToBounds = masks; changed(); }
void Layer::setShadowOpacity(qreal opacity) { m_shadowOpacity = opacity; changed(); }
void Layer::setShadowOffset(const QPointF &offset) { m_shadowOffset = offset; changed(); }
void Layer::setShadowRadius(qreal radius) { m_shadowRadius = radius; changed(); }
void Layer::setShadowColor(const QColor &color) { m_shadowColor = color; changed(); }
void Layer::setShadowPath(const std::optional<QRectF> &path) { m_shadowPath = path; changed(); }

View::View(QWidget *parent) : View(QRectF(), parent) {}

View::View(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setFrame(frame);
}

View::~View() = default;

QRectF View::frame() const
{
    // Someone outside moved the widget through its pixel geometry: that wins.
    if (m_placed != geometry())
        return QRectF(geometry());
    return m_frame;
}

void View::setFrame(const QRectF &frame)
{
    const QSizeF oldSize = this->frame().size();
    m_frame = frame;
    place();
    if (oldSize != frame.size() || m_laidOutSize != frame.size())
        sizeChanged(m_laidOutSize, frame.size());
    if (QWidget *parent = parentWidget(); parent && m_layer.shadowOpacity() > 0)
        parent->update();
}

void View::place()
{
    QRect placed = pixelRect(m_frame);
    if (QWidget *holder = parentWidget()) {
        auto *view = qobject_cast<View *>(holder);
        placed = pixelRect(m_frame, view ? view->frame().size() : QSizeF(holder->size()), holder->size());
    }
    m_placed = placed;
    setGeometry(placed);
}

void View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The same frame in points may round to other pixels in a holder of another pixel size.
    for (View *child : subviews()) {
        if (child->m_placed == child->geometry())
            child->place();
    }
    const QSizeF size = frame().size();
    if (size != m_laidOutSize)
        sizeChanged(m_laidOutSize, size);
}

void View::sizeChanged(QSizeF oldSize, QSizeF newSize)
{
    m_laidOutSize = newSize;
    if (oldSize.isValid()) {
        const QSizeF delta = newSize - oldSize;
        for (View *child : subviews()) {
            const int mask = child->autoresizingMask();
            if (mask == None)
                continue;
            QRectF f = child->frame();
            if (mask & FlexibleWidth)
                f.setWidth(f.width() + delta.width());
            if (mask & FlexibleHeight)
                f.setHeight(f.height() + delta.height());
            child->setFrame(f);
        }
    }
    updateMask();
    m_layoutPending = false;
    layoutSubviews();
}

void View::setNeedsLayout()
{
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    Dispatch::mainAsync(this, [this] { layoutIfNeeded(); });
}

void View::layoutIfNeeded()
{
    if (!m_layoutPending)
        return;
    m_layoutPending = false;
    layoutSubviews();
}

void View::setBackgroundColor(const QBrush &brush)
{
    m_background = brush;
    update();
}

qreal View::alpha() const
{
    return m_opacity ? m_opacity->opacity() : 1.0;
}

void View::setAlpha(qreal alpha)
{
    alpha = qBound(0.0, alpha, 1.0);
    if (!m_opacity) {
        if (alpha >= 1.0)
            return;
        m_opacity = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_opacity);
    }
    m_opacity->setOpacity(alpha);
    // An opaque view draws faster without the effect in its way.
    m_opacity->setEnabled(alpha < 1.0);
    if (QWidget *parent = parentWidget(); parent && m_layer.shadowOpacity() > 0)
        parent->update();
}

View *View::viewWithTag(int tag)
{
    if (m_tag == tag)
        return this;
    for (View *child : subviews()) {
        if (View *found = child->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_userInteraction = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::addSubview(QWidget *view)
{
    if (!view || view == this)
        return;
    if (view->parentWidget() != this) {
        const QRect geometry = view->geometry();
        view->setParent(this);
        view->setGeometry(geometry);
    }
    view->raise();
    if (!view->isHidden() || !view->testAttribute(Qt::WA_WState_ExplicitShowHide))
        view->show();
    update();
}

void View::removeFromSuperview()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const bool explicitlyHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    setParent(nullptr);
    // Leaving the parent hides a widget; only a view hidden on purpose stays hidden when added again.
    if (!explicitlyHidden)
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    parent->update();
    if (!m_kept)
        deleteLater();
}

QList<View *> View::subviews() const
{
    QList<View *> views;
    for (QObject *child : children()) {
        if (auto *view = qobject_cast<View *>(child); view && !view->isWindow())
            views << view;
    }
    return views;
}

QImage View::snapshot()
{
    const QSize size = pixelRect(bounds()).size();
    QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void View::addGestureRecognizer(TapGestureRecognizer *recognizer)
{
    if (!recognizer)
        return;
    View *previous = recognizer->m_view;
    if (previous && previous != this)
        previous->removeGestureRecognizer(recognizer);
    // The view owns a recogniser created without an owner (or one the view it leaves
    // owned): it goes with the view, and stays its child when detached. One created with
    // an owner stays with that owner, as its action may need the owner alive.
    if (!recognizer->parent() || (previous && recognizer->parent() == previous))
        recognizer->setParent(this);
    if (!m_recognizers.contains(recognizer))
        m_recognizers << recognizer;
    recognizer->m_view = this;
}

void View::removeGestureRecognizer(TapGestureRecognizer *recognizer)
{
    m_recognizers.removeAll(recognizer);
    if (recognizer && recognizer->m_view == this)
        recognizer->m_view = nullptr;
}

QList<TapGestureRecognizer *> View::gestureRecognizers() const
{
    QList<TapGestureRecognizer *> list;
    for (const auto &r : m_recognizers) {
        if (r)
            list << r.data();
    }
    return list;
}

void View::mousePressEvent(QMouseEvent *event)
{
    m_tapArmed = event->button() == Qt::LeftButton && !gestureRecognizers().isEmpty();
    if (m_tapArmed)
        event->accept();
    else
        event->ignore();
}

void View::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tapArmed) {
        event->ignore();
        return;
    }
    m_tapArmed = false;
    event->accept();
    if (!rect().contains(event->position().toPoint()))
        return;
    QPointer<View> alive(this);
    for (TapGestureRecognizer *recognizer : gestureRecognizers()) {
        recognizer->recognize();
        if (!alive)
            return;
    }
}

void View::drawContent(QPainter &) {}

QEvent::Type View::touchCancelEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool View::event(QEvent *event)
{
    if (event->type() == touchCancelEventType()) {
        touchesCancelled();
        return true;
    }
    return QWidget::event(event);
}

void View::paintChildShadows(QPainter &painter)
{
    for (View *child : subviews()) {
        const Layer *layer = child->layer();
        if (layer->shadowOpacity() <= 0 || child->isHidden())
            continue;
        const qreal opacity = layer->shadowOpacity() * child->alpha();
        if (opacity <= 0)
            continue;
        QRectF shape = layer->shadowPath().value_or(child->bounds());
        shape.translate(child->frame().topLeft() + layer->shadowOffset());
        // A blur approximated by rings fading outwards; enough for a soft drop shadow.
        const int rings = qMax(1, qRound(layer->shadowRadius()));
        QColor color = layer->shadowColor();
        painter.setPen(Qt::NoPen);
        for (int i = rings; i >= 1; --i) {
            color.setAlphaF(float(opacity / (rings + 1)));
            painter.setBrush(color);
            const qreal grow = i;
            painter.drawRoundedRect(shape.adjusted(-grow, -grow, grow, grow), grow, grow);
        }
        color.setAlphaF(float(opacity));
        painter.setBrush(color);
        painter.drawRect(shape);
    }
}

void View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintChildShadows(painter);
    const QRectF box = bounds();
    const qreal radius = m_layer.cornerRadius();
    if (m_background.style() != Qt::NoBrush) {
        if (radius > 0) {
            QPainterPath path;
            path.addRoundedRect(box, radius, radius);
            painter.fillPath(path, m_background);
        } else {
            painter.fillRect(wholeDevicePixels(box, devicePixelRatioF()), m_background);
        }
    }
    painter.save();
    drawContent(painter);
    painter.restore();
    if (m_layer.borderWidth() > 0) {
        const qreal w = m_layer.borderWidth();
        QPen pen(m_layer.borderColor(), w);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = box.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        if (radius > 0)
            painter.drawRoundedRect(inner, qMax(0.0, radius - w / 2), qMax(0.0, radius - w / 2));
        else
            painter.drawRect(inner);
    }
}

void View::updateMask()
{
    if (m_layer.masksToBounds() && m_layer.cornerRadius() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_layer.cornerRadius(), m_layer.cornerRadius());
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (!mask().isEmpty()) {
        clearMask();
    }
}

TapGestureRecognizer::TapGestureRecognizer(std::function<void(TapGestureRecognizer *)> action, QObject *parent)
    : QObject(parent), m_action(std::move(action))
{
}

void TapGestureRecognizer::recognize()
{
    if (m_action)
        m_action(this);
}

} // namespace platform
