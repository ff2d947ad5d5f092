/*
 * Downloads the missing chapters of a novel one at a time and keeps one live task per novel in a
 * registry. Work enters through clickToDownload, which may first have to ask for the directory, or
 * through addDownloadTask; both pass missing chapters to downloadArticle, which filters and queues
 * them. The notice answering one request starts the next, so m_inFlight, the waiting list and the
 * two counters must change together. The registry periodically erases tasks with nothing left to
 * do.
 */
#include "download/QKDownloadNovelTask.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "account/AccountService.h"
#include "download/DownloadHistoryService.h"
#include "platform/Dispatch.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr auto kSweepInterval = std::chrono::seconds(30);
constexpr int kPocketLimit = 60;

// A missing key or a value that is no number reads as 0, so such a notice fails the comparisons
// with 1 in fetchOnlineDir.
qint64 intOf(const QVariantMap &userInfo, const char *key)
{
    return userInfo.value(QLatin1String(key)).toLongLong();
}

} // namespace

std::shared_ptr<QKDownloadNovelTask> QKDownloadNovelTask::instanceWithNovelId(qint64 novelId)
{
    return std::make_shared<QKDownloadNovelTask>(novelId);
}

QKDownloadNovelTask::QKDownloadNovelTask(qint64 novelId) : m_novelId(novelId)
{
    // Observed for the task's whole life: the notice is shared by all novels, and fetchOnlineChaps
    // picks out the answer that belongs here.
    platform::NotificationCenter::defaultCenter().observe(
        this, ContentsService::kFetchArticleContentsNotification,
        [this](const platform::Notification &notification) { fetchOnlineChaps(notification.userInfo); });
}

QKDownloadNovelTask::~QKDownloadNovelTask() = default;

void QKDownloadNovelTask::setNovel(const Novel &novel)
{
    m_novel = std::make_shared<Novel>(novel);
}

double QKDownloadNovelTask::percent() const
{
    // Guards the division. A task with nothing queued has a total of 0 and reads as complete; 3
    // finished of 4 gives 0.75.
    if (m_totalTaskCount == 0)
        return 1.0;
    return std::min(1.0, static_cast<double>(m_finishTaskCount) / static_cast<double>(m_totalTaskCount));
}

bool QKDownloadNovelTask::finishAllTask() const
{
    // The counters alone are not enough: while the directory is awaited both are 0 and equal, and
    // the sweep would erase a task that still has work coming.
    return !m_awaitingDirectory && m_finishTaskCount == m_totalTaskCount && !m_inFlight;
}

void QKDownloadNovelTask::sendActionMessage(const QString &message)
{
    m_actionSignal.sendNext({{QStringLiteral("type"), 0}, {QStringLiteral("code"), 0}, {QStringLiteral("msg"), message}});
}

void QKDownloadNovelTask::clickToDownload()
{
    sendActionMessage(QStringLiteral("开始处理缓存任务"));
    const QList<Article> articles = ContentsService::sharedInstance().articlesWithBook(m_novelId);
    // A directory already held locally settles the click, even when every chapter in it is
    // downloaded; only an empty one leads to a request.
    if (!articles.isEmpty()) {
        QList<Article> missing;
        for (const Article &article : articles)
            if (article.isDownload == 0)
                missing.append(article);
        if (!missing.isEmpty())
            downloadArticle(missing);
        return;
    }
    if (m_hadLoadOnlineDir || m_awaitingDirectory)
        return;
    m_awaitingDirectory = true;
    // Observing comes before the request, so that an answer posted during the call is not missed.
    platform::NotificationCenter::defaultCenter().observe(
        this, ContentsService::kFetchBookChaptersNotification,
        [this](const platform::Notification &notification) { fetchOnlineDir(notification.userInfo); });
    ContentsService::sharedInstance().fetchBookChaptersWithNovelId(m_novelId);
}

void QKDownloadNovelTask::fetchOnlineDir(const QVariantMap &userInfo)
{
    // Another novel's directory is no answer to this task's request.
    if (intOf(userInfo, "bookid") != m_novelId)
        return;
    // The observer is added anew with each directory request, so it goes once answered; otherwise
    // later notices for this novel would trigger more clicks.
    platform::NotificationCenter::defaultCenter().removeObserver(this, ContentsService::kFetchBookChaptersNotification);
    m_awaitingDirectory = false;
    if (intOf(userInfo, "code") == 1) {
        // Set before clicking again: if the list is still empty, that second pass stops instead of
        // asking forever. Any other code leaves the flag false, so a later click may ask again.
        m_hadLoadOnlineDir = true;
        clickToDownload();
    }
}

void QKDownloadNovelTask::addDownloadTask(const QList<Article> &articles)
{
    QList<Article> missing;
    for (Article article : articles) {
        if (article.isDownload != 0)
            continue;
        // The caller has just bought what it hands over: the VIP filter lets it pass.
        article.needFireMoney = 0;
        missing.append(article);
    }
    if (!missing.isEmpty())
        downloadArticle(missing);
}

void QKDownloadNovelTask::downloadArticle(QList<Article> articles)
{
    DownloadHistoryService::sharedInstance().addNovelId(m_novelId, m_novel.get());
    if (articles.isEmpty())
        return;
    // startDownloadTask takes from the end, so reversing makes a batch run in its given order: 1,
    // 2, 3 is stored as 3, 2, 1 and 1 goes first. A later batch 4, 5 then runs ahead of the
    // waiting 2 and 3.
    std::reverse(articles.begin(), articles.end());
    articles.erase(std::remove_if(articles.begin(), articles.end(),
                                  [](const Article &article) { return article.isVip != 0 && article.needFireMoney >= 1; }),
                   articles.end());
    if (!articles.isEmpty())
        addToWaitingList(articles);
    startDownloadTask();
    addToPocketIfNedd(m_novelId);
}

void QKDownloadNovelTask::addToWaitingList(const QList<Article> &articles)
{
    QList<Article> added;
    for (const Article &article : articles) {
        // A chapter already waiting or under way is skipped by id, so repeated clicks neither
        // fetch it twice nor inflate the total.
        const bool waiting = std::any_of(m_waitingDownloadList.cbegin(), m_waitingDownloadList.cend(),
                                         [&article](const Article &other) { return other._id == article._id; });
        if (!waiting && (!m_inFlight || *m_inFlight != article._id))
            added.append(article);
    }
    if (added.isEmpty())
        return;
    m_waitingDownloadList.append(added);
    // The counters cover the chapters of this run: those finished, the one under way
    // and those waiting.
    m_totalTaskCount = m_finishTaskCount + (m_inFlight ? 1 : 0) + m_waitingDownloadList.size();
}

void QKDownloadNovelTask::startDownloadTask()
{
    if (m_inFlight)
        return; // one request at a time; its answer starts the next
    // The run is over: both counters return to 0 together, so the next run's percentage starts
    // afresh.
    if (m_waitingDownloadList.isEmpty()) {
        m_totalTaskCount = 0;
        m_finishTaskCount = 0;
        return;
    }
    const Article article = m_waitingDownloadList.takeLast();
    // Set before the fetch, since fetchOnlineChaps accepts only the id held here.
    m_inFlight = article._id;
    ContentsService::sharedInstance().fetchArticleContent(article);
}

void QKDownloadNovelTask::fetchOnlineChaps(const QVariantMap &userInfo)
{
    if (intOf(userInfo, "bookid") != m_novelId || !m_inFlight || intOf(userInfo, "artid") != *m_inFlight)
        return;
    // Cleared before startDownloadTask, which returns at once while a request is marked as under
    // way. The answer's outcome is not read here: any matching answer counts as finished and moves
    // the queue on.
    m_inFlight.reset();
    ++m_finishTaskCount;
    startDownloadTask();
}

void QKDownloadNovelTask::addToPocketIfNedd(qint64 novelId)
{
    if (!AccountService::currentAccount())
        return;
    BookcaseService &shelf = BookcaseService::sharedInstance();
    const auto novels = shelf.listAllNovels();
    if (std::any_of(novels.cbegin(), novels.cend(),
                    [novelId](const auto &novel) { return novel && novel->novelId == novelId; }))
        return;
    // Stays -1 when no pocket has room. With counts 60 and 59 the second pocket is taken, as 60 is
    // already full.
    qint64 pocketId = -1;
    for (const Pocket &pocket : shelf.listOnlinePockets()) {
        if (pocket.count < kPocketLimit) {
            pocketId = pocket.pocketId;
            break;
        }
    }
    shelf.addNovel(novelId, pocketId);
}

// ---- The registry ----------------------------------------------------------------

QKDownloadNovelManager &QKDownloadNovelManager::sharedInstance()
{
    static QKDownloadNovelManager *manager = [] {
        auto *made = new QKDownloadNovelManager;
        // The first call may come from another thread; the registry must still live on the
        // application's.
        if (auto *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *manager;
}

QKDownloadNovelManager::QKDownloadNovelManager()
{
    // Posted rather than called, because the constructor runs on whichever thread first asks for
    // the instance.
    platform::Dispatch::mainAsync(this, [this] { scheduleSweep(); });
}

void QKDownloadNovelManager::scheduleSweep()
{
    platform::MainClock::after(
        kSweepInterval,
        [this] {
            sweep();
            scheduleSweep();
        },
        this);
}

void QKDownloadNovelManager::sweep()
{
    // Erasing gives up only the registry's share: a caller still holding the pointer keeps its
    // task alive, while the next lookup makes a new one.
    for (auto it = m_novelTaskDict.begin(); it != m_novelTaskDict.end();) {
        if (it.value()->finishAllTask())
            it = m_novelTaskDict.erase(it);
        else
            ++it;
    }
}

std::shared_ptr<QKDownloadNovelTask> QKDownloadNovelManager::downloadNovelTask(qint64 novelId)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    auto it = m_novelTaskDict.find(novelId);
    if (it == m_novelTaskDict.end())
        it = m_novelTaskDict.insert(novelId, QKDownloadNovelTask::instanceWithNovelId(novelId));
    return it.value();
}

void QKDownloadNovelManager::withNovelTask(qint64 novelId, std::function<void(QKDownloadNovelTask &)> work)
{
    // The lookup sits inside the closure because the hash has no lock and belongs to the main
    // thread. The local shared pointer keeps the task alive while `work` runs.
    auto run = [this, novelId, work = std::move(work)] {
        const std::shared_ptr<QKDownloadNovelTask> task = downloadNovelTask(novelId);
        work(*task);
    };
    // On the main thread `work` has run by the time this returns; from elsewhere it runs later.
    if (platform::Dispatch::isMainThread())
        run();
    else
        platform::Dispatch::mainAsync(this, std::move(run));
}
