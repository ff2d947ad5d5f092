#include "account/screens/MineViewController.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/MyAccountViewModel.h"
#include "account/screens/MineTableViewCells.h"
#include "account/screens/MyAccountViewController.h"
#include "account/screens/PhoneLoginViewController.h"
#include "account/screens/SettingViewController.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/MessageRequests.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/SiteLinks.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
using namespace std::chrono_literals;

namespace {
const QString kMineCellIdentifier = QStringLiteral("MineViewControllerTableViewCellIndentifier");
const QString kFooterIdentifier = QStringLiteral("UITableViewHeaderFooterViewIndentifier");
const QString kPageName = QStringLiteral("个人中心页");
} // namespace

class MineViewController::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineViewController *page) : m_page(page) {}

    int numberOfSectionsInTableView(platform::TableView *) override { return int(m_page->m_arrayData.size()); }
    int numberOfRowsInSection(platform::TableView *, int section) override
    {
        return int(m_page->m_arrayData.value(section).size());
    }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        if (at.section == 0 && at.row == 0) {
            m_page->m_userInfoTableViewCell->enableTapAvatar(false);
            m_page->m_userInfoTableViewCell->showInfo();
            return m_page->m_userInfoTableViewCell;
        }
        auto *cell = static_cast<MineMenuTableViewCell *>(table->dequeueReusableCell(kMineCellIdentifier, at));
        const MenuEntry &entry = m_page->m_arrayData.at(at.section).at(at.row);
        qint64 count = 0;
        QString content;
        if (entry.viewClassName == QLatin1String("MessageViewController"))
            count = m_page->m_messageCount;
        if (entry.viewClassName == QLatin1String("BuyViewController")) {
            const auto money = AccountService::currentAccountMoney();
            content = QStringLiteral("%1火劵").arg(money ? money->fireMoneyRemain : 0);
        }
        cell->configCellData(entry.name, entry.iconName, entry.iconColor, count, content);
        cell->setIconLeftSpace(5, 20);
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        return at.section == 0 && at.row == 0 ? kHeaderRowHeight : kRowHeight;
    }
    qreal heightForHeaderInSection(platform::TableView *, int) override { return 0.5; }
    qreal heightForFooterInSection(platform::TableView *, int section) override
    {
        return section == int(m_page->m_arrayData.size()) - 1 ? 0.5 : 15;
    }
    platform::View *viewForFooterInSection(platform::TableView *table, int section) override
    {
        if (section == int(m_page->m_arrayData.size()) - 1)
            return nullptr;
        platform::TableViewHeaderFooterView *footer = table->dequeueReusableHeaderFooterView(kFooterIdentifier);
        footer->contentView()->setBackgroundColor(Palette::screenGrey);
        return footer;
    }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        table->deselectRowAtIndexPath(at, false);
        m_page->selectRow(at.section, at.row);
    }

private:
    MineViewController *m_page;
};

MineViewController *MineViewController::sharedInstance()
{
    static QPointer<MineViewController> page;
    if (!page)
        page = new MineViewController;
    return page;
}

MineViewController::MineViewController(QObject *parent) : TabViewController(parent), m_table(std::make_unique<Table>(this))
{
    setTitle(localText(QStringLiteral("个人中心")));
}

MineViewController::~MineViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    // Out of the table it belongs to nobody; in it, the table's widgets take it along.
    if (m_userInfoTableViewCell && !m_userInfoTableViewCell->parentWidget())
        delete m_userInfoTableViewCell;
}

void MineViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    navTitleLabel()->setText(title());
    platform::View *content = contentView();
    m_tableView = new QKTableView(content->bounds(), platform::TableView::Style::Grouped, content);
    m_tableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Palette::tableSeparator);
    m_tableView->setSeparatorInset(QMarginsF(45, 0, 0, 0));
    auto *footer = new platform::View(QRectF(0, 0, screenWidth(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->registerClass<MineMenuTableViewCell>(kMineCellIdentifier);
    m_tableView->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kFooterIdentifier);
    // One header row for the page's life: the table shows it but must not let it go.
    m_userInfoTableViewCell = new MineUserInfoTableViewCell;
    m_userInfoTableViewCell->setKeptWhenRemoved(true);
    m_tableView->setEnableRefresh(true);
    m_tableView->setEnableLoadMore(false);
    m_tableView->setWhenRefreshStart([this] {
        m_tableView->finishLoading();
        AccountService::sharedInstance().reloadUserInfo();
        loadMsgCnt();
    });
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());
    initMenuItems();

    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, AccountService::kLoginOrLogoutNotification, [this](const platform::Notification &) {
        initMenuItems();
        platform::MainClock::after(
            1500ms, [this] { reloadTableViewData(); }, this);
    });
    center.observe(this, QStringLiteral("changeLanguage"), [this](const platform::Notification &) {
        setTitle(localText(QStringLiteral("个人中心")));
        navTitleLabel()->setText(title());
        reloadTableViewData();
    });
}

void MineViewController::initMenuItems()
{
    m_arrayData = {
        {{QStringLiteral("用户信息"), 0xF007, QColor(), QStringLiteral("MyAccountViewController")}},
        {{QStringLiteral("我的消息"), 0xF086, QColor(255, 153, 51), QStringLiteral("MessageViewController")}},
        {{QStringLiteral("小说管理 / 投稿"), 0xE957, QColor(102, 153, 255), QStringLiteral("MyBookViewController")}},
        {{QStringLiteral("充值火劵"), 0xE97E, QColor(153, 204, 0), QStringLiteral("BuyViewController")},
         {QStringLiteral("充值 / 消费记录"), 0xE97F, QColor(204, 102, 153), QStringLiteral("VipRecordViewController")},
         {QStringLiteral("我的月票"), 0xE90A, QColor(204, 204, 0), QStringLiteral("TicketController")},
         {QStringLiteral("VIP专区"), 0xE973, Palette::orange, QStringLiteral("VipPrefectureViewController")}},
        {{QStringLiteral("帮助 / 反馈"), 0xE985, QColor(51, 153, 153), QStringLiteral("HelpViewController")},
         {QStringLiteral("系统设置"), 0xE969, QColor(153, 102, 51), QStringLiteral("SettingViewController")}},
    };
    reloadTableViewData();
}

void MineViewController::reloadTableViewData()
{
    if (m_tableView)
        m_tableView->reloadData();
}

void MineViewController::viewWillAppear(bool animated)
{
    TabViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kPageName);
}

void MineViewController::viewWillDisappear(bool animated)
{
    TabViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kPageName);
}

void MineViewController::viewDidAppear(bool animated)
{
    TabViewController::viewDidAppear(animated);
    // A reader may have left the phone in landscape; the tab is a portrait page.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
    reloadTableViewData();
}

bool MineViewController::checkAccountLogined()
{
    if (AccountService::currentAccount())
        return true;
    if (navigationController())
        navigationController()->pushViewController(PhoneLoginViewController::instance(), true);
    return false;
}

void MineViewController::pushNamed(const QString &name, const QVariantMap &arguments)
{
    AppService::pushScreenNamed(name, this, arguments);
}

void MineViewController::onOpenUrlViewController(const QString &url)
{
    pushNamed(HubScreenNames::webPage, {{QStringLiteral("url"), url}});
}

void MineViewController::selectRow(int section, int row)
{
    if (section < 0 || section >= m_arrayData.size() || row < 0 || row >= m_arrayData.at(section).size())
        return;
    const QString key = m_arrayData.at(section).at(row).viewClassName;
    if (key == QLatin1String("MyAccountViewController")) {
        onMyAccountBtnTap();
    } else if (key == QLatin1String("MessageViewController")) {
        onMyMsgBtnTap();
    } else if (key == QLatin1String("MyBookViewController")) {
        onMyNovelBtnTap();
    } else if (key == QLatin1String("BuyViewController")) {
        onBuyBtnTap();
    } else if (key == QLatin1String("VipRecordViewController")) {
        onBuySpentRecordBtnTap();
    } else if (key == QLatin1String("TicketController")) {
        onTicketBtnTap();
    } else if (key == QLatin1String("VipPrefectureViewController")) {
        if (checkAccountLogined())
            onOpenUrlViewController(QString(SiteLinks::webHost() + QStringLiteral("/h5/ios/vip.html")));
    } else if (key == QLatin1String("HelpViewController")) {
        pushNamed(HubScreenNames::helpAndFeedback,
                  {{QStringLiteral("url"), QString(SiteLinks::webHost() + QStringLiteral("/h5/ios/help.html"))}});
    } else if (key == QLatin1String("SettingViewController")) {
        onSettingBtnTap();
    }
}

void MineViewController::onMyAccountBtnTap()
{
    if (checkAccountLogined() && navigationController())
        navigationController()->pushViewController(new MyAccountViewController(std::make_shared<MyAccountViewModel>()), true);
}

void MineViewController::onMyMsgBtnTap()
{
    if (checkAccountLogined())
        pushNamed(HubScreenNames::messages);
}

void MineViewController::onMyNovelBtnTap()
{
    if (checkAccountLogined())
        pushNamed(HubScreenNames::myNovels);
}

void MineViewController::onBuyBtnTap()
{
    if (checkAccountLogined())
        pushNamed(HubScreenNames::recharge);
}

void MineViewController::onBuySpentRecordBtnTap()
{
    if (checkAccountLogined())
        pushNamed(HubScreenNames::vipRecord);
}

void MineViewController::onTicketBtnTap()
{
    if (checkAccountLogined())
        pushNamed(HubScreenNames::ticket);
}

void MineViewController::onSettingBtnTap()
{
    Log::info(QStringLiteral("----- ... setting"));
    if (navigationController())
        navigationController()->pushViewController(new SettingViewController, true);
}

void MineViewController::loadMsgCnt()
{
    if (!AccountService::currentAccount())
        return;
    if (!m_messageGetClient) {
        m_messageGetClient = std::make_unique<MessageGetClient>();
        m_messageGetClient->setDelegate(this);
    }
    m_messageGetClient->loadMessagesOnRemote(false);
}

void MineViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_messageGetClient.get())
        return;
    if (response.accepted(AnswerRule::AnsweredEnvelope)) {
        m_messageCount = MessageGetClient::unreadCountOf(response);
        reloadTableViewData();
    } else if (response.errorCode == 502) {
        AccountService::lostAccountSessions();
    }
}
