#pragma once
// The comment lists the tablet detail page's comment panel shows, for one novel and one
// kind: 0 short comments (the pinned ones in `shortStickCmtList`, the others in
// `shortNormalCmtList`) or 1 reviews (`longCmtList`), in pages of 20, each list with a
// copy of its first pages in the common cache. It also sends the useful vote on a
// review.
//
// `reloadSignal` sends "200" after a list changed, else a failure text;
// `reladFromRemoteSignal` 1 when a kind starts loading with nothing cached.
// `favSignal` sends "200" for a vote the service took, else the failure text.
//
// The cached copies are read off the main thread and applied on it; the lists, the
// requests and the signals are the main thread's.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

#include <memory>

class LongCmtAddFavPutClient;
class NovelLongCmtGetClient;
class NovelShortCmtGetClient;

class NovelDetailCommentLists : public HttpClientDelegate {
public:
    enum Kind : qint64 { Short = 0, Long = 1 };
    static constexpr qint64 kPageSize = 20;

    NovelDetailCommentLists(qint64 novelId, qint64 cmtType);
    ~NovelDetailCommentLists() override;

    qint64 novelId() const { return m_novelId; }
    qint64 cmtType() const { return m_cmtType; }
    QVariantList shortStickCmtList() const { return m_shortStickCmtList; }
    QVariantList shortNormalCmtList() const { return m_shortNormalCmtList; }
    QVariantList longCmtList() const { return m_longCmtList; }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }
    platform::reactive::Signal<QString> favSignal() const { return m_fav.signal(); }

    // The current kind from the cache, else page 0 from the network.
    void loadData();
    // Page 0 of the current kind from the network.
    void reloadData();
    // Page 0 of the normal short comments from the network (after a ticket or a bounty,
    // whose message the service adds as a comment).
    void reloadShortCmt();
    // The next page of the current kind, when the list is whole pages and no page is on
    // its way.
    void loadNextPageData();
    // Nothing when both are unchanged; else switches and loads.
    void changeCommetnType(qint64 cmtType, qint64 novelId);
    // One more useful vote on the review at `row`, kept in the cached copy too.
    void addLongCmtFavCount(qint64 row);
    void favorComment(qint64 commentId);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    QString cacheKey(const char *list) const;

private:
    void requestPage(qint64 kind, qint64 page, bool stick);
    void takeCached(qint64 novelId, qint64 kind, const QVariantList &stick, const QVariantList &normal);
    void takePage(QVariantList &list, const HttpClientResponse &response, const char *cacheName, qint64 &received);

    qint64 m_novelId;
    qint64 m_cmtType;
    QVariantList m_shortStickCmtList;
    QVariantList m_shortNormalCmtList;
    QVariantList m_longCmtList;
    qint64 m_shortRequested = -1;
    qint64 m_shortReceived = -1;
    qint64 m_longRequested = -1;
    qint64 m_longReceived = -1;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("NovelDetailCommentLists reloadSignal")};
    platform::reactive::Subject<qint64> m_reladFromRemote{QStringLiteral("NovelDetailCommentLists reladFromRemoteSignal")};
    platform::reactive::Subject<QString> m_fav{QStringLiteral("NovelDetailCommentLists favSignal")};
    std::unique_ptr<NovelShortCmtGetClient> m_stickClient;
    std::unique_ptr<NovelShortCmtGetClient> m_shortClient;
    std::unique_ptr<NovelLongCmtGetClient> m_longClient;
    std::unique_ptr<LongCmtAddFavPutClient> m_favClient;
};
