#include "shell/TabViewController.h"

#include "platform/NavigationController.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/TabView.h"

TabViewController::TabViewController(QObject *parent) : ZRBaseViewController(parent)
{
}

TabViewController::~TabViewController() = default;

TabView *TabViewController::tabView()
{
    view();
    return m_tabView;
}

void TabViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    m_tabView = new TabView(QRectF(0, 0, screenWidth(), TabView::kHeight), view());
    m_tabView->setTabViewDelegate(&AppService::sharedInstance());
    updateTabConstraints();
}

void TabViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    if (auto *nav = navigationController())
        nav->setNavigationBarHidden(true);
    if (m_tabView)
        m_tabView->raise();
}

void TabViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    updateTabConstraints();
}

void TabViewController::reSetNvViewFrame()
{
    ZRBaseViewController::reSetNvViewFrame();
    updateTabConstraints();
}

void TabViewController::updateTabConstraints()
{
    if (!m_tabView)
        return;
    const QRectF box = view()->bounds();
    m_tabView->setFrame(QRectF(0, box.height() - TabView::kHeight, box.width(), TabView::kHeight));
    m_tabView->raise();
}
