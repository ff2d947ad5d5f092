#pragma once
// A picture shown blurred under a tint, for the tablet banner carousel. Until a base
// image is given it shows only the tint; once given, the blurred picture fades in over
// the given time while the tint clears.

#include "platform/View.h"

#include <QColor>
#include <QImage>

class BlurImageView : public platform::View {
    Q_OBJECT
public:
    explicit BlurImageView(QWidget *parent = nullptr);

    void setBlurTintColor(const QColor &color);
    // How strongly the picture is blurred, 0 to 1.
    void setBlurAmount(qreal amount) { m_amount = amount; }
    // How many blur steps the picture is made of (more are smoother).
    void setFramesCount(int count) { m_frames = count; }

    void setBaseImage(const QImage &image);
    // Makes the blurred picture from the base image.
    void generateBlurFramesWithCompletion();
    // Fades the blurred picture in and the tint out.
    void blurInAnimationWithDuration(double seconds);

protected:
    void drawContent(QPainter &painter) override;

private:
    QImage m_base;
    QImage m_blurred;
    QColor m_tint = QColor(0, 0, 0, 128);
    qreal m_amount = 0.7;
    int m_frames = 3;
    qreal m_blurAlpha = 0;
};
