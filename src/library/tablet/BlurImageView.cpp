#include "library/tablet/BlurImageView.h"

#include "platform/Animation.h"

#include <QPainter>

#include <algorithm>

BlurImageView::BlurImageView(QWidget *parent) : platform::View(parent)
{
}

void BlurImageView::setBlurTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void BlurImageView::setBaseImage(const QImage &image)
{
    m_base = image;
    m_blurred = QImage();
    update();
}

void BlurImageView::generateBlurFramesWithCompletion()
{
    if (m_base.isNull())
        return;
    // Each step halves the picture and scales it back with smoothing; a stronger blur
    // starts from a smaller picture.
    const qreal shrink = 4 + 28 * std::clamp<qreal>(m_amount, 0, 1);
    QImage image = m_base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize full = image.size();
    const QSize small(std::max(1, int(full.width() / shrink)), std::max(1, int(full.height() / shrink)));
    for (int i = 0; i < std::max(1, m_frames); ++i)
        image = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_blurred = image;
    update();
}

void BlurImageView::blurInAnimationWithDuration(double seconds)
{
    const QColor tint = m_tint;
    platform::Animation(seconds, platform::AnimationCurve::Linear)
        .custom(this,
                [this, tint](qreal p) {
                    m_blurAlpha = p;
                    QColor faded = tint;
                    faded.setAlphaF(tint.alphaF() * (1 - p));
                    m_tint = faded;
                    update();
                })
        .start();
}

void BlurImageView::drawContent(QPainter &painter)
{
    const QRectF area = bounds();
    if (!m_blurred.isNull() && m_blurAlpha > 0) {
        // Aspect fill: the picture covers the view, cut at the longer side.
        const QSizeF size = QSizeF(m_blurred.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
        painter.save();
        painter.setClipRect(area);
        painter.setOpacity(m_blurAlpha);
        painter.drawImage(target, m_blurred);
        painter.restore();
    }
    if (m_tint.alpha() > 0)
        painter.fillRect(area, m_tint);
}
