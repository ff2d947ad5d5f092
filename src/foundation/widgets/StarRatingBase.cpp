#include "foundation/widgets/StarRatingBase.h"

#include "platform/Animation.h"
#include "platform/ImageView.h"

#include <QMouseEvent>

StarRatingBase::StarRatingBase(const QRectF &frame, int numberOfStar, QWidget *parent)
    : platform::View(frame, parent), m_numberOfStar(numberOfStar)
{
}

platform::View *StarRatingBase::buildRow(const QImage &glyph)
{
    const QRectF box = bounds();
    auto *row = new platform::View(box);
    row->layer()->setMasksToBounds(true);
    row->setUserInteractionEnabled(false);
    for (int i = 0; i < m_numberOfStar; ++i) {
        auto *slot = new platform::ImageView(row);
        // A slot narrower or lower than the picture shows it smaller, never squeezed.
        slot->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
        slot->setImage(glyph);
        slot->setFrame(QRectF(box.width() * i / m_numberOfStar, 0, box.width() / m_numberOfStar, box.height()));
    }
    return row;
}

void StarRatingBase::rebuildRows(const QImage &filled, const QImage &empty)
{
    if (m_starBackgroundView)
        m_starBackgroundView->removeFromSuperview();
    if (m_starForegroundView)
        m_starForegroundView->removeFromSuperview();
    m_starBackgroundView = buildRow(empty);
    m_starForegroundView = buildRow(filled);
    addSubview(m_starBackgroundView);
    addSubview(m_starForegroundView);
}

void StarRatingBase::changeStarForegroundViewWithScore(double score)
{
    score = qBound(0.0, score, 10.0);
    if (m_settle)
        platform::Animation::finishNow(m_settle);
    if (m_starForegroundView)
        m_starForegroundView->setFrame(QRectF(0, 0, score * bounds().width() / 10, bounds().height()));
}

float StarRatingBase::scoreForPosition(qreal x, qreal width)
{
    // A view with no width has nothing to touch: no score rather than 0 / 0.
    if (width <= 0)
        return 0;
    x = qBound(0.0, x, width);
    return QString::asprintf("%0.2f", x / width).toFloat();
}

void StarRatingBase::changeStarForegroundViewWithPoint(const QPointF &point)
{
    applyPoint(point, false);
}

void StarRatingBase::applyPoint(const QPointF &point, bool animated)
{
    const float score = scoreForPosition(point.x(), bounds().width());
    const QRectF filled(0, 0, score * bounds().width(), bounds().height());
    if (m_settle)
        platform::Animation::finishNow(m_settle);
    m_settle = 0;
    if (m_starForegroundView) {
        if (animated)
            m_settle = platform::Animation(settleSeconds).frame(m_starForegroundView, filled).start();
        else
            m_starForegroundView->setFrame(filled);
    }
    scoreChanged(score);
}

void StarRatingBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_touching = true;
    if (m_isEnableChange && scoresOnPress() && bounds().contains(event->position()))
        applyPoint(event->position(), false);
}

void StarRatingBase::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_touching)
        return;
    if (m_isEnableChange && bounds().contains(event->position()))
        applyPoint(event->position(), false);
}

void StarRatingBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_touching) {
        event->ignore();
        return;
    }
    m_touching = false;
    if (m_isEnableChange)
        applyPoint(event->position(), true);
}

void StarRatingBase::touchesCancelled()
{
    platform::View::touchesCancelled();
    m_touching = false;
}
