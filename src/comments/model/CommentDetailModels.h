#pragma once
// One comment and its replies, for the screens that show a single comment: a novel's
// short comment or review on the tablet (ShortCmtDetailViewModel, LongCmtDetailViewModel,
// which also send replies, and the review's like) and a comic's or album's comment
// (ComicsShortCommentDetailViewModel, MediaShortCommentDetailViewModel, which show the
// comment they were made with and fetch only its replies).
//
// Replies come 20 a page from page 0 and follow until a page comes back short or empty;
// the comment and the reply list are kept in the common cache, so a comment opened again
// shows at once. reloadSignal sends "200" when there is something to show and for every
// answer taken, else the failure text; reladFromRemoteSignal 1 when no comment is held.
// A model of comment id 0 (or below) loads nothing. Made with std::make_shared; what it
// holds and sends changes on the main thread only.

#include "comments/model/CommentPageList.h"
#include "data/api/ApiSession.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class CatalogueHttpClient;

class CommentDetailModel : public std::enable_shared_from_this<CommentDetailModel> {
public:
    static constexpr qint64 kPageCount = 20;

    virtual ~CommentDetailModel();
    CommentDetailModel(const CommentDetailModel &) = delete;
    CommentDetailModel &operator=(const CommentDetailModel &) = delete;

    qint64 cmtId() const { return m_cmtId; }
    const QVariantMap &detailCommentDict() const { return m_detailCommentDict; }
    const QVariantList &replayList() const { return m_replies.items(); }
    qint64 currentPage() const { return m_replies.currentPage(); }
    qint64 pageCount() const { return kPageCount; }
    const QString &cmtDetailCacheKey() const { return m_detailKey; }
    const QString &cmtReplayListCacheKey() const { return m_repliesKey; }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    void loadData();
    void reloadData() { reloadOnRemote(true); }
    // The reply page 0 from the service (and the comment, for the novel models).
    void reloadOnRemote(bool force);
    void loadNextPageData();

    static bool checkHasNextPage(qint64 count, qint64 pageSize);
    static qint64 getCurPageNo(qint64 count, qint64 pageSize);

protected:
    struct Keys {
        QString className;
        QString detail; // with %1 for the id; empty: the comment is not kept
        QString replies;
    };
    CommentDetailModel(const Keys &keys, qint64 cmtId, const QVariantMap &detail);
    static qint64 idOf(const QVariantMap &detail);

    virtual void requestComment(bool force);
    virtual void requestReplies(qint64 page, bool force) = 0;
    void beginReplies(qint64 page) { m_replies.beginPage(page); }
    bool expectsReplies(qint64 page) const { return m_replies.isPending() && page == m_replies.currentPage(); }

    void takeComment(const QVariant &data);
    void takeReplies(qint64 page, const QVariant &data);
    void failReplies(const QString &message);
    void sendReload(const QString &value) const { m_reload.sendNext(value); }
    // A reply the reader has just sent: shown last, counted on the comment.
    void addPostedReply(const QVariantMap &reply);
    void raiseFavCount();

private:
    void applyStored(const QVariantList &values, quint64 repliesRevision);

    qint64 m_cmtId;
    QVariantMap m_detailCommentDict;
    CommentPageList m_replies{kPageCount};
    QString m_detailKey;
    QString m_repliesKey;
    platform::reactive::Subject<QString> m_reload;
    platform::reactive::Subject<qint64> m_reladFromRemote;
};

// The tablet's novel comments: the comment itself is fetched too, and replies are sent.
class NovelCmtDetailModel : public CommentDetailModel, public HttpClientDelegate {
public:
    ~NovelCmtDetailModel() override;

    // "200" when the service took the reply, else the text to show.
    platform::reactive::Signal<QString> postReplaySignal() const { return m_postReplay.signal(); }
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    struct Clients {
        std::function<std::unique_ptr<CatalogueHttpClient>()> comment;
        std::function<std::unique_ptr<CatalogueHttpClient>()> replies;
        std::function<std::unique_ptr<CatalogueHttpClient>()> post;
    };
    NovelCmtDetailModel(const Keys &keys, Clients clients, qint64 cmtId, const QVariantMap &detail);

    void requestComment(bool force) override;
    void requestReplies(qint64 page, bool force) override;
    void postReply(const QString &text);
    virtual void checkOtherResult(BaseHttpClient *, const HttpClientResponse &) {}

private:
    CatalogueHttpClient &client(std::unique_ptr<CatalogueHttpClient> &slot,
                                const std::function<std::unique_ptr<CatalogueHttpClient>()> &make);
    void checkPostCmtReplyResult(const HttpClientResponse &response);

    Clients m_makers;
    std::unique_ptr<CatalogueHttpClient> m_commentClient;
    std::unique_ptr<CatalogueHttpClient> m_repliesClient;
    std::unique_ptr<CatalogueHttpClient> m_postClient;
    platform::reactive::Subject<QString> m_postReplay;
};

class ShortCmtDetailViewModel final : public NovelCmtDetailModel {
public:
    explicit ShortCmtDetailViewModel(qint64 cmtId);
    explicit ShortCmtDetailViewModel(const QVariantMap &detail);
    void postShortReplayCmt(const QString &text) { postReply(text); }

private:
    ShortCmtDetailViewModel(qint64 cmtId, const QVariantMap &detail);
};

class LongCmtDetailViewModel final : public NovelCmtDetailModel {
public:
    explicit LongCmtDetailViewModel(qint64 cmtId);
    explicit LongCmtDetailViewModel(const QVariantMap &detail);
    ~LongCmtDetailViewModel() override;

    void postLongReplayCmt(const QString &text) { postReply(text); }
    // "200" when the service took the like, else the text to show.
    platform::reactive::Signal<QString> favSignal() const { return m_fav.signal(); }
    // Likes the review of that id (a model of id 0 serves lists this way).
    void favorComment(qint64 commentId);

protected:
    void checkOtherResult(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    LongCmtDetailViewModel(qint64 cmtId, const QVariantMap &detail);

    std::unique_ptr<CatalogueHttpClient> m_favClient;
    platform::reactive::Subject<QString> m_fav{QStringLiteral("LongCmtDetailViewModel favSignal")};
};

// Comics and albums: the comment as it was opened; its replies through the API managers.
class MediaCmtDetailModel : public CommentDetailModel {
public:
    ~MediaCmtDetailModel() override;

protected:
    MediaCmtDetailModel(const Keys &keys, const QVariantMap &detail);
    void requestReplies(qint64 page, bool force) override;
    virtual ApiSession::Signal replyRequest(qint64 page, qint64 size) const = 0;

private:
    platform::reactive::Disposable m_request;
};

class ComicsShortCommentDetailViewModel final : public MediaCmtDetailModel {
public:
    explicit ComicsShortCommentDetailViewModel(const QVariantMap &detail);

protected:
    ApiSession::Signal replyRequest(qint64 page, qint64 size) const override;
};

class MediaShortCommentDetailViewModel final : public MediaCmtDetailModel {
public:
    explicit MediaShortCommentDetailViewModel(const QVariantMap &detail);

protected:
    ApiSession::Signal replyRequest(qint64 page, qint64 size) const override;
};
