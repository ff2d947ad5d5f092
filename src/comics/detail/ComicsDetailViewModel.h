#pragma once
// What a comic's page shows besides comments and actions: the comic's detail object,
// the author's other comics, recommended comics and the comic's chapters. Each comes
// from the common response cache while a live entry exists, else from the service, and
// is cached again after each good answer; a pull-to-refresh asks the service for all
// four. Lists are kept as the service sends them (objects), the page builds records.
//
// Results reach the page as status texts on reloadSignal: "200" detail, "202" author's
// comics, "203" recommendations, "204" chapters (also after the order was turned), or a
// failure text; reladFromRemoteSignal sends 1 when the first load finds no cached detail.
//
// Main thread: loads start and answers land there, so the page reads the lists only
// where they are written. Answers arriving after the model has gone are dropped.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

class ApiResponse;

class ComicsDetailViewModel {
public:
    static inline const QString kFailureText = QStringLiteral("操作不成功，请稍候再试");
    static inline const QString kRecommendCacheKey = QStringLiteral("comic_detail_recom_key");
    static inline const QString kDetailExpand = QStringLiteral(
        "intro,authorname,authorintro,typename,markcount,fav,tags,originalauthor");
    static QString detailCacheKeyFor(qint64 comicId);
    static QString authorCacheKeyFor(qint64 authorId);
    static QString chapsCacheKeyFor(qint64 comicId);

    explicit ComicsDetailViewModel(qint64 comicId);
    ~ComicsDetailViewModel();
    ComicsDetailViewModel(const ComicsDetailViewModel &) = delete;
    ComicsDetailViewModel &operator=(const ComicsDetailViewModel &) = delete;

    qint64 comicId() const { return m_comicId; }
    qint64 authorId() const { return m_authorId; }
    QVariantMap detailDict() const { return m_detailDict; }
    QVariantList authorNovelList() const { return m_authorNovelList; }
    QVariantList recommendList() const { return m_recommendList; }
    QVariantList chapsList() const { return m_chapsList; }
    QString detailCacheKey() const { return detailCacheKeyFor(m_comicId); }
    QString authorNovelListCacheKey() const { return authorCacheKeyFor(m_authorId); }
    QString detailChapsCacheKey() const { return chapsCacheKeyFor(m_comicId); }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<int> reladFromRemoteSignal() const { return m_reladFromRemoteSignal.signal(); }

    // The first load: every list from the cache, the missing ones from the service.
    void loadData();
    // Every list from the service.
    void reloadData();
    // Takes a non-empty detail object (the page's record after a local count change)
    // and caches it; an empty one changes nothing.
    void saveDetailDict(const QVariantMap &detail);
    // Turns the chapter order around (not cached) and sends "204".
    void changeOrderByType(bool isDesc);

private:
    static double detailLifetime();
    static double listLifetime();
    void learnAuthor(const QVariantMap &detail);
    void loadDetailsOnRemote();
    void loadAuthorNovelsOnRemote();
    void loadRecommendOnRemote();
    void loadChapListOnRemote();
    // A list answer's failure: the carried message, else the fixed text.
    // The server's message, else the fixed failure text.
    void sendFailure(const platform::reactive::Error &error);
    // The server's message only; a failure without one stays silent.
    void sendServerMessage(const platform::reactive::Error &error);

    qint64 m_comicId;
    qint64 m_authorId = -1;
    QVariantMap m_detailDict;
    QVariantList m_authorNovelList;
    QVariantList m_recommendList;
    QVariantList m_chapsList;
    platform::reactive::Subject<QString> m_reloadSignal{QStringLiteral("ComicsDetailViewModel reload")};
    platform::reactive::Subject<int> m_reladFromRemoteSignal{
        QStringLiteral("ComicsDetailViewModel  reladFromRemotereladFromRemote")};
    QList<platform::reactive::Disposable> m_requests;
};
