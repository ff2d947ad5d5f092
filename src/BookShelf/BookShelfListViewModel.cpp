#include "BookShelf/BookShelfListViewModel.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/Transfer/LocalNovelService.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiLogger.h"
#include "data/api/AudioApiManager.h"
#include "data/api/ComiscApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QPointer>

BookShelfListViewModel::BookShelfListViewModel(uint listType, std::shared_ptr<Pocket> pocket)
    : m_listType(listType), m_currentPocket(pocket ? std::move(pocket) : BookcaseService::getAllPocket())
{
}

BookShelfListViewModel::~BookShelfListViewModel() = default;

bool BookShelfListViewModel::handedToMain(std::function<void()> call)
{
    if (platform::Dispatch::isMainThread())
        return false;
    platform::Dispatch::mainAsync(m_lifetime.guard(), std::move(call));
    return true;
}

void BookShelfListViewModel::reloadData(bool force)
{
    if (handedToMain([this, force] { reloadData(force); }))
        return;
    if (m_listType == Downloads)
        reloadDownloadData();
    else if (force)
        loadOnlineBooks4Fource(true);
    else
        reload();
}

void BookShelfListViewModel::changePocket(std::shared_ptr<Pocket> pocket)
{
    if (!pocket)
        return;
    if (handedToMain([this, pocket] { changePocket(pocket); }))
        return;
    m_currentPocket = std::move(pocket);
    if (m_listType == Downloads)
        reloadDownloadData();
    else
        reload();
}

QList<MyNovel> BookShelfListViewModel::buildFavourites() const
{
    using ShelfMediaStore::Kind;
    const std::shared_ptr<Pocket> pocket = m_currentPocket;
    if (!pocket || pocket->pocketId == 0)
        return ShelfMediaStore::entries(Kind::Albums) + ShelfMediaStore::entries(Kind::Comics)
               + BookcaseService::sharedInstance().listNovelsWithPocketId(0)
               + LocalNovelService::sharedInstance().localMyNovels();
    if (pocket->pocketId == -1)
        return LocalNovelService::sharedInstance().localMyNovels();
    switch (pocket->typeId) {
    case 3: return ShelfMediaStore::entries(Kind::Albums);
    case 1: return ShelfMediaStore::entries(Kind::Comics);
    case 2: return BookcaseService::sharedInstance().listNovelsWithPocketId(pocket->pocketId);
    default: return {};
    }
}

void BookShelfListViewModel::publish(QList<MyNovel> list)
{
    m_listEmpty = list.isEmpty();
    auto swap = [this, list = std::move(list)] {
        m_datalist = list;
        m_reload.sendNext(QStringLiteral("200"));
    };
    if (platform::Dispatch::isMainThread())
        swap();
    else
        platform::Dispatch::mainAsync(m_lifetime.guard(), std::move(swap));
}

void BookShelfListViewModel::reload()
{
    if (m_listType == Downloads)
        return;
    QList<MyNovel> list = buildFavourites();
    if (list.isEmpty() && m_currentPocket->pocketId != -1 && AccountService::currentAccount() && !m_hadLoadedOnline) {
        // The list is rebuilt, empty, before the service is asked: the previous pocket's
        // entries are not this pocket's, and a pull meanwhile shows the local entries first.
        m_datalist.clear();
        m_listEmpty = true;
        loadOnlineBooks4Fource(false);
        return;
    }
    publish(std::move(list));
}

namespace {

BookShelfListViewModel::DownloadList &downloadList()
{
    static BookShelfListViewModel::DownloadList list;
    return list;
}

} // namespace

void BookShelfListViewModel::setDownloadList(DownloadList list)
{
    downloadList() = std::move(list);
}

QList<MyNovel> BookShelfListViewModel::buildDownloads() const
{
    const DownloadList &lists = downloadList();
    const auto listed = [](const std::function<QList<MyNovel>()> &list) { return list ? list() : QList<MyNovel>{}; };
    const std::shared_ptr<Pocket> pocket = m_currentPocket;
    if (!pocket || pocket->pocketId == 0)
        return listed(lists.albums) + listed(lists.novels) + listed(lists.comics);
    if (pocket->pocketId == -1)
        return listed(lists.novels); // "小说"
    if (pocket->typeId == 3)
        return listed(lists.albums);
    if (pocket->typeId == 1)
        return listed(lists.comics);
    return {};
}

void BookShelfListViewModel::reloadDownloadData()
{
    // A favourites list is built from the shelf, never from the downloads: it only hears
    // that it is as it was.
    if (m_listType != Downloads) {
        m_reload.sendNext(QStringLiteral("200"));
        return;
    }
    publish(buildDownloads());
}

void BookShelfListViewModel::loadOnlineBooks4Fource(bool force)
{
    if (force) {
        if (m_listEmpty)
            publish(buildFavourites());
        loadDataForceOnRemote(true);
        return;
    }
    const bool stored = QKCache::accountForegroundCache().objectForKey(BookcaseService::kLoadedMarkerKey).isValid();
    if (stored && BookcaseService::sharedInstance().getNovelCount() > 0) {
        publish(buildFavourites());
        return;
    }
    loadDataForceOnRemote(false);
}

void BookShelfListViewModel::loadDataForceOnRemote(bool force)
{
    // Requests are made and answered on the main thread.
    auto send = [this, force] {
        if (!m_pocketsGetClient) {
            m_pocketsGetClient = std::make_unique<PocketsGetClient>();
            m_pocketsGetClient->setDelegate(this);
        }
        m_pocketsGetClient->loadPocketsForceOnRemote(force);
    };
    if (platform::Dispatch::isMainThread())
        send();
    else
        platform::Dispatch::mainAsync(m_lifetime.guard(), std::move(send));
}

void BookShelfListViewModel::loadNovelViews()
{
    if (!m_novelViewsGetClient) {
        m_novelViewsGetClient = std::make_unique<NovelViewsGetClient>();
        m_novelViewsGetClient->setDelegate(this);
    }
    m_novelViewsGetClient->loadNovelViews();
}

void BookShelfListViewModel::loadAlubmVisits()
{
    loadVisits(ShelfMediaStore::Kind::Albums);
}

void BookShelfListViewModel::loadComicVisits()
{
    loadVisits(ShelfMediaStore::Kind::Comics);
}

void BookShelfListViewModel::loadVisits(ShelfMediaStore::Kind kind)
{
    const auto saveVisits = ShelfMediaStore::hooks(kind).saveVisits;
    if (!saveVisits)
        return;
    const QPointer<const QObject> guard(m_lifetime.guard());
    const bool albums = kind == ShelfMediaStore::Kind::Albums;
    (albums ? AudioApiManager::loadAlbumsVisits() : ComiscApiManager::loadComicvisits())
        .subscribe(
            [this, guard, saveVisits](const ApiResponse &response) {
                saveVisits(ApiEnvelope::dataList(response));
                if (!guard)
                    return;
                reload();
                m_interfaceResult.sendNext(QStringLiteral("201"));
            },
            [](const platform::reactive::Error &error) {
                const std::optional<ApiResponse> response = NSErrorApiResponse::apiResponse(error);
                Log::info(QStringLiteral("Error:%1")
                              .arg(response ? ApiLogger::redactedText(*response) : error.localizedDescription()));
            });
}

void BookShelfListViewModel::deleteNovels(const QList<MyNovel> &entries)
{
    if (entries.isEmpty())
        return;
    if (m_listType == Downloads) {
        if (const auto remove = downloadList().remove) {
            remove(entries);
            reloadDownloadData();
        }
        return;
    }
    QList<std::shared_ptr<LocalNovel>> local;
    QList<std::shared_ptr<Novel>> online;
    QList<MyNovel> albums;
    QList<MyNovel> comics;
    for (const MyNovel &entry : entries) {
        if (entry.localNovel)
            local << entry.localNovel;
        else if (entry.novel)
            online << entry.novel;
        else if (entry.album)
            albums << entry;
        else if (entry.comics)
            comics << entry;
    }
    if (!local.isEmpty())
        LocalNovelService::sharedInstance().removeLocalNovel(local);
    if (!online.isEmpty())
        removeNovel(online);
    else if (!local.isEmpty())
        reload();
    for (const auto &[kind, group] :
         {std::pair{ShelfMediaStore::Kind::Albums, albums}, std::pair{ShelfMediaStore::Kind::Comics, comics}}) {
        const auto remove = ShelfMediaStore::hooks(kind).remove;
        if (!remove || group.isEmpty())
            continue;
        remove(group);
        reload();
        m_interfaceResult.sendNext(QStringLiteral("200"));
    }
}

void BookShelfListViewModel::removeNovel(const QList<std::shared_ptr<Novel>> &novels)
{
    if (novels.isEmpty())
        return;
    if (!m_removeNovelDeleteClient) {
        m_removeNovelDeleteClient = std::make_unique<RemoveNovelDeleteClient>();
        m_removeNovelDeleteClient->setDelegate(this);
    }
    m_removeNovelList << novels;
    doRemoveNovel();
}

void BookShelfListViewModel::doRemoveNovel()
{
    if (m_removeNovelList.isEmpty())
        return;
    m_removeNovelDeleteClient->removeNovel(m_removeNovelList.takeLast()->novelId);
}

void BookShelfListViewModel::sendFailure(const HttpClientResponse &response)
{
    const QVariant msg = ApiEnvelope::status(response).value(QStringLiteral("msg"));
    m_interfaceResult.sendNext(msg.isValid() && !msg.isNull() ? msg.toString() : response.msg);
}

void BookShelfListViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (m_pocketsGetClient && client == m_pocketsGetClient.get()) {
        if (const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response)) {
            // Counts even when the copy could not be written: an empty shelf then shows as
            // empty instead of asking the service again after every rebuild.
            BookcaseService::sharedInstance().saveMyPocketNovels(*pockets);
            m_hadLoadedOnline = true;
            loadNovelViews();
            loadAlubmVisits();
            loadComicVisits();
            m_interfaceResult.sendNext(QStringLiteral("200"));
            return;
        }
        // The request layer has ended the session before the answer came here; what is
        // left of the shelf is shown.
        if (ApiEnvelope::errorCode(response) == 502)
            reload();
        sendFailure(response);
    } else if (m_novelViewsGetClient && client == m_novelViewsGetClient.get()) {
        if (response.accepted(AnswerRule::AnsweredEnvelope)) {
            BookcaseService::sharedInstance().saveNoveViews(ApiEnvelope::data(response).toList());
            reload();
            m_interfaceResult.sendNext(QStringLiteral("201"));
            return;
        }
        sendFailure(response);
    } else if (m_removeNovelDeleteClient && client == m_removeNovelDeleteClient.get()) {
        if (response.accepted(AnswerRule::NetworkEnvelope)) {
            if (!m_removeNovelList.isEmpty()) {
                doRemoveNovel();
                return;
            }
            loadOnlineBooks4Fource(true);
            m_interfaceResult.sendNext(QStringLiteral("200"));
            return;
        }
        // The failed novel is dropped; the rest of the batch waits for the next removeNovel.
        sendFailure(response);
    }
}
