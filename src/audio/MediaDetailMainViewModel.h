#pragma once
// What an album page shows besides its player, directory and comments: the album's
// detail record, the author's other albums and recommended albums. Each comes from the
// common response cache while a live entry exists, else from the service, and is cached
// again after each good answer. Results reach the page as status texts on reloadSignal:
// "200" detail, "202" author's albums, "203" recommendations, or a failure text;
// reladFromRemoteSignal sends 1 when the first load finds no detail record.
//
// Main thread: loads start and answers land there, so the page reads the collections
// only where they are written.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

class ApiResponse;

class MediaDetailMainViewModel {
public:
    static inline const QString kFailureText = QStringLiteral("操作不成功，请稍候再试");
    static inline const QString kRecommendCacheKey = QStringLiteral("media_audio_detail_recom_key");
    static QString detailCacheKeyFor(qint64 albumId);
    static QString authorCacheKeyFor(qint64 authorId);

    MediaDetailMainViewModel(qint64 novelId, qint64 albumId, const QString &authorName);
    ~MediaDetailMainViewModel();
    MediaDetailMainViewModel(const MediaDetailMainViewModel &) = delete;
    MediaDetailMainViewModel &operator=(const MediaDetailMainViewModel &) = delete;

    qint64 novelId() const { return m_novelId; }
    qint64 albumId() const { return m_albumId; }
    qint64 authorId() const { return m_authorId; }
    QVariantMap albumDetailDict() const { return m_albumDetailDict; }
    QVariantList authorNovelList() const { return m_authorNovelList; }
    QVariantList novelRemommendList() const { return m_novelRemommendList; }
    QString detailCacheKey() const { return detailCacheKeyFor(m_albumId); }
    QString authorNovelListCacheKey() const { return authorCacheKeyFor(m_authorId); }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<int> reladFromRemoteSignal() const { return m_reladFromRemoteSignal.signal(); }

    void loadData();
    void reloadData();
    void saveDetailDict(const QVariantMap &detail);

private:
    static double detailLifetime();
    static double recommendLifetime();
    void loadDetailRemote();
    void loadAuthorRemote();
    void loadRecommendRemote();

    qint64 m_novelId;
    qint64 m_albumId;
    qint64 m_authorId = -1;
    QVariantMap m_albumDetailDict;
    QVariantList m_authorNovelList;
    QVariantList m_novelRemommendList;
    platform::reactive::Subject<QString> m_reloadSignal{QStringLiteral("MediaDetailMainViewModel reload")};
    platform::reactive::Subject<int> m_reladFromRemoteSignal{
        QStringLiteral("MediaDetailMainViewModel reladFromRemotereladFromRemote")};
    QList<platform::reactive::Disposable> m_requests;
};
