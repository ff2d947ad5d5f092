/*
 * Builds the two-tab help and feedback pager. The static factory fills a model with the address
 * and titles and hands it to the pager; vcForIndex then turns a tab's index into its page, so
 * titles and pages must keep the same order.
 */
#include "shell/web/HelperViewModel.h"

#include "foundation/screens/BasePagerContainerViewController.h"
#include "shell/LocaleService.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/SuggestionViewController.h"
#include "shell/web/WebPageTrust.h"

BasePagerContainerViewController *HelperViewModel::viewRecordViewControllerWith(const QString &url)
{
    auto *model = new HelperViewModel;
    model->setUrl(url);
    model->setTitle(localText(QStringLiteral("帮助反馈")));
    model->setSubTitleList({localText(QStringLiteral("帮助")), localText(QStringLiteral("反馈"))});
    return BasePagerContainerViewController::instanceWithViewModel(model);
}

// Empty when there is no service origin. The origin loses its trailing slash because helpPath
// starts with one.
QString HelperViewModel::defaultHelpUrl()
{
    const QUrl origin = WebPageTrust::serviceWebOrigin();
    return origin.isEmpty() ? QString() : origin.toString(QUrl::StripTrailingSlash) + QLatin1String(helpPath);
}

HelperViewModel::HelperViewModel(QObject *parent) : BasePagerViewModel(parent)
{
}

BaseSinglePagerViewController *HelperViewModel::vcForIndex(qint64 index)
{
    BaseSinglePagerViewController *page = nullptr;
    // Any index but 0 gets the feedback form.
    if (index == 0)
        page = CommonWebPagerViewController::initWithUrl(m_url);
    else
        page = SuggestionViewController::phoneInstance();
    page->setIndex(index);
    return page;
}
