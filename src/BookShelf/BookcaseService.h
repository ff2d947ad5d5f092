#pragma once
// The local copy of the user's bookshelf: the novel pockets on the service, the novels
// in them and which pocket holds which, the user's last reading position per novel and
// the shelf's built-in pseudo pockets, in four tables of the default key-value store.
//
// Every pocket-list answer, whoever asked for it, replaces the copy as a whole. The
// replacement is one transaction under the store's lock: a reader on another thread sees
// the old shelf or the new one, never an empty or half-written one, and a failure
// halfway keeps the old one. Lists are handed out as copies.
//
// Positions written on the device carry their offset and are read back in that zone.
// The store joins the session end when it is first used: its tables are emptied, and the
// novel data service reads its novels first to clear their chapters.

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class AddNovelToPocketPostClient;
class KeyValueService;
class PocketsGetClient;
class UpdateNovelViewsPutClient;

class BookcaseService : public HttpClientDelegate {
public:
    static const QString kPocketsTable;
    static const QString kNovelsTable;
    static const QString kPocketNovelsMapTable;
    static const QString kNovelViewsTable;
    // Marks, in the account-foreground cache, that a pocket list was stored since the
    // application last came to the foreground.
    static const QString kLoadedMarkerKey;

    static BookcaseService &sharedInstance();
    // Hands the novel data rule the shelf's novels; the composition root calls it.
    static void installHooks();
    ~BookcaseService() override;

    // Pockets.
    QList<Pocket> listOnlinePockets();
    // "全部"; on a phone the album and the comic pocket when their stores hold one;
    // "本地上传"; then the online pockets.
    QList<Pocket> listAllPockets();
    static std::shared_ptr<Pocket> getAllPocket();
    std::shared_ptr<Pocket> getLocalPocket();
    static std::shared_ptr<Pocket> getNovelPocket();
    // GET "/user/Pockets"; without force a cached answer may do.
    void loadPocket(bool force);
    // Replaces the local copy by the "data" of a pocket-list answer; false (and the old
    // copy kept) when it could not be stored or an entry is no pocket. The stored pockets' novels are handed to
    // the system search ("novel.<id>"). On a phone the album and the comic pocket go to
    // their stores (ShelfMediaStore); a tablet keeps neither.
    bool saveMyPocketNovels(const QVariantList &pockets);

    // Novels.
    QList<std::shared_ptr<Novel>> listAllNovels();
    QList<MyNovel> listNovelsWithPocketId(qint64 pocketId);
    std::optional<QString> loadNovelIds4Pocket(qint64 pocketId);
    quint64 getNovelCount();
    std::shared_ptr<Novel> getNovel(qint64 novelId);
    void addNovel(qint64 novelId, qint64 toPocket);

    // Reading positions.
    std::shared_ptr<NovelViews> getNovelViews(qint64 novelId);
    void saveNovelViewAt(qint64 novelId, qint64 chapterId, const QDateTime &at);
    void sendbackNovelViewChapter(qint64 novelId, qint64 chapterId);
    // Replaces all stored positions by the "data" of GET "/user/NovelViews".
    void saveNoveViews(const QVariantList &views);

    // Clean-up.
    static void clearDataWhenLogout();
    void clearCacheAllNovels();
    // Deletes the chapter data that can be fetched again, keeping the downloaded novels'
    // (and everything while the download list is not known). Bookmarks and positions stay.
    void clearNovelCacheData();
    QList<qint64> listAllNovelIdInArticleTable();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    BookcaseService();
    QList<std::shared_ptr<Novel>> loadAllNovelsLocked();

    KeyValueService &m_keyValueService;
    // Guards the replacement of the tables and the in-memory copy against the readers.
    QRecursiveMutex m_lock;
    QList<std::shared_ptr<Novel>> m_allNovels;
    std::unique_ptr<UpdateNovelViewsPutClient> m_updateNovelViewsPutClient;
    std::unique_ptr<AddNovelToPocketPostClient> m_addNovelToPocketPostClient;
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    std::shared_ptr<Pocket> m_localPocket;
};
