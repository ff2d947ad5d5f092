#include "foundation/screens/BaseSingleScrollPagerViewController.h"

#include "foundation/screens/NestedScrolling.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

BaseSingleScrollPagerViewController::BaseSingleScrollPagerViewController(QObject *parent)
    : BaseSinglePagerViewController(parent)
{
}

// The scroll view may be gone already (a subclass member); its handler holds this page weakly.
BaseSingleScrollPagerViewController::~BaseSingleScrollPagerViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void BaseSingleScrollPagerViewController::setMainContentView(NestedScrollContent *content)
{
    if (m_mainContentView && m_mainContentView != content)
        m_mainContentView->setDidScrollHandler({});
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
    if (!m_mainContentView)
        return;
    QPointer<BaseSingleScrollPagerViewController> self(this);
    m_mainContentView->setDidScrollHandler([self] {
        if (self)
            self->scrollViewDidScroll();
    });
}

void BaseSingleScrollPagerViewController::viewDidAppear(bool animated)
{
    BaseSinglePagerViewController::viewDidAppear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    auto handler = [this](const platform::Notification &notification) { dealWithNotification(notification); };
    center.removeObserver(this);
    center.addObserver(this, NestedScrolling::intoTopNotification, handler);
    center.addObserver(this, NestedScrolling::outOfTopNotification, handler);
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
    // Setting the offset calls back here; only a real change may.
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
