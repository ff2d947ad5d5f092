#include "reader/menus/CatalogueTabs.h"

#include "platform/View.h"
#include "platform/ViewController.h"

void CatalogueTabs::add(platform::ViewController *tab)
{
    m_tabs << tab;
    m_host->addChildViewController(tab);
}

void CatalogueTabs::show(int index)
{
    platform::ViewController *tab = m_tabs.value(index);
    if (!tab)
        return;
    if (m_shown && m_shown != tab && m_host->appearance() == platform::ViewController::Appearance::Appeared) {
        m_shown->beginAppearanceTransition(false, false);
        m_shown->endAppearanceTransition();
    }
    m_shown = tab;
    platform::View *page = tab->view();
    m_area->addSubview(page);
    page->setFrame(m_area->bounds());
    page->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    page->show();
    page->raise();
    if (m_host->appearance() == platform::ViewController::Appearance::Appeared) {
        tab->beginAppearanceTransition(true, false);
        tab->endAppearanceTransition();
    }
}

platform::ViewController *CatalogueTabs::shown() const
{
    return m_shown;
}
