#pragma once
// One picture fitted into the view's width, zoomed by a double tap between the fitted
// size and the picture's own size (never below the fitted size), kept centred while it
// is smaller than the view, and fitted again to a new width after the view's size
// changed while it was at the fitted size.

#include "platform/ScrollView.h"

#include <QImage>

namespace platform {
class ImageView;
}

class ZRPhotoView : public platform::ScrollView {
    Q_OBJECT
public:
    ZRPhotoView(const QRectF &frame, QSizeF imageSize, QWidget *parent = nullptr);

    // A null picture is ignored.
    void resetImage(const QImage &image);
    QImage getImage() const;
    platform::View *containerView() const { return m_containerView; }
    double zoomScale() const { return m_zoomScale; }
    double maximumZoomScale() const { return m_maximumZoomScale; }
    QSizeF minSize() const { return m_minSize; }
    void setZoomScale(double scale);
    // The double tap at a point of the view.
    void tapHandler(QPointF point);

protected:
    void layoutSubviews() override;
    // A press that became no drag: the page layer's tap.
    void tapAt(const QPointF &contentPoint) override;

private:
    void setMaxMinZoomScale();
    void centerContent();
    QSizeF fitted() const;

    platform::View *m_containerView;
    platform::ImageView *m_imageView;
    QSizeF m_minSize;
    double m_zoomScale = 1;
    double m_minimumZoomScale = 1;
    double m_maximumZoomScale = 1;
    QSizeF m_laidOutSize;
};
