#include "comics/detail/screens/ComicsDetailViewController.h"

#include "comics/detail/ComicsDetailActionViewModel.h"
#include "comics/detail/ComicsDetailTable.h"
#include "comics/detail/ComicsDetailViewModel.h"
#include "comics/detail/screens/ComicsDetailHeaderTableViewCell.h"
#include "comics/detail/screens/ComicsDetailScoreViewController.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "detail/kit/NovelDetailTagsCellTableViewCell.h"
#include "foundation/bars/BarButtons.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/SiteLinks.h"

#include <algorithm>

using ComicsDetailTable::Row;
using ComicsDetailTable::Section;
using namespace UIViewHudTips;

namespace {

const QString kCommonCell = QStringLiteral("ComicDetailCommonCellIdentfier");
const QString kFooter = QStringLiteral("ComicDetailTableViewFooterViewIdentfier");
constexpr double kTipSeconds = 1.5;
constexpr qreal kTopHeight = 64;
constexpr qreal kHeaderHeight = 156;

} // namespace

struct ComicsDetailViewController::KeptCells {
    QPointer<ComicsDetailHeaderTableViewCell> header;
    QPointer<ComicsDetailActionTableViewCell> action;
    QPointer<NovelDetailTagsCellTableViewCell> tags;
    QPointer<ComicsDetailDirHeaderTableViewCell> dirHeader;
    QPointer<ComicsDetailDirContentTableViewCell> dirContent;
    QPointer<ComicsDetailDirFooterTableViewCell> dirFooter;

    QList<QPointer<platform::TableViewCell>> all() const
    {
        return {header.data(), action.data(), tags.data(), dirHeader.data(), dirContent.data(), dirFooter.data()};
    }
};

ComicsDetailViewController *ComicsDetailViewController::instanceWithComicId(qint64 comicId)
{
    return new ComicsDetailViewController(comicId);
}

ComicsDetailViewController::ComicsDetailViewController(qint64 comicId, QObject *parent)
    : MediaDetailPage(kCommonCell, kFooter, analyticsPageName, parent),
      m_comicsId(comicId),
      m_detailViewModel(std::make_unique<ComicsDetailViewModel>(comicId)),
      m_cells(std::make_unique<KeptCells>())
{
}

ComicsDetailViewController::~ComicsDetailViewController()
{
    releaseTable(m_cells->all());
}

// --- Loading ------------------------------------------------------------------------------------

void ComicsDetailViewController::viewDidLoad()
{
    m_detailActionViewModel = std::make_unique<ComicsDetailActionViewModel>(m_comicsId);
    m_detailCommentViewModel = std::make_shared<ComicDetailCommentViewModel>(m_comicsId, m_cmtType);

    platform::View *root = view();
    root->setBackgroundColor(Qt::white);
    m_headBgView = new platform::View;
    m_headBgView->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("detail_header_bg.png"))));
    root->addSubview(m_headBgView);
    m_grayBgView = new platform::View;
    m_grayBgView->setBackgroundColor(Palette::pageGrey);
    root->addSubview(m_grayBgView);

    m_tableView = m_kit.makeTable(platform::TableView::Style::Plain, Qt::transparent, this, this);
    QPointer<ComicsDetailViewController> self(this);
    m_tableView->setWhenRefreshStart([self] {
        if (!self)
            return;
        self->m_detailViewModel->reloadData();
        self->m_detailCommentViewModel->reloadData();
    });
    root->addSubview(m_tableView);

    m_topView = new platform::View;
    m_topView->setBackgroundColor(Qt::transparent);
    m_topTitleLabel = new platform::Label;
    m_topTitleLabel->setFont(AppFont::hyQiHei(17));
    m_topTitleLabel->setTextColor(Qt::white);
    m_topTitleLabel->setTextAlignment(Qt::AlignCenter);
    m_topTitleLabel->setAlpha(0);
    m_backButton = new platform::Button;
    m_backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    m_backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    connect(m_backButton, &platform::Button::touchUpInside, this, [this] { exitVC(); });
    m_shareButton = new platform::Button;
    IcomoonIcon share = IcomoonIcon::iconWithName(QStringLiteral("\uf045"), 20);
    share.setForegroundColor(Qt::white);
    m_shareButton->setImage(share.imageWithSize(QSizeF(22, 22)));
    connect(m_shareButton, &platform::Button::touchUpInside, this, [this] { shareComic(); });
    for (platform::View *part : std::initializer_list<platform::View *>{m_topTitleLabel, m_backButton, m_shareButton})
        m_topView->addSubview(part);
    root->addSubview(m_topView);

    subscribe();
    viewDidLayoutSubviews();
    reloadTable();
    loadUnlessSmallScreen();
}

void ComicsDetailViewController::subscribe()
{
    QPointer<ComicsDetailViewController> self(this);
    m_subscriptions << m_detailViewModel->reladFromRemoteSignal().subscribe([self](int value) {
        if (self && value == 1)
            hud_show(self->view());
    });
    m_subscriptions << m_detailViewModel->reloadSignal().subscribe([self](const QString &status) {
        if (self)
            self->detailAnswered(status);
    });
    subscribeShared(m_detailCommentViewModel->reloadSignal(), m_detailActionViewModel->loadPocketSignal(),
                    m_detailActionViewModel->addToPocketSignal(), m_detailActionViewModel->addFavorSignal());
    m_subscriptions << m_detailActionViewModel->addPointSignal().subscribe([self](const QString &status) {
        if (!self)
            return;
        hud_hide(self->view());
        if (isDone(status))
            hud_showTips(self->view(), localText("评分成功"), 1.0);
        else if (!status.isEmpty())
            hud_showTips(self->view(), status, kTipSeconds);
    });
}

void ComicsDetailViewController::detailAnswered(const QString &status)
{
    static const QStringList known{QStringLiteral("200"), QStringLiteral("201"), QStringLiteral("202"),
                                   QStringLiteral("203"), QStringLiteral("204")};
    if (!detailShown(status, known))
        return;
    const QVariantMap detail = m_detailViewModel->detailDict();
    if (!detail.isEmpty()) {
        if (auto model = ComicsDetailModel::build(detail)) {
            m_detailModel = model;
            m_topTitleLabel->setText(localText(model->comicName));
        }
    }
    reloadTable();
}

void ComicsDetailViewController::loadDetail()
{
    m_detailViewModel->loadData();
}

MediaCommentListViewModel *ComicsDetailViewController::commentModel() const
{
    return m_detailCommentViewModel.get();
}

void ComicsDetailViewController::viewDidAppear(bool animated)
{
    // A reader left in landscape hands the phone back in portrait.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
    MediaDetailPage::viewDidAppear(animated);
    // Back from the reader: the chapter read last is marked anew.
    if (m_cells->dirContent) {
        m_cells->dirContent->configCellData(m_detailViewModel->chapsList(), m_comicsId);
        reloadTable();
    }
}

void ComicsDetailViewController::viewDidLayoutSubviews()
{
    if (!m_tableView)
        return;
    const QRectF bounds = view()->bounds();
    m_headBgView->setFrame(QRectF(0, 0, bounds.width(), kTopHeight + kHeaderHeight));
    m_topView->setFrame(QRectF(0, 0, bounds.width(), kTopHeight));
    m_backButton->setFrame(BarButtons::left());
    m_shareButton->setFrame(BarButtons::right(bounds.width()));
    m_topTitleLabel->setFrame(QRectF(50, 23, bounds.width() - 100, 38));
    m_tableView->setFrame(QRectF(0, kTopHeight, bounds.width(), bounds.height() - kTopHeight));
    scrollViewDidScroll(m_tableView);
}

void ComicsDetailViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    if (scrollView != m_tableView || !m_grayBgView)
        return;
    const qreal y = m_tableView->contentOffset().y();
    const qreal screenHeight = view()->bounds().height();
    qreal grey = 0;
    if (y < 0)
        grey = std::max<qreal>(y + 170, 10);
    else if (kHeaderHeight - y < 0)
        grey = std::max<qreal>(screenHeight - kTopHeight, 10);
    else
        grey = std::max<qreal>(screenHeight - (kHeaderHeight - y + kTopHeight), 10);
    m_grayBgView->setFrame(QRectF(0, screenHeight - grey, view()->bounds().width(), grey));
    m_topTitleLabel->setAlpha(std::clamp<qreal>((y - 40) / 70, 0, 1));
}

void ComicsDetailViewController::reloadTable()
{
    if (!m_tableView)
        return;
    chapterGridHeight();
    comicsDetailDirContentTableViewCell()->setTilesEnabled(m_detailModel != nullptr);
    m_tableView->reloadData();
}

bool ComicsDetailViewController::hasTags() const
{
    return m_detailModel && m_detailModel->tags && !m_detailModel->tags->isEmpty();
}

// --- Kept rows ----------------------------------------------------------------------------------

ComicsDetailHeaderTableViewCell *ComicsDetailViewController::detailHeaderTableViewCell()
{
    return keptDetailCell(m_cells->header);
}

ComicsDetailActionTableViewCell *ComicsDetailViewController::comicsDetailActionTableViewCell()
{
    const bool fresh = !m_cells->action;
    ComicsDetailActionTableViewCell *cell = keptDetailCell(m_cells->action);
    if (fresh)
        cell->setDelegate(this);
    return cell;
}

ComicsDetailDirHeaderTableViewCell *ComicsDetailViewController::comicsDetailDirHeaderTableViewCell()
{
    ComicsDetailDirHeaderTableViewCell *cell = keptDetailCell(m_cells->dirHeader);
    cell->setDelegate(this);
    return cell;
}

ComicsDetailDirContentTableViewCell *ComicsDetailViewController::comicsDetailDirContentTableViewCell()
{
    ComicsDetailDirContentTableViewCell *cell = keptDetailCell(m_cells->dirContent);
    cell->setDelegate(this);
    return cell;
}

qreal ComicsDetailViewController::chapterGridHeight()
{
    ComicsDetailDirContentTableViewCell *grid = comicsDetailDirContentTableViewCell();
    grid->configCellData(m_detailViewModel->chapsList(), m_comicsId);
    return ComicsDetailTable::chapterGridHeight(grid->getDefaultHeight(), grid->getContentHeight(), m_isShowDirAll);
}

// --- Table --------------------------------------------------------------------------------------

int ComicsDetailViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return ComicsDetailTable::kSectionCount;
}

int ComicsDetailViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return ComicsDetailTable::rowCount(ComicsDetailTable::sectionAt(section), hasTags(), m_isShowDirAll, comments().size());
}

platform::TableViewCell *ComicsDetailViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                           const platform::IndexPath &indexPath)
{
    const QVariantList list = comments();
    const Row row = ComicsDetailTable::rowAt(ComicsDetailTable::sectionAt(indexPath.section), indexPath.row, hasTags(),
                                             list.size());
    const ComicsDetailModel comic = m_detailModel ? *m_detailModel : ComicsDetailModel();
    switch (row) {
    case Row::Header: {
        ComicsDetailHeaderTableViewCell *cell = detailHeaderTableViewCell();
        cell->configCellData(m_detailModel);
        return cell;
    }
    case Row::Actions: {
        ComicsDetailActionTableViewCell *cell = comicsDetailActionTableViewCell();
        cell->configeCell(comic.markCount, comic.fav, m_detailActionViewModel->inPocket());
        return cell;
    }
    case Row::IntroduceTitle: return m_kit.titleRow(tableView, indexPath, QStringLiteral("作品简介"));
    case Row::Introduce: return m_kit.introduceRow(comic.intro);
    case Row::Tags: {
        NovelDetailTagsCellTableViewCell *cell = keptDetailCell(m_cells->tags);
        cell->configTagsData(comic.tags.value_or(QVariantList()));
        return cell;
    }
    case Row::ChapterHeader: {
        ComicsDetailDirHeaderTableViewCell *cell = comicsDetailDirHeaderTableViewCell();
        cell->conifgCellData(QStringLiteral("目录列表"), m_detailViewModel->chapsList().size(),
                             comic.lastUpdateTime.isValid()
                                 ? comic.lastUpdateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
                                 : QString());
        return cell;
    }
    case Row::ChapterGrid: {
        ComicsDetailDirContentTableViewCell *cell = comicsDetailDirContentTableViewCell();
        cell->configCellData(m_detailViewModel->chapsList(), m_comicsId);
        return cell;
    }
    case Row::ShowAllChapters: return keptDetailCell(m_cells->dirFooter);
    case Row::WriteComment: return m_kit.writeCommentRow();
    case Row::NoCommentTip: return m_kit.noCommentTipRow(m_cmtType);
    case Row::Comment: return m_kit.commentRow(tableView, indexPath, list.value(indexPath.row - 1).toMap());
    case Row::AllComments: return m_kit.allCommentsRow(m_detailCommentViewModel->shortCmtCount());
    case Row::Author: return m_kit.authorRow(QString(), comic.authorName, comic.authorIntro);
    case Row::AuthorWorks: {
        MediaDetailAuthorNovelsTableViewCell *cell = m_kit.authorWorksRow(m_detailViewModel->authorNovelList(), 3);
        cell->setCopyRightInfoHide(comic.authorId == -1);
        return cell;
    }
    }
    return m_kit.commonRow(tableView, indexPath);
}

qreal ComicsDetailViewController::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    const QVariantList list = comments();
    const Row row = ComicsDetailTable::rowAt(ComicsDetailTable::sectionAt(indexPath.section), indexPath.row, hasTags(),
                                             list.size());
    const qreal fixed = ComicsDetailTable::fixedHeight(row);
    if (fixed >= 0)
        return fixed;
    const qreal width = MediaDetailPageKit::rowWidth(tableView);
    switch (row) {
    case Row::Introduce: return MediaDetailPageKit::introduceHeight(cellForRowAtIndexPath(tableView, indexPath), width);
    case Row::Tags:
        return static_cast<NovelDetailTagsCellTableViewCell *>(cellForRowAtIndexPath(tableView, indexPath))->getHeight();
    case Row::ChapterGrid: return chapterGridHeight();
    case Row::Comment: return m_kit.commentHeight(list.value(indexPath.row - 1).toMap(), width);
    case Row::Author: return MediaDetailPageKit::authorHeight(cellForRowAtIndexPath(tableView, indexPath), width);
    case Row::AuthorWorks:
        return static_cast<MediaDetailAuthorNovelsTableViewCell *>(cellForRowAtIndexPath(tableView, indexPath))->getHeight();
    default: return ComicsDetailTable::kDefaultRowHeight;
    }
}

MediaDetailPage::SectionEdges ComicsDetailViewController::sectionEdges(int section) const
{
    return {ComicsDetailTable::headerHeight(section), ComicsDetailTable::footerHeight(section),
            ComicsDetailTable::footerShowsTopLine(
                section, ComicsDetailTable::endsWithALine(ComicsDetailTable::sectionAt(section), hasTags())),
            ComicsDetailTable::footerShowsBottomLine(section)};
}

void ComicsDetailViewController::rowTapped(const platform::IndexPath &indexPath)
{
    const Row row = ComicsDetailTable::rowAt(ComicsDetailTable::sectionAt(indexPath.section), indexPath.row, hasTags(),
                                             comments().size());
    if (row == Row::ShowAllChapters) {
        m_isShowDirAll = true;
        m_tableView->reloadData();
    } else if (row == Row::Comment && m_detailModel && m_detailModel->comicId > 0) {
        openShortCmtDetailVC(indexPath.row - 1);
    }
}

// --- Actions ------------------------------------------------------------------------------------

void ComicsDetailViewController::exitVC()
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void ComicsDetailViewController::mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell)
{
    // Collect, like and download act on the comic's id alone; rating waits for its score.
    m_currentActionCollectionViewCell = cell;
    switch (cell->actionType()) {
    case MediaDetailActionCollectionViewCell::Download: {
        QVariantMap arguments{{QStringLiteral("comicId"), m_comicsId}};
        if (m_detailModel)
            arguments.insert(QStringLiteral("comic"), m_detailModel->json());
        pushNamed(HubScreenNames::comicDownload, arguments);
        return;
    }
    case MediaDetailActionCollectionViewCell::Collect:
        if (!openLoginVC())
            collect();
        return;
    case MediaDetailActionCollectionViewCell::Like:
        if (!openLoginVC()) {
            hud_show(view());
            m_detailActionViewModel->addFavor();
        }
        return;
    case MediaDetailActionCollectionViewCell::Rate:
        if (!openLoginVC())
            openScoreVC();
        return;
    default: return;
    }
}

qint64 ComicsDetailViewController::knownPocketId() const
{
    const std::shared_ptr<Pocket> pocket = m_detailActionViewModel->comicsPocket();
    return pocket ? pocket->pocketId : -1;
}

void ComicsDetailViewController::loadPockets()
{
    m_detailActionViewModel->loadPockets();
}

void ComicsDetailViewController::addToPocket(qint64 pocketId)
{
    m_detailActionViewModel->addToPocket(pocketId);
}

void ComicsDetailViewController::collected()
{
    if (m_detailModel) {
        ++m_detailModel->markCount;
        m_detailViewModel->saveDetailDict(m_detailModel->json());
    }
    hud_showMessage(view(), localText("收藏成功"), 1.0);
}

void ComicsDetailViewController::openScoreVC()
{
    if (!m_detailModel)
        return;
    ComicsDetailScoreViewController *dialog = ComicsDetailScoreViewController::instanceWithViewModel(
        m_detailActionViewModel.get(), m_detailModel->point);
    platform::ViewController *presenter = navigationController()
                                              ? static_cast<platform::ViewController *>(navigationController())
                                              : this;
    presenter->presentViewController(dialog, false);
}

void ComicsDetailViewController::comicsDetailDirHeaderTableViewCellOrderByChange(bool isDesc)
{
    hud_show(view());
    m_detailViewModel->changeOrderByType(isDesc);
}

void ComicsDetailViewController::comicsDetailDirContentTableViewCellDelegteTapCell(const QVariantMap &chapter)
{
    m_curChaperDict = chapter;
    openReaderGate();
}

void ComicsDetailViewController::openReaderGate()
{
    if (!m_detailModel || m_curChaperDict.isEmpty())
        return;
    QString question;
    if (AppService::isNetworkUnReachable())
        question = noNetworkQuestion;
    else if (AppService::networkStatus() == 1)
        question = mobileDataQuestion;
    if (question.isEmpty())
        return openReader();
    platform::AlertView *alert = platform::AlertView::alert(localText(alertTitle), localText(question), localText("取消"),
                                                            {localText("继续浏览")});
    alert->setTag(1);
    QPointer<ComicsDetailViewController> self(this);
    alert->setHandler([self](platform::AlertView *, int index) {
        ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
        if (index == 1) {
            settings.changeReaderComicWithNotWifi(ComicsConfigurationer::GoOn);
            if (self)
                self->openReader();
        } else {
            settings.changeReaderComicWithNotWifi(ComicsConfigurationer::Declined);
        }
    });
    alert->show();
}

void ComicsDetailViewController::openReader()
{
    const std::shared_ptr<ComicsChaps> chapter = ComicsChaps::build(m_curChaperDict);
    if (m_detailModel && chapter)
        AppService::toReadComic(m_detailModel, chapter, this);
}

void ComicsDetailViewController::openCommentList()
{
    // The list page shares this page's comments.
    pushNamed(HubScreenNames::comicCommentList,
              {{QStringLiteral("comicId"), m_comicsId},
               {QStringLiteral("viewModel"), QVariant::fromValue(m_detailCommentViewModel)},
               {QStringLiteral("comicName"), m_detailModel ? m_detailModel->comicName : QString()}});
}

void ComicsDetailViewController::openShortCmtDetailVC(int index)
{
    if (const std::optional<QVariantMap> comment = shortCommentAt(index))
        pushNamed(HubScreenNames::comicCommentDetail, {{QStringLiteral("comment"), *comment}});
}

void ComicsDetailViewController::openOtherItem(const QVariantMap &item)
{
    const auto comic = ComicsDetailModel::build(item);
    if (comic && comic->comicId != m_comicsId)
        AppService::toOpenComicDetailWithComicId(comic->comicId);
}

void ComicsDetailViewController::shareComic()
{
    if (!m_detailModel || m_detailModel->comicId <= 0)
        return;
    const QString link = SiteLinks::comicPage(m_detailModel->folderName);
    AppService::shareIn(this, m_detailModel->comicName, SiteLinks::comicShareText(m_detailModel->comicName, link),
                        m_detailModel->comicCover, link);
}
