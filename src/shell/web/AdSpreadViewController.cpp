#include "shell/web/AdSpreadViewController.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/web/BridgeData.h"
#include "shell/web/QKWebView.h"
#include "shell/web/WebPageTopBar.h"
#include "shell/web/WebView.h"

namespace {
constexpr qreal kBarHeight = 64;
}

AdSpreadViewController::AdSpreadViewController(QObject *parent) : platform::ViewController(parent)
{
}

AdSpreadViewController::~AdSpreadViewController() = default;

void AdSpreadViewController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    const QColor background(240, 240, 240);
    root->setBackgroundColor(background);

    const PatternTopBar::Parts top = PatternTopBar::make(root, width, WebPageTopBar::shape(QStringLiteral("menu_bg.png")));
    top.bar->setAutoresizingMask(platform::View::FlexibleWidth);
    connect(top.backButton, &platform::Button::touchUpInside, this, [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    m_topBarTitleLabel = top.titleLabel;

    m_webView = new QKWebView(QRectF(0, kBarHeight, width, root->height() - kBarHeight), root);
    m_webView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_webView->setBackgroundColor(background);
    m_webView->webView()->setPageBackgroundColor(background);
    m_webView->setWhenLoadFinish([label = QPointer<platform::Label>(m_topBarTitleLabel)](WebView *web) {
        web->evaluateJavaScript(QStringLiteral("document.title"), [label](const QVariant &title) {
            if (label)
                label->setText(title.toString());
        });
    });
    m_webView->registerHandler(QStringLiteral("spreadShare"), [this](const QVariantMap &data) { spreadShare(data); });
    m_webView->loadURL(m_url);
}

void AdSpreadViewController::spreadShare(const QVariantMap &data)
{
    const auto shareUrl = BridgeData::textForKey(data, QStringLiteral("shareUrl"));
    const auto title = BridgeData::textForKey(data, QStringLiteral("title"));
    const auto content = BridgeData::textForKey(data, QStringLiteral("content"));
    const auto picurl = BridgeData::textForKey(data, QStringLiteral("picurl"));
    if (!shareUrl || !title || !content || !picurl) {
        Log::error(QStringLiteral("bridge message \"spreadShare\" refused: its data has the wrong kind"));
        return;
    }
    if (shareUrl->isNull())
        return;
    AppService::shareIn(this, *title, QStringLiteral("%1 %2").arg(*content, *shareUrl), *picurl, *shareUrl);
}
