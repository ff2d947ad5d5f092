#include "BookShelf/screens/TransferViewController.h"

#include "BookShelf/Transfer/TransferService.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NetworkAddress.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/SystemInfo.h"
#include "shell/views/AccountScreenKit.h"

using AccountScreenKit::makeLabel;

namespace {

constexpr qreal kMargin = 20;
constexpr qreal kProgressHeight = 76;
constexpr qreal kBarThickness = 4;
constexpr qreal kProgressCorner = 6;
// The bar runs the progress area's whole width just above its rounded corners, so both
// of its ends stand inside the area.
constexpr qreal kBarTop = kProgressHeight - kProgressCorner - kBarThickness;

} // namespace

TransferViewController *TransferViewController::sharedInstance()
{
    return new TransferViewController;
}

TransferViewController::TransferViewController(QObject *parent) : platform::ViewController(parent)
{
}

TransferViewController::~TransferViewController()
{
    Log::info(QStringLiteral("------- dealloc"));
    if (m_transferService) {
        Log::info(QStringLiteral("[self.transferService stop] was called."));
        m_transferService->stop();
    }
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

platform::View *TransferViewController::backButton() const
{
    return m_backButton;
}

void TransferViewController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    const AccountScreenKit::TopBar top = AccountScreenKit::makeTopBar(
        root, width, QStringLiteral("Wi-Fi传书"), [this] { exitTransfer(); },
        platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png"));
    m_menuView = top.bar;
    m_backButton = top.backButton;
    m_topTitleLable = top.titleLabel;

    const qreal inner = width - 2 * kMargin;
    qreal y = AccountScreenKit::kBarHeight + 36;
    auto line = [&](const QString &text, qreal size, const QColor &color, qreal height, qreal gap) {
        platform::Label *label = makeLabel(root, QRectF(kMargin, y, inner, height), text, AppFont::hyQiHei(size), color);
        label->setTextAlignment(Qt::AlignCenter);
        y += height + gap;
        return label;
    };
    m_titleLable = line(localText(QStringLiteral("Wi-Fi模式已经开启")), 22, Palette::textDark, 32, 10);
    const QString ssid = SystemInfo::ssidName();
    m_ssidLable = line(ssid.isEmpty() ? localText(QStringLiteral("识别不了WiFi名称"))
                                      : localText(QStringLiteral("已连接WiFI名称为  %1")).arg(ssid),
                       14, Palette::textGrey, 22, 28);
    m_ipTitle = line(localText(QStringLiteral("在电脑浏览器地址栏输入")), 15, Palette::textGrey, 22, 6);
    m_ip = line(QString(), 22, Palette::markOrange, 34, 10);
    m_codeLable = line(QString(), 18, Palette::textDark, 28, 28);
    m_tipsLable1 = line(localText(QStringLiteral("手机与电脑务必在同一Wi-Fi内")), 14, Palette::textGrey, 22, 4);
    m_tipsLable2 = line(localText(QStringLiteral("上传过程中请勿离开此页面或锁屏")), 14, Palette::textGrey, 22, 28);

    m_uploadBg = new platform::View(QRectF(kMargin, y, inner, kProgressHeight), root);
    m_uploadBg->setBackgroundColor(Qt::white);
    m_uploadBg->layer()->setCornerRadius(kProgressCorner);
    m_filename = makeLabel(m_uploadBg, QRectF(14, 14, inner - 100, 24), QString(), AppFont::hyQiHei(15), Palette::textDark);
    m_percent = makeLabel(m_uploadBg, QRectF(inner - 80, 14, 66, 24), QString(), AppFont::hyQiHei(15), Palette::markOrange);
    m_percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *track = new platform::View(QRectF(0, kBarTop, inner, kBarThickness), m_uploadBg);
    track->setBackgroundColor(QColor(235, 235, 235));
    m_percentProgress = new platform::View(QRectF(0, kBarTop, 0, kBarThickness), m_uploadBg);
    m_percentProgress->setBackgroundColor(Palette::markOrange);
    m_uploadBg->setHidden(true);

    m_transferService = std::make_unique<TransferService>();
    m_address = platform::NetworkAddress::localAddress();
    showAddress();
}

void TransferViewController::showAddress()
{
    const quint16 port = m_transferService && m_transferService->isRunning() ? m_transferService->port()
                                                                             : TransferService::defaultOptions().port;
    m_ip->setText(m_address.isEmpty() ? QString() : QStringLiteral("http://%1:%2").arg(m_address).arg(port));
    const QString code = m_transferService ? m_transferService->code() : QString();
    m_codeLable->setText(code.isEmpty() ? QString() : localText(QStringLiteral("访问码  %1")).arg(code));
}

void TransferViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, TransferService::kUploadFileNotification,
        [this](const platform::Notification &notification) { responseNotification(notification); });
    m_transferService->start();
    showAddress();
}

void TransferViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_transferService->stop();
    // A stopped server ends its uploads; nothing is on its way any more.
    m_isTrnasfering = false;
    showAddress();
}

void TransferViewController::responseNotification(const platform::Notification &notification)
{
    if (notification.name != TransferService::kUploadFileNotification || !m_uploadBg)
        return;
    const qint64 status = notification.userInfo.value(QStringLiteral("status")).toLongLong();
    const QString name = notification.userInfo.value(QStringLiteral("fileName")).toString();
    QRectF bar = m_percentProgress->frame();
    switch (status) {
    case 1:
        m_filename->setText(name);
        m_percent->setText(QStringLiteral("0%"));
        bar.setWidth(0);
        m_isTrnasfering = true;
        break;
    case 2: {
        const qint64 percent = qBound<qint64>(0LL, notification.userInfo.value(QStringLiteral("percent")).toLongLong(), 100LL);
        m_filename->setText(name);
        m_percent->setText(QStringLiteral("%1%").arg(percent));
        bar = QRectF(0, bar.y(), m_uploadBg->width() * qreal(percent) / 100, bar.height());
        m_isTrnasfering = true;
        break;
    }
    case 3: {
        const bool failed = notification.userInfo.value(QStringLiteral("failed")).toBool();
        m_filename->setText(localText(failed ? QStringLiteral("%1 传输失败") : QStringLiteral("%1 传输完成")).arg(name));
        m_percent->setText(failed ? QString() : QStringLiteral("100%"));
        bar.setWidth(0);
        m_isTrnasfering = false;
        break;
    }
    default: return;
    }
    m_percentProgress->setFrame(bar);
    m_uploadBg->setHidden(false);
}

void TransferViewController::exitTransfer()
{
    if (m_isTrnasfering) {
        platform::AlertView::alert(localText(QStringLiteral("请注意")), localText(QStringLiteral("有文件正在传输，不能退出")),
                                   localText(QStringLiteral("确定")), {})
            ->show();
        return;
    }
    platform::NavigationController *nav = navigationController();
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}
