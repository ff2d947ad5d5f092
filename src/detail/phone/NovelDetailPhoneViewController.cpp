#include "detail/phone/NovelDetailPhoneViewController.h"

#include "comments/phone/NovelLongCmtFormViewController.h"
#include "detail/kit/DetailLook.h"
#include "detail/kit/MediaDetailPageKit.h"
#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"
#include "detail/kit/NovelDetailTagsCellTableViewCell.h"
#include "detail/phone/NovelDetailActionCollectionViewCell.h"
#include "detail/phone/NovelDetailActionFavViewController.h"
#include "detail/phone/NovelDetailActionPayViewController.h"
#include "detail/phone/NovelDetailActionScoreViewController.h"
#include "detail/phone/NovelDetailActionTableViewCell.h"
#include "detail/phone/NovelDetailActionTicketViewController.h"
#include "detail/phone/NovelDetailCmtTableViewCell.h"
#include "detail/phone/NovelDetailFansListTableViewCell.h"
#include "detail/phone/NovelDetailFansRankViewController.h"
#include "detail/phone/NovelDetailGetFansInfoViewController.h"
#include "detail/phone/NovelDetailSignInTableViewCell.h"
#include "detail/phone/NovelDetailTable.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"
#include "shell/SiteLinks.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/WebScreens.h"

#include <algorithm>

using NovelDetailTable::Row;
using namespace UIViewControllerHudTips;
using NSDictionaryExtension::intForKey;

namespace {

constexpr qreal kSectionGap = 10;
constexpr qreal kInfoRow = NovelDetailTable::kInfoHeight;

} // namespace

// Kept cells come and go from the table as they scroll; the page keeps them. The rows the
// album and comic pages have too (no-comment tip, short comments, comment total, author's
// works) are the kit's, which keeps its own instances. The page has a table, titles and
// footers of its own, so the kit registers no cell or footer names here.
struct NovelDetailPhoneViewController::KeptCells {
    explicit KeptCells(NovelDetailPhoneViewController *page) : kit(QString(), QString(), {nullptr, page, page}) {}

    MediaDetailPageKit kit;
    QPointer<NovelInfoTableViewCell> info;
    QPointer<NovelDetailActionTableViewCell> actions;
    QPointer<MediaDetailIntroduceTableViewCell> introduce;
    QPointer<NovelDetailTagsCellTableViewCell> tags;
    QPointer<NovelDetailCommentOperateTableViewCell> commentOperate;
    QPointer<NovelDetailFansListTableViewCell> fans;
    QPointer<NovelDetailSignInTableViewCell> signIn;
    QPointer<MediaDetailAuthorInfoTableViewCell> authorInfo;
    QPointer<MediaDetailRecommendTableViewCell> recommend;
    // Rows measured off screen.
    QPointer<NovelDetailCmtTableViewCell> measureLong;

    QList<QPointer<platform::TableViewCell>> all() const
    {
        return {info.data(), actions.data(), introduce.data(),  tags.data(),      commentOperate.data(),
                fans.data(), signIn.data(),  authorInfo.data(), recommend.data(), measureLong.data()};
    }
};

QString NovelDetailPhoneViewController::actionDialogName(qint64 type)
{
    switch (type) {
    case NovelDetailAction::Favourite: return HubScreenNames::novelFavouriteDialog;
    case NovelDetailAction::Bounty: return HubScreenNames::novelBountyDialog;
    case NovelDetailAction::Ticket: return HubScreenNames::novelTicketDialog;
    case NovelDetailAction::Score: return HubScreenNames::novelScoreDialog;
    default: return {};
    }
}

platform::ViewController *NovelDetailPhoneViewController::makeActionDialog(qint64 type,
                                                                           std::shared_ptr<NovelDetailViewModel> viewModel)
{
    if (!viewModel)
        return nullptr;
    switch (type) {
    case NovelDetailAction::Favourite:
        return NovelDetailActionFavViewController::instanceWithViewModel(std::move(viewModel));
    case NovelDetailAction::Bounty: return NovelDetailActionPayViewController::instanceWithViewModel(std::move(viewModel));
    case NovelDetailAction::Ticket:
        return NovelDetailActionTicketViewController::instanceWithViewModel(std::move(viewModel));
    case NovelDetailAction::Score: return NovelDetailActionScoreViewController::instanceWithViewModel(std::move(viewModel));
    default: return nullptr;
    }
}

platform::ViewController *NovelDetailPhoneViewController::novelDetailWithlId(qint64 novelId)
{
    return instanceWithNovelId(novelId);
}

NovelDetailPhoneViewController *NovelDetailPhoneViewController::instanceWithNovelId(qint64 novelId)
{
    return new NovelDetailPhoneViewController(std::make_shared<NovelDetailViewModel>(novelId));
}

NovelDetailPhoneViewController::NovelDetailPhoneViewController(std::shared_ptr<NovelDetailViewModel> viewModel, QObject *parent)
    : platform::ViewController(parent), m_viewModel(std::move(viewModel)), m_cells(std::make_unique<KeptCells>(this))
{
    setHidesBottomBarWhenPushed(true);
}

NovelDetailPhoneViewController::~NovelDetailPhoneViewController()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    if (m_viewModel) {
        m_viewModel->setLoadSuccessBlock({});
        m_viewModel->setOpenActionWindowBlock({});
        m_viewModel->setCloseActionWindowBlock({});
        m_viewModel->close();
    }
    // The table goes first, with the kept cells it shows; the others are the page's and
    // the kit's, which deletes its own with the kept cells.
    delete m_mainTableView.data();
    for (const QPointer<platform::TableViewCell> &cell : m_cells->all()) {
        if (cell && !cell->parentWidget())
            delete cell.data();
    }
}

QKTableView *NovelDetailPhoneViewController::mainTableView() const
{
    return m_mainTableView.data();
}

// --- Pure rules --------------------------------------------------------------------------------

QString NovelDetailPhoneViewController::signInPageUrl(qint64 novelId)
{
    return QStringLiteral("%1/h5/ios/Signin.html?nid=%2").arg(SiteLinks::webHost()).arg(novelId);
}

qreal NovelDetailPhoneViewController::grayBackgroundHeight(qreal y, qreal screenHeight)
{
    if (y < 0)
        return std::max<qreal>(200 + y, 10);
    if (kInfoRow - y < 0)
        return std::max<qreal>(screenHeight - kTopBarHeight, 10);
    return std::max<qreal>(screenHeight - (kInfoRow - y + kTopBarHeight), 10);
}

qreal NovelDetailPhoneViewController::titleAlpha(qreal y)
{
    return std::clamp<qreal>((y - 40) / 70, 0, 1);
}

// --- Loading --------------------------------------------------------------------------------

void NovelDetailPhoneViewController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::pageGrey);
    if (platform::NavigationController *nav = navigationController())
        nav->setInteractivePopGestureEnabled(true);

    m_headerBgView = new platform::View;
    m_headerBgView->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("detail_header_bg.png"))));
    m_grayBgView = new platform::View;
    m_grayBgView->setBackgroundColor(Palette::pageGrey);

    m_mainTableView = new QKTableView;
    m_mainTableView->setBackgroundColor(Qt::transparent);
    m_mainTableView->setSeparatorColor(Qt::transparent);
    m_mainTableView->setEnableRefresh(true);
    m_mainTableView->setEnableLoadMore(false);
    m_mainTableView->registerClass<NovelDetailTitleTableViewCell>(NovelDetailTitleTableViewCell::reuseId);
    m_mainTableView->registerClass<NovelDetailSimpleCmtTableViewCell>(NovelDetailSimpleCmtTableViewCell::reuseId);
    m_mainTableView->registerClass<NovelDetailCmtTableViewCell>(NovelDetailCmtTableViewCell::reuseId);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    const std::weak_ptr<NovelDetailViewModel> model = m_viewModel;
    m_mainTableView->setWhenRefreshStart([model] {
        if (auto live = model.lock())
            live->reloadOnline();
    });

    m_topView = new platform::View;
    m_topView->setBackgroundColor(Qt::transparent);
    m_backButton = new platform::Button;
    m_backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    connect(m_backButton, &platform::Button::touchUpInside, this, [this] { exitBookDetail(); });
    m_shareButton = new platform::Button;
    IcomoonIcon share = IcomoonIcon::shareSquareOWithSize(20);
    share.setForegroundColor(Qt::white);
    m_shareButton->setImage(share.imageWithSize(QSizeF(24, 24)));
    connect(m_shareButton, &platform::Button::touchUpInside, this, [this] { shareNovel(); });
    m_topTitleLabel = DetailLook::label(17, Qt::white);
    m_topTitleLabel->setTextAlignment(Qt::AlignCenter);
    m_topTitleLabel->setText(QString());
    m_topTitleLabel->setAlpha(0);
    m_topView->addSubview(m_backButton);
    m_topView->addSubview(m_topTitleLabel);
    m_topView->addSubview(m_shareButton);

    m_actionLayerView = new platform::View;
    m_actionLayerView->setBackgroundColor(Qt::transparent);
    m_actionLayerView->setHidden(true);

    for (platform::View *layer :
         {m_headerBgView, m_grayBgView, static_cast<platform::View *>(m_mainTableView.data()), m_topView, m_actionLayerView})
        root->addSubview(layer);
    m_actionLayerView->setHidden(true);

    QPointer<NovelDetailPhoneViewController> self(this);
    m_subscriptions << m_viewModel->novelName().signal().subscribe([self](const QString &name) {
        if (self)
            self->m_topTitleLabel->setText(localText(name));
    });
    m_viewModel->setOpenActionWindowBlock([self](qint64 type) {
        if (self)
            self->openActionLayer(type);
    });
    m_viewModel->setCloseActionWindowBlock([self] {
        if (self)
            self->closeActionLayer();
    });
    m_subscriptions << m_viewModel->loadFailSignal().subscribe([self](const QString &message) {
        if (!self)
            return;
        hud_hide(self.data());
        self->m_mainTableView->finishLoading();
        if (!message.isEmpty())
            hud_showSlowTips(self.data(), message);
    });
    m_subscriptions << m_viewModel->loadNovelSignal().subscribe([self](bool) {
        if (!self)
            return;
        hud_hide(self.data());
        self->m_mainTableView->finishLoading();
        self->reloadTable();
    });
    m_viewModel->sendbackNovelViews();
    ContentsService::sharedInstance().preloadBookChapters(m_viewModel->novelId());
    m_subscriptions << m_viewModel->showLongCmtForm().signal().subscribe([self](bool show) {
        if (!self)
            return;
        show ? self->doOpenLongCmtForm() : self->doCloseLongCmtForm();
    });
    m_viewModel->setLoadSuccessBlock([self](const QVariantMap &report) {
        if (self && report.value(QStringLiteral("type")).toLongLong() == 1)
            self->reloadTable();
    });
    // The root view may already have its size; its layout does not wait for a change.
    viewDidLayoutSubviews();
    reloadTable();
}

void NovelDetailPhoneViewController::viewDidLayoutSubviews()
{
    if (!m_mainTableView)
        return;
    const QRectF bounds = view()->bounds();
    m_headerBgView->setFrame(QRectF(0, 0, bounds.width(), bounds.height()));
    m_topView->setFrame(QRectF(0, 0, bounds.width(), kTopBarHeight));
    m_backButton->setFrame(QRectF(3, 23, 38, 38));
    m_shareButton->setFrame(QRectF(bounds.width() - 41, 23, 38, 38));
    m_topTitleLabel->setFrame(QRectF(60, 23, bounds.width() - 120, 38));
    m_mainTableView->setFrame(QRectF(0, kTopBarHeight, bounds.width(), bounds.height() - kTopBarHeight));
    m_actionLayerView->setFrame(bounds);
    if (m_actionViewController)
        m_actionViewController->view()->setFrame(m_actionLayerView->bounds());
    scrollViewDidScroll(m_mainTableView);
}

void NovelDetailPhoneViewController::viewWillAppear(bool)
{
    platform::Analytics::shared().beginLogPageView(analyticsPageName);
}

void NovelDetailPhoneViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void NovelDetailPhoneViewController::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(analyticsPageName);
}

void NovelDetailPhoneViewController::reloadTable()
{
    if (m_mainTableView)
        m_mainTableView->reloadData();
}

void NovelDetailPhoneViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    if (scrollView != m_mainTableView)
        return;
    const qreal y = m_mainTableView->contentOffset().y();
    const QRectF bounds = view()->bounds();
    const qreal grey = grayBackgroundHeight(y, bounds.height());
    m_grayBgView->setFrame(QRectF(0, bounds.height() - grey, bounds.width(), grey));
    m_topTitleLabel->setAlpha(titleAlpha(y));
}

// --- Kept cells --------------------------------------------------------------------------------

NovelInfoTableViewCell *NovelDetailPhoneViewController::novelInfoTableViewCell()
{
    const bool fresh = !m_cells->info;
    NovelInfoTableViewCell *cell = keptDetailCell(m_cells->info);
    if (fresh) {
        cell->bind(m_viewModel);
        QPointer<NovelDetailPhoneViewController> self(this);
        cell->setTapButtonHandle([self](qint64 code) {
            if (!self)
                return;
            if (code == NovelInfoTableViewCell::Read)
                self->readerNovel();
            else if (code == NovelInfoTableViewCell::Directory)
                self->openNovelCategory();
            else if (code == NovelInfoTableViewCell::Download)
                self->openNovelCache();
        });
    }
    return cell;
}

NovelDetailActionTableViewCell *NovelDetailPhoneViewController::novelDetailActionTableViewCell()
{
    const bool fresh = !m_cells->actions;
    NovelDetailActionTableViewCell *cell = keptDetailCell(m_cells->actions);
    if (fresh) {
        cell->bind(m_viewModel);
        QPointer<NovelDetailPhoneViewController> self(this);
        cell->setTapCellHandel([self](NovelDetailActionCollectionViewCell *button) {
            if (!self)
                return;
            if (!MediaDetailPageKit::openLoginIfSignedOut(self))
                self->m_viewModel->openActionWindow(button->actionType());
        });
    }
    return cell;
}

NovelDetailCommentOperateTableViewCell *NovelDetailPhoneViewController::commentOperateTableViewCell()
{
    const bool fresh = !m_cells->commentOperate;
    NovelDetailCommentOperateTableViewCell *cell = keptDetailCell(m_cells->commentOperate);
    if (fresh)
        cell->setDelegate(this);
    return cell;
}

NovelDetailFansListTableViewCell *NovelDetailPhoneViewController::novelDetailFansListTableViewCell()
{
    const bool fresh = !m_cells->fans;
    NovelDetailFansListTableViewCell *cell = keptDetailCell(m_cells->fans);
    if (fresh) {
        QPointer<NovelDetailPhoneViewController> self(this);
        cell->setOpenFansHomePage([self](const QVariantMap &fan) {
            if (self)
                self->openUserHomePage(fan);
        });
    }
    return cell;
}

qint64 NovelDetailPhoneViewController::commentType() const
{
    return m_cells->commentOperate ? m_cells->commentOperate->commentType() : 0;
}

// --- Table ------------------------------------------------------------------------------------

namespace {

NovelDetailTable::State tableState(const NovelDetailViewModel &model, qint64 commentType)
{
    return {!model.tags().isEmpty(), commentType, qint64(model.shortCmtList().size()), qint64(model.longCmtList().size()),
            model.hasAudio()};
}

} // namespace

int NovelDetailPhoneViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return NovelDetailTable::kSections;
}

int NovelDetailPhoneViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return NovelDetailTable::rowsInSection(section, tableState(*m_viewModel, commentType()));
}

QVariantMap NovelDetailPhoneViewController::commentAt(int row) const
{
    const QVariantList list = commentType() == 1 ? m_viewModel->longCmtList() : m_viewModel->shortCmtList();
    return list.value(row - 1).toMap();
}

platform::TableViewCell *NovelDetailPhoneViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                               const platform::IndexPath &indexPath)
{
    const NovelDetailViewModel &model = *m_viewModel;
    const qint64 type = commentType();
    const qint64 total = type == 1 ? model.longCmtCount() : model.shortCmtCount();
    switch (NovelDetailTable::rowAt(indexPath.section, indexPath.row, tableState(model, type))) {
    case Row::Info: {
        NovelInfoTableViewCell *cell = novelInfoTableViewCell();
        cell->reloadData();
        return cell;
    }
    case Row::Actions: {
        NovelDetailActionTableViewCell *cell = novelDetailActionTableViewCell();
        cell->reloadData();
        return cell;
    }
    case Row::Title: {
        auto *cell = static_cast<NovelDetailTitleTableViewCell *>(
            tableView->dequeueReusableCell(NovelDetailTitleTableViewCell::reuseId, indexPath));
        cell->setDelegate(nullptr);
        if (indexPath.section == int(NovelDetailTable::Section::Introduction)) {
            cell->configTitle(QStringLiteral("作品简介"), {}, {});
        } else if (indexPath.section == int(NovelDetailTable::Section::Fans)) {
            cell->configTitle(QStringLiteral("粉丝排行榜"), QStringLiteral("如何获得粉丝值"), QStringLiteral("查看更多>>"));
            cell->setDelegate(this);
        } else {
            cell->configTitle(QStringLiteral("这些作品你可能也喜欢"), {}, {});
        }
        return cell;
    }
    case Row::Introduction: {
        MediaDetailIntroduceTableViewCell *cell = keptDetailCell(m_cells->introduce);
        cell->lineImageView()->setHidden(true);
        cell->configCellData(model.intro());
        return cell;
    }
    case Row::Tags: {
        NovelDetailTagsCellTableViewCell *cell = keptDetailCell(m_cells->tags);
        cell->configTagsData(model.tags());
        return cell;
    }
    case Row::CommentSwitch: return commentOperateTableViewCell();
    case Row::NoComment: return m_cells->kit.noCommentTipRow(type);
    case Row::ShortComment: return m_cells->kit.commentRow(tableView, indexPath, commentAt(indexPath.row));
    case Row::LongComment: {
        auto *cell = static_cast<NovelDetailCmtTableViewCell *>(
            tableView->dequeueReusableCell(NovelDetailCmtTableViewCell::reuseId, indexPath));
        cell->fillData(commentAt(indexPath.row));
        return cell;
    }
    case Row::CommentTotal: return m_cells->kit.allCommentsRow(total);
    case Row::FansList: {
        NovelDetailFansListTableViewCell *cell = novelDetailFansListTableViewCell();
        cell->configData(model.fansList());
        return cell;
    }
    case Row::SignIn: {
        const bool fresh = !m_cells->signIn;
        NovelDetailSignInTableViewCell *cell = keptDetailCell(m_cells->signIn);
        if (fresh) {
            QPointer<NovelDetailPhoneViewController> self(this);
            cell->setOpenSignInPage([self] {
                if (self)
                    self->openSingInViewController();
            });
        }
        return cell;
    }
    case Row::Recommend: {
        MediaDetailRecommendTableViewCell *cell = keptDetailCell(m_cells->recommend);
        cell->setDelegate(this);
        cell->lineImageView()->setHidden(true);
        cell->configRecommendList(model.mayLikeNovels(), 2);
        return cell;
    }
    case Row::AuthorInfo: {
        MediaDetailAuthorInfoTableViewCell *cell = keptDetailCell(m_cells->authorInfo);
        cell->configCellData(model.avatar(), {}, model.authorName(), model.introduce());
        return cell;
    }
    case Row::AuthorWorks: {
        MediaDetailAuthorNovelsTableViewCell *cell = m_cells->kit.authorWorksRow(model.authorNovels(), 2);
        if (model.authorId() == -1)
            cell->setCopyRightInfoHide(true);
        return cell;
    }
    }
    return tableView->dequeueReusableCell(NovelDetailTitleTableViewCell::reuseId, indexPath);
}

qreal NovelDetailPhoneViewController::heightForRowAtIndexPath(platform::TableView *tableView,
                                                              const platform::IndexPath &indexPath)
{
    const NovelDetailViewModel &model = *m_viewModel;
    const NovelDetailTable::State state = tableState(model, commentType());
    if (const std::optional<qreal> fixed = NovelDetailTable::fixedHeight(indexPath.section, indexPath.row, state))
        return *fixed;
    const qreal width = tableView->frame().width() > 0 ? tableView->frame().width() : DetailLook::shortSide();
    switch (NovelDetailTable::rowAt(indexPath.section, indexPath.row, state)) {
    case Row::Introduction: {
        MediaDetailIntroduceTableViewCell *cell = keptDetailCell(m_cells->introduce);
        cell->configCellData(model.intro());
        return MediaDetailPageKit::introduceHeight(cell, width);
    }
    case Row::Tags: {
        NovelDetailTagsCellTableViewCell *cell = keptDetailCell(m_cells->tags);
        cell->configTagsData(model.tags());
        return cell->getHeight();
    }
    case Row::ShortComment: return m_cells->kit.commentHeight(commentAt(indexPath.row), width);
    case Row::LongComment: {
        NovelDetailCmtTableViewCell *cell = keptDetailCell(m_cells->measureLong);
        cell->fillData(commentAt(indexPath.row));
        return cell->fittingHeight(width) + 1;
    }
    case Row::FansList: {
        NovelDetailFansListTableViewCell *cell = novelDetailFansListTableViewCell();
        cell->configData(model.fansList());
        return std::max<qreal>(cell->getHeight(), NovelDetailTable::kDefaultHeight);
    }
    case Row::Recommend: {
        MediaDetailRecommendTableViewCell *cell = keptDetailCell(m_cells->recommend);
        cell->configRecommendList(model.mayLikeNovels(), 2);
        return cell->height();
    }
    case Row::AuthorInfo: {
        MediaDetailAuthorInfoTableViewCell *cell = keptDetailCell(m_cells->authorInfo);
        cell->configCellData(model.avatar(), {}, model.authorName(), model.introduce());
        return MediaDetailPageKit::authorHeight(cell, width);
    }
    case Row::AuthorWorks: return m_cells->kit.authorWorksRow(model.authorNovels(), 2)->getHeight();
    default: return NovelDetailTable::kDefaultHeight;
    }
}

qreal NovelDetailPhoneViewController::heightForFooterInSection(platform::TableView *, int section)
{
    // Sections stand apart on the grey ground; the information and action rows join.
    return section == 0 || section == NovelDetailTable::kSections - 1 ? 0 : kSectionGap;
}

platform::View *NovelDetailPhoneViewController::viewForFooterInSection(platform::TableView *, int)
{
    auto *gap = new platform::View;
    gap->setBackgroundColor(Palette::pageGrey);
    return gap;
}

void NovelDetailPhoneViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                             const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section != int(NovelDetailTable::Section::Comments))
        return;
    qint64 commentId = 0;
    qint64 type = 0;
    if (auto *shortRow = dynamic_cast<NovelDetailSimpleCmtTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath))) {
        commentId = shortRow->commentId();
    } else if (auto *longRow = dynamic_cast<NovelDetailCmtTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath))) {
        commentId = longRow->commentId();
        type = 1;
    } else {
        return;
    }
    pushNamed(HubScreenNames::commentDetail, {{QStringLiteral("novelId"), m_viewModel->novelId()},
                                              {QStringLiteral("cmtId"), commentId},
                                              {QStringLiteral("cmtType"), type}});
}

// --- Cell delegates ---------------------------------------------------------------------------

void NovelDetailPhoneViewController::novelDetailCommentOperateTypeChange(qint64)
{
    reloadTable();
}

void NovelDetailPhoneViewController::novelDetailCommentOperateWriteComment(qint64 type)
{
    if (type == 1)
        m_viewModel->openLongCmtForm();
    else
        openNovelCmt();
}

void NovelDetailPhoneViewController::mediaDetailCmtBottomTableViewCellAllCmtBtnPress()
{
    openNovelCmt();
}

void NovelDetailPhoneViewController::novelDetailTitleTableViewCellButtonPress(qint64 type)
{
    if (type == 1)
        openGetFansFunctionVC();
    else if (type == 2)
        openNovelDetailFansRankViewController();
}

void NovelDetailPhoneViewController::mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item)
{
    openNovelDetail(intForKey(item, QStringLiteral("novelId")));
}

void NovelDetailPhoneViewController::mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item)
{
    openNovelDetail(intForKey(item, QStringLiteral("novelId")));
}

void NovelDetailPhoneViewController::openUserHomePage(const QVariantMap &)
{
    // A fan opens no page.
}

// --- Navigation -------------------------------------------------------------------------------

void NovelDetailPhoneViewController::pushScreen(platform::ViewController *screen)
{
    if (!screen)
        return;
    platform::NavigationController *nav = navigationController();
    if (!nav)
        nav = AppService::rootController();
    nav->pushViewController(screen, true);
}

bool NovelDetailPhoneViewController::pushNamed(const QString &name, const QVariantMap &arguments)
{
    return AppService::pushScreenNamed(name, this, arguments);
}

void NovelDetailPhoneViewController::exitBookDetail()
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void NovelDetailPhoneViewController::showLoadingTip()
{
    // Until the details are there, nothing can be opened from them.
    hud_showNormalTips(this, QStringLiteral("WTF.Why this branch?"));
}

void NovelDetailPhoneViewController::readerNovel()
{
    if (!m_viewModel->novel())
        return showLoadingTip();
    AppService::toReadNovel(m_viewModel->novel(), this);
}

void NovelDetailPhoneViewController::openNovelCategory()
{
    if (!m_viewModel->novel())
        return showLoadingTip();
    pushNamed(
        HubScreenNames::chapterDirectory,
        {{QStringLiteral("book"), QVariant::fromValue(std::make_shared<Book>(Book::bookWithNovel(m_viewModel->novel())))}});
}

void NovelDetailPhoneViewController::openNovelCache()
{
    if (!m_viewModel->novel())
        return showLoadingTip();
    pushNamed(
        HubScreenNames::novelDownload,
        {{QStringLiteral("book"), QVariant::fromValue(std::make_shared<Book>(Book::bookWithNovel(m_viewModel->novel())))}});
}

void NovelDetailPhoneViewController::openNovelDetail(qint64 novelId)
{
    if (novelId == m_viewModel->novelId())
        return;
    pushScreen(novelDetailWithlId(novelId));
}

void NovelDetailPhoneViewController::openNovelCmt()
{
    const std::shared_ptr<Novel> novel = m_viewModel->novel();
    pushNamed(HubScreenNames::novelComments,
              {{QStringLiteral("novelId"), m_viewModel->novelId()},
               {QStringLiteral("name"), novel ? novel->novelName : m_viewModel->novelName().value()},
               {QStringLiteral("cmtType"), commentType()}});
}

void NovelDetailPhoneViewController::openNovelDetailFansRankViewController()
{
    pushScreen(new NovelDetailFansRankViewController(m_viewModel->novelId()));
}

void NovelDetailPhoneViewController::openGetFansFunctionVC()
{
    platform::ViewController *presenter = navigationController()
                                              ? static_cast<platform::ViewController *>(navigationController())
                                              : this;
    presenter->presentViewController(new NovelDetailGetFansInfoViewController, false);
}

void NovelDetailPhoneViewController::openSingInViewController()
{
    pushScreen(CommonWebPagerViewController::initWithUrl(signInPageUrl(m_viewModel->novelId()), QColor(254, 206, 0)));
}

void NovelDetailPhoneViewController::shareNovel()
{
    const std::shared_ptr<Novel> novel = m_viewModel->novel();
    if (!novel)
        return;
    const QString link = SiteLinks::novelPage(m_viewModel->novelId());
    const QString name = m_viewModel->novelName().value();
    AppService::shareIn(this, name, SiteLinks::novelShareText(name, link), m_viewModel->novelCover(), link);
}

// --- Action layer -------------------------------------------------------------------------------

void NovelDetailPhoneViewController::openActionLayer(qint64 type)
{
    if (type == m_actionLayerType)
        return;
    closeActionLayer();
    platform::ViewController *dialog = AppService::screenNamed(
        actionDialogName(type), {{QStringLiteral("viewModel"), QVariant::fromValue(m_viewModel)}});
    if (!dialog)
        return;
    m_actionLayerType = type;
    m_actionLayerView->setHidden(false);
    m_actionViewController = dialog;
    addChildViewController(dialog);
    dialog->view()->setFrame(m_actionLayerView->bounds());
    m_actionLayerView->addSubview(dialog->view());
    dialog->beginAppearanceTransition(true, false);
    dialog->endAppearanceTransition();
}

void NovelDetailPhoneViewController::closeActionLayer()
{
    if (platform::ViewController *dialog = m_actionViewController.data()) {
        dialog->beginAppearanceTransition(false, false);
        dialog->endAppearanceTransition();
        dialog->removeFromParentViewController();
        dialog->view()->removeFromSuperview();
        dialog->deleteLater();
        m_actionViewController.clear();
    }
    for (platform::View *child : m_actionLayerView->subviews())
        child->removeFromSuperview();
    m_actionLayerType = 0;
    m_actionLayerView->setHidden(true);
}

void NovelDetailPhoneViewController::doOpenLongCmtForm()
{
    if (!m_longCmtForm) {
        m_longCmtForm = AppService::screenNamed(HubScreenNames::longCommentForm,
                                                {{QStringLiteral("novelId"), m_viewModel->novelId()}});
        if (!m_longCmtForm) {
            // No form in this application yet: the request ends here.
            m_viewModel->closeLongCmtForm();
            return;
        }
        // The form closes itself through a model of its own; a posted review reloads the
        // reviews and their total from the service.
        if (auto *form = qobject_cast<NovelLongCmtFormViewController *>(m_longCmtForm.data())) {
            QPointer<NovelDetailPhoneViewController> self(this);
            connect(form, &NovelLongCmtFormViewController::finished, this, [self](bool posted) {
                if (!self)
                    return;
                self->m_viewModel->closeLongCmtForm();
                if (posted) {
                    self->m_viewModel->loadLongCmtCountOnRemote(true);
                    self->m_viewModel->loadNovelLongCmt(true);
                }
            });
        }
    }
    m_actionLayerView->setHidden(false);
    m_longCmtForm->view()->setFrame(m_actionLayerView->bounds());
    addChildViewController(m_longCmtForm);
    m_actionLayerView->addSubview(m_longCmtForm->view());
    m_actionLayerView->setUserInteractionEnabled(true);
}

void NovelDetailPhoneViewController::doCloseLongCmtForm()
{
    if (!m_longCmtForm)
        return;
    m_actionLayerView->setHidden(true);
    m_longCmtForm->view()->removeFromSuperview();
    m_longCmtForm->removeFromParentViewController();
    m_longCmtForm->deleteLater();
    m_longCmtForm.clear();
    m_actionLayerView->setUserInteractionEnabled(false);
}
