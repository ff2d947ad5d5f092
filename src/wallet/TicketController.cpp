#include "wallet/TicketController.h"

#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"
#include "wallet/WalletBar.h"

#include <QPointer>

namespace {
const QString kTicketPageName = QStringLiteral("我的月票");
constexpr qreal kSegmentHeight = 34;
constexpr qreal kTitleWidth = 70;
constexpr qreal kTitleTop = 34;
constexpr qreal kTitleHeight = 21.5;
} // namespace

QUrl TicketController::pageUrl(int tag)
{
    static const char *const pages[] = {"%1/TicketList.html", "%1/TicketLogs.html", "%1/BuyTicket.html"};
    if (tag < 0 || tag > 2)
        return {};
    return QUrl(QString::fromLatin1(pages[tag]).arg(LocaleService::sharedInstance().html5Url()));
}

bool TicketController::mayShow(const QUrl &url)
{
    const QUrl base(LocaleService::sharedInstance().html5Url());
    if (!url.isValid() || base.host().isEmpty() || url.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || url.port(url.scheme() == QLatin1String("https") ? 443 : 80)
               != base.port(base.scheme() == QLatin1String("https") ? 443 : 80))
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // The loopback service of the tests and the demo service speak plain http.
    return url.scheme() == QLatin1String("http") && WebPageTrust::allowsBridge(url);
}

TicketController::TicketController(QObject *parent) : platform::ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

TicketController::~TicketController() = default;

void TicketController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_bar = std::make_unique<WalletBar>(WalletBar::make(root, localText(kTicketPageName), false));
    m_bar->backFrame = QRectF(0, 22.5, 55, 41);
    connect(m_bar->back, &platform::Button::touchUpInside, this, &TicketController::onReturnBtnTap);

    m_segment = new ZRSegmentView(QRectF(0, WalletBar::kHeight, root->frame().width(), kSegmentHeight), {},
                                  {localText(QStringLiteral("有效月票")), localText(QStringLiteral("投票记录"))}, root);
    m_segment->setDelegate(this);
    m_segment->setXl_splitColor(QColor::fromRgbF(0.8, 0.8, 0.8));
    m_segment->setXl_splitWidth(0.5);
    m_segment->setXl_bottonLineHeight(0.5);
    m_segment->setXl_bottomSliderColor(QColor::fromRgbF(0.8, 0.8, 0.8));
    m_segment->setXl_sliderColor(Palette::brandRed);
    m_segment->setXl_buttonColorSelected(Palette::brandRed);
    m_segment->setXl_buttonColorNormal(Qt::black);
    m_segment->setXl_buttonFont(14);
    m_segment->setBackgroundColor(Qt::white);

    m_webView = new WebView(root);
    m_webView->setPageBackgroundColor(Palette::screenGrey);
    m_webView->setNavigationFilter([](const QUrl &url) { return mayShow(url); });
    QPointer<TicketController> self(this);
    connect(m_webView, &WebView::loadFinished, this, [self](bool) {
        if (self)
            self->webViewFinish();
    });
    viewDidLayoutSubviews();
    webViewLoad(pageUrl(0));
}

void TicketController::viewDidLayoutSubviews()
{
    if (!m_bar)
        return;
    const QSizeF size = view()->frame().size();
    m_bar->layout(size.width());
    // This page's title is a 70 x 21.5 label, centred on the width, 34 points down.
    m_bar->title->setFrame(QRectF((size.width() - kTitleWidth) / 2, kTitleTop, kTitleWidth, kTitleHeight));
    m_segment->setFrame(QRectF(0, WalletBar::kHeight, size.width(), kSegmentHeight));
    const qreal top = WalletBar::kHeight + kSegmentHeight;
    m_webView->setFrame(QRectF(0, top, size.width(), size.height() - top));
}

void TicketController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kTicketPageName);
}

void TicketController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kTicketPageName);
}

void TicketController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (tag >= 0 && tag <= 2)
        webViewLoad(pageUrl(int(tag)));
}

void TicketController::webViewLoad(const QUrl &url)
{
    UIViewControllerHudTips::hud_show(this);
    m_webView->loadUrl(url);
    // A refused address starts no load that would end the HUD.
    if (!mayShow(url))
        webViewFinish();
}

void TicketController::webViewFinish()
{
    UIViewControllerHudTips::hud_hide(this);
    platform::Animation(0.4).alpha(m_webView, 1).start();
}

QString TicketController::buttonPicture(int tag)
{
    static const char *const pictures[] = {"ticket_valid.png", "ticket_vote.png", "ticket_buy.png"};
    if (tag < 0 || tag > 2)
        return {};
    const QString name = QString::fromLatin1(pictures[tag]);
    const QString local = LocaleService::sharedInstance().imageLocalString(name);
    return local.isEmpty() ? name : local;
}

void TicketController::showButtonPage(int tag)
{
    if (m_navBar) {
        if (auto *picture = qobject_cast<platform::ImageView *>(m_navBar->viewWithTag(1)))
            picture->setImage(platform::imageNamed(buttonPicture(tag)));
    }
    webViewLoad(pageUrl(tag));
}

void TicketController::onValidBtnTap()
{
    showButtonPage(0);
}

void TicketController::onVoteBtnTap()
{
    showButtonPage(1);
}

void TicketController::onBuyBtnTap()
{
    showButtonPage(2);
}

void TicketController::onReturnBtnTap()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

VipService &VipService::sharedInstance()
{
    static VipService service;
    return service;
}
