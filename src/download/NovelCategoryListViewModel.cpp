/*
 * Shows the stored directory of one novel and hands "download all" to that novel's download task.
 * The constructor fills the lists from the contents service; reload() asks for a fresh directory,
 * and the answer returns as a notification to directoryFetched(), which fills them again through
 * load(). currentIndexPath() works on the lists left by the last fill.
 */
#include "download/NovelCategoryListViewModel.h"

#include "download/QKDownloadNovelTask.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "shell/AppServiceCore.h"

NovelCategoryListViewModel::NovelCategoryListViewModel(std::shared_ptr<Novel> novel)
    : m_novel(std::move(novel)), m_book(Book::bookWithNovel(m_novel))
{
    setContent(NovelContent);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, ContentsService::kFetchBookChaptersNotification,
        [this](const platform::Notification &notification) { directoryFetched(notification.userInfo); });
    // Nobody can have subscribed to loadSignal yet, so the first screen has to read the lists
    // itself after construction.
    load();
}

NovelCategoryListViewModel::~NovelCategoryListViewModel()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The task is shared and may outlive this model, while its subscription holds a plain pointer
    // to the model.
    m_taskMessages.dispose();
}

void NovelCategoryListViewModel::load()
{
    ContentsService &contents = ContentsService::sharedInstance();
    clearLists();
    for (const ::Chapter &volume : contents.chaptersWithBook(m_book)) {
        const QList<Article> articles = contents.articlesWithChapter(volume);
        if (articles.isEmpty())
            continue;
        // Both lists grow in the same pass, so the flat list has the chapters in section order.
        appendVolume(volume, articles);
        appendChapters(articles);
    }
    sendLoaded();
}

void NovelCategoryListViewModel::reload()
{
    if (AppServiceCore::networkStatus() == 0) {
        // With status 0 nothing is requested and the lists stay as they are; the signal still goes
        // out, so a waiting screen gets its answer.
        sendLoaded();
        return;
    }
    ContentsService::sharedInstance().fetchBookChapters(m_book);
}

void NovelCategoryListViewModel::directoryFetched(const QVariantMap &info)
{
    // The notification goes to every observer, so answers for other books are dropped here.
    if (info.value(QStringLiteral("bookid")).toLongLong() != m_book._id)
        return;
    const int code = info.value(QStringLiteral("code")).toInt();
    if (code == -1) {
        const QString message = info.value(QStringLiteral("msg")).toString();
        sendLoadFailed(message.isEmpty() ? QStringLiteral("读取目录失败") : message);
    } else if (code == 1) {
        // Set before load(), so that whoever handles its signal already sees the flag.
        setHasLoadOnlineData(true);
        load();
    }
}

std::optional<platform::IndexPath> NovelCategoryListViewModel::currentIndexPath()
{
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(m_book);
    if (!record)
        return std::nullopt;
    const Article *found = nullptr;
    for (const Article &article : allChapsList()) {
        if (article._id == record->articleId) {
            found = &article;
            break;
        }
    }
    if (!found)
        return std::nullopt;
    platform::IndexPath path;
    for (int i = 0; i < volumeList().size(); ++i) {
        // Sections count only the volumes that have chapters. With volumes of 3 and 2 chapters, a
        // record on the last chapter gives section 1, row 1.
        if (volumeList().at(i)._id == found->chapterId) {
            path.section = i;
            break;
        }
    }
    const QList<Article> articles = chaptersOfVolume(found->chapterId);
    for (int i = 0; i < articles.size(); ++i) {
        if (articles.at(i)._id == found->_id) {
            path.row = i;
            break;
        }
    }
    return path;
}

void NovelCategoryListViewModel::clickDownloadAll()
{
    Log::info(QStringLiteral(" 一键下载 小说"));
    // Done on the first tap only: a second subscription would show each tip twice. It comes before
    // clickToDownload(), so messages sent during that call are passed on too.
    if (!m_task && m_novel) {
        m_task = QKDownloadNovelManager::sharedInstance().downloadNovelTask(m_novel->novelId);
        // Messages are passed on in the thread that sends them.
        m_taskMessages = m_task->actionSignal().subscribe([this](const QVariantMap &message) {
            if (message.value(QStringLiteral("type")).toInt() == 0 && message.value(QStringLiteral("code")).toInt() == 0)
                sendActionMessage(message.value(QStringLiteral("msg")).toString());
        });
    }
    if (m_task)
        m_task->clickToDownload();
}
