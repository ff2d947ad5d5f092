#include "shell/web/CommonWebViewViewController.h"

#include "foundation/screens/ZRProgressHUB.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/web/WebPageCore.h"
#include "shell/web/WebView.h"

CommonWebViewViewController *CommonWebViewViewController::initWithUrl(const QString &address)
{
    auto *screen = new CommonWebViewViewController;
    screen->setUrlString(address);
    return screen;
}

CommonWebViewViewController::CommonWebViewViewController(QObject *parent)
    : ZRBaseViewController(parent), m_core(new WebPageCore(this, WebPageCore::Form::FullScreen))
{
}

CommonWebViewViewController::~CommonWebViewViewController() = default;

QString CommonWebViewViewController::urlString() const
{
    return m_core->urlString();
}

void CommonWebViewViewController::setUrlString(const QString &address)
{
    m_core->setUrlString(address);
}

void CommonWebViewViewController::startLoadRequest()
{
    m_core->startLoadRequest();
}

WebView *CommonWebViewViewController::webView() const
{
    return m_core->webView();
}

void CommonWebViewViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    WebView *web = m_core->makeWebView(contentView(), [this](const QString &title) {
        if (navTitleLabel())
            navTitleLabel()->setText(title);
    });
    web->setFrame(contentView()->bounds());
    web->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    web->setPageBackgroundColor(WebPageCore::defaultBackground());
    m_core->bindJavascriptBridge();
    if (WebPageCore::networkKnownDown()) {
        // Shown as written: this screen's text does not follow the language.
        UIViewZRProgressHUB::showHUDWithText(view(), QStringLiteral("你的网络不能连上互联网！"), 1.0);
        return;
    }
    if (!urlString().isEmpty())
        startLoadRequest();
}

void CommonWebViewViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    m_core->reloadIfNeeded();
}
