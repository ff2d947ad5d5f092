#include "shell/web/AboutViewController.h"

#include "data/api/ApiContext.h"
#include "foundation/screens/HudTips.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/web/WebPageTopBar.h"
#include "shell/web/WebView.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr qreal kTopBarHeight = 64;
constexpr int kBottomInset = 44;
const QString kAboutFile = QStringLiteral("about.html");
const QString kAboutTcFile = QStringLiteral("about-tc.html");

} // namespace

AboutViewController *AboutViewController::instance()
{
    return new AboutViewController;
}

AboutViewController::AboutViewController(QObject *parent) : platform::ViewController(parent)
{
}

QUrl AboutViewController::aboutFileUrl()
{
    const bool tc = LocaleService::sharedInstance().isTC();
    const QString path = platform::Bundle::main().pathForResource(tc ? QStringLiteral("about-tc") : QStringLiteral("about"),
                                                                  QStringLiteral("html"));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QString AboutViewController::versionText()
{
    const ApiContext &context = ApiContext::sharedInstance();
    return QStringLiteral("%1版本V%2(%3)").arg(QString(), context.appVersion(), context.appBuildVersion());
}

bool AboutViewController::isAboutFile(const QUrl &address)
{
    const QString last = QFileInfo(address.path()).fileName();
    return !address.isEmpty() && (last == kAboutFile || last == kAboutTcFile);
}

void AboutViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::View *root = view();
    const qreal width = root->bounds().width();
    root->setBackgroundColor(Qt::white);

    const PatternTopBar::Parts top = PatternTopBar::make(
        root, width,
        WebPageTopBar::shape(platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png")),
        localText(QStringLiteral("关于青柚书")));
    m_topBar = top.bar;
    m_topBar->setAutoresizingMask(platform::View::FlexibleWidth);
    m_backButton = top.backButton;
    connect(m_backButton, &platform::Button::touchUpInside, this, &AboutViewController::onReturnBtnTap);
    m_topBarLabel = top.titleLabel;
    m_topBarLabel->setAutoresizingMask(platform::View::FlexibleWidth);

    m_webView = new WebView(root);
    m_webView->setFrame(QRectF(0, kTopBarHeight, width, root->bounds().height() - kTopBarHeight));
    m_webView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_webView->setPageBackgroundColor(Qt::white);
    m_webView->hide(); // until the first load has finished
    connect(m_webView, &WebView::loadStarted, this, [this] { UIViewControllerHudTips::hud_show(this); });
    connect(m_webView, &WebView::loadFinished, this, &AboutViewController::webViewDidFinishLoad);
}

void AboutViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    loadAbout();
}

void AboutViewController::loadAbout()
{
    webViewLoad(aboutFileUrl());
}

void AboutViewController::webViewLoad(const QUrl &address)
{
    view();
    UIViewControllerHudTips::hud_show(this);
    m_webView->loadUrl(address);
}

void AboutViewController::webViewDidFinishLoad(bool ok)
{
    UIViewControllerHudTips::hud_hide(this);
    if (!ok)
        return;
    m_webView->show();
    // The page scrolls 44 points past its end, so its last line clears the bottom edge.
    m_webView->evaluateJavaScript(
        QStringLiteral("document.documentElement.style.setProperty('padding-bottom', '%1px', 'important')").arg(kBottomInset));
    if (isAboutFile(m_webView->url())) {
        // The text travels as a JSON string, so no character of it can end the call.
        const QString argument = QString::fromUtf8(QJsonDocument(QJsonArray{versionText()}).toJson(QJsonDocument::Compact));
        m_webView->evaluateJavaScript(QStringLiteral("fillVersion(%1)").arg(argument.mid(1, argument.size() - 2)));
    }
}

void AboutViewController::onReturnBtnTap(platform::Button *)
{
    const QUrl current = m_webView ? m_webView->url() : QUrl();
    if (!current.isEmpty() && !isAboutFile(current) && m_webView->canGoBack()) {
        m_webView->goBack();
        return;
    }
    if (navigationController())
        navigationController()->popViewController(true);
}
