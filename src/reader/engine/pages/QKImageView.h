#pragma once
// A chapter picture over the whole page: on black, in a scroll view that zooms it
// between 0.1 and 20 times (fitted to the view at first, small pictures enlarged) and
// scrolls it once it is larger than the view, centred while it is smaller. A tap
// anywhere closes it; the button at the bottom saves the picture to the photo album
// and says how that went. On the desktop Ctrl with the wheel, or a pinch on a touchpad,
// zooms about the pointer.

#include "platform/View.h"

#include <QImage>

#include <optional>

namespace platform {
class Button;
class ImageView;
class ScrollView;
} // namespace platform

class QKImageView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kMinimumZoomScale = 0.1;
    static constexpr qreal kMaximumZoomScale = 20.0;
    static constexpr QSizeF kSaveButtonSize{71, 29};
    static const QString kSaveButtonImage;

    QKImageView(const QRectF &frame, const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::ImageView *imageView() const { return m_imageView; }
    platform::Button *saveBtn() const { return m_saveBtn; }

    qreal zoomScale() const { return m_zoomScale; }
    // Zooms within the limits, keeping the picture's point under `anchor` (a point of
    // this view; the view's centre when none) where it is.
    void setZoomScale(qreal scale, std::optional<QPointF> anchor = std::nullopt);
    // Where the picture is drawn, in this view.
    QRectF imageRect() const;

    // The scale that fits `image` into `bounds`, within the zoom limits.
    static qreal fitZoomScale(QSizeF bounds, QSizeF image);

    platform::View *viewForZoomingInScrollView() const;
    // Centres the picture while it is smaller than the view.
    void scrollViewDidZoom();
    void tapView2();
    void saveImage();
    // The album's answer: an alert says whether the picture was saved.
    void imageDidFinishSaving(const QString &error);

protected:
    void layoutSubviews() override;

private:
    QImage m_image;
    platform::ScrollView *m_scrollView = nullptr;
    platform::ImageView *m_imageView = nullptr;
    platform::Button *m_saveBtn = nullptr;
    qreal m_zoomScale = 1;
};
