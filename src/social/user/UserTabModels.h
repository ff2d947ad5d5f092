#pragma once
// The models of the user page's tab pages. Each is made with the page's account, whose
// id only names its long-term cache entry: the lists themselves are the service's
// public ones (latest albums, hot-push novels). A model shows its cached copy at once
// and replaces it when its load answers; an answer that arrives after the model has
// gone changes nothing.
//
// Lists are replaced, and reloadSignal sent, on the main thread only.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class NovelsGetClient;

namespace UserTabCache {
// The long-term cache entry under the key for the account ("user.album.view.model.%@").
QString keyFor(const char *format, qint64 accountId);
// The list kept under `key`; an empty list when nothing, or nothing with elements, is kept.
QVariantList read(const QString &key);
void write(const QVariantList &list, const QString &key);
} // namespace UserTabCache

class UserFeedViewModel {
public:
    explicit UserFeedViewModel(qint64 accountId) : m_accountId(accountId) {}
    qint64 accountId() const { return m_accountId; }

private:
    qint64 m_accountId;
    QVariantList m_feedList;
};

// The latest albums, ten of the first page. Sends 4 once a non-empty list has arrived.
class UserAlbumViewModel : public WeakReferable {
public:
    static constexpr const char *kCacheKeyFormat = "user.album.view.model.%1";

    explicit UserAlbumViewModel(qint64 accountId);
    ~UserAlbumViewModel() override;

    qint64 accountId() const { return m_accountId; }
    QString cacheKey() const { return m_cacheKey; }
    QVariantList audioList() const { return m_audioList; }
    platform::reactive::Signal<qint64> reloadSignal() const { return m_reload.signal(); }

    void loadCache();
    void reloadData();

private:
    void takeAnswer(const QVariant &data);

    qint64 m_accountId;
    QString m_cacheKey;
    QVariantList m_audioList;
    platform::reactive::Subject<qint64> m_reload{QStringLiteral("UserAlbumViewModel reloadSignal")};
    platform::reactive::Disposable m_loadDisposable;
};

// The hot-push novels (eight), shared by the novels and favourites tabs under one cache
// entry. Sends {code: 1} after each list answer (from the network or the request's
// cache) and {code: -1} after a failure, which keeps the list.
class UserNovelViewModel : public HttpClientDelegate {
public:
    static constexpr const char *kCacheKeyFormat = "user.novel.view.model.%1";
    static inline const QString kFilter = QStringLiteral("hotpush");

    explicit UserNovelViewModel(qint64 accountId);
    ~UserNovelViewModel() override;

    qint64 accountId() const { return m_accountId; }
    QString cacheKey() const { return m_cacheKey; }
    QVariantList novelList() const { return m_novelList; }
    platform::reactive::Signal<QVariantMap> reloadSignal() const { return m_reload.signal(); }

    void loadCache();
    void reloadData() { loadHotPushOnRemote(true); }
    void loadHotPushOnRemote(bool force);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    qint64 m_accountId;
    QString m_cacheKey;
    QVariantList m_novelList;
    platform::reactive::Subject<QVariantMap> m_reload{QStringLiteral("UserNovelViewModel reloadSignal")};
    std::unique_ptr<NovelsGetClient> m_hotPushClint;
};

class UserFavViewModel : public UserNovelViewModel {
public:
    using UserNovelViewModel::UserNovelViewModel;
};

// The reviews kept in the long-term cache for the account; nothing loads them.
class UserCommentViewModel {
public:
    static constexpr const char *kCacheKeyFormat = "user.comment.view.model.%1";

    explicit UserCommentViewModel(qint64 accountId);

    qint64 accountId() const { return m_accountId; }
    QString cacheKey() const { return m_cacheKey; }
    QVariantList commentList() const { return m_commentList; }

    void loadCache() { m_commentList = UserTabCache::read(m_cacheKey); }
    void reloadData() {}
    void loadNext() {}

private:
    qint64 m_accountId;
    QString m_cacheKey;
    QVariantList m_commentList;
};
