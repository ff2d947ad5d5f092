#include "download/screens/MediaCategoryListViewController.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "audio/QKAudioController.h"
#include "download/AlbumCategoryListViewModel.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/NovelCategoryListViewModel.h"
#include "download/screens/DirBottomOprateView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/View.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

#include <QDebug>

#include <chrono>

namespace {

constexpr auto kScrollDelay = std::chrono::milliseconds(100);

platform::Label *emptyLabel(platform::View *parent, const QString &text, qreal fontSize)
{
    auto *label = new platform::Label(parent);
    label->setFont(AppFont::hyQiHei(fontSize));
    label->setTextColor(Palette::textGrey);
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(localText(text));
    label->setUserInteractionEnabled(false);
    return label;
}

} // namespace

MediaCategoryListViewController::MediaCategoryListViewController(std::shared_ptr<MediaCategoryListViewModel> viewModel,
                                                                 QObject *parent)
    : platform::ViewController(parent), m_viewModel(std::move(viewModel))
{
}

MediaCategoryListViewController::~MediaCategoryListViewController()
{
    for (const platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    // The bar draws from the model's bar; it goes first.
    delete m_bottomView.data();
}

AlbumCategoryListViewModel *MediaCategoryListViewController::albumModel() const
{
    return dynamic_cast<AlbumCategoryListViewModel *>(m_viewModel.get());
}

NovelCategoryListViewModel *MediaCategoryListViewController::novelModel() const
{
    return dynamic_cast<NovelCategoryListViewModel *>(m_viewModel.get());
}

void MediaCategoryListViewController::viewDidLoad()
{
    m_tableView = new QKTableView(view()->bounds());
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setSectionHeaderHeight(kHeaderHeight);
    m_tableView->setEnableRefresh(true);
    m_tableView->setEnableLoadMore(false);
    m_tableView->registerClass<MediaChapterTableViewCell>(MediaChapterTableViewCell::reuseIdentifier);
    m_tableView->registerHeaderFooterClass<MediaChapterVolumeHeaderView>(MediaChapterVolumeHeaderView::reuseIdentifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    const QPointer<MediaCategoryListViewController> self(this);
    m_tableView->setWhenRefreshStart([self] {
        if (self)
            self->m_viewModel->reload();
    });
    view()->addSubview(m_tableView);

    m_emptyView = new platform::View(view());
    emptyLabel(m_emptyView, QStringLiteral("暂无缓存内容或者下载任务"), 20)->setObjectName(QStringLiteral("emptyTitle"));
    emptyLabel(m_emptyView, QStringLiteral("您可一键缓存最新内容哦！"), 12)->setObjectName(QStringLiteral("emptyDescription"));
    m_emptyView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapEmptyView();
        },
        m_emptyView));

    renewConstraints();
    setupBottomView(m_viewModel->type());

    m_subscriptions << m_viewModel->loadSignal().deliverOnMainThread().subscribe([self](const QVariantMap &result) {
        if (!self)
            return;
        UIViewControllerHudTips::hud_hide(self);
        self->m_tableView->finishLoading();
        if (result.value(QStringLiteral("code")).toInt() == 1) {
            self->reloadTable();
            self->scrollToCurrentSoon();
        }
    });
    m_subscriptions << m_viewModel->actionSignal().deliverOnMainThread().subscribe([self](const QVariantMap &message) {
        if (self)
            UIViewControllerHudTips::hud_showNormalTips(self, localText(message.value(QStringLiteral("msg")).toString()));
    });
    m_subscriptions << m_viewModel->editingSignal().subscribe([self](bool editing) {
        if (!self)
            return;
        self->reloadTable();
        if (!editing)
            self->scrollToCurrentSoon();
    });
    m_subscriptions << m_viewModel->typeSignal().subscribe([self](qint64 type) {
        if (self)
            self->setupBottomView(type);
    });
}

void MediaCategoryListViewController::viewDidLayoutSubviews()
{
    renewConstraints();
}

void MediaCategoryListViewController::renewConstraints()
{
    if (!m_tableView)
        return;
    const QRectF area = view()->bounds();
    const qreal bar = m_bottomView ? DirBottomOprateView::kHeight : 0;
    const QRectF list(area.left(), area.top(), area.width(), qMax<qreal>(0, area.height() - bar));
    if (m_tableView->frame() != list)
        m_tableView->setFrame(list);
    if (m_bottomView)
        m_bottomView->setFrame({area.left(), area.bottom() - bar, area.width(), bar});
    if (m_emptyView) {
        m_emptyView->setFrame(list);
        const QList<platform::Label *> labels = m_emptyView->findChildren<platform::Label *>(QString(),
                                                                                             Qt::FindDirectChildrenOnly);
        const qreal middle = list.height() * 0.4;
        if (labels.size() == 2) {
            labels.at(0)->setFrame({10, middle - 30, list.width() - 20, 28});
            labels.at(1)->setFrame({10, middle + 3, list.width() - 20, 18});
        }
    }
}

void MediaCategoryListViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Back from the reader, the chapter being read may have changed.
    if (m_tableView && novelModel())
        reloadTable();
}

void MediaCategoryListViewController::readReadingPosition()
{
    m_readingArticleId = 0;
    if (NovelCategoryListViewModel *novel = novelModel())
        if (const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(
                novel->book()))
            m_readingArticleId = record->articleId;
}

void MediaCategoryListViewController::reloadTable()
{
    if (!m_tableView)
        return;
    readReadingPosition();
    m_tableView->reloadData();
    int rows = 0;
    for (int section = 0; section < m_viewModel->sections(); ++section)
        rows += m_viewModel->rowsOfSections(section);
    m_emptyView->setVisible(rows == 0);
    if (rows == 0)
        m_emptyView->raise();
}

void MediaCategoryListViewController::setupBottomView(qint64 type)
{
    if (type != MediaCategoryListViewModel::Plain) {
        if (!m_bottomView)
            m_bottomView = DirBottomOprateView::instanceWithViewModel(&m_viewModel->getDirBottomOprateViewModel());
        if (m_bottomView) {
            m_bottomView->setParent(nullptr);
            view()->addSubview(m_bottomView);
            m_bottomView->show();
            m_bottomView->raise();
        }
    } else if (m_bottomView) {
        delete m_bottomView.data();
    }
    renewConstraints();
}

void MediaCategoryListViewController::scrollToCurrentSoon()
{
    platform::MainClock::after(
        kScrollDelay,
        [self = QPointer<MediaCategoryListViewController>(this)] {
            if (self)
                self->toPosistionRow();
        },
        this);
}

void MediaCategoryListViewController::toPosistionRow()
{
    const qint64 type = m_viewModel->type();
    if (!m_tableView
        || (type != MediaCategoryListViewModel::Plain && type != MediaCategoryListViewModel::Idle
            && type != MediaCategoryListViewModel::CacheLatest))
        return;
    const std::optional<platform::IndexPath> current = m_viewModel->currentIndexPath();
    if (!current || current->section >= m_tableView->numberOfSections()
        || current->row >= m_tableView->numberOfRowsInSection(current->section))
        return;
    const QRectF row = m_tableView->rectForRowAtIndexPath(*current);
    const qreal height = m_tableView->bounds().height();
    const qreal highest = qMax<qreal>(0, m_tableView->contentSize().height() - height);
    m_tableView->setContentOffset({0, qBound<qreal>(0, row.center().y() - height / 2, highest)}, false);
}

int MediaCategoryListViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return m_viewModel->sections();
}

int MediaCategoryListViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return m_viewModel->rowsOfSections(section);
}

qreal MediaCategoryListViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

qreal MediaCategoryListViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return kHeaderHeight;
}

platform::TableViewCell *MediaCategoryListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<MediaChapterTableViewCell *>(
        tableView->dequeueReusableCell(MediaChapterTableViewCell::reuseIdentifier, indexPath));
    cell->setEnableSelectMode(m_viewModel->editing());
    if (AlbumCategoryListViewModel *album = albumModel()) {
        const Audio *audio = album->chapterAt(indexPath);
        if (!audio)
            return cell;
        if (album->type() == MediaCategoryListViewModel::SelectToDownload && audio->isDownloaded())
            cell->setDownloadSelected(true);
        else if (album->isChapterSelected(audio->chapterId))
            cell->setDownloadSelected(true);
        cell->bindAudio(*audio);
        return cell;
    }
    NovelCategoryListViewModel *novel = novelModel();
    const Article *article = novel ? novel->chapterAt(indexPath) : nullptr;
    if (!article)
        return cell;
    cell->setArticle(*article);
    cell->setTitle(article->title);
    if (article->isDownload == 1)
        cell->setDownloadedStatusText(QStringLiteral("已缓存"));
    if (article->isVip != 0) {
        cell->setVipStatusText(QStringLiteral("VIP"));
        if (article->needFireMoney == 0)
            cell->setVipStatusText(article->isDownload == 1 ? QStringLiteral("已缓存") : QString());
    }
    if (m_readingArticleId != 0 && m_readingArticleId == article->_id)
        cell->setCurrentReadStatusText();
    return cell;
}

platform::View *MediaCategoryListViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    if (section >= m_viewModel->sections())
        return nullptr;
    auto *header = static_cast<MediaChapterVolumeHeaderView *>(
        tableView->dequeueReusableHeaderFooterView(MediaChapterVolumeHeaderView::reuseIdentifier));
    if (!header)
        return nullptr;
    header->setDelegate(this);
    header->section = section;
    if (AlbumCategoryListViewModel *album = albumModel()) {
        const AlbumVolume &volume = album->volumeList().at(section);
        header->albumVolume = volume;
        header->chapter.reset();
        header->setTitle(localText(volume.volumeTitle));
        header->setDownloadSelected(album->isVolumeSelected(volume.volumeId));
    } else if (NovelCategoryListViewModel *novel = novelModel()) {
        const Chapter &volume = novel->volumeList().at(section);
        header->chapter = volume;
        header->albumVolume.reset();
        header->setTitle(volume.title4Local());
        header->setDownloadSelected(false);
    }
    header->enableSelect(m_viewModel->editing());
    return header;
}

void MediaCategoryListViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                              const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (AlbumCategoryListViewModel *album = albumModel()) {
        const Audio *found = album->chapterAt(indexPath);
        if (!found)
            return;
        const Audio audio = *found;
        if (!album->editing()) {
            playAudio(audio);
            return;
        }
        auto *cell = static_cast<MediaChapterTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath));
        const bool ticked = cell ? cell->getDownloadSelect() : album->isChapterSelected(audio.chapterId);
        if (ticked && audio.isDownloaded() && album->type() == MediaCategoryListViewModel::SelectToDownload)
            return; // a stored chapter stays ticked in the select-to-download list
        if (ticked) {
            if (cell)
                cell->setDownloadSelected(false);
            album->removeSelectCells({audio});
        } else {
            if (cell)
                cell->setDownloadSelected(true);
            album->addSelectCells({audio});
        }
        return;
    }
    if (NovelCategoryListViewModel *novel = novelModel())
        if (const Article *article = novel->chapterAt(indexPath))
            readArticle(*article);
}

void MediaCategoryListViewController::tapMediaChapterVolumeHeaderView(MediaChapterVolumeHeaderView *header)
{
    AlbumCategoryListViewModel *album = albumModel();
    if (!album || !album->editing() || !header->albumVolume)
        return;
    const AlbumVolume volume = *header->albumVolume;
    if (header->downloadSelected()) {
        header->setDownloadSelected(false);
        const bool keepStored = album->type() == MediaCategoryListViewModel::SelectToDownload;
        QList<Audio> chapters;
        for (const Audio &audio : album->selectCellList())
            if (audio.volumeId == volume.volumeId && !(keepStored && audio.isDownloaded()))
                chapters << audio;
        album->removeSelectCells(chapters);
        album->removeSelectHeaders({volume});
    } else {
        header->setDownloadSelected(true);
        album->addSelectHeaders({volume});
        album->addSelectCells(album->chaptersOfVolume(volume.volumeId));
    }
    reloadTable();
}

void MediaCategoryListViewController::playAudio(const Audio &audio)
{
    if (!AudioPlayerService::sharedInstance().isPlaying()) {
        doPlayAudio(audio);
        return;
    }
    platform::AlertView *alert = platform::AlertView::alert(
        localText(QStringLiteral("提示")), localText(QStringLiteral("确认切换播放:%1？")).arg(audio.chapterTitle),
        localText(QStringLiteral("不切换")), {localText(QStringLiteral("切换"))});
    alert->setTag(123);
    const QPointer<MediaCategoryListViewController> self(this);
    alert->setHandler([self, audio](platform::AlertView *, int buttonIndex) {
        if (buttonIndex == 1) {
            if (self)
                self->doPlayAudio(audio);
            return;
        }
        AppService::toOpenAlbumWithNovelId(0, audio.albumId, QString());
    });
    alert->show();
}

void MediaCategoryListViewController::doPlayAudio(const Audio &audio)
{
    AlbumCategoryListViewModel *album = albumModel();
    if (!album)
        return;
    AudioPlayerService &service = AudioPlayerService::sharedInstance();
    const Album &listAlbum = album->album();
    // The index is the player's own: its playlist may hold other chapters, or the same
    // ones in another order, than this list.
    const auto indexInService = [&service](qint64 chapterId) -> qsizetype {
        const auto items = service.audioController().playlistItems();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i)->audio().chapterId == chapterId)
                return i;
        return -1;
    };
    const std::optional<Album> held = service.album();
    if (!held || held->albumId != listAlbum.albumId)
        service.addAudioList(album->allChapsList(), listAlbum);
    qsizetype index = indexInService(audio.chapterId);
    if (index < 0) {
        service.addAudio(audio, listAlbum);
        index = indexInService(audio.chapterId);
    }
    service.playItemAtIndex(qMax<qsizetype>(0, index));
    AppService::toOpenAlbumWithNovelId(0, audio.albumId, QString());
    AlbumService::sharedInstance().visitAudio(audio.chapterId, audio.albumId);
    m_viewModel->load();
}

void MediaCategoryListViewController::readArticle(const Article &article)
{
    NovelCategoryListViewModel *novel = novelModel();
    if (!novel || !novel->novel())
        return;
    const Book book = Book::bookWithNovel(novel->novel());
    ReadingRecordService &records = ReadingRecordService::sharedInstance();
    const std::shared_ptr<ReadingRecord> record = records.loadReadingRecord(book);
    if (book.isLocal())
        records.savePos(article.pos, article._id, article.chapterId, book);
    else if (!record || record->articleId != article._id)
        records.savePos(0, article._id, article.chapterId, book);
    AppService::toReadNovel(novel->novel(), this);
}

void MediaCategoryListViewController::tapEmptyView()
{
    if (AlbumCategoryListViewModel *album = albumModel()) {
        AppService::toOpenAlbumWithNovelId(album->album().novelId, album->album().albumId, QString());
    } else if (NovelCategoryListViewModel *novel = novelModel()) {
        if (novel->novel())
            AppService::toOpenNovelDetailWithNovelId(novel->novel()->novelId, novel->novel()->typeId,
                                                     novel->novel()->authorName);
    }
}
