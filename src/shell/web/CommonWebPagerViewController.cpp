#include "shell/web/CommonWebPagerViewController.h"

#include "foundation/screens/HudTips.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/web/WebPageCore.h"
#include "shell/web/WebView.h"

CommonWebPagerViewController *CommonWebPagerViewController::initWithUrl(const QString &address)
{
    auto *page = new CommonWebPagerViewController;
    page->setUrlString(address);
    return page;
}

CommonWebPagerViewController *CommonWebPagerViewController::initWithUrl(const QString &address, const QColor &webViewBGColor)
{
    auto *page = new CommonWebPagerViewController;
    page->m_webviewBGColor = webViewBGColor;
    page->setUrlString(address);
    return page;
}

CommonWebPagerViewController::CommonWebPagerViewController(QObject *parent)
    : BaseSinglePagerViewController(parent), m_core(new WebPageCore(this, WebPageCore::Form::Paged))
{
}

CommonWebPagerViewController::~CommonWebPagerViewController() = default;

QString CommonWebPagerViewController::urlString() const
{
    return m_core->urlString();
}

void CommonWebPagerViewController::setUrlString(const QString &address)
{
    m_core->setUrlString(address);
}

void CommonWebPagerViewController::startLoadRequest()
{
    m_core->startLoadRequest();
}

WebView *CommonWebPagerViewController::webView() const
{
    return m_core->webView();
}

QColor CommonWebPagerViewController::webViewBGColor() const
{
    return m_webviewBGColor.value_or(WebPageCore::defaultBackground());
}

void CommonWebPagerViewController::viewDidLoad()
{
    BaseSinglePagerViewController::viewDidLoad();
    WebView *web = m_core->makeWebView(view());
    web->setFrame(view()->bounds());
    web->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    web->setPageBackgroundColor(webViewBGColor());
    m_core->bindJavascriptBridge();
    if (WebPageCore::networkKnownDown()) {
        UIViewControllerHudTips::hud_showSlowTips(this, localText(QStringLiteral("你的网络不能连上互联网！")));
        return;
    }
    if (!urlString().isEmpty())
        startLoadRequest();
}

void CommonWebPagerViewController::viewWillAppear(bool animated)
{
    BaseSinglePagerViewController::viewWillAppear(animated);
    m_core->reloadIfNeeded();
}
