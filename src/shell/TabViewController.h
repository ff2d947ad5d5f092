#pragma once
// The base screen of the four tab roots: the base screen's bar and content, and a tab
// bar of its own pinned along the bottom, 44 points high, kept in front. Every bar
// tells the navigation hub about taps.

#include "foundation/screens/ZRBaseViewController.h"

class TabView;

class TabViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    explicit TabViewController(QObject *parent = nullptr);
    ~TabViewController() override;

    // Loads the view when needed.
    TabView *tabView();

    void reSetNvViewFrame() override;
    // Pins the tab bar to the bottom of the view, full width.
    void updateTabConstraints();

    // A page kept for the life of the process (the phone's mine page): a tab swap takes
    // it out of the root container without releasing it.
    bool isSharedPage() const { return m_sharedPage; }
    void setSharedPage(bool shared) { m_sharedPage = shared; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    TabView *m_tabView = nullptr;
    bool m_sharedPage = false;
};
