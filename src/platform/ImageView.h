#pragma once
// Shows an image in its bounds by its content mode: stretched over them (the default),
// fitted inside them or covering them, the aspect kept and centred. A covering picture is
// cut at the bounds (and at rounded corners when the layer clips). An image's size in
// points is its pixel size divided by its device pixel ratio (the image's own scale).

#include "platform/View.h"

#include <QImage>

namespace platform {

class ImageView : public View {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill };

    explicit ImageView(QWidget *parent = nullptr);
    // Framed at the origin with the image's own size.
    explicit ImageView(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    // The view's size in device pixels (points times its screen's pixel ratio, rounded
    // up): the most of a picture it can show. Empty while the view has no size.
    QSize pixelSize() const;

Q_SIGNALS:
    // Laid out at another size in pixels: what a picture decoded for it covers changed.
    void pixelSizeChanged();

protected:
    void drawContent(QPainter &painter) override;
    void layoutSubviews() override;

private:
    QImage m_image;
    QSize m_laidOutPixels;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
};

// The size of an image in points.
QSizeF imageSize(const QImage &image);

// An image of the application's resources by name, with or without its ".png"
// extension; a null image when there is none.
QImage imageNamed(const QString &name);

} // namespace platform
