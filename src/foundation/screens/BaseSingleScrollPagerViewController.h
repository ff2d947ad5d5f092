#pragma once
// A tab page inside a scrolling parent: its own list stays at the top until the parent
// has pinned the tab row ("scroll.into.top"), and gives the scrolling back when dragged
// below its top ("scroll.out.of.top"). Only a visible page listens.

#include "foundation/screens/BaseSinglePagerViewController.h"

#include "platform/ScrollView.h"

#include <QPointer>

namespace platform {
struct Notification;
}

class BaseSingleScrollPagerViewController : public BaseSinglePagerViewController {
    Q_OBJECT
public:
    explicit BaseSingleScrollPagerViewController(QObject *parent = nullptr);
    ~BaseSingleScrollPagerViewController() override;

    void setMainContentView(platform::ScrollView *content);
    bool canScroll() const { return m_canScroll; }

    // The scroll view's did-scroll callback.
    void scrollViewDidScroll();
    void dealWithNotification(const platform::Notification &notification);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void listen();
    QPointer<platform::ScrollView> m_mainContentView;
    QMetaObject::Connection m_scrolling;
    bool m_canScroll = false;
};
