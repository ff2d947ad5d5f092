#pragma once
// Frame, border and snapshot helpers of views and their layers, used by menus, cells and
// panels throughout.

#include <QColor>
#include <QImage>
#include <QSizeF>

namespace platform {
class Layer;
class View;
} // namespace platform

namespace UIViewExtension {

qreal x(const platform::View *view);
qreal y(const platform::View *view);
qreal width(const platform::View *view);
qreal height(const platform::View *view);
QSizeF size(const platform::View *view);
// Each changes one component of the frame and keeps the others.
void setX(platform::View *view, qreal x);
void setY(platform::View *view, qreal y);
void setWidth(platform::View *view, qreal width);
void setHeight(platform::View *view, qreal height);
void setSize(platform::View *view, const QSizeF &size);

} // namespace UIViewExtension

namespace UIViewSnapshot {
// The view drawn into an image of its bounds' size, one pixel per point.
QImage snapshot(platform::View *view);
} // namespace UIViewSnapshot

namespace CALayerExtension {
QColor borderUIColor(const platform::Layer *layer);
} // namespace CALayerExtension

namespace UIViewInspectable {
qreal getBorderWidth(const platform::View *view);
void setBorderWidth(platform::View *view, qreal width);
qreal getCornerRadius(const platform::View *view);
// Also clips to the bounds exactly when the radius is above 0.
void setCornerRadius(platform::View *view, qreal radius);
QColor getBorderUIColor(const platform::View *view);
} // namespace UIViewInspectable

namespace UIViewZRBorder {
// Each sets the border and radius and makes the view clip to its bounds.
void configureBorderWithcornerRadius(platform::View *view, qreal radius, const QColor &color, qreal width);
void configureBorderWithcornerRadius(platform::View *view, qreal radius, const QColor &color);
void configureBorderWithColor(platform::View *view, const QColor &color);
void configureBorderWithcornerRadius(platform::View *view, qreal radius);
void configureBorder(platform::View *view);
// The light grey of the default border.
QColor defaultBorderColor();
} // namespace UIViewZRBorder
