#pragma once
// What the tablet detail page shows of one novel apart from comments and actions: the
// detail dictionary, the author's profile, the author's other novels and a few
// recommended novels of the same type, kept as the service sent them. Each part has its
// own copy in the common cache and is answered from it first; only the parts the cache
// lacks go to the network. A refresh asks the network for all four.
//
// `reloadSignal` sends "200" (details ready), "201" (author), "202" (author's novels),
// "203" (recommendations) or a failure text. `reladFromRemoteSignal` sends 1 when the
// first load found no cached details. A detail answer without a usable novel object is a
// failure too ("小说信息暂时无法显示"), so the page's loading state always ends with a word.
//
// loadData reads the cached copies on a global queue and applies them on the main
// thread. Everything else, the containers included, is the main
// thread's: request answers arrive there and the signals send there.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class AuthorNovelGetClient;
class AuthorsGetClient;
class NovelsDetailsGetClient;
class NovelsGetClient;

class NovelDetailMainViewModel : public HttpClientDelegate {
public:
    static inline const QString noNovelText = QStringLiteral("小说信息暂时无法显示");

    NovelDetailMainViewModel(qint64 novelId, qint64 typeId, const QString &authorName);
    ~NovelDetailMainViewModel() override;

    qint64 novelId() const { return m_novelId; }
    qint64 typeId() const { return m_typeId; }
    QString authorName() const { return m_authorName; }
    qint64 authorId() const { return m_authorId; }
    QVariantMap novelDetailDict() const { return m_novelDetailDict; }
    QVariantMap authorInfoDict() const { return m_authorInfoDict; }
    QVariantList authorNovelList() const { return m_authorNovelList; }
    QVariantList novelRemommendList() const { return m_novelRemommendList; }

    QString detailCacheKey() const { return m_detailCacheKey; }
    QString authorNovelListCacheKey() const { return m_authorNovelListCacheKey; }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    // The first load: the cached copies, then the network for what they lack.
    void loadData();
    // Pull-to-refresh: the four parts from the network, as far as their keys are known.
    void reloadData();
    void reloadOnRemote(bool force);
    void loadDetailsOnRemote(bool force);
    void loadAuthorInfoOnRemote(qint64 authorId, bool force);
    void loadAuthorNovelsByName(const QString &authorName, bool force);
    void loadRemommendNovels(qint64 typeId, bool force);

    // The page's record after a local count change; nothing for an empty one.
    void saveDetailDict(const QVariantMap &detail);
    void formatCacheKey();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    static QString detailKey(qint64 novelId);
    static QString authorKey(qint64 authorId);
    static QString authorNovelsKey(const QString &authorName);
    static QString recommendKey(qint64 typeId);

private:
    struct Cached;
    static void readCached(qint64 novelId, Cached &cached);
    void takeCached(const Cached &cached);
    void checkDetailInterfaceResult(const HttpClientResponse &response);
    void checkListResult(const HttpClientResponse &response, QVariantList &list, const QString &key, double seconds,
                         const char *status);
    void checkAuthorInfoInterfaceResult(const HttpClientResponse &response);
    void sendFailure(const HttpClientResponse &response);
    static void addLocalRecord(const QVariantMap &detail);
    template <class Client>
    Client &client(std::unique_ptr<Client> &slot);

    qint64 m_novelId;
    qint64 m_typeId;
    QString m_authorName;
    qint64 m_authorId = -1;
    QVariantMap m_novelDetailDict;
    QVariantMap m_authorInfoDict;
    QVariantList m_authorNovelList;
    QVariantList m_novelRemommendList;
    QString m_detailCacheKey;
    QString m_authorInfoCacheKey;
    QString m_authorNovelListCacheKey;
    QString m_novelRemommendListCacheKey;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("NovelDetailMainViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("NovelDetailMainViewModel reladFromRemotereladFromRemote")};
    std::unique_ptr<NovelsDetailsGetClient> m_novelsDetailsGetClient;
    std::unique_ptr<AuthorsGetClient> m_authorsGetClient;
    std::unique_ptr<AuthorNovelGetClient> m_authorNovelGetClient;
    std::unique_ptr<NovelsGetClient> m_mayLikeClint;
};
