/*
 * Builds the pull-to-refresh header and switches it between a label and a spinner that share its
 * centre. State changes touch text, alpha and animation, while layout touches frames alone, so
 * either can run without the other.
 */
#include "foundation/lists/RefreshHeaderContentView.h"

#include "foundation/values/LocalStringHook.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Font.h"
#include "platform/Label.h"

#include <cmath>

namespace {
// Halves away from zero, in single precision, as the header has always placed itself.
qreal roundPoint(qreal value)
{
    // The cast comes before the rounding: 17.5 gives 18 and -2.5 gives -3.
    return qreal(std::round(float(value)));
}
} // namespace

RefreshHeaderContentView::RefreshHeaderContentView(const QRectF &frame, QWidget *parent)
    : PullToRefreshContentView(frame, parent),
      m_statusLabel(new platform::Label(QRectF(0, 14, frame.width(), 20), this)),
      m_activityView(new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::Small, this))
{
    m_statusLabel->setAutoresizingMask(FlexibleWidth);
    m_statusLabel->setFont(platform::Font::boldSystemFont(14));
    m_statusLabel->setTextColor(QColor::fromRgbF(0.6f, 0.6f, 0.6f, 1.0f));
    m_statusLabel->setBackgroundColor(Qt::NoBrush);
    m_statusLabel->setTextAlignment(Qt::AlignHCenter);
    m_activityView->setColor(Qt::gray);
    m_activityView->setFrame(QRectF(30, 25, 20, 20));
    // Replaces the provisional frames given above with the centred ones, without waiting for a
    // layout pass.
    layoutSubviews();
}

void RefreshHeaderContentView::layoutSubviews()
{
    if (!m_statusLabel)
        return;
    const QSizeF size = bounds().size();
    // In a 320 by 60 header the label lands at (20, 15), 280 wide, and the spinner at (150, 20).
    m_statusLabel->setFrame(QRectF(20, roundPoint((size.height() - 30) / 2), size.width() - 40, 30));
    m_activityView->setFrame(QRectF(roundPoint((size.width() - 20) / 2), roundPoint((size.height() - 20) / 2), 20, 20));
}

void RefreshHeaderContentView::setState(int state)
{
    switch (state) {
    case platform::PullToRefreshView::Normal:
        m_statusLabel->setText(LocalStringHook::localString(QStringLiteral("下拉刷新")));
        // Loading hides the label through its alpha, so this line has to bring it back; the ready
        // state sets the text and leaves the alpha as it finds it.
        m_statusLabel->setAlpha(1);
        m_activityView->stopAnimating();
        m_activityView->setAlpha(0);
        break;
    case platform::PullToRefreshView::Ready:
        m_statusLabel->setText(LocalStringHook::localString(QStringLiteral("释放更新")));
        m_activityView->startAnimating();
        m_activityView->setAlpha(0);
        break;
    case platform::PullToRefreshView::Loading:
        m_statusLabel->setAlpha(0);
        m_activityView->startAnimating();
        m_activityView->setAlpha(1);
        break;
    case platform::PullToRefreshView::Closing:
        m_statusLabel->setText(QString());
        // The spinner is hidden but keeps turning; the normal state is what stops it.
        m_activityView->setAlpha(0);
        break;
    default: break;
    }
}
