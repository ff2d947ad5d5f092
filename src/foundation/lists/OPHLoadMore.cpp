#include "foundation/lists/OPHLoadMore.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/Dispatch.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

using platform::EdgeInsets;

OPHLoadMore::OPHLoadMore() : OPHLoadMore(nullptr, nullptr)
{
}

OPHLoadMore::OPHLoadMore(platform::ScrollView *scrollView, OPHLoadMoreDelegate *delegate)
    : m_scrollView(scrollView), m_delegate(delegate)
{
    addDefaultLoadMore();
    loadMoreViewHidden(true);
    if (scrollView)
        connect(scrollView, &platform::ScrollView::contentOffsetChanged, this, [this] { contentOffsetChanged(); });
}

OPHLoadMore::~OPHLoadMore()
{
    m_delegate = nullptr;
    if (m_scrollView)
        disconnect(m_scrollView, nullptr, this, nullptr);
    delete m_activityView.data();
    delete m_customLoadMore.data();
    m_scrollView = nullptr;
}

platform::ActivityIndicatorView *OPHLoadMore::activityView() const
{
    return m_activityView;
}

void OPHLoadMore::addDefaultLoadMore()
{
    auto *indicator = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::Small);
    indicator->setColor(Qt::gray);
    indicator->setFrame(QRectF(0, 0, platform::Screen::mainBounds().width(), m_loadMoreCellHeight));
    m_activityView = indicator;
    if (m_scrollView)
        m_scrollView->addContentSubview(indicator);
}

void OPHLoadMore::loadMoreViewHidden(bool hidden)
{
    if (m_customLoadMore) {
        m_customLoadMore->setVisible(!hidden);
        return;
    }
    if (!m_activityView)
        return;
    m_activityView->setVisible(!hidden);
    if (hidden)
        m_activityView->stopAnimating();
    else
        m_activityView->startAnimating();
}

void OPHLoadMore::configCustomLoadMoreView(platform::View *view)
{
    delete m_activityView.data();
    delete m_customLoadMore.data();
    m_customLoadMore = view;
    if (!view)
        return;
    m_loadMoreCellHeight = view->frame().height();
    if (m_scrollView)
        m_scrollView->addContentSubview(view);
    view->hide();
}

void OPHLoadMore::setloadMoreCellFrame()
{
    if (!m_scrollView)
        return;
    const qreal y = m_scrollView->contentSize().height() + m_scrollView->contentInset().bottom;
    if (m_customLoadMore) {
        const QSizeF size = m_customLoadMore->frame().size();
        m_customLoadMore->setFrame(
            QRectF((platform::Screen::mainBounds().width() - size.width()) / 2, y, size.width(), size.height()));
    } else if (m_activityView) {
        m_activityView->setFrame(QRectF(0, y, m_scrollView->bounds().width(), m_loadMoreCellHeight));
    }
}

bool OPHLoadMore::calculateIfLoadMore(platform::ScrollView *scrollView) const
{
    const qreal y = scrollView->contentOffset().y();
    return y + scrollView->bounds().height() + scrollView->contentInset().bottom - scrollView->contentSize().height() > 0;
}

void OPHLoadMore::adjustScrollViewState()
{
    if (!m_scrollView)
        return;
    const qreal y = m_scrollView->contentOffset().y();
    if (y < 0)
        m_scrollViewState = PulledAboveTop;
    else if (calculateIfLoadMore(m_scrollView))
        m_scrollViewState = y > 0 ? PastEnd : Ordinary;
    else
        m_scrollViewState = Ordinary;
}

void OPHLoadMore::contentOffsetChanged()
{
    if (!m_scrollView)
        return;
    const qreal y = m_scrollView->contentOffset().y();
    const qreal top = m_scrollView->contentInset().top;
    const qreal height = m_scrollView->frame().height();
    adjustScrollViewState();
    const qreal content = m_scrollView->contentSize().height();
    const qreal bottom = m_scrollView->contentInset().bottom;
    if (m_scrollView->isDragging() && m_scrollViewState == PastEnd) {
        const qreal reach = y + top + height;
        const qreal threshold = content + readyDistance + bottom;
        if (m_state == Normal && reach > threshold)
            m_state = Ready;
        else if (m_state == Ready && reach < threshold)
            m_state = Normal;
        return;
    }
    if (m_scrollView->isDecelerating() && m_scrollViewState == PastEnd && m_state == Ready)
        handleLoadMoreReadyState();
}

void OPHLoadMore::handleLoadMoreReadyState()
{
    // With no one to ask, the footer stays ready.
    if (!m_delegate)
        return;
    if (m_delegate->loadMoreShouldStartLoading(this))
        handleLoadMoreLoadingState();
    else
        m_state = Normal;
}

void OPHLoadMore::handleLoadMoreLoadingState()
{
    if (!m_scrollView)
        return;
    m_state = Loading;
    setloadMoreCellFrame();
    loadMoreViewHidden(false);
    m_previousContentHeight = m_scrollView->contentSize().height();
    const qreal fromBottom = m_scrollView->contentInset().bottom;
    const qreal toBottom = fromBottom + m_loadMoreCellHeight;
    QPointer<platform::ScrollView> scroll = m_scrollView;
    platform::Animation(animationSeconds)
        .custom(this,
                [scroll, fromBottom, toBottom](qreal p) {
                    if (!scroll)
                        return;
                    EdgeInsets inset = scroll->contentInset();
                    inset.bottom = fromBottom + (toBottom - fromBottom) * p;
                    scroll->setContentInset(inset);
                })
        .start([self = QPointer<OPHLoadMore>(this)] {
            if (!self || !self->m_delegate)
                return;
            // The page may arrive on any thread; the footer is finished on the main one.
            self->m_delegate->loadMoreDidStartLoading(self, [self](bool) {
                if (platform::Dispatch::isMainThread()) {
                    if (self)
                        self->finishLoading();
                    return;
                }
                platform::Dispatch::mainAsync([self] {
                    if (self)
                        self->finishLoading();
                });
            });
        });
}

void OPHLoadMore::finishLoading()
{
    if (!m_scrollView)
        return;
    const EdgeInsets inset = m_scrollView->contentInset();
    const qreal fromBottom = inset.bottom;
    const qreal toBottom = inset.bottom - m_loadMoreCellHeight;
    const QPointF fromOffset = m_scrollView->contentOffset();
    QPointF toOffset = fromOffset;
    const qreal content = m_scrollView->contentSize().height();
    if (content >= m_previousContentHeight) {
        const qreal shortfall = m_loadMoreCellHeight - (content - m_previousContentHeight);
        // The new rows did not fill the footer's place: pull the view back by the
        // difference rather than letting it jump when the inset goes.
        if (shortfall > 0 && content - m_scrollView->frame().height() > 0)
            toOffset.ry() -= shortfall;
    }
    QPointer<platform::ScrollView> scroll = m_scrollView;
    platform::Animation(animationSeconds)
        .custom(this,
                [scroll, fromBottom, toBottom, fromOffset, toOffset](qreal p) {
                    if (!scroll)
                        return;
                    EdgeInsets now = scroll->contentInset();
                    now.bottom = fromBottom + (toBottom - fromBottom) * p;
                    scroll->setContentInset(now);
                    if (toOffset != fromOffset)
                        scroll->setContentOffset(fromOffset + (toOffset - fromOffset) * p);
                })
        .start([self = QPointer<OPHLoadMore>(this)] {
            if (!self)
                return;
            self->loadMoreViewHidden(true);
            self->m_state = Normal;
            if (self->m_delegate)
                self->m_delegate->loadMoreDidFinishLoading(self);
        });
}

platform::ScrollView *OPHLoadMore::scrollView() const
{
    return m_scrollView;
}
