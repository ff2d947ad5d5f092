#include "foundation/values/UIViewExtension.h"

#include "platform/View.h"

namespace UIViewExtension {

qreal x(const platform::View *view) { return view->frame().x(); }
qreal y(const platform::View *view) { return view->frame().y(); }
qreal width(const platform::View *view) { return view->frame().width(); }
qreal height(const platform::View *view) { return view->frame().height(); }
QSizeF size(const platform::View *view) { return view->frame().size(); }

void setX(platform::View *view, qreal x)
{
    QRectF frame = view->frame();
    frame.moveLeft(x);
    view->setFrame(frame);
}

void setY(platform::View *view, qreal y)
{
    QRectF frame = view->frame();
    frame.moveTop(y);
    view->setFrame(frame);
}

void setWidth(platform::View *view, qreal width)
{
    QRectF frame = view->frame();
    frame.setWidth(width);
    view->setFrame(frame);
}

void setHeight(platform::View *view, qreal height)
{
    QRectF frame = view->frame();
    frame.setHeight(height);
    view->setFrame(frame);
}

void setSize(platform::View *view, const QSizeF &size)
{
    QRectF frame = view->frame();
    frame.setSize(size);
    view->setFrame(frame);
}

} // namespace UIViewExtension

namespace UIViewSnapshot {

QImage snapshot(platform::View *view)
{
    return view->snapshot();
}

} // namespace UIViewSnapshot

namespace CALayerExtension {

QColor borderUIColor(const platform::Layer *layer) { return layer->borderColor(); }
void setBorderUIColor(platform::Layer *layer, const QColor &color) { layer->setBorderColor(color); }

} // namespace CALayerExtension

namespace UIViewInspectable {

qreal getBorderWidth(const platform::View *view) { return view->layer()->borderWidth(); }
void setBorderWidth(platform::View *view, qreal width) { view->layer()->setBorderWidth(width); }
qreal getCornerRadius(const platform::View *view) { return view->layer()->cornerRadius(); }

void setCornerRadius(platform::View *view, qreal radius)
{
    view->layer()->setCornerRadius(radius);
    view->layer()->setMasksToBounds(radius > 0);
}

QColor getBorderUIColor(const platform::View *view) { return CALayerExtension::borderUIColor(view->layer()); }
void setBorderUIColor(platform::View *view, const QColor &color) { CALayerExtension::setBorderUIColor(view->layer(), color); }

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
