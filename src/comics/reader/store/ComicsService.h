#pragma once
// The local comic store, in the plain key-value store: the user's comic pocket and the
// comics in it, every comic's chapter list, every chapter's picture list and the
// per-account last visited chapters. It reports visits to the service, removes deleted
// comics from the user's pockets there, and throws away the lists and picture files of
// comics that are not downloaded when they are deleted, at a session end and when the
// cache is cleared.
//
// Tables: "my_comics_pockets" (the pocket by id), "my_comics" (the service's comic
// objects as received, by comic id), "comics_chaps_table_<comic>" (chapter objects by
// key), "comics_pathname_table_<comic>" (picture address lists by "<comic>_<key>"),
// "comic_visits_table_<account>" (visits by comic id; account 0 signed out, worked out
// on every call). Removals still to be confirmed by the service wait in
// "comics_delete_queue_<account>" and are sent one at a time, the newest first, until
// the service confirms each (or answers that the comic is in no pocket): a deleted comic
// never comes back with the next pocket answer, even after a restart.
//
// Creating the store joins the session end and the cache clearing, and installs what
// the shelf asks of it (ShelfMediaStore). Any thread; requests are sent and answered
// on the main thread.

#include "BookShelf/ShelfRecords.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class ComicsChaps;
class ComicsDetailModel;
class ComicsVisits;
class KeyValueService;

class ComicsService {
public:
    static const QString kPocketsTable;
    static const QString kComicsTable;

    static ComicsService &sharedInstance();
    // Hands the shelf's media store the comic pocket (save, read, visits, removal); the
    // composition root calls it.
    static void installShelfHooks();
    ~ComicsService();

    // The comic ids the download history holds (the downloads area installs it); until
    // then no comic counts as downloaded. And what drops a comic's queued downloads.
    static void setDownloadedComicIds(std::function<QSet<qint64>()> provider);
    static void setDownloadTaskClearer(std::function<void(qint64 comicId)> clearer);

    // Pocket and comics.
    void saveComics(const QVariantList &comics, Pocket pocket);
    quint64 getComicsCount();
    QList<std::shared_ptr<ComicsDetailModel>> listAllComics();
    QList<Pocket> listComicsPockets();
    std::shared_ptr<Pocket> comicsPocket();
    QList<MyNovel> comicsMyNovels();

    // Chapter and picture lists.
    static QString chapsTable(qint64 comicId);
    static QString picturesTable(qint64 comicId);
    void saveComcis(qint64 comicId, const QVariantList &chaps);
    QList<std::shared_ptr<ComicsChaps>> comicsChaps(qint64 comicId);
    QVariantList comicsChapsJson(qint64 comicId);
    void saveChapComicsPic(qint64 comicId, const QString &pathName, const QStringList &pictures);
    // None when no list is stored.
    std::optional<QStringList> comicsChapPics(qint64 comicId, const QString &pathName);

    // Visits.
    static QString comicVisitsKey();
    void saveComicVisits(const QVariantList &visits);
    std::shared_ptr<ComicsVisits> comicVisitsWithId(qint64 comicId);
    void saveComicVisit(const ComicsVisits &visit);
    // PUT "/user/comicvisits/<comic>"; on success the local visit takes the chapter and
    // the time. Nothing for a null chapter key.
    void commitVisitComicToServerWithComicId(qint64 comicId, const QString &serialId, const QString &chapterPath);

    // Deletion and clean-up.
    void deleteComics(const QList<std::shared_ptr<ComicsDetailModel>> &comics);
    // Sends the next waiting removal of the signed-in account unless one is under way.
    void doDeleteComicsOnline();
    // The comics of the signed-in account still to be removed on the service.
    QList<qint64> waitingDeleteOnline();
    void clearComicsFiles(qint64 comicId);
    void deleteDownloadComics(const QList<std::shared_ptr<ComicsDetailModel>> &comics);
    // Both keep the downloaded comics' lists and files and remove every other comic's,
    // then empty the pocket and comic tables. Visits and reading positions stay.
    void clearDataWhenLogout();
    void clearComicsCache();

private:
    ComicsService();
    static QString deleteQueueTable(qint64 accountId);
    QSet<qint64> downloadedComicIds() const;
    void clearComicLists(qint64 comicId);
    void noteLists(qint64 comicId);
    void clearNotDownloaded();
    void deleteComicsOnline(qint64 comicId, const QString &queueTable);

    KeyValueService &m_keyValueService;
    QMutex m_lock;
    QList<std::shared_ptr<ComicsDetailModel>> m_allComics;
    // Main thread: the removal under way.
    std::optional<qint64> m_removing;
    platform::reactive::Disposable m_deleteDispose;
};
