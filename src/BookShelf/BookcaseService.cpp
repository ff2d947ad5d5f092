/*
 * Turns pocket-list answers into rows of the default key-value store and serves the shelf from
 * them. An answer comes through httpClient() or straight into saveMyPocketNovels(), which parses
 * it, swaps three tables at once and drops the in-memory novel list; the next listing reloads that
 * list from its table. Membership is one string of ids per pocket, matched against the novel rows
 * on reading. Adding a novel or sending back a position changes no table by itself: an accepted
 * add triggers a forced pocket reload, and that answer brings the change in.
 */
#include "BookShelf/BookcaseService.h"

#include "BookShelf/ShelfMediaStore.h"
#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "data/store/DBService.h"
#include "data/store/KeyValueService.h"
#include "data/store/KeyValueTableStore.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/NovelService.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "shell/AppServiceCore.h"

namespace {

QString idText(qint64 id)
{
    return QString::number(id);
}

std::shared_ptr<Pocket> pseudoPocket(qint64 pocketId, qint64 typeId, const char *name)
{
    auto pocket = std::make_shared<Pocket>();
    pocket->pocketId = pocketId;
    pocket->typeId = typeId;
    pocket->name = QString::fromUtf8(name);
    pocket->createTime = QDateTime::currentDateTime();
    return pocket;
}

bool containsNovel(const QString &membership, qint64 novelId)
{
    // The slashes on both sides make the match exact: in "/12/345/" the search for 12 looks for
    // "/12/" and hits, while 34 looks for "/34/" and does not.
    return membership.contains(QLatin1Char('/') + idText(novelId) + QLatin1Char('/'));
}

// A shelf novel as a system-search item, with its cover when the file is stored.
AppServiceCore::SpotlightRecord spotlightRecord(const Novel &novel)
{
    AppServiceCore::SpotlightRecord record;
    record.kind = QStringLiteral("novel");
    record.id = novel.novelId;
    record.title = novel.novelName;
    record.intro = novel.intro;
    if (!novel.novelCover.isEmpty())
        record.coverPath = PrefetchImageService::imagePath(novel.novelCover, idText(novel.novelId));
    return record;
}

} // namespace

const QString BookcaseService::kPocketsTable = QStringLiteral("my_pockets");
const QString BookcaseService::kNovelsTable = QStringLiteral("my_novels");
const QString BookcaseService::kPocketNovelsMapTable = QStringLiteral("my_pockets_novels_map");
const QString BookcaseService::kNovelViewsTable = QStringLiteral("my_novel_views");
const QString BookcaseService::kLoadedMarkerKey = QStringLiteral("load_my_pocket_novels");

BookcaseService &BookcaseService::sharedInstance()
{
    static BookcaseService service;
    return service;
}

BookcaseService::BookcaseService() : m_keyValueService(KeyValueService::sharedDefaultInstance())
{
    // The novel data rule reads the shelf before the tables below are emptied.
    NovelService::sharedInstance();
    AccountService::addSessionLossParticipant(AccountService::SessionLossStage::Stores, &BookcaseService::clearDataWhenLogout);
    // "清除缓存" takes the chapter texts and pictures that can be fetched again.
    AppServiceCore::addCacheCleaner(AppServiceCore::CacheStep::Novels,
                                    [] { BookcaseService::sharedInstance().clearNovelCacheData(); });
}

BookcaseService::~BookcaseService() = default;

void BookcaseService::installHooks()
{
    // The lambda fetches the service when it is called, so installing the hook does not itself
    // construct the store.
    NovelService::setShelfNovels([] { return BookcaseService::sharedInstance().listAllNovels(); });
}

QList<Pocket> BookcaseService::listOnlinePockets()
{
    // The same lock surrounds the table swap in saveMyPocketNovels(). It is recursive, so methods
    // that already hold it may call in here.
    QMutexLocker lock(&m_lock);
    QList<Pocket> pockets;
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(kPocketsTable).value_or(QList<KeyValueTableItem>{}))
        pockets << PocketRecord::build(item.itemObject.toMap());
    return pockets;
}

QList<Pocket> BookcaseService::listAllPockets()
{
    QList<Pocket> pockets{*getAllPocket()};
    pockets << ShelfMediaStore::shelfPockets();
    pockets << *getLocalPocket();
    pockets << listOnlinePockets();
    return pockets;
}

std::shared_ptr<Pocket> BookcaseService::getAllPocket()
{
    // One shared object for the whole run: its createTime is the moment of the first call, and a
    // change made through the returned pointer is seen by every later caller. Id 0 is the value
    // listNovelsWithPocketId() takes to mean all novels.
    static const std::shared_ptr<Pocket> pocket = pseudoPocket(0, 0, "全部");
    return pocket;
}

std::shared_ptr<Pocket> BookcaseService::getLocalPocket()
{
    QMutexLocker lock(&m_lock);
    // Made on first request under the lock, so two threads cannot each create one. It shares id -1
    // with the pocket of getNovelPocket(); only typeId, 0 here and 1 there, tells them apart.
    if (!m_localPocket)
        m_localPocket = pseudoPocket(-1, 0, "本地上传");
    return m_localPocket;
}

std::shared_ptr<Pocket> BookcaseService::getNovelPocket()
{
    static const std::shared_ptr<Pocket> pocket = pseudoPocket(-1, 1, "小说");
    return pocket;
}

void BookcaseService::loadPocket(bool force)
{
    // The client is created once and kept, because httpClient() recognises an answer by comparing
    // the client's pointer with this member.
    if (!m_pocketsGetClient) {
        m_pocketsGetClient = std::make_unique<PocketsGetClient>();
        m_pocketsGetClient->setDelegate(this);
    }
    m_pocketsGetClient->loadPocketsForceOnRemote(force);
}

bool BookcaseService::saveMyPocketNovels(const QVariantList &pockets)
{
    // A list holding anything but pockets is no pocket answer: read as one it would
    // replace the kept shelf with nothing.
    if (!PocketsGetClient::arePockets(pockets)) {
        Log::info(QStringLiteral("-------  a pocket list holding no pockets was not stored"));
        return false;
    }
    QKCache::accountForegroundCache().setObject(kLoadedMarkerKey, kLoadedMarkerKey);

    // Rows are collected in memory first. In each of the three sets, objects and objectIds run in
    // parallel: the entry at one index belongs to the id at the same index, so both must be
    // appended and removed together.
    KeyValueTableStore::TableContents pocketRows{kPocketsTable, {}, {}};
    KeyValueTableStore::TableContents mapRows{kPocketNovelsMapTable, {}, {}};
    KeyValueTableStore::TableContents novelRows{kNovelsTable, {}, {}};
    QList<AppServiceCore::SpotlightRecord> searchable;
    // Album and comic pockets belong to their stores, which only the phone's shelf shows.
    // Their items of every such pocket are kept; a later pocket replaces an earlier one.
    struct MediaPocket {
        ShelfMediaStore::Kind kind;
        qint64 typeId;
        QString key;
        std::optional<Pocket> pocket;
        QVariantList items;
    };
    MediaPocket media[] = {{ShelfMediaStore::Kind::Albums, 3, QStringLiteral("albums"), {}, {}},
                           {ShelfMediaStore::Kind::Comics, 1, QStringLiteral("comics"), {}, {}}};
    // On a tablet the loop below collects no media, so each media pocket stays unset and no
    // savePocket hook is called at the end.
    const bool keepsMedia = !platform::Device::isTablet();
    for (const QVariant &element : pockets) {
        const QVariantMap object = element.toMap();
        Pocket pocket = PocketRecord::build(object);
        // Without "expand" there is no content to store. Such an entry gets no row, and because
        // the tables are replaced whole, a pocket listed this way is absent from the local copy
        // afterwards.
        if (!object.contains(QStringLiteral("expand")))
            continue;
        const QVariantMap expand = object.value(QStringLiteral("expand")).toMap();
        const QVariantList novels = expand.value(QStringLiteral("novels")).toList();
        pocket.count = novels.size();
        if (keepsMedia) {
            for (MediaPocket &kept : media) {
                if (pocket.typeId != kept.typeId)
                    continue;
                kept.items << expand.value(kept.key).toList();
                // The count is the running total over all pockets of this type. With two album
                // pockets of 3 and 4 items, the second pocket is the one kept, with all 7 items
                // and a count of 7.
                pocket.count = kept.items.size();
                kept.pocket = pocket;
            }
        }
        // Only pockets of type 2 get rows in the three tables; media pockets have been collected
        // above and other types are dropped.
        if (pocket.typeId != 2)
            continue;
        // The string starts with a slash and gains "id/" per novel, the form containsNovel()
        // expects. Novels 12 and 345 give "/12/345/"; an empty pocket gives "/", which matches no
        // novel.
        QString membership = QStringLiteral("/");
        for (const QVariant &novel : novels) {
            const qint64 novelId = novel.toMap().value(QStringLiteral("novelId")).toLongLong();
            // Added before the duplicate check below, so a novel in two pockets is named in both
            // membership strings although it has a single row.
            membership += idText(novelId) + QLatin1Char('/');
            // A novel in two pockets is one row: a later write of the same id replaces it.
            const qsizetype at = novelRows.objectIds.indexOf(idText(novelId));
            if (at >= 0) {
                novelRows.objectIds.removeAt(at);
                novelRows.objects.removeAt(at);
            }
            novelRows.objects << novel;
            novelRows.objectIds << idText(novelId);
            searchable << spotlightRecord(NovelRecord::build(novel.toMap()));
        }
        pocketRows.objects << PocketRecord::json(pocket);
        pocketRows.objectIds << idText(pocket.pocketId);
        mapRows.objects << QVariantMap{{QStringLiteral("novelIds"), membership}};
        mapRows.objectIds << idText(pocket.pocketId);
    }

    // Taken only now, so parsing a long list does not hold up readers. The swap and the clearing
    // of m_allNovels must share one locked section: between them a listing would still return the
    // old novels beside the new membership.
    QMutexLocker lock(&m_lock);
    if (!m_keyValueService.kvstore().replaceTables({mapRows, novelRows, pocketRows})) {
        Log::info(QStringLiteral("-------  the pocket list was not stored"));
        return false;
    }
    m_allNovels.clear();
    // Released before calling out to the system search and the media stores, so their work does
    // not run while this function holds the shelf's lock. A failed swap has returned by now, so
    // neither is given a list that was not stored.
    lock.unlock();
    if (!searchable.isEmpty())
        AppServiceCore::addNovelToSpotlight(searchable);
    for (const MediaPocket &kept : media) {
        const auto savePocket = ShelfMediaStore::hooks(kept.kind).savePocket;
        if (kept.pocket && savePocket)
            savePocket(kept.items, *kept.pocket);
    }
    return true;
}

// Call with m_lock held. An empty m_allNovels means "not loaded", so an empty shelf is read from
// the table again on each call. The returned list is a copy, but its elements are the cached
// objects themselves: changing a novel through one changes it for later callers too.
QList<std::shared_ptr<Novel>> BookcaseService::loadAllNovelsLocked()
{
    if (!m_allNovels.isEmpty())
        return m_allNovels;
    QList<std::shared_ptr<Novel>> novels;
    for (const KeyValueTableItem &item :
         m_keyValueService.getAllItemsFromTable(kNovelsTable).value_or(QList<KeyValueTableItem>{})) {
        auto novel = std::make_shared<Novel>(NovelRecord::build(item.itemObject.toMap()));
        // A record without a reading time takes the creation time of its row instead.
        if (!novel->readingTime.isValid())
            novel->readingTime = item.createdTime;
        novels << novel;
    }
    m_allNovels = novels;
    return novels;
}

QList<std::shared_ptr<Novel>> BookcaseService::listAllNovels()
{
    QMutexLocker lock(&m_lock);
    return loadAllNovelsLocked();
}

QList<MyNovel> BookcaseService::listNovelsWithPocketId(qint64 pocketId)
{
    // Held over both reads, so the novels and the membership string come from the same stored
    // answer.
    QMutexLocker lock(&m_lock);
    const QList<std::shared_ptr<Novel>> novels = loadAllNovelsLocked();
    QList<MyNovel> entries;
    if (pocketId == 0) {
        for (const auto &novel : novels)
            entries << MyNovel::withNovel(novel);
        return entries;
    }
    const std::optional<QString> membership = loadNovelIds4Pocket(pocketId);
    // No membership row means the pocket is not known here, and the result is empty, just as for a
    // pocket stored as "/".
    if (!membership)
        return entries;
    for (const auto &novel : novels)
        if (containsNovel(*membership, novel->novelId))
            entries << MyNovel::withNovel(novel);
    return entries;
}

std::optional<QString> BookcaseService::loadNovelIds4Pocket(qint64 pocketId)
{
    const QVariant row = m_keyValueService.getObjectById(idText(pocketId), kPocketNovelsMapTable);
    const QVariant text = row.toMap().value(QStringLiteral("novelIds"));
    if (text.typeId() != QMetaType::QString)
        return std::nullopt;
    return text.toString();
}

quint64 BookcaseService::getNovelCount()
{
    return m_keyValueService.getCountFromTable(kNovelsTable);
}

std::shared_ptr<Novel> BookcaseService::getNovel(qint64 novelId)
{
    // Reads the row itself and builds a new object each time, so a caller may change the result
    // without touching the cached list. Unlike the listing, it does not fill in a missing reading
    // time.
    const QVariant row = m_keyValueService.getObjectById(idText(novelId), kNovelsTable);
    if (row.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<Novel>(NovelRecord::build(row.toMap()));
}

void BookcaseService::addNovel(qint64 novelId, qint64 toPocket)
{
    // Sends the request only. The novel shows up on the shelf once httpClient() has seen the
    // answer accepted and the forced reload has been stored.
    if (!m_addNovelToPocketPostClient) {
        m_addNovelToPocketPostClient = std::make_unique<AddNovelToPocketPostClient>();
        m_addNovelToPocketPostClient->setDelegate(this);
    }
    m_addNovelToPocketPostClient->addPocketNovel(
        {{QStringLiteral("packetId"), toPocket}, {QStringLiteral("novelId"), novelId}});
}

std::shared_ptr<NovelViews> BookcaseService::getNovelViews(qint64 novelId)
{
    const QVariant row = m_keyValueService.getObjectById(idText(novelId), kNovelViewsTable);
    if (row.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<NovelViews>(NovelViewsRecord::build(row.toMap()));
}

void BookcaseService::saveNovelViewAt(qint64 novelId, qint64 chapterId, const QDateTime &at)
{
    std::shared_ptr<NovelViews> views = getNovelViews(novelId);
    // An existing row is updated in place, so its other fields, the account id among them, are
    // carried over; the current account is entered only when the row is new.
    if (!views) {
        views = std::make_shared<NovelViews>();
        views->accountId = AccountService::currentAccountId();
    }
    views->novelId = novelId;
    views->chapterId = chapterId;
    views->lastViewTime = at;
    // Written with its offset, so it reads back as the same instant in any zone.
    m_keyValueService.putObject(NovelViewsRecord::json(*views), idText(novelId), kNovelViewsTable);
}

void BookcaseService::sendbackNovelViewChapter(qint64 novelId, qint64 chapterId)
{
    if (!m_updateNovelViewsPutClient) {
        m_updateNovelViewsPutClient = std::make_unique<UpdateNovelViewsPutClient>();
        m_updateNovelViewsPutClient->setDelegate(this);
    }
    m_updateNovelViewsPutClient->updateNovelViews(
        {{QStringLiteral("novelId"), novelId}, {QStringLiteral("chapterId"), chapterId}});
}

void BookcaseService::saveNoveViews(const QVariantList &views)
{
    KeyValueTableStore::TableContents rows{kNovelViewsTable, {}, {}};
    QList<NovelViews> records;
    for (const QVariant &element : views) {
        const NovelViews record = NovelViewsRecord::build(element.toMap());
        rows.objects << NovelViewsRecord::json(record);
        rows.objectIds << idText(record.novelId);
        records << record;
    }
    // Reading records are passed on only after the table was replaced, so a failed write does not
    // leave the contents service ahead of this store. An empty list is valid and empties the
    // table.
    if (!m_keyValueService.kvstore().replaceTables({rows}))
        return;
    for (const NovelViews &record : std::as_const(records))
        ContentsService::sharedInstance().saveReadingRecord(&record);
}

void BookcaseService::clearDataWhenLogout()
{
    BookcaseService &service = sharedInstance();
    QMutexLocker lock(&service.m_lock);
    service.m_keyValueService.kvstore().replaceTables(
        {{kPocketNovelsMapTable, {}, {}}, {kNovelsTable, {}, {}}, {kPocketsTable, {}, {}}, {kNovelViewsTable, {}, {}}});
    // Takes m_lock a second time on the same thread, which works only because the mutex is
    // recursive.
    service.clearCacheAllNovels();
}

void BookcaseService::clearCacheAllNovels()
{
    QMutexLocker lock(&m_lock);
    m_allNovels.clear();
}

void BookcaseService::clearNovelCacheData()
{
    // nullopt means the download list is unknown, which differs from an empty set. Unknown deletes
    // nothing, pictures included; an empty set lets the chapters of every novel in the table go.
    const std::optional<QSet<qint64>> downloaded = NovelService::downloadedNovelIds();
    if (!downloaded)
        return;
    for (qint64 novelId : listAllNovelIdInArticleTable())
        if (!downloaded->contains(novelId))
            NovelService::clearCacheNovelDataByNovelId(novelId);
    PrefetchImageService::clearCache();
}

QList<qint64> BookcaseService::listAllNovelIdInArticleTable()
{
    QList<qint64> ids;
    const std::optional<QVariantList> rows = DBService::sharedDefaultInstance().exeQueryForIntList(
        QStringLiteral(" select distinct(bookId) from Article "));
    // A failed query counts as no novels, so clearNovelCacheData() then finds no chapters to
    // delete.
    for (const QVariant &id : rows.value_or(QVariantList{}))
        ids << id.toLongLong();
    return ids;
}

void BookcaseService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // Answers are told apart by the client they came from. Each member is checked first because it
    // stays null until its first request.
    if (m_pocketsGetClient && client == m_pocketsGetClient.get()) {
        if (const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response))
            saveMyPocketNovels(*pockets);
    } else if (m_addNovelToPocketPostClient && client == m_addNovelToPocketPostClient.get()) {
        // Forced, since a cached pocket list could predate the novel just added.
        if (response.accepted(AnswerRule::NetworkEnvelope))
            loadPocket(true);
    } else if (m_updateNovelViewsPutClient && client == m_updateNovelViewsPutClient.get()) {
        if (!response.accepted(AnswerRule::NetworkEnvelope))
            Log::info(QStringLiteral("-------  %1").arg(response.msg));
    }
}
