/*
 * Fills a paged list with the ordered novels and sends each flip of a row's switch to the service.
 * A flip travels from the cell through changeAutoOrder to doChage, which asks for the change but
 * leaves the record alone. One client reads the list and another writes changes; both answer
 * through httpClient, which sorts them by address. List answers go to m_list, the holder of the
 * records and the paging state. Rows are drawn from those records, so a refused change is undone
 * by drawing them again.
 */
#include "wallet/AutoBuyManageViewController.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/WalletRequests.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Switch.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "wallet/WalletBar.h"
#include "wallet/WalletResult.h"

#include <QPointer>

namespace {
// Serves untranslated as the analytics page name, where begin and end have to match, and
// translated as the title.
const QString kPageName = QStringLiteral("订阅管理");
// These two keys name the fields of a record, the parameters of a change and the values read back
// from its answer, so they have to stay the same in all three.
const QString kNovelId = QStringLiteral("novelId");
const QString kAutoOrder = QStringLiteral("autoOrder");
} // namespace

// --- cell ---

AutoBuyTableCell::AutoBuyTableCell(const QString &identifier, QWidget *parent) : platform::TableViewCell(identifier, parent)
{
    m_novelNameLabel = new platform::Label(contentView());
    m_novelNameLabel->setFont(AppFont::hyQiHei(15));
    m_novelNameLabel->setTextColor(Palette::textDark);
    m_tipsLabel = new platform::Label(contentView());
    m_tipsLabel->setFont(AppFont::hyQiHei(13));
    m_tipsLabel->setTextColor(QColor(136, 136, 136));
    m_tipsLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_autoBuySwitch = new platform::Switch(QPointF(), contentView());
    connect(m_autoBuySwitch, &platform::Switch::valueChanged, this, [this] { onSwitch(); });
    // Gives a new cell the same starting state as a reused one. The labels and the switch must
    // exist by now, and changeAutoOrder is still empty, so nothing can be sent from here.
    prepareForReuse();
}

void AutoBuyTableCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_tipsLabel->setText(localText(QStringLiteral("自动订阅")));
    m_novelNameLabel->setText(QString());
    m_autoBuySwitch->setOn(true);
}

void AutoBuyTableCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QSizeF size = contentView()->frame().size();
    // Everything is placed from the right edge. At a width of 375 the switch spans 309 to 360, the
    // tip 229 to 303 and the name 15 to 225, so a long name ends before the tip. At a height of 56
    // the switch starts at 12.5, which centres it.
    m_autoBuySwitch->setFrame(QRectF(size.width() - 66, (size.height() - 31) / 2, 51, 31));
    m_tipsLabel->setFrame(QRectF(size.width() - 146, 0, 74, size.height()));
    m_novelNameLabel->setFrame(QRectF(15, 0, size.width() - 165, size.height()));
}

void AutoBuyTableCell::onSwitch()
{
    // Calling an empty std::function throws, and a cell has no callback until the page has filled
    // it.
    if (changeAutoOrder)
        changeAutoOrder(m_autoBuySwitch->isOn(), m_novelId);
}

// --- page ---

AutoBuyManageViewController *AutoBuyManageViewController::instance()
{
    return new AutoBuyManageViewController;
}

AutoBuyManageViewController::AutoBuyManageViewController(QObject *parent) : platform::ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

AutoBuyManageViewController::~AutoBuyManageViewController() = default;

platform::Label *AutoBuyManageViewController::titleLabel() const
{
    return m_bar ? m_bar->title : nullptr;
}

void AutoBuyManageViewController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_bar = std::make_unique<WalletBar>(WalletBar::make(root, localText(kPageName), platform::Device::isTablet()));
    connect(m_bar->back, &platform::Button::touchUpInside, this, &AutoBuyManageViewController::exitVC);
    m_myTableView = WalletPagedList::makeTable(root, this);
    m_myTableView->registerClass<AutoBuyTableCell>(AutoBuyTableCell::reuseIdentifier);
    // The loading check stands here because reload() itself has none and would drop the request
    // under way.
    m_myTableView->setWhenRefreshStart([this] {
        if (m_list.isLoading)
            return;
        m_list.hasMorePager = true;
        reload();
    });
    // With currentPageNo at 2 this asks for page 3. When no page is left, no answer will come to
    // end the load-more state, so it is ended here.
    m_myTableView->setWhenLoadMoreStart([this] {
        if (m_list.isLoading)
            return;
        if (m_list.hasMorePager)
            loadPage(m_list.currentPageNo + 1);
        else
            m_myTableView->finishLoadMore();
    });
    // The client and its delegate have to be in place before loadPage, which uses the client
    // unchecked and whose answer arrives through the delegate.
    m_orderedNovelsGetClient = std::make_unique<OrderedNovelsGetClient>();
    m_orderedNovelsGetClient->setDelegate(this);
    loadPage(0);
    UIViewControllerHudTips::hud_show(this);
    viewDidLayoutSubviews();
}

void AutoBuyManageViewController::viewDidLayoutSubviews()
{
    // The bar is made in viewDidLoad; a layout pass before that has nothing to place.
    if (!m_bar)
        return;
    const QSizeF size = view()->frame().size();
    m_bar->layout(size.width());
    m_myTableView->setFrame(QRectF(0, WalletBar::kHeight, size.width(), size.height() - WalletBar::kHeight));
}

void AutoBuyManageViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kPageName);
}

void AutoBuyManageViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kPageName);
}

void AutoBuyManageViewController::exitVC()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

void AutoBuyManageViewController::reload()
{
    // Requests are cancelled before the records are cleared, so that a page of the old list is not
    // added to the new one. The table is then redrawn empty and its refresh and load-more states
    // ended without waiting for the answer.
    m_orderedNovelsGetClient->cancelAllRequests();
    m_list.isLoading = true;
    m_list.hasMorePager = true;
    m_list.records.clear();
    m_myTableView->reloadData();
    m_myTableView->finishLoading();
    m_myTableView->finishLoadMore();
    loadPage(0);
}

void AutoBuyManageViewController::loadPage(qint64 page)
{
    // Pages count from 0. The fields asked for are the ones a row shows or sends back, so a row
    // that needs another must have it added here.
    m_orderedNovelsGetClient->loadNovels({{QStringLiteral("page"), page},
                                          {QStringLiteral("size"), kPageSize},
                                          {QStringLiteral("fields"), QStringLiteral("autoOrder,novelId,novelName")}},
                                         true);
}

void AutoBuyManageViewController::doChage(bool on, qint64 novelId)
{
    // Made at the first change and then kept. Until that time the pointer is null and matches no
    // client in httpClient.
    if (!m_orderedNovelsPutClient) {
        m_orderedNovelsPutClient = std::make_unique<OrderedNovelsPutClient>();
        m_orderedNovelsPutClient->setDelegate(this);
    }
    // Stays up until answerChange hides it, whatever the answer is.
    UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("正在修改...")));
    m_orderedNovelsPutClient->updateNovels({{kNovelId, novelId}, {kAutoOrder, on}});
}

void AutoBuyManageViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_orderedNovelsGetClient.get())
        answerList(response);
    else if (client == m_orderedNovelsPutClient.get())
        answerChange(response);
}

void AutoBuyManageViewController::answerList(const HttpClientResponse &response)
{
    const QString allLoaded = localText(QStringLiteral("数据已经加载完了"));
    m_list.takeAnswer(this, m_myTableView, response, {allLoaded, allLoaded});
}

void AutoBuyManageViewController::answerChange(const HttpClientResponse &response)
{
    UIViewControllerHudTips::hud_hide(this);
    // The novel and its wanted state come from the answer's parameters, not from a cell, which may
    // show another novel by now.
    const qint64 novelId = response.parameters.value(kNovelId).toLongLong();
    const bool on = response.parameters.value(kAutoOrder).toBool();
    if (response.accepted(AnswerRule::StoredOrNetworkEnvelope)) {
        for (QVariant &item : m_list.records) {
            // toMap() gives a copy, so the changed map has to be written back into the list. Every
            // record with the id is updated; if the list no longer holds the novel, nothing
            // changes. The switch already shows the new state, so no redraw is needed.
            QVariantMap novel = item.toMap();
            if (novel.value(kNovelId).toLongLong() == novelId) {
                novel.insert(kAutoOrder, on);
                item = novel;
            }
        }
        UIViewControllerHudTips::hud_showTips(this, localText(QStringLiteral("修改成功")), 1);
        return;
    }
    // The record still holds the state before the change: drawing the rows again turns
    // the switch back.
    m_myTableView->reloadData();
    // The service's own message is preferred; the general text stands in when it is empty.
    const QString msg = WalletResult::message(response);
    UIViewControllerHudTips::hud_showTips(this, msg.isEmpty() ? localText(QStringLiteral("修改失败")) : msg, 1);
}

int AutoBuyManageViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_list.records.size());
}

platform::TableViewCell *AutoBuyManageViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                            const platform::IndexPath &indexPath)
{
    // The cast relies on viewDidLoad having registered AutoBuyTableCell under this identifier.
    auto *cell = static_cast<AutoBuyTableCell *>(tableView->dequeueReusableCell(AutoBuyTableCell::reuseIdentifier, indexPath));
    // A row outside the list gives an empty map, and so a blank name, id 0 and the switch off.
    const QVariantMap novel = m_list.records.value(indexPath.row).toMap();
    cell->novelNameLabel()->setText(novel.value(QStringLiteral("novelName")).toString());
    cell->setNovelId(novel.value(kNovelId).toLongLong());
    {
        // Keeps setOn from emitting valueChanged, which would send a change to the service just
        // for drawing the row.
        const QSignalBlocker quiet(cell->autoBuySwitch());
        cell->autoBuySwitch()->setOn(novel.value(kAutoOrder).toBool());
    }
    // The switch is what the row is for; a tap beside it marks nothing.
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    // A cell can outlive the page, so its callback holds the page weakly. The novel's id comes
    // from the cell at the moment of the flip.
    QPointer<AutoBuyManageViewController> self(this);
    cell->changeAutoOrder = [self](bool on, qint64 novelId) {
        if (self)
            self->doChage(on, novelId);
    };
    return cell;
}

qreal AutoBuyManageViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return 56;
}
