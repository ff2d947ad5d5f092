#include "social/MineMessageDetailViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/lists/OPHLoadMore.h"
#include "foundation/lists/OPHTableController.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "social/MessageCache.h"
#include "social/MessageDetailTableViewCell.h"
#include "social/MessageRules.h"

namespace Popup = UIViewControllerZRPopupViewController;

namespace {
const QString kCellIdentifier = QStringLiteral("MineMessageDetailTableViewCellIndentifier");
constexpr qreal kHeadHeight = 64;
constexpr qreal kReplyBarHeight = 60;
} // namespace

class MineMessageDetailViewController::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineMessageDetailViewController *panel) : m_panel(panel) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return int(rows().size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        auto *cell = static_cast<MessageDetailTableViewCell *>(table->dequeueReusableCell(kCellIdentifier, at));
        const qreal width = MessageDetailTableViewCell::textWidth(table->width());
        cell->setFrame(QRectF(0, 0, table->width(), heightFor(table, at.row)));
        cell->configCellData(rows().value(at.row).toMap(), MessageRules::showsTimeLine(rows(), at.row), width);
        // A message is read, not picked: the bubbles stand on the clear panel, unmarked.
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        return heightFor(table, at.row);
    }

private:
    qreal heightFor(platform::TableView *table, int row)
    {
        return MessageDetailTableViewCell::rowHeight(rows().value(row).toMap(),
                                                     MessageDetailTableViewCell::textWidth(table->width()),
                                                     MessageRules::showsTimeLine(rows(), row));
    }
    const QVariantList &rows() const { return m_panel->m_tableView->paging().dataArray; }
    MineMessageDetailViewController *m_panel;
};

MineMessageDetailViewController *MineMessageDetailViewController::initWithParam(const QVariantMap &row)
{
    auto *panel = new MineMessageDetailViewController;
    panel->m_messageInfo.setMemberships(row);
    return panel;
}

MineMessageDetailViewController::MineMessageDetailViewController(QObject *parent)
    : ZRBaseViewController(parent),
      m_messageInfo(QVariantMap()),
      m_table(std::make_unique<Table>(this)),
      m_generation(ApiHooks::sessionGeneration())
{
}

MineMessageDetailViewController::~MineMessageDetailViewController()
{
    m_closeHandler = nullptr;
    m_getRelationUserMessageListDisposable.dispose();
    if (m_tableView) {
        m_tableView->setDelegates(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

qint64 MineMessageDetailViewController::peerId() const
{
    return MessageRules::peerOfCurrentUser(m_messageInfo.dictionary()).accountId;
}

void MineMessageDetailViewController::reLayoutAllViews(int)
{
    if (m_tableView)
        m_tableView->reloadData();
}

void MineMessageDetailViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    platform::View *root = view();
    navView()->hide();
    contentView()->hide();
    root->setBackgroundColor(QColor(0, 0, 0, 128));

    m_spaceButton = new platform::Button(QRectF(), root);
    m_spaceButton->setBackgroundColor(Qt::transparent);
    connect(m_spaceButton, &platform::Button::touchUpInside, this, [this] { closeBtnPress(); });
    m_showContentView = new platform::View(QRectF(), root);
    m_showContentView->setBackgroundColor(Palette::screenGrey);

    m_headView = new platform::View(QRectF(), m_showContentView);
    m_headView->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg_hd.png"))));
    m_closeBtn = new platform::Button(QRectF(0, 22.5, 44, 38), m_headView);
    m_closeBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    m_closeBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    connect(m_closeBtn, &platform::Button::touchUpInside, this, [this] { closeBtnPress(); });
    m_titleLabel = AccountScreenKit::makeLabel(m_headView, QRectF(),
                                               localText(MessageRules::peerOfCurrentUser(m_messageInfo.dictionary()).nickName),
                                               AppFont::hyQiHei(17), Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);

    m_tableView = new ZRBaseRefreshTableView(QRectF(), m_showContentView);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->registerClass<MessageDetailTableViewCell>(kCellIdentifier);
    m_tableView->setEstimatedRowHeight(87);
    m_tableView->setDelegates(this);
    m_tableView->setupOPHTableController(true, true);
    m_tableView->setTableFooterView(new platform::View(QRectF(0, 0, kPanelWidth, 1)));
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());

    m_replyBar = new platform::View(QRectF(), m_showContentView);
    m_replyBar->setBackgroundColor(Qt::white);
    m_replayBtn = new platform::Button(QRectF(), m_replyBar);
    m_replayBtn->setTitleFont(AppFont::hyQiHei(16));
    m_replayBtn->setTitle(localText(QStringLiteral("    请输入回复内容……")));
    m_replayBtn->setTitle(localText(QStringLiteral("    请输入回复内容……")), platform::Button::State::Highlighted);
    m_replayBtn->setTitleColor(QColor(160, 160, 160));
    m_replayBtn->setBackgroundColor(QColor(236, 236, 236));
    m_replayBtn->layer()->setMasksToBounds(true);
    connect(m_replayBtn, &platform::Button::touchUpInside, this, [this] { replayBtnPress(); });

    layoutPanel();
    platform::NotificationCenter::defaultCenter().observe(
        this, AddMessageViewController::kSendMessageSuccueNoitfication,
        [this](const platform::Notification &notice) { handleSendMessageSuccueNotifiction(notice.userInfo); });
    // The conversation belongs to the account that opened it.
    platform::NotificationCenter::defaultCenter().observe(
        this, AccountService::kLoginOrLogoutNotification, [this](const platform::Notification &) {
            if (m_generation != ApiHooks::sessionGeneration() && m_closeHandler)
                m_closeHandler();
        });
    relaodDataWhenChangeToVisible();
}

void MineMessageDetailViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    layoutPanel();
}

void MineMessageDetailViewController::layoutPanel()
{
    if (!m_showContentView)
        return;
    const QRectF bounds = view()->bounds();
    const qreal panelWidth = qMin(kPanelWidth, bounds.width());
    m_spaceButton->setFrame(QRectF(0, 0, bounds.width() - panelWidth, bounds.height()));
    m_showContentView->setFrame(QRectF(m_spaceButton->frame().right(), 0, panelWidth, bounds.height()));
    m_headView->setFrame(QRectF(0, 0, panelWidth, kHeadHeight));
    m_titleLabel->setFrame(QRectF(50, 30, panelWidth - 100, 26));
    const qreal tableHeight = bounds.height() - kHeadHeight - kReplyBarHeight;
    const bool resized = !qFuzzyCompare(m_tableView->width(), panelWidth);
    m_tableView->setFrame(QRectF(0, kHeadHeight, panelWidth, tableHeight));
    m_replyBar->setFrame(QRectF(0, bounds.height() - kReplyBarHeight, panelWidth, kReplyBarHeight));
    m_replayBtn->setFrame(QRectF(15, 10, panelWidth - 30, 40));
    m_replayBtn->layer()->setCornerRadius(20);
    if (resized)
        m_tableView->reloadData();
}

QString MineMessageDetailViewController::cacheKey() const
{
    return MessageCache::threadKey(m_messageInfo.fromAccountid(), m_messageInfo.toAccountid());
}

void MineMessageDetailViewController::writeCache()
{
    MessageCache::write(cacheKey(), m_tableView->paging().dataArray, m_generation);
}

void MineMessageDetailViewController::relaodDataWhenChangeToVisible()
{
    ZRRefreshPaging &paging = m_tableView->paging();
    paging.dataArray.append(MessageCache::read(cacheKey()));
    if (!paging.dataArray.isEmpty()) {
        paging.isRefreshData = checkHasNextPage(paging.dataArray.size(), kPageSize);
        paging.currentPageNo = quint64(getCurPageNo(paging.dataArray.size(), kPageSize));
    } else {
        loadMoreData(nullptr, true);
    }
    m_tableView->reloadData();
    const int count = int(paging.dataArray.size());
    if (count > 10) {
        const QRectF last = m_tableView->rectForRowAtIndexPath({0, count - 1});
        const qreal top = qMax<qreal>(0, last.bottom() + 1 - m_tableView->height());
        m_tableView->setContentOffset(QPointF(0, qMin(top, m_tableView->maximumContentOffset().y())), false);
    }
}

void MineMessageDetailViewController::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion,
                                                                                                  bool isUp)
{
    if (isUp)
        loadMoreData(std::move(completion), isUp);
    else
        loadData(std::move(completion), isUp);
}

// Older messages sit above: the pull at the top fetches the next older page.
void MineMessageDetailViewController::loadData(LoadMoreCompletion completion, bool isUp)
{
    m_tableView->paging().currentPageNo += 1;
    getDataListFromServer(std::move(completion), isUp);
}

// The load-more at the bottom fetches the newest page again and starts the paging over.
void MineMessageDetailViewController::loadMoreData(LoadMoreCompletion completion, bool isUp)
{
    m_tableView->paging().currentPageNo = 0;
    getDataListFromServer(std::move(completion), isUp);
}

void MineMessageDetailViewController::finishLoad(const LoadMoreCompletion &completion, bool isUp)
{
    if (isUp) {
        if (completion)
            completion(true);
    } else {
        m_tableView->finishPullToRefresh();
    }
}

void MineMessageDetailViewController::getDataListFromServer(LoadMoreCompletion completion, bool isUp)
{
    m_getRelationUserMessageListDisposable.dispose();
    const quint64 page = m_tableView->paging().currentPageNo;
    QPointer<MineMessageDetailViewController> self(this);
    // A page that fails or comes back empty leaves the counter on the last page that came,
    // so the next pull asks for the same older page again.
    auto settle = [self, page](qint64 received) {
        ZRRefreshPaging &paging = self->m_tableView->paging();
        if (received <= 0 && page > 0)
            paging.currentPageNo = page - 1;
        // Older pages are offered while the last one that came was full.
        if (received >= 0)
            paging.isRefreshData = received >= kPageSize;
    };
    m_getRelationUserMessageListDisposable =
        UserInterfaceService::sharedInstance()
            .getRelationUserMessageListFromServer(peerId(), qint64(page), kPageSize)
            .subscribe(
                [self, completion, isUp, page, settle](const ApiResponse &response) {
                    if (!self)
                        return;
                    ZRRefreshPaging &paging = self->m_tableView->paging();
                    if (self->checkServerResultDataWithTips(response.verdict(), true)) {
                        const QVariantList data = ApiEnvelope::dataList(response);
                        paging.dataArray = MessageRules::joinedPage(paging.dataArray, data, qint64(page));
                        settle(data.size());
                        self->writeCache();
                    } else {
                        settle(0);
                    }
                    self->finishLoad(completion, isUp);
                    self->m_tableView->reloadData();
                },
                [self, completion, isUp, settle](const platform::reactive::Error &error) {
                    if (!self)
                        return;
                    const auto answer = NSErrorApiResponse::apiResponse(error);
                    if (answer && answer->hasBody())
                        self->checkServerResultDataWithTips(answer->verdict(), true);
                    else
                        self->handleRequestFailureWithError(error.localizedDescription());
                    settle(-1);
                    self->finishLoad(completion, isUp);
                });
}

void MineMessageDetailViewController::closeBtnPress()
{
    OPHTableController *controller = m_tableView ? m_tableView->tableController() : nullptr;
    if (controller && controller->loadMore() && controller->loadMore()->state() == 2)
        return;
    if (m_closeHandler)
        m_closeHandler();
}

void MineMessageDetailViewController::openAddMessage()
{
    if (m_addMessageViewController)
        m_addMessageViewController->deleteLater();
    const auto account = AccountService::currentAccount();
    const qint64 userId = account ? account->accountId : -1;
    const QString preset = m_messageInfo.toAccountid() == userId ? m_messageInfo.fromNickname() : m_messageInfo.toNickname();
    auto *popup = new AddMessageViewController(this);
    m_addMessageViewController = popup;
    popup->setDelegate(this);
    popup->view()->setFrame(QRectF(QPointF(), AddMessageViewController::kPopupSize));
    Popup::presentPopupViewController(this, popup, Popup::Fade);
    popup->setInitParam(localText(preset), localText(QStringLiteral("请输入消息内容，不超过200个中文字符")),
                        localText(QStringLiteral("请输入接收人的昵称")));
}

void MineMessageDetailViewController::AddMessageViewControllerDelegateSendMsg(const QString &, const QString &, int buttonTag)
{
    if (buttonTag == AddMessageViewController::CancelTag) {
        Popup::dismissPopupViewControllerWithanimationType(Popup::Fade, view());
    } else if (buttonTag == AddMessageViewController::SendTag) {
        Popup::dismissPopupViewControllerWithanimationType(Popup::Fade, view());
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(QStringLiteral("发送消息成功")), 1);
    }
}

void MineMessageDetailViewController::AddMessageViewControllerDelegateKeyboardShowOrHide(bool show)
{
    Popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), view(), show);
}

// Only a message between the two parties of this conversation joins it.
void MineMessageDetailViewController::handleSendMessageSuccueNotifiction(const QVariantMap &message)
{
    if (MessageRules::peerOfCurrentUser(message).accountId != peerId())
        return;
    m_tableView->paging().dataArray.append(message);
    writeCache();
    m_tableView->reloadData();
}
