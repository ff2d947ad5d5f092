#include "social/MessageViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/MessageRequests.h"
#include "foundation/bars/BarButtons.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TableRowDeletion.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "social/MessageAnswers.h"
#include "social/MessageRules.h"
#include "social/MessageTableViewCells.h"
#include "social/MsgDetailController.h"
#include "social/SendMsgController.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

namespace {
const QString kReuseId = QStringLiteral("table_reuse_id");
const QString kPageName = QStringLiteral("我的消息页");
constexpr qreal kRowHeight = 64;
constexpr qreal kBottomBarHeight = 44;
} // namespace

class MessageViewController::Table : public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public platform::TableRowDeletionDelegate {
public:
    explicit Table(MessageViewController *page) : m_page(page) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return int(m_page->m_msgList.size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        auto *cell = static_cast<PhoneMineMessageTableViewCell *>(table->dequeueReusableCell(kReuseId, at));
        const QVariantMap row = m_page->m_msgList.value(at.row).toMap();
        const MessageRules::Peer peer = MessageRules::peerOfCurrentUser(row);
        cell->accountId = peer.accountId;
        cell->msgId = row.value(QStringLiteral("msgId")).toLongLong();
        cell->configCellData(peer.nickName, row.value(QStringLiteral("content")).toString(),
                             row.value(QStringLiteral("relateUserAvatar")).toString(),
                             MessageRules::phoneListTime(row.value(QStringLiteral("createTime")).toString()),
                             row.value(QStringLiteral("isNew")).toBool());
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return kRowHeight; }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        m_page->openRow(at.row);
        table->deselectRowAtIndexPath(at, true);
    }
    bool canEditRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        return at.row >= 0 && at.row < m_page->m_msgList.size();
    }
    void commitDeleteRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        m_page->deleteRow(at.row);
    }

private:
    MessageViewController *m_page;
};

MessageViewController *MessageViewController::instance()
{
    return new MessageViewController;
}

MessageViewController::MessageViewController(QObject *parent)
    : platform::ViewController(parent), m_table(std::make_unique<Table>(this))
{
}

MessageViewController::~MessageViewController()
{
    if (m_msgTableView) {
        m_msgTableView->setDataSource(nullptr);
        m_msgTableView->setDelegate(nullptr);
    }
}

void MessageViewController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    const qreal height = root->height();
    root->setBackgroundColor(Palette::screenGrey);
    TopBar top = makeTopBar(root, width, QStringLiteral("我的私信"), [this] { onReturnBtnTap(); });
    m_titleLabel = top.titleLabel;
    m_editBtn = new platform::Button(BarButtons::right(width), top.bar);
    m_editBtn->setTitle(localText(QStringLiteral("编辑")));
    m_editBtn->setTitleColor(Qt::white);
    m_editBtn->setTitleFont(AppFont::hyQiHei(15));
    connect(m_editBtn, &platform::Button::touchUpInside, this, [this] { onEditorBtnTap(); });

    m_msgTableView = new QKTableView(QRectF(0, kBarHeight, width, height - kBarHeight), platform::TableView::Style::Plain,
                                     root);
    m_msgTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_msgTableView->setBackgroundColor(Qt::white);
    m_msgTableView->registerClass<PhoneMineMessageTableViewCell>(kReuseId);
    // Keeps the last row clear of the bottom bar.
    auto *footer = new platform::View(QRectF(0, 0, width, 43));
    footer->setBackgroundColor(Qt::transparent);
    m_msgTableView->setTableFooterView(footer);
    m_msgTableView->setEnableLoadMore(false);
    m_msgTableView->setEnableRefresh(true);
    m_msgTableView->setWhenRefreshStart([this] { listClient()->loadMessagesOnRemote(true); });
    m_msgTableView->setDataSource(m_table.get());
    m_msgTableView->setDelegate(m_table.get());
    m_rowDeletion = new platform::TableRowDeletion(m_msgTableView, m_table.get());

    m_bottomVIew = new platform::View(QRectF(0, height - kBottomBarHeight, width, kBottomBarHeight), root);
    m_bottomVIew->setBackgroundColor(QColor(0, 0, 0, 217));
    auto *compose = new platform::Button(m_bottomVIew->bounds(), m_bottomVIew);
    compose->setAutoresizingMask(platform::View::FlexibleWidth);
    compose->setTitle(localText(QStringLiteral("撰写消息")));
    compose->setTitleColor(Qt::white);
    compose->setTitleFont(AppFont::hyQiHei(16));
    connect(compose, &platform::Button::touchUpInside, this, [this] { onNewBtnTap(); });
    // The rows belong to the account that read them.
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [this](const platform::Notification &) {
                                                              m_msgList.clear();
                                                              reloadTable();
                                                          });
}

void MessageViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    loadMessage();
    platform::Analytics::shared().beginLogPageView(kPageName);
}

void MessageViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kPageName);
}

MessageGetClient *MessageViewController::listClient()
{
    if (!m_messageGetClient) {
        m_messageGetClient = std::make_unique<MessageGetClient>();
        m_messageGetClient->setDelegate(this);
    }
    return m_messageGetClient.get();
}

void MessageViewController::loadMessage()
{
    Hud::hud_show(this);
    listClient()->loadMessagesOnRemote(false);
}

void MessageViewController::onReturnBtnTap()
{
    if (navigationController())
        navigationController()->popViewController(true);
    Log::info(QStringLiteral("====  has pop .."));
}

void MessageViewController::onNewBtnTap()
{
    if (navigationController())
        navigationController()->pushViewController(new SendMsgController, true);
}

void MessageViewController::onEditorBtnTap()
{
    const bool editing = !m_rowDeletion->isEditing();
    m_rowDeletion->setEditing(editing, true);
    m_editBtn->setTitle(localText(editing ? QStringLiteral("取消") : QStringLiteral("编辑")));
}

void MessageViewController::openRow(int row)
{
    if (row < 0 || row >= m_msgList.size() || !navigationController())
        return;
    const MessageRules::Peer peer = MessageRules::peerOfCurrentUser(m_msgList.at(row).toMap());
    auto *detail = new MsgDetailController;
    detail->setAccountId(peer.accountId);
    detail->setNickName(peer.nickName);
    navigationController()->pushViewController(detail, true);
}

void MessageViewController::deleteRow(int row)
{
    if (row < 0 || row >= m_msgList.size())
        return;
    Log::info(QStringLiteral("-- - -- - - delete at %1").arg(row));
    if (!m_removeMessagesDeleteClient) {
        m_removeMessagesDeleteClient = std::make_unique<RemoveMessagesDeleteClient>();
        m_removeMessagesDeleteClient->setDelegate(this);
    }
    Hud::hud_showMessage(this, localText(QStringLiteral("正在删除中...")));
    m_removeMessagesDeleteClient->removeAccountMessage(MessageRules::peerOfCurrentUser(m_msgList.at(row).toMap()).accountId);
}

void MessageViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_messageGetClient.get())
        listAnswer(response);
    else if (client == m_removeMessagesDeleteClient.get())
        deleteAnswer(response);
}

void MessageViewController::listAnswer(const HttpClientResponse &response)
{
    Hud::hud_hide(this);
    m_msgTableView->finishLoading();
    if (response.accepted(AnswerRule::AnsweredEnvelope)) {
        m_msgList = MessageGetClient::messagesOf(response);
        reloadTable();
        return;
    }
    MessageAnswers::showStatusTip(this, response);
}

// The row goes only once the service has taken the deletion, and it is the row of the
// conversation deleted, wherever the list has moved it meanwhile.
void MessageViewController::deleteAnswer(const HttpClientResponse &response)
{
    Hud::hud_hide(this);
    if (response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
        const qint64 peerId = response.parameters.value(QStringLiteral("accountId")).toLongLong();
        const auto account = AccountService::currentAccount();
        m_msgList = MessageRules::withoutPeer(m_msgList, peerId, account ? account->accountId : -1);
        reloadTable();
        Hud::hud_showFastTips(this, localText(QStringLiteral("成功删除")));
        return;
    }
    // The row slides back once the answer is in: it stays as it was.
    m_rowDeletion->hideDeleteConfirmation();
    Hud::hud_showNormalTips(this, MessageAnswers::refusal(response, localText(QStringLiteral("删除失败"))));
}

void MessageViewController::reloadTable()
{
    m_msgTableView->reloadData();
    m_rowDeletion->rowsChanged();
}
