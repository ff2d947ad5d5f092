/*
 * A screen with one web view and no bridge. The address may be set before or after the view loads:
 * it is kept, and the page loads once both exist, unless the network is known to be down when the
 * view loads.
 */
#include "shell/web/ZRBaseWebViewController.h"

#include "foundation/screens/ZRProgressHUB.h"
#include "shell/web/WebPageCore.h"
#include "shell/web/WebView.h"

ZRBaseWebViewController::ZRBaseWebViewController(QObject *parent) : ZRBaseViewController(parent)
{
}

ZRBaseWebViewController::~ZRBaseWebViewController() = default;

void ZRBaseWebViewController::setUrlString(const QString &address)
{
    m_urlString = address;
    // An empty address is stored but leaves the page already shown in place.
    if (!address.isEmpty())
        startLoadRequest();
}

void ZRBaseWebViewController::startLoadRequest()
{
    if (m_webView)
        m_webView->loadUrl(QUrl(m_urlString));
}

void ZRBaseWebViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    // No bridge is set: the page reaches nothing of the application.
    m_webView = new WebView(view());
    m_webView->setFrame(view()->bounds());
    m_webView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_webView->show();
    if (WebPageCore::networkKnownDown()) {
        UIViewZRProgressHUB::showHUDWithText(view(), QStringLiteral("没有网络"), 1.0);
        // The address stays kept, but nothing here tries again by itself; a later startLoadRequest
        // loads it.
        return;
    }
    if (!m_urlString.isEmpty())
        startLoadRequest();
}
