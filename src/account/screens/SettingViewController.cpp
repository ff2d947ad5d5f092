#include "account/screens/SettingViewController.h"

#include "account/AccountService.h"
#include "account/SettingViewModel.h"
#include "account/screens/PhoneLoginViewController.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Analytics.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/Switch.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QPointer>

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

namespace {

const QString kSettingPageName = QStringLiteral("设置页");
// The title's own box, narrower than the bar's title and a little lower.
constexpr qreal kTitleWidth = 70;
constexpr qreal kTitleTop = 34;
constexpr qreal kTitleHeight = 21.5;
constexpr qreal kSwitchTop = 4;

platform::View *line(const QRectF &frame, platform::View *parent)
{
    auto *view = new platform::View(frame, parent);
    view->setBackgroundColor(QColor(210, 210, 210));
    return view;
}

} // namespace

SettingViewController *SettingViewController::sharedInstance()
{
    static QPointer<SettingViewController> page;
    if (!page)
        page = new SettingViewController;
    return page;
}

SettingViewController::SettingViewController(QObject *parent)
    : platform::ViewController(parent), m_viewModel(std::make_unique<SettingViewModel>())
{
}

SettingViewController::~SettingViewController() = default;

void SettingViewController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    const TopBar top = makeTopBar(root, width, QStringLiteral("系统设置"), [this] { onReturnBtnTap(); });
    m_topBarLabel = top.titleLabel;
    m_topBarLabel->setFrame(QRectF((width - kTitleWidth) / 2, kTitleTop, kTitleWidth, kTitleHeight));
    m_scrollView = new platform::ScrollView(QRectF(0, kBarHeight, width, root->height() - kBarHeight), root);
    load();
}

void SettingViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kSettingPageName);
}

void SettingViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kSettingPageName);
}

platform::View *SettingViewController::cellWithRect(const QRectF &frame, int tag, const QString &title, platform::View *parent)
{
    auto *row = new platform::View(frame, parent);
    row->setTag(tag);
    line(QRectF(20, frame.height() - 0.5, frame.width() - 20, 0.5), row);
    row->addGestureRecognizer(new platform::TapGestureRecognizer([this, tag](auto *) { onTapSV(tag); }, row));
    makeLabel(row, QRectF(20, 4, 200, 32), localText(title), AppFont::hyQiHei(15), Palette::textGrey);
    return row;
}

void SettingViewController::load()
{
    platform::View *content = m_scrollView->contentContainer();
    for (platform::View *child : content->subviews()) {
        child->hide();
        child->removeFromSuperview();
    }
    const qreal width = m_scrollView->width();

    auto *group1 = new platform::View(QRectF(0, 22, width, 240), content);
    group1->setBackgroundColor(Qt::white);
    line(QRectF(0, 0, width, 0.3), group1);
    struct Row {
        int tag;
        const char *title;
        QString key;
    };
    const Row rows[] = {{TraditionalChinese, "使用繁体", SettingViewModel::kIsTc},
                        {PicturesOnlyViaWifi, "只在Wifi下下载插画", SettingViewModel::kWifiPictures},
                        {UpdateNotices, "接收更新通知", SettingViewModel::kUpdateNotices},
                        {ReadingHistory, "阅读记录", {}},
                        {SubscriptionManagement, "订阅管理", {}},
                        {ClearCache, "清除缓存", {}}};
    qreal y = 0;
    for (const Row &row : rows) {
        platform::View *cell = cellWithRect(QRectF(0, y, width, 40), row.tag, QString::fromUtf8(row.title), group1);
        if (!row.key.isEmpty()) {
            auto *toggle = new platform::Switch(QPointF(width - 70, kSwitchTop), cell);
            toggle->setTag(row.tag);
            toggle->setOn(SettingViewModel::isOn(row.key));
            connect(toggle, &platform::Switch::valueChanged, this, &SettingViewController::switchChageValue);
        }
        if (row.tag == ClearCache) {
            m_cacheLable = makeLabel(cell, QRectF(width - 180, 4, 170, 32), SettingViewModel::cacheSize(),
                                     AppFont::hyQiHei(15), Palette::textGrey);
            m_cacheLable->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        y += 40;
    }
    line(QRectF(0, 239.5, width, 0.5), group1);

    auto *group2 = new platform::View(QRectF(0, 292, width, 80), content);
    group2->setBackgroundColor(Qt::white);
    line(QRectF(0, 0, width, 0.3), group2);
    cellWithRect(QRectF(0, 0, width, 40), About, QStringLiteral("关于青柚书"), group2);
    cellWithRect(QRectF(0, 40, width, 40), RateUs, QStringLiteral("给青柚书评分"), group2);
    line(QRectF(0, 79.5, width, 0.5), group2);
    // Made after the page was shown, the groups show only when told to.
    group1->show();
    group2->show();
    m_scrollView->setContentSize(QSizeF(width, group2->frame().bottom()));
}

platform::Switch *SettingViewController::switchWithTag(int tag) const
{
    platform::View *row = rowWithTag(tag);
    if (!row)
        return nullptr;
    for (platform::View *child : row->subviews()) {
        if (auto *toggle = qobject_cast<platform::Switch *>(child))
            return toggle;
    }
    return nullptr;
}

platform::View *SettingViewController::rowWithTag(int tag) const
{
    for (platform::View *group : m_scrollView->contentContainer()->subviews()) {
        if (group->isHidden())
            continue;
        for (platform::View *row : group->subviews()) {
            if (row->tag() == tag)
                return row;
        }
    }
    return nullptr;
}

void SettingViewController::switchChageValue(platform::Switch *sender)
{
    switch (sender->tag()) {
    case TraditionalChinese:
        SettingViewModel::setTraditionalChinese(sender->isOn());
        m_topBarLabel->setText(localText(QStringLiteral("系统设置")));
        // The switch that was tapped goes with the rows; rebuild once its signal is done.
        platform::Dispatch::mainAsync(this, [this] { load(); });
        break;
    case PicturesOnlyViaWifi: SettingViewModel::setPicturesOnlyViaWifi(sender->isOn()); break;
    case UpdateNotices:
        Hud::hud_showMessage(this, localText(QStringLiteral("正在保存")));
        doSavePushSetting(sender->isOn());
        break;
    default: break;
    }
}

void SettingViewController::doSavePushSetting(bool enable)
{
    m_viewModel->savePushSetting(enable, [guard = QPointer<SettingViewController>(this)](const QString &refusal) {
        if (!guard)
            return;
        Hud::hud_hide(guard);
        if (!refusal.isEmpty())
            Hud::hud_showNormalTips(guard, refusal);
    });
}

void SettingViewController::pushNamed(const QString &name, const QVariantMap &arguments)
{
    AppService::pushScreenNamed(name, this, arguments);
}

void SettingViewController::onTapSV(int tag)
{
    switch (tag) {
    case ReadingHistory: pushNamed(HubScreenNames::history, {{QStringLiteral("type"), 0}}); break;
    case SubscriptionManagement:
        if (AccountService::currentAccount())
            pushNamed(HubScreenNames::autoBuyManage);
        else if (navigationController())
            navigationController()->pushViewController(PhoneLoginViewController::instance(), true);
        break;
    case ClearCache: {
        auto *alert = platform::AlertView::alert(localText(QStringLiteral("提示")),
                                                 localText(QStringLiteral("清除所有缓存(包括小说插图)？")),
                                                 localText(QStringLiteral("不清除")), {localText(QStringLiteral("清除"))});
        alert->setTag(kClearCacheAlertTag);
        alert->setHandler([guard = QPointer<SettingViewController>(this)](platform::AlertView *, int index) {
            if (guard)
                guard->clearCacheAnswered(index);
        });
        alert->show();
        break;
    }
    case About: pushNamed(HubScreenNames::about); break;
    case RateUs: SettingViewModel::rateUs(); break;
    default: break;
    }
}

void SettingViewController::clearCacheAnswered(int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    Hud::hud_show(this);
    SettingViewModel::clearCache();
    // Not measured again: the caches were just emptied.
    m_cacheLable->setText(QStringLiteral("0KB"));
    Hud::hud_hide(this);
}

void SettingViewController::onReturnBtnTap()
{
    platform::NavigationController *nav = navigationController();
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}
