#include "platform/View.h"

#include "platform/Dispatch.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>

#include <cmath>
#include <utility>
#include <vector>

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
    // Moved back as far as it can go, and then cut to the holder's pixels: a span from the
    // holder's near edge to its far one covers the holder's pixels, not one more the
    // holder's own widget would clip (with it whatever stands in that last column).
    const int shift = qMin(span.second - pixels, span.first);
    return {span.first - shift, qMin(pixels, span.second - shift)};
}

// The box a view's background fills: every pixel its bounds cover, whole. The bounds'
// edges round to the nearest pixel, and a view meeting another at a fraction of a point
// rounds that edge as its neighbour does, so their backgrounds meet with no part-filled
// column or row of what lies under them between; a view thinner than a pixel fills its
// pixel in its colour, as the platform draws a hairline.
QRectF backgroundBox(const View &view)
{
    return QRectF(QPointF(), QSizeF(view.boundsPixels().size()));
}

// Where the holder's bounds start in its widget: a holder drawing past its bounds has
// its widget reach further.
QPoint holderOrigin(const QWidget &widget)
{
    const auto *holder = qobject_cast<const View *>(widget.parentWidget());
    return holder ? holder->boundsPixels().topLeft() : QPoint();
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
    return fromSpans(
        keptInside(pixelSpan(rect.left(), rect.right()), rect.left(), rect.right(), holder.width(), holderPixels.width()),
        keptInside(pixelSpan(rect.top(), rect.bottom()), rect.top(), rect.bottom(), holder.height(), holderPixels.height()));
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

void Layer::setBorderWidth(qreal width)
{
    m_borderWidth = width;
    changed();
}
void Layer::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    changed();
}
void Layer::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    changed();
}
void Layer::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    // Content past the bounds shows or goes with the clip.
    m_view->contentOverflowChanged();
    changed();
}
void Layer::setShadowOpacity(qreal opacity)
{
    m_shadowOpacity = opacity;
    changed();
}
void Layer::setShadowOffset(const QPointF &offset)
{
    m_shadowOffset = offset;
    changed();
}
void Layer::setShadowRadius(qreal radius)
{
    m_shadowRadius = radius;
    changed();
}
void Layer::setShadowPath(const std::optional<QRectF> &path)
{
    m_shadowPath = path;
    changed();
}

View::View(QWidget *parent) : View(QRectF(), parent)
{
}

View::View(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setFrame(frame);
}

View::~View() = default;

void View::detachPart(QObject *part)
{
    QObject::disconnect(part, nullptr, this, nullptr);
    part->removeEventFilter(this);
}

QRectF View::frame() const
{
    // Someone outside moved the widget through its pixel geometry: that wins.
    if (m_placed != geometry())
        return QRectF(geometry().marginsRemoved(m_outset).translated(-holderOrigin(*this)));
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
        const QRect inside = view ? view->boundsPixels() : holder->rect();
        placed = pixelRect(m_frame, view ? view->frame().size() : QSizeF(holder->size()), inside.size())
                     .translated(inside.topLeft());
    }
    const QMargins outset = m_outset;
    if (m_layer.masksToBounds()) {
        m_outset = QMargins();
    } else {
        const QMarginsF overflow = contentOverflow();
        m_outset = QMargins(qCeil(qMax(0.0, overflow.left())), qCeil(qMax(0.0, overflow.top())),
                            qCeil(qMax(0.0, overflow.right())), qCeil(qMax(0.0, overflow.bottom())));
    }
    m_placed = placed.marginsAdded(m_outset);
    setGeometry(m_placed);
    // The children stand in the bounds, which moved in the widget.
    if (m_outset != outset) {
        for (View *child : subviews()) {
            if (child->m_placed == child->geometry())
                child->place();
        }
        update();
    }
}

void View::contentOverflowChanged()
{
    if (m_placed == geometry())
        place();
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
    render(&image, QPoint(), QRegion(boundsPixels()), QWidget::DrawChildren);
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
    // What the view draws past its bounds takes no touch, as on the phone.
    m_tapArmed = event->button() == Qt::LeftButton && !gestureRecognizers().isEmpty()
                 && boundsPixels().contains(event->position().toPoint());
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
    if (!boundsPixels().contains(event->position().toPoint()))
        return;
    QPointer<View> alive(this);
    for (TapGestureRecognizer *recognizer : gestureRecognizers()) {
        recognizer->recognize();
        if (!alive)
            return;
    }
}

void View::drawContent(QPainter &)
{
}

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

namespace {

// One pass of a box blur `radius` pixels wide each side, along the rows (or the columns)
// of an 8-bit alpha image; what lies beyond the image counts as clear.
void boxBlurPass(QImage &image, int radius, bool alongColumns)
{
    const int lines = alongColumns ? image.width() : image.height();
    const int length = alongColumns ? image.height() : image.width();
    const qsizetype lineStep = alongColumns ? 1 : image.bytesPerLine();
    const qsizetype pixelStep = alongColumns ? image.bytesPerLine() : 1;
    const int window = 2 * radius + 1;
    std::vector<int> line(size_t(length) + size_t(window) * 2, 0);
    uchar *bits = image.bits();
    for (int l = 0; l < lines; ++l) {
        uchar *start = bits + l * lineStep;
        for (int i = 0; i < length; ++i)
            line[size_t(i + window)] = start[i * pixelStep];
        int sum = 0;
        for (int j = window - radius; j <= window + radius; ++j)
            sum += line[size_t(j)];
        for (int i = 0; i < length; ++i) {
            start[i * pixelStep] = uchar((sum + radius) / window);
            sum += line[size_t(i + window + radius + 1)] - line[size_t(i + window - radius)];
        }
    }
}

// The shadow a shape of `size` with rounded corners casts: its silhouette blurred by
// `blurRadius` points, in `color` at full alpha, `margin` points wider each side than
// the shape.
QImage blurredShadow(QSizeF size, qreal cornerRadius, qreal blurRadius, const QColor &color, qreal scale, qreal *margin)
{
    // Three box passes approach a Gaussian; the platform's shadow radius is about two of
    // its standard deviations, which three passes of this width give.
    const qreal sigma = blurRadius * scale / 2;
    const int box = qMax(0, qRound((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    const int marginPixels = 3 * box + 1;
    *margin = marginPixels / scale;
    const QSize pixels(qCeil(size.width() * scale) + 2 * marginPixels, qCeil(size.height() * scale) + 2 * marginPixels);
    QImage alpha(pixels, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const qreal radius = qMin(cornerRadius, qMin(size.width(), size.height()) / 2) * scale;
        painter.drawRoundedRect(QRectF(QPointF(marginPixels, marginPixels), size * scale), radius, radius);
    }
    for (int pass = 0; pass < 3 && box > 0; ++pass) {
        boxBlurPass(alpha, box, false);
        boxBlurPass(alpha, box, true);
    }
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    QColor opaque = color;
    opaque.setAlphaF(1);
    shadow.fill(opaque);
    {
        QPainter painter(&shadow);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, alpha);
    }
    shadow.setDevicePixelRatio(scale);
    return shadow;
}

} // namespace

void View::paintChildShadows(QPainter &painter)
{
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (View *child : subviews()) {
        const Layer *layer = child->layer();
        if (layer->shadowOpacity() <= 0 || child->isHidden())
            continue;
        const qreal opacity = layer->shadowOpacity() * child->alpha() * layer->shadowColor().alphaF();
        if (opacity <= 0)
            continue;
        QRectF shape = layer->shadowPath().value_or(child->bounds());
        if (shape.isEmpty())
            continue;
        shape.translate(child->frame().topLeft() + layer->shadowOffset());
        // The shadow follows the rounded card it lies under.
        qreal margin = 0;
        const QImage shadow = blurredShadow(shape.size(), layer->cornerRadius(), layer->shadowRadius(), layer->shadowColor(),
                                            scale, &margin);
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        painter.drawImage(shape.topLeft() - QPointF(margin, margin), shadow);
        painter.restore();
    }
}

namespace {

// Marks a child whose mask its rounded parent set, so that only those masks are undone.
const char *const edgeMaskedProperty = "platform_edgeMasked";

bool clipsToRoundedBounds(const View &view)
{
    return view.layer()->masksToBounds() && view.layer()->cornerRadius() > 0;
}

qreal clipRadius(const View &view)
{
    const QSizeF size = view.bounds().size();
    return qMin(view.layer()->cornerRadius(), qMin(size.width(), size.height()) / 2);
}

// The whole pixels of the view lying entirely inside its rounded bounds.
QRegion pixelsInside(const View &view)
{
    const QSizeF size = view.bounds().size();
    const qreal radius = clipRadius(view);
    QRegion region;
    const int rows = qFloor(size.height());
    for (int y = 0; y < rows; ++y) {
        // How far the row reaches into the nearer band of corners.
        const qreal depth = qMax(0.0, qMax(radius - y, (y + 1) - (size.height() - radius)));
        if (depth > radius)
            continue;
        const qreal half = std::sqrt(radius * radius - depth * depth);
        const int left = qCeil(radius - half);
        const int right = qFloor(size.width() - radius + half);
        if (right > left)
            region += QRect(left, y, right - left, 1);
    }
    return region;
}

QList<QWidget *> childWidgets(const QWidget &parent)
{
    QList<QWidget *> widgets;
    for (QObject *object : parent.children()) {
        if (auto *child = qobject_cast<QWidget *>(object); child && !child->isWindow())
            widgets << child;
    }
    return widgets;
}

} // namespace

// A widget mask cuts whole pixels, so a rounded clip made of one shows stairs. The view
// draws itself through an anti-aliased cut instead (paintEvent); a child reaching over
// the rounded edge is masked here to the pixels wholly inside it, and the view draws the
// child's edge pixels itself, through the same cut.
void View::updateMask()
{
    const bool rounded = clipsToRoundedBounds(*this);
    const QRegion inside = rounded ? pixelsInside(*this) : QRegion();
    for (QWidget *child : childWidgets(*this)) {
        const QRect area = child->geometry();
        if (rounded && !child->isHidden() && !QRegion(area).subtracted(inside).isEmpty()) {
            QRegion mask = inside.intersected(area).translated(-area.topLeft());
            // An empty mask would mean none: a pixel outside stands for nothing shown.
            if (mask.isEmpty())
                mask = QRegion(-1, -1, 1, 1);
            if (!child->property(edgeMaskedProperty).toBool() || child->mask() != mask) {
                child->setProperty(edgeMaskedProperty, true);
                child->setMask(mask);
            }
        } else if (!child->mask().isEmpty() && child->property(edgeMaskedProperty).toBool()) {
            child->setProperty(edgeMaskedProperty, QVariant());
            child->clearMask();
        }
    }
}

void View::paintEvent(QPaintEvent *)
{
    // Children move and resize without telling the parent: their masks follow here.
    updateMask();
    auto paintLayer = [this](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = bounds();
        const qreal radius = m_layer.cornerRadius();
        if (m_background.style() != Qt::NoBrush) {
            if (radius > 0) {
                QPainterPath path;
                path.addRoundedRect(box, radius, radius);
                painter.fillPath(path, m_background);
            } else {
                painter.fillRect(backgroundBox(*this), m_background);
            }
        }
        painter.save();
        drawContent(painter);
        painter.restore();
        // The children lie above the view, their shadows with them.
        paintChildShadows(painter);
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
    };
    QPainter painter(this);
    if (!clipsToRoundedBounds(*this)) {
        painter.translate(boundsPixels().topLeft());
        paintLayer(painter);
        return;
    }
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage layer((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        paintLayer(layerPainter);
        const QRegion inside = pixelsInside(*this);
        for (QWidget *child : childWidgets(*this)) {
            if (child->isHidden())
                continue;
            const QRegion edge = QRegion(child->geometry()).subtracted(inside).translated(-child->pos());
            if (!edge.isEmpty())
                child->render(&layerPainter, child->pos(), edge, QWidget::DrawChildren | QWidget::IgnoreMask);
        }
        QPainterPath outside;
        outside.addRect(QRectF(rect()).united(bounds()));
        outside.addRoundedRect(bounds(), clipRadius(*this), clipRadius(*this));
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        layerPainter.fillPath(outside, Qt::black);
    }
    painter.drawImage(0, 0, layer);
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
