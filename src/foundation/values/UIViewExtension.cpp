#include "foundation/values/UIViewExtension.h"

#include "platform/View.h"

namespace UIViewExtension {

qreal x(const platform::View *view)
{
    return view->frame().x();
}
qreal y(const platform::View *view)
{
    return view->frame().y();
}
qreal width(const platform::View *view)
{
    return view->frame().width();
}
qreal height(const platform::View *view)
{
    return view->frame().height();
}
QSizeF size(const platform::View *view)
{
    return view->frame().size();
}

namespace {
template <typename Change>
void changeFrame(platform::View *view, Change change)
{
    QRectF frame = view->frame();
    change(frame);
    view->setFrame(frame);
}
} // namespace

void setX(platform::View *view, qreal x)
{
    changeFrame(view, [x](QRectF &f) { f.moveLeft(x); });
}
void setY(platform::View *view, qreal y)
{
    changeFrame(view, [y](QRectF &f) { f.moveTop(y); });
}
void setWidth(platform::View *view, qreal width)
{
    changeFrame(view, [width](QRectF &f) { f.setWidth(width); });
}
void setHeight(platform::View *view, qreal height)
{
    changeFrame(view, [height](QRectF &f) { f.setHeight(height); });
}
void setSize(platform::View *view, const QSizeF &size)
{
    changeFrame(view, [&size](QRectF &f) { f.setSize(size); });
}

} // namespace UIViewExtension

namespace UIViewSnapshot {

QImage snapshot(platform::View *view)
{
    return view->snapshot();
}

} // namespace UIViewSnapshot

namespace CALayerExtension {

QColor borderUIColor(const platform::Layer *layer)
{
    return layer->borderColor();
}

} // namespace CALayerExtension

namespace UIViewInspectable {

qreal getBorderWidth(const platform::View *view)
{
    return view->layer()->borderWidth();
}
void setBorderWidth(platform::View *view, qreal width)
{
    view->layer()->setBorderWidth(width);
}
qreal getCornerRadius(const platform::View *view)
{
    return view->layer()->cornerRadius();
}

void setCornerRadius(platform::View *view, qreal radius)
{
    view->layer()->setCornerRadius(radius);
    view->layer()->setMasksToBounds(radius > 0);
}

QColor getBorderUIColor(const platform::View *view)
{
    return CALayerExtension::borderUIColor(view->layer());
}

} // namespace UIViewInspectable

namespace UIViewZRBorder {

QColor defaultBorderColor()
{
    return QColor(235, 235, 235);
}

void configureBorderWithcornerRadius(platform::View *view, qreal radius, const QColor &color, qreal width)
{
    platform::Layer *layer = view->layer();
    layer->setBorderWidth(width);
    layer->setBorderColor(color);
    layer->setCornerRadius(radius);
    layer->setMasksToBounds(true);
}

void configureBorderWithcornerRadius(platform::View *view, qreal radius, const QColor &color)
{
    configureBorderWithcornerRadius(view, radius, color, 1);
}

void configureBorderWithColor(platform::View *view, const QColor &color)
{
    configureBorderWithcornerRadius(view, 4, color, 1);
}

void configureBorderWithcornerRadius(platform::View *view, qreal radius)
{
    configureBorderWithcornerRadius(view, radius, defaultBorderColor(), 1);
}

void configureBorder(platform::View *view)
{
    configureBorderWithcornerRadius(view, 4, defaultBorderColor(), 1);
}

} // namespace UIViewZRBorder
