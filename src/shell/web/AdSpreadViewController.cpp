#include "shell/web/AdSpreadViewController.h"

#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "platform/Log.h"
#include "shell/web/BridgeData.h"
#include "shell/web/QKWebView.h"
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

    auto *bar = new platform::View(QRectF(0, 0, width, kBarHeight), root);
    bar->setAutoresizingMask(platform::View::FlexibleWidth);
    bar->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    auto *back = new platform::Button(QRectF(0, 22.5, 44, 38), bar);
    back->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    back->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    connect(back, &platform::Button::touchUpInside, this, [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    m_topBarTitleLabel = new platform::Label(QRectF(82, 34, width - 164, 19), bar);
    m_topBarTitleLabel->setFont(AppFont::hyQiHei(17));
    m_topBarTitleLabel->setTextColor(Qt::white);
    m_topBarTitleLabel->setTextAlignment(Qt::AlignCenter);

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
