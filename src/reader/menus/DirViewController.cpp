/*
 * Shows a book's stored chapters in a table and updates them when the content service answers.
 * load() is the centre: it rereads the rows into m_directory, then either fills and scrolls the
 * table or picks an empty state. Fetch results are not returned to the caller; they arrive as
 * notifications, which end a pull and lead back to load(). Two flags record that a result came, so
 * that an empty one ends in a message instead of another request or offer. The table callbacks
 * read m_directory, so it must be set before reloadData().
 */
#include "reader/menus/DirViewController.h"

#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/menus/ChapterTableViewCell.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

namespace {
constexpr qint64 kNoNetwork = 0;

} // namespace

DirViewController::~DirViewController() = default;

void DirViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    m_myTableView = new QKTableView(view()->bounds(), platform::TableView::Style::Plain, view());
    m_myTableView->registerClass<ChapterTableViewCell>(ChapterTableViewCell::kReuseIdentifier);
    m_myTableView->registerHeaderFooterClass<VolumeHeaderView>(VolumeHeaderView::kReuseIdentifier);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
    m_myTableView->setEnableLoadMore(false);
    m_myTableView->setEnableRefresh(true);
    // The table keeps this callback, so it holds a guarded pointer: a refresh after the controller
    // is gone does nothing.
    const QPointer<DirViewController> self(this);
    m_myTableView->setWhenRefreshStart([self] {
        if (self)
            self->pullToRefresh();
    });

    m_cover = EmptyListCover::make(view());
    m_actionBtn = new platform::Button(m_cover.view);
    m_actionBtn->setTitleColor(Palette::mediaOrange);
    m_actionBtn->setTitleFont(AppFont::hyQiHei(16));
    m_actionBtn->layer()->setBorderWidth(1);
    m_actionBtn->layer()->setBorderColor(Palette::mediaOrange);
    m_actionBtn->layer()->setCornerRadius(4);
    connect(m_actionBtn, &platform::Button::touchUpInside, this, [this](platform::Button *b) { tapActionBtn(b); });
    viewDidLayoutSubviews();
    reloadChapters();
}

void DirViewController::viewDidLayoutSubviews()
{
    if (!m_myTableView)
        return;
    const QRectF box = view()->bounds();
    m_cover.layout(m_myTableView, box);
    m_actionBtn->setFrame(QRectF((box.width() - 160) / 2, box.height() / 3, 160, 40));
}

void DirViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Dropping earlier observers first keeps a repeated appearance from registering twice, which
    // would run the handlers twice for one answer.
    center.removeObserver(this);
    center.observe(this, ContentsService::kFetchBookChaptersNotification,
                   [this](const platform::Notification &n) { contentsServiceFetchBook(n.userInfo); });
    center.observe(this, ContentsService::kFetchLocalBookArticlesNotification,
                   [this](const platform::Notification &n) { contentsServiceFetchLocalBookArticles(n.userInfo); });
}

void DirViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // While the page is off screen no answers are handled; viewDidAppear() rereads the stored rows
    // to catch up.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void DirViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The view takes its parent's size before load(), which works out the scroll offset from the
    // table's height.
    if (auto *super = qobject_cast<platform::View *>(view()->parentWidget()))
        view()->setFrame(super->bounds());
    load();
}

void DirViewController::reloadChapters()
{
    if (m_book && AppService::networkStatus() != kNoNetwork)
        ContentsService::sharedInstance().fetchBookChapters(*m_book);
}

void DirViewController::pullToRefresh()
{
    if (!m_book)
        return;
    if (m_book->isLocal()) {
        doFetchLocalBook();
        return;
    }
    if (AppService::networkStatus() == kNoNetwork) {
        // No fetch starts, so no answer would end the pull: end it here and say why.
        m_myTableView->finishLoading();
        UIViewHudTips::hud_showNormalTips(view(), localText(QStringLiteral("没有网络")));
        return;
    }
    reloadChapters();
}

void DirViewController::load()
{
    if (!m_book) {
        Log::info(QStringLiteral("-----  book is nill"));
        return;
    }
    m_directory = ChapterDirectory::load(*m_book);
    if (!m_directory.isEmpty()) {
        m_myTableView->setHidden(false);
        m_cover.view->setHidden(true);
        m_myTableView->reloadData();
        // Centres the current row, after reloadData() so that the geometry belongs to the new
        // rows. With a table 400 high and 2000 of content, a row centre at 1000 gives offset 800.
        // A centre at 100 would give -100 and is held at 0; one at 1950 would give 1750 and is
        // held at 1600.
        const QRectF row = m_myTableView->rectForRowAtIndexPath(m_directory.current);
        const qreal visible = m_myTableView->frame().height();
        // Content shorter than the table gives 0 here, so the upper limit passed to qBound is not
        // below the lower one.
        const qreal most = qMax<qreal>(0, m_myTableView->contentSize().height() - visible);
        m_myTableView->setContentOffset(QPointF(0, qBound<qreal>(0, row.center().y() - visible / 2, most)));
        return;
    }
    if (m_book->isLocal()) {
        // Before an extraction answer has come the button is offered; after one, a text takes its
        // place.
        if (!m_hasFetchLocalChapter)
            showEmptyState(QString(), true);
        else
            showEmptyState(localText(QStringLiteral("无目录可提取")), false);
    } else if (m_hasLoadOnlineChapter) {
        // contentsServiceFetchBook() sets the flag before it calls load(), so a successful answer
        // without chapters stops here. Fetching again instead would loop: answer, load(), fetch,
        // answer.
        showEmptyState(localText(QStringLiteral("新书还没有可供阅读内容")), false);
    } else {
        showEmptyState(localText(QStringLiteral("请求在线目录数据中...")), false);
        ContentsService::sharedInstance().fetchBookChapters(*m_book);
    }
}

void DirViewController::showEmptyState(const QString &tips, bool offerExtraction)
{
    m_myTableView->setHidden(true);
    m_cover.view->setHidden(false);
    // Exactly one of button and text is shown; when extraction is offered, tips is ignored.
    m_actionBtn->setHidden(!offerExtraction);
    m_cover.tips->setHidden(offerExtraction);
    if (offerExtraction) {
        m_actionBtn->setTag(kExtractTag);
        m_actionBtn->setTitle(localText(QStringLiteral("智能提取目录")));
    } else {
        m_cover.tips->setText(tips);
    }
}

void DirViewController::tapActionBtn(platform::Button *button)
{
    if (button && button->tag() == kExtractTag)
        doFetchLocalBook();
}

void DirViewController::doFetchLocalBook()
{
    // Swaps the button for a waiting text, so a second tap cannot start another extraction
    // meanwhile. On a pull over a filled list the cover is hidden and this text is not seen.
    m_cover.tips->setText(localText(QStringLiteral("请稍候，正在智能提取目录...")));
    m_cover.tips->setHidden(false);
    m_actionBtn->setHidden(true);
    if (m_book && m_book->isLocal())
        ContentsService::sharedInstance().fetchLocalBookArticles(*m_book);
}

void DirViewController::contentsServiceFetchBook(const QVariantMap &userInfo)
{
    UIViewHudTips::hud_hide(view());
    // The notification can concern another book, so only an answer with this book's id counts; a
    // missing id reads as 0.
    if (!m_book || m_book->isLocal() || userInfo.value(QStringLiteral("bookid")).toLongLong() != m_book->_id)
        return;
    // Done before the code is checked, so a failed answer ends the pull too.
    m_myTableView->finishLoading();
    const qint64 code = userInfo.value(QStringLiteral("code")).toLongLong();
    if (code == -1) {
        // A failure leaves the listed chapters in place and adds only a tip.
        if (!m_directory.isEmpty())
            UIViewHudTips::hud_showNormalTips(
                view(), localText(QStringLiteral("读取目录失败 %1")).arg(userInfo.value(QStringLiteral("msg")).toString()));
    } else if (code == 1) {
        m_hasLoadOnlineChapter = true;
        m_directory = {};
        load();
    }
}

void DirViewController::contentsServiceFetchLocalBookArticles(const QVariantMap &userInfo)
{
    if (!m_book || !m_book->local)
        return;
    m_hasFetchLocalChapter = true;
    if (userInfo.value(QStringLiteral("bookid")).toLongLong() != m_book->_id)
        return;
    m_myTableView->finishLoading();
    load();
}

int DirViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return int(m_directory.volumes.size());
}

int DirViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    // A section out of range counts as empty instead of indexing past the list.
    return section >= 0 && section < m_directory.volumes.size() ? int(m_directory.volumes[section].chapters.size()) : 0;
}

platform::TableViewCell *DirViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                  const platform::IndexPath &indexPath)
{
    // The cast relies on viewDidLoad() having registered ChapterTableViewCell under this
    // identifier.
    auto *cell = static_cast<ChapterTableViewCell *>(
        tableView->dequeueReusableCell(ChapterTableViewCell::kReuseIdentifier, indexPath));
    const Article *chapter = m_directory.chapterAt(indexPath);
    if (!chapter)
        return cell;
    // New cells come with the check button shown, so it is hidden on each fill; this also moves
    // the title's left edge to 20.
    cell->enableSelect(false);
    cell->titleLabel()->setText(chapter->title4Local());
    const ChapterDirectory::RowLook look = ChapterDirectory::rowLook(*chapter, chapter->_id == m_directory.currentArticleId);
    cell->titleLabel()->setTextColor(look.title);
    cell->statusLabel()->setTextColor(look.status);
    cell->statusLabel()->setText(look.statusText);
    cell->setArticle(*chapter);
    return cell;
}

qreal DirViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return ChapterTableViewCell::kHeight;
}

qreal DirViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return ChapterTableViewCell::kHeight;
}

platform::View *DirViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    auto *header = static_cast<VolumeHeaderView *>(
        tableView->dequeueReusableHeaderFooterView(VolumeHeaderView::kReuseIdentifier));
    if (section >= 0 && section < m_directory.volumes.size())
        header->titleLabel()->setText(m_directory.volumes[section].volume.title4Local());
    header->enableSelect(false);
    return header;
}

void DirViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    const Article *chapter = m_directory.chapterAt(indexPath);
    if (!chapter || !m_book)
        return;
    // Must come before toReadBook(), which is given no chapter and opens at the stored position.
    ChapterDirectory::choose(*m_book, *chapter);
    // m_fromVC is a QPointer, null when never set or when its controller is destroyed; this
    // controller then stands in.
    CatalogueNavigation::toReadBook(*m_book, m_readViewModel, m_fromVC ? m_fromVC.data() : this);
}
