#include "foundation/screens/BaseSingleScrollPagerViewController.h"

#include "foundation/screens/NestedScrolling.h"

#include "platform/NotificationCenter.h"

BaseSingleScrollPagerViewController::BaseSingleScrollPagerViewController(QObject *parent)
    : BaseSinglePagerViewController(parent)
{
}

BaseSingleScrollPagerViewController::~BaseSingleScrollPagerViewController() = default;

void BaseSingleScrollPagerViewController::setMainContentView(platform::ScrollView *content)
{
    disconnect(m_scrolling);
    m_mainContentView = content;
    if (isViewLoaded())
        listen();
}

void BaseSingleScrollPagerViewController::viewDidLoad()
{
    BaseSinglePagerViewController::viewDidLoad();
    listen();
}

void BaseSingleScrollPagerViewController::listen()
{
    disconnect(m_scrolling);
    if (m_mainContentView)
        m_scrolling = connect(m_mainContentView, &platform::ScrollView::contentOffsetChanged, this,
                              &BaseSingleScrollPagerViewController::scrollViewDidScroll);
}

void BaseSingleScrollPagerViewController::viewDidAppear(bool animated)
{
    BaseSinglePagerViewController::viewDidAppear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    auto handler = [this](const platform::Notification &notification) { dealWithNotification(notification); };
    center.removeObserver(this);
    center.observe(this, NestedScrolling::intoTopNotification, handler);
    center.observe(this, NestedScrolling::outOfTopNotification, handler);
}

void BaseSingleScrollPagerViewController::viewWillDisappear(bool animated)
{
    BaseSinglePagerViewController::viewWillDisappear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, NestedScrolling::intoTopNotification);
    center.removeObserver(this, NestedScrolling::outOfTopNotification);
}

void BaseSingleScrollPagerViewController::scrollViewDidScroll()
{
    if (!m_mainContentView)
        return;
    if (!m_canScroll && m_mainContentView->contentOffset() != QPointF(0, 0))
        m_mainContentView->setContentOffset(QPointF(0, 0));
    if (m_mainContentView->contentOffset().y() < 0)
        NestedScrolling::post(NestedScrolling::outOfTopNotification);
}

void BaseSingleScrollPagerViewController::dealWithNotification(const platform::Notification &notification)
{
    if (notification.name == NestedScrolling::intoTopNotification) {
        if (notification.userInfo.value(NestedScrolling::canScrollKey).toString() == QLatin1String("1")) {
            m_canScroll = true;
            if (m_mainContentView)
                m_mainContentView->setShowsVerticalScrollIndicator(true);
        }
    } else if (notification.name == NestedScrolling::outOfTopNotification) {
        m_canScroll = false;
        if (m_mainContentView) {
            m_mainContentView->setContentOffset(QPointF(0, 0));
            m_mainContentView->setShowsVerticalScrollIndicator(false);
        }
    }
}
