#pragma once
// The crop editor: shows a picture fitted into the view with a crop frame over it. A
// drag inside the frame moves it, a drag at its lower right corner resizes it (keeping
// the crop ratio), and the rotate control in the upper right corner turns the picture a
// quarter to the right. The output is the framed part of the (turned) picture at the
// picture's own resolution.

#include "platform/View.h"

#include <QImage>

namespace platform {

class ImageCropView : public View {
    Q_OBJECT
public:
    explicit ImageCropView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    // Frames the largest crop of the ratio in the middle of the picture.
    void setImage(const QImage &image);
    // Width over height; 1 for a square.
    qreal cropAspectRatio() const { return m_ratio; }
    void setCropAspectRatio(qreal ratio);
    void setCropBorderWidth(qreal width);
    QColor cropBorderColor() const { return m_borderColor; }
    void setCropBorderColor(const QColor &color);

    // The crop in the picture's pixels; kept inside the picture and to the ratio.
    QRectF cropRect() const { return m_crop; }
    void setCropRect(const QRectF &rect);
    // Quarter turns to the right so far (0..3).
    int rotation() const { return m_quarterTurns; }
    void rotateRight();

    QImage output() const;
    // Where the picture is drawn, in the view's coordinates.
    QRectF imageFrame() const;
    QRectF rotateControlFrame() const;

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage turned() const;
    qreal scale() const;
    QRectF cropInView() const;
    QRectF fittedCrop(QRectF rect) const;
    void centreCrop();

    QImage m_image;
    QImage m_turned;
    qreal m_ratio = 1;
    qreal m_borderWidth = 3;
    QColor m_borderColor{255, 140, 0};
    QRectF m_crop;
    int m_quarterTurns = 0;
    enum class Drag { None, Move, Resize } m_drag = Drag::None;
    QPointF m_dragStart;
    QRectF m_cropAtStart;
};

} // namespace platform
