#pragma once
// A chapter picture over the whole page: on black, fitted to the view (small pictures
// enlarged, up to 20 times) and centred. A tap anywhere closes it.

#include "platform/View.h"

#include <QImage>

class QKImageView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kMinimumZoomScale = 0.1;
    static constexpr qreal kMaximumZoomScale = 20.0;

    QKImageView(const QRectF &frame, const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    qreal zoomScale() const { return m_zoomScale; }
    // Where the picture is drawn, in the view.
    QRectF imageRect() const;

    // The scale that fits `image` into `bounds`, within the zoom limits.
    static qreal fitZoomScale(QSizeF bounds, QSizeF image);

    void tapView2();

protected:
    void drawContent(QPainter &painter) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    qreal m_zoomScale = 1;
};
