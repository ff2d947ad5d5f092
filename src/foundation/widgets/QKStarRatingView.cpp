#include "foundation/widgets/QKStarRatingView.h"

#include "foundation/widgets/IcomoonIcon.h"

namespace {
// Each glyph image is this much wider than the view is high, where a slot is as wide.
constexpr qreal glyphAspect = 1.2;
} // namespace

QKStarRatingView::QKStarRatingView(const QRectF &frame, QWidget *parent)
    : QKStarRatingView(frame, defaultNumberOfStar, parent)
{
}

QKStarRatingView::QKStarRatingView(const QRectF &frame, int numberOfStar, QWidget *parent)
    : StarRatingBase(frame, numberOfStar, parent)
{
    doInit();
}

void QKStarRatingView::doInit()
{
    m_backgroundColor = defaultBackgroundColor;
    m_forgegroundColor = defaultForgegroundColor;
    m_fontSize = defaultFontSize;
    makeGlyphImages();
    rebuildRows(m_forgegroundImage, m_backgroundImage);
}

void QKStarRatingView::makeGlyphImages()
{
    const qreal height = bounds().height();
    // In slots narrower than that the picture is as wide as a slot, the glyph at its own
    // size in it: a wider picture would only be shown smaller, margins and glyph alike.
    const qreal slot = numberOfStar() > 0 ? bounds().width() / numberOfStar() : glyphAspect * height;
    const QSizeF size(qMin(glyphAspect * height, slot), height);
    m_backgroundImage = IcomoonIcon::imageSizeColorOfHeartFont(size, m_backgroundColor, m_fontSize);
    m_forgegroundImage = IcomoonIcon::imageSizeColorOfHeartFont(size, m_forgegroundColor, m_fontSize);
}

void QKStarRatingView::setFontSize(qreal size)
{
    m_fontSize = size;
    resetStar();
}

void QKStarRatingView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    resetStar();
}

void QKStarRatingView::setForgegroundColor(const QColor &color)
{
    m_forgegroundColor = color;
    resetStar();
}

void QKStarRatingView::resetStar()
{
    if (!m_backgroundColor.isValid())
        m_backgroundColor = defaultBackgroundColor;
    if (!m_forgegroundColor.isValid())
        m_forgegroundColor = defaultForgegroundColor;
    makeGlyphImages();
    rebuildRows(m_forgegroundImage, m_backgroundImage);
}

void QKStarRatingView::scoreChanged(float score)
{
    if (m_delegate)
        m_delegate->starRatingView(this, score);
}
