#include "comics/reader/store/ComicsService.h"

#include "BookShelf/ShelfMediaStore.h"
#include "account/AccountService.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"
#include "data/store/KeyValueService.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "shell/AppServiceCore.h"

#include <QDir>

const QString ComicsService::kPocketsTable = QStringLiteral("my_comics_pockets");
const QString ComicsService::kComicsTable = QStringLiteral("my_comics");

namespace {

// Every comic with chapter or picture lists stored, so that a clean-up finds the lists
// of comics that were read without being on the shelf.
const QString kListsIndexTable = QStringLiteral("comics_lists_index");

QString idText(qint64 id)
{
    return QString::number(id);
}

QString pictureRowId(qint64 comicId, const QString &pathName)
{
    return QStringLiteral("%1_%2").arg(comicId).arg(pathName);
}

std::function<QSet<qint64>()> &downloadedProvider()
{
    static std::function<QSet<qint64>()> provider;
    return provider;
}

std::function<void(qint64)> &downloadTaskClearer()
{
    static std::function<void(qint64)> clearer;
    return clearer;
}

AppServiceCore::SpotlightRecord spotlightRecord(const ComicsDetailModel &comic)
{
    AppServiceCore::SpotlightRecord record;
    record.kind = QStringLiteral("comic");
    record.id = comic.comicId;
    record.title = comic.comicName;
    record.intro = comic.intro;
    return record;
}

} // namespace

ComicsService &ComicsService::sharedInstance()
{
    static ComicsService service;
    return service;
}

ComicsService::ComicsService() : m_keyValueService(KeyValueService::sharedInstance())
{
    AccountService::addSessionLossParticipant(AccountService::SessionLossStage::Stores,
                                              [] { ComicsService::sharedInstance().clearDataWhenLogout(); });
    AppServiceCore::addCacheCleaner(AppServiceCore::CacheStep::Comics,
                                    [] { ComicsService::sharedInstance().clearComicsCache(); });
}

void ComicsService::installShelfHooks()
{
    ShelfMediaStore::Hooks hooks;
    hooks.savePocket = [](const QVariantList &comics, const Pocket &pocket) {
        ComicsService::sharedInstance().saveComics(comics, pocket);
        QList<AppServiceCore::SpotlightRecord> searchable;
        for (const QVariant &object : comics) {
            if (const auto comic = ComicsDetailModel::build(object))
                searchable << spotlightRecord(*comic);
        }
        if (!searchable.isEmpty())
            AppServiceCore::addCommicToSpotlight(searchable);
    };
    hooks.pocket = [] { return ComicsService::sharedInstance().comicsPocket(); };
    hooks.entries = [] { return ComicsService::sharedInstance().comicsMyNovels(); };
    hooks.saveVisits = [](const QVariantList &visits) { ComicsService::sharedInstance().saveComicVisits(visits); };
    hooks.remove = [](const QList<MyNovel> &entries) {
        QList<std::shared_ptr<ComicsDetailModel>> comics;
        for (const MyNovel &entry : entries) {
            if (entry.comics)
                comics << entry.comics;
        }
        ComicsService::sharedInstance().deleteComics(comics);
    };
    ShelfMediaStore::install(ShelfMediaStore::Kind::Comics, std::move(hooks));
}

ComicsService::~ComicsService()
{
    m_deleteDispose.dispose();
}

void ComicsService::setDownloadedComicIds(std::function<QSet<qint64>()> provider)
{
    downloadedProvider() = std::move(provider);
}

void ComicsService::setDownloadTaskClearer(std::function<void(qint64)> clearer)
{
    downloadTaskClearer() = std::move(clearer);
}

QSet<qint64> ComicsService::downloadedComicIds() const
{
    const auto &provider = downloadedProvider();
    return provider ? provider() : QSet<qint64>{};
}

// Pocket and comics.

void ComicsService::saveComics(const QVariantList &comics, Pocket pocket)
{
    // A comic deleted here whose removal the service has not confirmed yet stays off
    // the shelf, and its removal is sent again.
    const QList<qint64> waiting = waitingDeleteOnline();
    QVariantList objects;
    QStringList ids;
    for (const QVariant &object : comics) {
        const auto comic = ComicsDetailModel::build(object);
        if (!comic || waiting.contains(comic->comicId))
            continue;
        const QString id = idText(comic->comicId);
        // A comic listed twice is one row: the later object stands.
        if (const qsizetype at = ids.indexOf(id); at >= 0) {
            ids.removeAt(at);
            objects.removeAt(at);
        }
        objects << object;
        ids << id;
    }
    pocket.count = objects.size();
    {
        QMutexLocker lock(&m_lock);
        m_keyValueService.clearTable(kPocketsTable);
        m_keyValueService.clearTable(kComicsTable);
        m_keyValueService.putObject(PocketRecord::json(pocket), idText(pocket.pocketId), kPocketsTable);
        m_keyValueService.putObjects(objects, ids, kComicsTable);
        m_allComics.clear();
    }
    if (!waiting.isEmpty())
        doDeleteComicsOnline();
}

quint64 ComicsService::getComicsCount()
{
    return m_keyValueService.getCountFromTable(kComicsTable);
}

QList<std::shared_ptr<ComicsDetailModel>> ComicsService::listAllComics()
{
    QMutexLocker lock(&m_lock);
    if (!m_allComics.isEmpty())
        return m_allComics;
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(kComicsTable).value_or(QList<KeyValueTableItem>{})) {
        if (const auto comic = ComicsDetailModel::build(item.itemObject))
            m_allComics << comic;
    }
    return m_allComics;
}

QList<Pocket> ComicsService::listComicsPockets()
{
    QList<Pocket> pockets;
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(kPocketsTable).value_or(QList<KeyValueTableItem>{}))
        pockets << PocketRecord::build(item.itemObject.toMap());
    return pockets;
}

std::shared_ptr<Pocket> ComicsService::comicsPocket()
{
    const QList<Pocket> pockets = listComicsPockets();
    return pockets.isEmpty() ? nullptr : std::make_shared<Pocket>(pockets.first());
}

QList<MyNovel> ComicsService::comicsMyNovels()
{
    QList<MyNovel> entries;
    for (const auto &comic : listAllComics()) {
        MyNovel entry;
        entry.local = MyNovel::Comic;
        entry.comics = comic;
        entries << entry;
    }
    return entries;
}

// Chapter and picture lists.

QString ComicsService::chapsTable(qint64 comicId)
{
    return QStringLiteral("comics_chaps_table_") + idText(comicId);
}

QString ComicsService::picturesTable(qint64 comicId)
{
    return QStringLiteral("comics_pathname_table_") + idText(comicId);
}

void ComicsService::noteLists(qint64 comicId)
{
    m_keyValueService.putObject(QVariantMap{{QStringLiteral("comicId"), comicId}}, idText(comicId), kListsIndexTable);
}

void ComicsService::saveComcis(qint64 comicId, const QVariantList &chaps)
{
    QVariantList objects;
    QStringList ids;
    for (const QVariant &object : chaps) {
        const auto chapter = ComicsChaps::build(object);
        if (!chapter || chapter->pathName.isNull())
            continue;
        objects << object;
        ids << chapter->pathName;
    }
    noteLists(comicId);
    m_keyValueService.clearTable(chapsTable(comicId));
    m_keyValueService.putObjects(objects, ids, chapsTable(comicId));
}

QList<std::shared_ptr<ComicsChaps>> ComicsService::comicsChaps(qint64 comicId)
{
    QList<std::shared_ptr<ComicsChaps>> chapters;
    for (const QVariant &object : comicsChapsJson(comicId)) {
        if (const auto chapter = ComicsChaps::build(object))
            chapters << chapter;
    }
    return chapters;
}

QVariantList ComicsService::comicsChapsJson(qint64 comicId)
{
    QVariantList objects;
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(chapsTable(comicId)).value_or(QList<KeyValueTableItem>{}))
        objects << item.itemObject;
    return objects;
}

void ComicsService::saveChapComicsPic(qint64 comicId, const QString &pathName, const QStringList &pictures)
{
    const QString rowId = pictureRowId(comicId, pathName);
    noteLists(comicId);
    m_keyValueService.deleteObjectById(rowId, picturesTable(comicId));
    QVariantList urls;
    for (const QString &url : pictures)
        urls << url;
    m_keyValueService.putObject(urls, rowId, picturesTable(comicId));
}

std::optional<QStringList> ComicsService::comicsChapPics(qint64 comicId, const QString &pathName)
{
    const QVariant stored = m_keyValueService.getObjectById(pictureRowId(comicId, pathName), picturesTable(comicId));
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList pictures;
    for (const QVariant &url : stored.toList()) {
        if (url.typeId() == QMetaType::QString)
            pictures << url.toString();
    }
    return pictures;
}

// Visits.

QString ComicsService::comicVisitsKey()
{
    return QStringLiteral("comic_visits_table_") + idText(AccountService::currentAccountId());
}

void ComicsService::saveComicVisits(const QVariantList &visits)
{
    QVariantList objects;
    QStringList ids;
    for (const QVariant &object : visits) {
        const auto visit = ComicsVisits::build(object);
        if (!visit)
            continue;
        objects << object;
        ids << idText(visit->comicId);
    }
    if (!ids.isEmpty())
        m_keyValueService.putObjects(objects, ids, comicVisitsKey());
}

std::shared_ptr<ComicsVisits> ComicsService::comicVisitsWithId(qint64 comicId)
{
    return ComicsVisits::build(m_keyValueService.getObjectById(idText(comicId), comicVisitsKey()));
}

void ComicsService::saveComicVisit(const ComicsVisits &visit)
{
    m_keyValueService.putObject(visit.json(), idText(visit.comicId), comicVisitsKey());
}

void ComicsService::commitVisitComicToServerWithComicId(qint64 comicId, const QString &serialId, const QString &chapterPath)
{
    if (chapterPath.isNull())
        return;
    platform::Dispatch::mainAsync([comicId, serialId, chapterPath] {
        ComiscApiManager::visitComic(comicId, serialId, chapterPath).subscribe([comicId, chapterPath](const ApiResponse &) {
            ComicsService &service = ComicsService::sharedInstance();
            std::shared_ptr<ComicsVisits> visit = service.comicVisitsWithId(comicId);
            if (!visit)
                visit = std::make_shared<ComicsVisits>();
            visit->accountId = AccountService::currentAccountId();
            visit->comicId = comicId;
            visit->chapterPath = chapterPath;
            visit->lastVisitTime = QDateTime::currentDateTime();
            service.saveComicVisit(*visit);
        });
    });
}

// Deletion and clean-up.

QString ComicsService::deleteQueueTable(qint64 accountId)
{
    return QStringLiteral("comics_delete_queue_") + idText(accountId);
}

QList<qint64> ComicsService::waitingDeleteOnline()
{
    const qint64 accountId = AccountService::currentAccountId();
    if (accountId == 0)
        return {};
    QList<qint64> ids;
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(deleteQueueTable(accountId)).value_or(QList<KeyValueTableItem>{}))
        ids << item.itemId.toLongLong();
    return ids;
}

void ComicsService::clearComicLists(qint64 comicId)
{
    m_keyValueService.clearTable(chapsTable(comicId));
    m_keyValueService.clearTable(picturesTable(comicId));
    m_keyValueService.deleteObjectById(idText(comicId), kListsIndexTable);
}

void ComicsService::deleteComics(const QList<std::shared_ptr<ComicsDetailModel>> &comics)
{
    if (comics.isEmpty())
        return;
    const QSet<qint64> downloaded = downloadedComicIds();
    const qint64 accountId = AccountService::currentAccountId();
    QVariantList queued;
    QStringList queuedIds;
    for (const auto &comic : comics) {
        if (!comic)
            continue;
        m_keyValueService.deleteObjectById(idText(comic->comicId), kComicsTable);
        if (!downloaded.contains(comic->comicId)) {
            clearComicLists(comic->comicId);
            clearComicsFiles(comic->comicId);
        }
        queued << comic->json();
        queuedIds << idText(comic->comicId);
    }
    {
        QMutexLocker lock(&m_lock);
        m_allComics.clear();
    }
    // Signed out there is no pocket on the service to take them from.
    if (accountId == 0)
        return;
    m_keyValueService.putObjects(queued, queuedIds, deleteQueueTable(accountId));
    doDeleteComicsOnline();
}

void ComicsService::doDeleteComicsOnline()
{
    if (!platform::Dispatch::isMainThread()) {
        platform::Dispatch::mainAsync([] { ComicsService::sharedInstance().doDeleteComicsOnline(); });
        return;
    }
    if (m_removing)
        return; // one removal at a time; its answer sends the next
    const QList<qint64> waiting = waitingDeleteOnline();
    if (waiting.isEmpty())
        return;
    deleteComicsOnline(waiting.last(), deleteQueueTable(AccountService::currentAccountId()));
}

void ComicsService::deleteComicsOnline(qint64 comicId, const QString &queueTable)
{
    m_removing = comicId;
    m_deleteDispose = ComiscApiManager::removeComicsInAllPocket(comicId).subscribe(
        [this, comicId, queueTable](const ApiResponse &response) {
            m_removing.reset();
            // Delivered is not removed: a 200 may still refuse it in its envelope, and the
            // comic then waits like any refused removal.
            if (!response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                Log::error(QStringLiteral("------ Error %1").arg(response.msg));
                return;
            }
            m_keyValueService.deleteObjectById(idText(comicId), queueTable);
            doDeleteComicsOnline();
        },
        [this, comicId, queueTable](const platform::reactive::Error &error) {
            m_removing.reset();
            const std::optional<ApiResponse> response = NSErrorApiResponse::apiResponse(error);
            // A comic in no pocket of the user's has nothing left to remove.
            if (response && response->statusCode == 404) {
                m_keyValueService.deleteObjectById(idText(comicId), queueTable);
                doDeleteComicsOnline();
                return;
            }
            Log::error(QStringLiteral("------ Error %1").arg(response ? response->msg : error.localizedDescription()));
        });
}

void ComicsService::clearComicsFiles(qint64 comicId)
{
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Background,
                                    [comicId] { ComicChapterPicturesService::sharedInstance().clearImagesAt(comicId); });
}

void ComicsService::deleteDownloadComics(const QList<std::shared_ptr<ComicsDetailModel>> &comics)
{
    for (const auto &comic : comics) {
        if (!comic)
            continue;
        clearComicLists(comic->comicId);
        clearComicsFiles(comic->comicId);
        if (const auto &clearer = downloadTaskClearer())
            clearer(comic->comicId);
    }
}

void ComicsService::clearNotDownloaded()
{
    const QSet<qint64> downloaded = downloadedComicIds();
    QSet<qint64> stored;
    for (const auto &comic : listAllComics())
        stored.insert(comic->comicId);
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(kListsIndexTable).value_or(QList<KeyValueTableItem>{}))
        stored.insert(item.itemId.toLongLong());
    // Picture folders are named by comic id; anything else there is no comic's.
    const QString root = ComicChapterPicturesService::sharedInstance().cacheRootDir();
    for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isId = false;
        const qint64 comicId = name.toLongLong(&isId);
        if (isId && idText(comicId) == name)
            stored.insert(comicId);
    }
    for (qint64 comicId : std::as_const(stored)) {
        if (downloaded.contains(comicId))
            continue;
        clearComicLists(comicId);
        clearComicsFiles(comicId);
    }
}

void ComicsService::clearDataWhenLogout()
{
    clearNotDownloaded();
    QMutexLocker lock(&m_lock);
    m_keyValueService.clearTable(kComicsTable);
    m_keyValueService.clearTable(kPocketsTable);
    m_allComics.clear();
}

void ComicsService::clearComicsCache()
{
    clearDataWhenLogout();
}
