#include "detail/phone/NovelDetailFansRankViewController.h"

#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailFansRankViewModel.h"
#include "detail/phone/NovelDetailFansTableViewCell.h"
#include "detail/phone/PublicDynamicSearchBuddyTableViewHeaderFooterView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

using namespace UIViewControllerHudTips;

namespace {
constexpr qreal kHeaderHeight = 44;
} // namespace

NovelDetailFansRankViewController::NovelDetailFansRankViewController(qint64 novelId, QObject *parent)
    : ZRBaseViewController(parent), m_novelId(novelId), m_viewModel(std::make_shared<NovelDetailFansRankViewModel>(novelId))
{
}

QKTableView *NovelDetailFansRankViewController::tableView() const
{
    return m_tableView.data();
}

NovelDetailFansRankViewController::~NovelDetailFansRankViewController()
{
    m_reload.dispose();
    m_fromRemote.dispose();
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void NovelDetailFansRankViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navTitleLabel()->setText(localText("粉丝排行版"));

    m_tableView = new QKTableView(contentView()->bounds());
    m_tableView->setBackgroundColor(Palette::pageGrey);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->setEnableRefresh(true);
    m_tableView->setEnableLoadMore(false);
    m_tableView->setEstimatedRowHeight(NovelDetailFansTableViewCell::kRowHeight);
    m_tableView->registerClass<NovelDetailFansTableViewCell>(NovelDetailFansTableViewCell::reuseId);
    m_tableView->registerHeaderFooterClass<PublicDynamicSearchBuddyTableViewHeaderFooterView>(
        PublicDynamicSearchBuddyTableViewHeaderFooterView::reuseId);
    const qreal width = contentView()->bounds().width();
    auto *header = new platform::View(QRectF(0, 0, width, 10));
    header->setBackgroundColor(Palette::pageGrey);
    auto *hairline = new platform::View(QRectF(0, 10 - ::hairline(), width, ::hairline()));
    hairline->setBackgroundColor(Palette::hairline);
    header->addSubview(hairline);
    m_tableView->setTableHeaderView(header);
    auto *footer = new platform::View(QRectF(0, 0, width, 1));
    footer->setBackgroundColor(Palette::pageGrey);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    contentView()->addSubview(m_tableView);

    const std::weak_ptr<NovelDetailFansRankViewModel> model = m_viewModel;
    m_tableView->setWhenRefreshStart([model] {
        if (auto live = model.lock())
            live->reloadData();
    });
    QPointer<NovelDetailFansRankViewController> self(this);
    m_reload = m_viewModel->reloadSignal().deliverOnMainThread().subscribe([self](const QString &status) {
        if (!self)
            return;
        hud_hide(self.data());
        self->m_tableView->finishLoading();
        if (status == QLatin1String("200"))
            self->m_tableView->reloadData();
        else
            UIViewZRProgressHUB::showHUDWithText(self->view(), localText(status), 1.0);
    });
    m_fromRemote = m_viewModel->reladFromRemoteSignal().deliverOnMainThread().subscribe([self](qint64 value) {
        if (!self)
            return;
        self->m_tableView->finishLoading();
        if (value == 1)
            hud_show(self.data());
        else
            hud_hide(self.data());
    });
    viewDidLayoutSubviews();
    m_viewModel->loadData();
}

void NovelDetailFansRankViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (m_tableView)
        m_tableView->setFrame(contentView()->bounds());
}

void NovelDetailFansRankViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(analyticsPageName);
}

void NovelDetailFansRankViewController::viewWillDisappear(bool animated)
{
    ZRBaseViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(analyticsPageName);
}

int NovelDetailFansRankViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_viewModel->fansList().size());
}

platform::TableViewCell *NovelDetailFansRankViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                  const platform::IndexPath &indexPath)
{
    const QVariantList fans = m_viewModel->fansList();
    // The next page, once a row within half a page of the end is about to show.
    const qint64 count = fans.size();
    if (count >= 1 && count < NovelDetailFansRankViewModel::kMaxFans && count - indexPath.row <= m_viewModel->pageCount() / 2)
        m_viewModel->loadNextPageData();
    auto *cell = static_cast<NovelDetailFansTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailFansTableViewCell::reuseId, indexPath));
    cell->fillIndex(indexPath.row + 1, fans.value(indexPath.row).toMap(), 10);
    cell->setBackgroundColor(Qt::white);
    return cell;
}

qreal NovelDetailFansRankViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return NovelDetailFansTableViewCell::kRowHeight;
}

qreal NovelDetailFansRankViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return kHeaderHeight;
}

qreal NovelDetailFansRankViewController::heightForFooterInSection(platform::TableView *, int)
{
    return hairline();
}

platform::View *NovelDetailFansRankViewController::viewForHeaderInSection(platform::TableView *tableView, int)
{
    auto *header = static_cast<PublicDynamicSearchBuddyTableViewHeaderFooterView *>(
        tableView->dequeueReusableHeaderFooterView(PublicDynamicSearchBuddyTableViewHeaderFooterView::reuseId));
    header->configCellData(2, QStringLiteral("粉丝排行榜"));
    // The ranking's own colours over the configured header: blue behind, an orange
    // content view in front (the header has no tinted parts for the red tint to show).
    header->setBackgroundColor(QColor::fromRgbF(0, 0, 1));
    header->contentView()->setBackgroundColor(QColor::fromRgbF(1, 0.5, 0));
    return header;
}

platform::View *NovelDetailFansRankViewController::viewForFooterInSection(platform::TableView *, int)
{
    auto *footer = new platform::View;
    footer->setBackgroundColor(Palette::pageGrey);
    return footer;
}

void NovelDetailFansRankViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                                const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
