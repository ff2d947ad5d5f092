#pragma once
// The bottom screen of the application's navigation stack: a container that shows one
// tab root at a time and swaps it without animation. It starts on the store-front tab.

#include "platform/ViewController.h"

class TabViewController;

class RootViewController : public platform::ViewController {
    Q_OBJECT
public:
    // The one container, created on the first call.
    static RootViewController &sharedInstance();

    TabViewController *currentViewController() const;
    // Shows `screen` in the old one's place. The old root is released, except a shared
    // page, which only leaves the container.
    void changeTo(TabViewController *screen);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    RootViewController();
    QPointer<TabViewController> m_current;
};
