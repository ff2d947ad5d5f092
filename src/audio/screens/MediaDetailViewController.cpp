/*
 * Runs an album page as a table under a player header. Four view models supply the detail, the
 * actions, the comments and the playback; their signals come back through subscribe() and mostly
 * end in a table reload. The table's questions are answered by first mapping an index path to a
 * section and row kind through MediaDetailTable, then choosing a cell or height for that kind. The
 * album detail is optional shared state: until it arrives rows show an empty album, and actions
 * that need it do nothing.
 */
#include "audio/screens/MediaDetailViewController.h"

#include "audio/AudioPlayViewModel.h"
#include "audio/MediaDetailActionViewModel.h"
#include "audio/MediaDetailMainViewModel.h"
#include "audio/MediaDetailTable.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/SiteLinks.h"

using MediaDetailTable::Row;
using MediaDetailTable::Section;
using namespace UIViewControllerHudTips;
using namespace UIViewHudTips;

namespace {

// Reuse identifiers handed to the base page when it is constructed.
const QString kCommonCell = QStringLiteral("MediaDetailCommonCellIdentfier");
const QString kFooter = QStringLiteral("MediaDetailTableViewFooterViewIdentfier");

// The page marks none of its rows, the reused ones included: a tap acts at once.
platform::TableViewCell *unmarked(platform::TableViewCell *cell)
{
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return cell;
}

} // namespace

// Cells kept for the page's single rows instead of being taken from the reuse pool. The guarded
// pointers turn null if a cell is destroyed, so the next request can tell that it must prepare a
// new one.
struct MediaDetailViewController::KeptCells {
    QPointer<MediaDetailActionTableViewCell> action;
    QPointer<MediaDetailToTextTableViewCell> toText;
    QPointer<MediaDetailRecommendTableViewCell> recommend;

    QList<QPointer<platform::TableViewCell>> all() const { return {action.data(), toText.data(), recommend.data()}; }
};

// An author name made only of spaces becomes empty, while any other name is kept exactly as given,
// including spaces around it.
MediaDetailViewController::MediaDetailViewController(qint64 novelId, qint64 albumId, const QString &authorName, QObject *parent)
    : MediaDetailPage(kCommonCell, kFooter, analyticsPageName, parent),
      m_novelId(novelId),
      m_albumId(albumId),
      m_authorName(authorName.trimmed().isEmpty() ? QString() : authorName),
      m_cells(std::make_unique<KeptCells>())
{
}

// The kept cells are handed over here in the destructor's body, while the members holding them
// still exist.
MediaDetailViewController::~MediaDetailViewController()
{
    releaseTable(m_cells->all());
}

// --- Loading ------------------------------------------------------------------------------------

void MediaDetailViewController::viewDidLoad()
{
    // The models come first because the header below takes a plain pointer to the playback model
    // and subscribes to it in its constructor.
    m_mainViewModel = std::make_unique<MediaDetailMainViewModel>(m_novelId, m_albumId, m_authorName);
    m_actionViewModel = std::make_unique<MediaDetailActionViewModel>(m_albumId);
    m_commentViewModel = std::make_shared<MediaDetailCommentViewModel>(m_albumId, m_cmtType);
    m_audioPlayViewModel = std::make_unique<AudioPlayViewModel>(m_albumId);

    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_tableView = m_kit.makeTable(platform::TableView::Style::Grouped, Palette::screenGrey, this, this);
    QPointer<MediaDetailViewController> self(this);
    // Pulling to refresh reloads the detail, comments and playback. The guarded pointer covers a
    // refresh that starts after the page is gone.
    m_tableView->setWhenRefreshStart([self] {
        if (!self)
            return;
        self->m_mainViewModel->reloadData();
        self->m_commentViewModel->reloadData();
        self->m_audioPlayViewModel->reloadData();
    });
    const qreal width = platform::Screen::mainBounds().width();
    m_audioPlayView = new AudioPlayView(m_audioPlayViewModel.get());
    m_audioPlayView->setDelegate(this);
    // This height is worked out from the screen width alone and holds until the playback model
    // reports another one.
    m_audioPlayView->setFrame(QRectF(0, 0, width, AudioPlayViewModel::defaultHeight(width)));
    m_tableView->setTableHeaderView(m_audioPlayView);
    root->addSubview(m_tableView);

    m_statuBarBGImageView = new platform::ImageView(platform::imageNamed(QStringLiteral("menu_sbg.png")));
    m_statuBarBGImageView->setHidden(true);
    root->addSubview(m_statuBarBGImageView);

    // Signals are connected before loading starts, so an answer that comes back at once is not
    // missed. The layout call gives the table and the strip their first frames.
    subscribe();
    viewDidLayoutSubviews();
    reloadTable();
    loadUnlessSmallScreen();
}

void MediaDetailViewController::subscribe()
{
    QPointer<MediaDetailViewController> self(this);
    m_subscriptions << m_mainViewModel->reladFromRemoteSignal().subscribe([self](int) {
        if (self)
            hud_show(self.data());
    });
    m_subscriptions << m_mainViewModel->reloadSignal().subscribe([self](const QString &status) {
        if (self)
            self->detailAnswered(status);
    });
    // The comment, pocket and like signals go to the base page's shared handling, which is where
    // loading pockets, collecting and liking are answered.
    subscribeShared(m_commentViewModel->reloadSignal(), m_actionViewModel->loadPocketSignal(),
                    m_actionViewModel->addToPocketSignal(), m_actionViewModel->addFavorSignal());
    m_subscriptions << m_audioPlayViewModel->playViewHeight.signal().subscribe([self](double height) {
        if (!self || !self->m_audioPlayView)
            return;
        // A new frame alone does not move the rows, so the header is set on the table again and
        // the rows are reloaded beneath it.
        self->m_audioPlayView->setFrame(QRectF(0, 0, platform::Screen::mainBounds().width(), height));
        self->m_tableView->setTableHeaderView(self->m_audioPlayView);
        self->reloadTable();
    });
    // The introduction's text decides its row's height, so its arrival needs a reload of the table
    // and not just a new label text.
    m_subscriptions << m_audioPlayViewModel->chapIntro.signal().subscribe([self](const QString &) {
        if (self)
            self->reloadTable();
    });
}

void MediaDetailViewController::detailAnswered(const QString &status)
{
    static const QStringList known{QStringLiteral("200"), QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")};
    // The base page judges the status against the known codes; when it says no, the album and the
    // rows stay as they are.
    if (!detailShown(status, known))
        return;
    const QVariantMap detail = m_mainViewModel->albumDetailDict();
    // An empty detail keeps the album already held. A filled one also replaces the novel id given
    // at construction, so the link to the text version follows the loaded album.
    if (!detail.isEmpty()) {
        m_albumDetail = Album::build(detail);
        m_novelId = m_albumDetail->novelId;
    }
    reloadTable();
    // The large cover is offered to the header only for status 200, whereas the playback model
    // receives the album on any accepted status once there is one.
    if (status == QLatin1String("200") && m_albumDetail)
        m_audioPlayView->setDefaultBackgroundImageUrl(m_albumDetail->coverBig);
    if (m_albumDetail)
        m_audioPlayViewModel->setAlbum(*m_albumDetail);
}

void MediaDetailViewController::loadDetail()
{
    m_mainViewModel->loadData();
}

MediaCommentListViewModel *MediaDetailViewController::commentModel() const
{
    return m_commentViewModel.get();
}

void MediaDetailViewController::viewDidLayoutSubviews()
{
    // A layout can be requested before viewDidLoad() has built the table.
    if (!m_tableView)
        return;
    const QRectF bounds = view()->bounds();
    m_tableView->setFrame(bounds);
    m_statuBarBGImageView->setFrame(QRectF(0, 0, bounds.width(), 20));
}

void MediaDetailViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    if (scrollView != m_tableView || !m_audioPlayView)
        return;
    const qreal y = m_tableView->contentOffset().y();
    // The strip appears once the table has scrolled 20 points past the header's height. With a
    // header 250 high it is still hidden at an offset of 269 and shows at 270.
    m_statuBarBGImageView->setHidden(y - m_audioPlayView->frame().height() - 20 < 0);
}

// --- Table --------------------------------------------------------------------------------------

int MediaDetailViewController::numberOfSectionsInTableView(platform::TableView *)
{
    // Whether a text version exists shifts the section numbers. Every lookup in this class passes
    // the same flag, so counts, cells, heights and taps agree on what an index means.
    return MediaDetailTable::sectionCount(hasTextVersion());
}

int MediaDetailViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return MediaDetailTable::rowCount(MediaDetailTable::sectionAt(section, hasTextVersion()), comments().size());
}

MediaDetailActionTableViewCell *MediaDetailViewController::actionTableViewCell()
{
    // Must be read before the call that supplies the cell, since afterwards the pointer is no
    // longer null. It limits setting the delegate to newly made cells.
    const bool fresh = !m_cells->action;
    MediaDetailActionTableViewCell *cell = keptDetailCell(m_cells->action);
    if (fresh)
        cell->setDelegate(this);
    return cell;
}

platform::TableViewCell *MediaDetailViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                          const platform::IndexPath &indexPath)
{
    const Section section = MediaDetailTable::sectionAt(indexPath.section, hasTextVersion());
    const QVariantList list = comments();
    const Row row = MediaDetailTable::rowAt(section, indexPath.row, list.size());
    // Before the detail arrives the rows are filled from an empty album, so no case below has to
    // test for a missing one.
    const Album album = m_albumDetail.value_or(Album());
    switch (row) {
    case Row::Action: {
        MediaDetailActionTableViewCell *cell = actionTableViewCell();
        cell->configeCell(album.markCount, album.fav, m_actionViewModel->inPocket());
        return cell;
    }
    case Row::ToText: {
        MediaDetailToTextTableViewCell *cell = keptDetailCell(m_cells->toText);
        // Without a valid date the text between the brackets is just the suffix, as the
        // placeholder is replaced by an empty string.
        const QString date = album.novellastupdatetimes.isValid()
                                 ? album.novellastupdatetimes.toString(QStringLiteral("yyyy-MM-dd"))
                                 : QString();
        cell->configCellData(QString(), localText("小说文字版"), QStringLiteral("(%1更新)").arg(date),
                             QStringLiteral("共%1章节").arg(album.novelchaptercount));
        return cell;
    }
    case Row::IntroduceTitle:
    case Row::RecommendTitle:
        return unmarked(m_kit.titleRow(tableView, indexPath,
                                       row == Row::IntroduceTitle ? QStringLiteral("作品简介")
                                                                  : QStringLiteral("这些有声作品可能你也喜欢")));
    case Row::Introduce: return m_kit.introduceRow(m_audioPlayViewModel->chapIntro.value());
    case Row::WriteComment: return m_kit.writeCommentRow();
    case Row::NoCommentTip: return m_kit.noCommentTipRow(m_cmtType);
    // Row 0 of the comments section is not a comment, so row 1 shows list entry 0. An index
    // outside the list yields an empty map rather than failing.
    case Row::Comment: return unmarked(m_kit.commentRow(tableView, indexPath, list.value(indexPath.row - 1).toMap()));
    case Row::AllComments: return m_kit.allCommentsRow(m_commentViewModel->shortCmtCount());
    case Row::Recommend: {
        // As with the action cell, the check comes before the cell is supplied, so the delegate is
        // set once per new cell.
        const bool fresh = !m_cells->recommend;
        MediaDetailRecommendTableViewCell *cell = keptDetailCell(m_cells->recommend);
        if (fresh)
            cell->setDelegate(this);
        cell->configRecommendList(m_mainViewModel->novelRemommendList(), 1);
        return cell;
    }
    case Row::Author: return m_kit.authorRow(album.authoravatar, album.authorName, album.authorIntro);
    case Row::AuthorWorks: return m_kit.authorWorksRow(m_mainViewModel->authorNovelList(), 1);
    }
    // Reached by row kinds without a case above; they get the plain common cell.
    return unmarked(m_kit.commonRow(tableView, indexPath));
}

qreal MediaDetailViewController::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    const Section section = MediaDetailTable::sectionAt(indexPath.section, hasTextVersion());
    const QVariantList list = comments();
    const Row row = MediaDetailTable::rowAt(section, indexPath.row, list.size());
    // A negative result means that the row has no fixed height and must be measured.
    const qreal fixed = MediaDetailTable::fixedHeight(row);
    if (fixed >= 0)
        return fixed;
    const qreal width = MediaDetailPageKit::rowWidth(tableView);
    switch (row) {
    // Measured rows are filled through cellForRowAtIndexPath() first, so the height comes from the
    // same content that will be shown.
    case Row::Introduce: return MediaDetailPageKit::introduceHeight(cellForRowAtIndexPath(tableView, indexPath), width);
    case Row::Comment: return m_kit.commentHeight(list.value(indexPath.row - 1).toMap(), width);
    case Row::Recommend: {
        // The cast relies on cellForRowAtIndexPath() returning this cell type for the same row
        // kind; changing the cell there means changing it here too.
        auto *cell = static_cast<MediaDetailRecommendTableViewCell *>(cellForRowAtIndexPath(tableView, indexPath));
        return cell->height();
    }
    case Row::Author: return MediaDetailPageKit::authorHeight(cellForRowAtIndexPath(tableView, indexPath), width);
    case Row::AuthorWorks: {
        auto *cell = static_cast<MediaDetailAuthorNovelsTableViewCell *>(cellForRowAtIndexPath(tableView, indexPath));
        return cell->getHeight();
    }
    default: return MediaDetailTable::kDefaultRowHeight;
    }
}

// The header height and the footer's lines depend on the section's place and on whether its last
// row already ends with a line.
MediaDetailPage::SectionEdges MediaDetailViewController::sectionEdges(int section) const
{
    const bool endsWithALine = MediaDetailTable::endsWithALine(MediaDetailTable::sectionAt(section, hasTextVersion()));
    return {MediaDetailTable::headerHeight(section), 10, MediaDetailTable::footerShowsTopLine(section, endsWithALine),
            MediaDetailTable::footerShowsBottomLine(section)};
}

// Only the text version's section and the comment rows respond here. The row number is lowered by
// one to give the comment's place in the list, so row 3 opens comment 2.
void MediaDetailViewController::rowTapped(const platform::IndexPath &indexPath)
{
    const Section section = MediaDetailTable::sectionAt(indexPath.section, hasTextVersion());
    if (section == Section::ToText)
        return openNovelDetailVC();
    if (section == Section::Comments && MediaDetailTable::rowAt(section, indexPath.row, comments().size()) == Row::Comment)
        openShortCmtDetailVC(indexPath.row - 1);
}

// --- Actions ------------------------------------------------------------------------------------

void MediaDetailViewController::mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell)
{
    // Remembered because the answer to a like arrives later, and liked() reads the new count from
    // this cell.
    m_currentActionCollectionViewCell = cell;
    switch (cell->actionType()) {
    case MediaDetailActionCollectionViewCell::Directory: return openDirctoryVC();
    case MediaDetailActionCollectionViewCell::Collect:
        // A true result means the login page was opened, so the action is dropped and the user has
        // to tap again afterwards.
        if (!openLoginVC())
            collect();
        return;
    case MediaDetailActionCollectionViewCell::Like:
        if (!openLoginVC())
            favMedia();
        return;
    case MediaDetailActionCollectionViewCell::Download: return openDownloadVC();
    default: return;
    }
}

void MediaDetailViewController::openDirctoryVC()
{
    // presentSubPage() reads the album without checking it, so its callers must make sure that it
    // has arrived.
    if (!m_albumDetail)
        return;
    presentSubPage(HubScreenNames::albumDirectory);
}

void MediaDetailViewController::openDownloadVC()
{
    if (!m_albumDetail)
        return;
    presentSubPage(HubScreenNames::albumDownload);
}

void MediaDetailViewController::presentSubPage(const QString &name)
{
    platform::ViewController *page = AppService::screenNamed(
        name, {{QStringLiteral("albumId"), m_albumId}, {QStringLiteral("album"), m_albumDetail->json()}});
    // No page under that name means nothing is presented.
    if (!page)
        return;
    // The page stays in sight, dimmed, above the sub-page's empty part.
    const QPointer<platform::ViewController> shown(page);
    // The background is coloured only once the presentation has finished, and the guarded pointer
    // covers a page closed before then.
    presentViewController(page, true, [shown] {
        if (shown)
            shown->view()->setBackgroundColor(Palette::dimBehindPopup);
    });
}

// Gives -1 when the album is in no known pocket.
qint64 MediaDetailViewController::knownPocketId() const
{
    const std::optional<Pocket> pocket = m_actionViewModel->albumPocket();
    return pocket ? pocket->pocketId : -1;
}

void MediaDetailViewController::loadPockets()
{
    m_actionViewModel->loadPockets();
}

void MediaDetailViewController::addToPocket(qint64 pocketId)
{
    m_actionViewModel->addToPocket(pocketId);
}

void MediaDetailViewController::collected()
{
    if (m_albumDetail) {
        // The count is raised locally, for example from 12 to 13, and written back to the main
        // model, so the stored detail matches without another request.
        m_albumDetail->markCount += 1;
        m_mainViewModel->saveDetailDict(m_albumDetail->json());
    }
    hud_showNormalTips(view(), localText("收藏成功"));
}

void MediaDetailViewController::liked()
{
    // The cell's count is taken only if the last tapped cell is still the like cell. If another
    // action was tapped while the request ran, its count would mean something else, so the album
    // is left unchanged.
    if (m_albumDetail && m_currentActionCollectionViewCell
        && m_currentActionCollectionViewCell->actionType() == MediaDetailActionCollectionViewCell::Like)
        m_albumDetail->fav = m_currentActionCollectionViewCell->count();
}

void MediaDetailViewController::favMedia()
{
    // The waiting sign goes up before the request is sent, so even a quick answer finds it in
    // place.
    hud_show(view());
    m_actionViewModel->addFavor();
}

void MediaDetailViewController::openCommentList()
{
    // The list page shares this page's model, so what it reloads shows here too.
    pushNamed(HubScreenNames::albumCommentList,
              {{QStringLiteral("albumId"), m_albumId},
               {QStringLiteral("viewModel"), QVariant::fromValue(m_commentViewModel)},
               {QStringLiteral("novelName"), m_albumDetail ? m_albumDetail->name : QString()}});
}

void MediaDetailViewController::openNovelDetailVC()
{
    // The phone's novel page on either device: the text version is read like the album.
    if (m_novelId > 0)
        pushNamed(HubScreenNames::novelDetail, {{QStringLiteral("novelId"), m_novelId}});
}

void MediaDetailViewController::openShortCmtDetailVC(int index)
{
    // The index counts from 0 in the comment list. A missing or empty comment opens nothing.
    const std::optional<QVariantMap> comment = shortCommentAt(index);
    if (comment && !comment->isEmpty())
        pushNamed(HubScreenNames::albumCommentDetail, {{QStringLiteral("comment"), *comment}});
}

void MediaDetailViewController::openOtherItem(const QVariantMap &item)
{
    const Album album = Album::build(item);
    // An item that points to this same album is ignored, so the page does not open a second copy
    // of itself.
    if (album.albumId != m_albumId)
        AppService::toOpenAlbumWithNovelId(album.novelId, album.albumId, album.authorName);
}

void MediaDetailViewController::AudioPlayViewNavLeftButtonPress()
{
    // Outside a navigation controller the back button has no effect.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void MediaDetailViewController::AudioPlayViewShareButtonPress()
{
    shareAlbum();
}

void MediaDetailViewController::shareAlbum()
{
    // Sharing needs a loaded album with a positive id, because the link is built from that id.
    if (!m_albumDetail || m_albumDetail->albumId < 1)
        return;
    const QString link = SiteLinks::albumPage(m_albumDetail->albumId);
    // The link is passed twice: within the share text, and on its own as the last argument.
    AppService::shareIn(this, m_albumDetail->name, SiteLinks::albumShareText(m_albumDetail->name, link),
                        m_albumDetail->coverSmall, link);
}
