/*
 * Shows a bare page for one tab: the constructor looks up and converts the tab's name, and the
 * loaded view displays that stored title over light grey.
 */
#include "shell/EmptyTabViewController.h"

#include "platform/Label.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

QString EmptyTabViewController::tabTitle(int tabIndex)
{
    static const char *const titles[] = {"书架", "书城", "评论", "我的"};
    // Any index outside the four titles, such as -1 or 4, gives a null title.
    if (tabIndex < 0 || tabIndex > 3)
        return {};
    return LocaleService::sharedInstance().localString(QString::fromUtf8(titles[tabIndex]));
}

EmptyTabViewController::EmptyTabViewController(int tabIndex, QObject *parent)
    : TabViewController(parent), m_tabIndex(tabIndex)
{
    setTitle(tabTitle(tabIndex));
}

void EmptyTabViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(245, 245, 245));
    navTitleLabel()->setText(title());
}
