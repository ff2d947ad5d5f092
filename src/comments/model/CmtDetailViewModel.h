#pragma once
// The phone page of one novel comment (0 a short comment, any other type a review): the
// comment, its novel and its replies, 20 a page from page 0; paging ends only when a page
// comes back empty. Results come as {"code": 1} or {"code": -1, "msg"} on the subjects;
// the novel found in the common cache ("book_novel_detail_<id>_key") is reported at
// once, inside loadCmt(). The reply form model reloads the replies after a post.
// Main thread only.

#include "comments/model/CommentFormSlot.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>
#include <QVariantMap>

#include <memory>

class BaseHttpClient;
class CatalogueHttpClient;
class LongCmtAddFavPutClient;
class NovelsDetailsGetClient;
class ShortCmtFormViewModel;

class CmtDetailViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kReplyPageSize = 20;

    static std::shared_ptr<CmtDetailViewModel> longCmtinstanceOfNovel(qint64 novelId, qint64 cmtId);
    static std::shared_ptr<CmtDetailViewModel> shortCmtinstanceOfNovel(qint64 novelId, qint64 cmtId);

    CmtDetailViewModel(qint64 novelId, qint64 cmtId, qint64 cmtType);
    ~CmtDetailViewModel() override;

    qint64 cmtType() const { return m_cmtType; }
    bool isReview() const { return m_cmtType != 0; }
    qint64 novelId() const { return m_novelId; }
    qint64 cmtId() const { return m_cmtId; }
    const QVariantMap &cmtDict() const { return m_cmtDict; }
    const QVariantMap &novelDict() const { return m_novelDict; }
    const QVariantList &replyList() const { return m_replyList; }
    bool isLoadingAll() const { return m_isLoadingAll; }
    bool isLoadingReply() const { return m_isLoadingReply; }
    qint64 currentPageNo() const { return m_currentPageNo; }

    platform::reactive::Signal<QVariantMap> loadCmtSignal() const { return m_loadCmt.signal(); }
    platform::reactive::Signal<QVariantMap> loadReplySignal() const { return m_loadReply.signal(); }
    platform::reactive::Signal<QVariantMap> addFavSignal() const { return m_addFav.signal(); }
    platform::reactive::Signal<bool> openReplyFormSignal() const { return m_openReplyForm.signal(); }
    platform::reactive::Signal<bool> openNovelDetailSignal() const { return m_openNovelDetail.signal(); }

    void loadCmt() { loadCmt(false); }
    void reloadCmt() { loadCmt(true); }
    void loadReply();
    void reloadReply();
    void loadNextReply();
    void addFav();
    void openNovel() { m_openNovelDetail.sendNext(true); }
    void openReply() { m_openReplyForm.sendNext(true); }
    ShortCmtFormViewModel &getShortCmtFormViewModel();

    void loadCmt(bool force);
    void loadNovel();
    void loadNovelDetails(bool force);
    void loadReply(qint64 page, bool onRemote);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // The common-cache key of a novel's detail dictionary.
    static QString novelDetailKey(qint64 novelId);

private:
    qint64 m_novelId = 0;
    qint64 m_cmtId = 0;
    qint64 m_cmtType = 0;
    QVariantMap m_cmtDict;
    QVariantMap m_novelDict;
    QVariantList m_replyList;
    bool m_isLoadingAll = false;
    bool m_isLoadingReply = false;
    qint64 m_currentPageNo = 0;
    platform::reactive::Subject<QVariantMap> m_loadCmt{QStringLiteral("CmtDetailViewModel loadCmtSignal")};
    platform::reactive::Subject<QVariantMap> m_loadReply{QStringLiteral("CmtDetailViewModel loadReplySignal")};
    platform::reactive::Subject<QVariantMap> m_addFav{QStringLiteral("CmtDetailViewModel addFavSignal")};
    platform::reactive::Subject<bool> m_openReplyForm{QStringLiteral("CmtDetailViewModel openReplyFormSignal")};
    platform::reactive::Subject<bool> m_openNovelDetail{QStringLiteral("CmtDetailViewModel openNovelDetailSignal")};
    std::unique_ptr<CatalogueHttpClient> m_novelContentCmtGetClient;
    std::unique_ptr<CatalogueHttpClient> m_novelReplyCmtGetClient;
    std::unique_ptr<NovelsDetailsGetClient> m_novelsDetailsGetClient;
    std::unique_ptr<LongCmtAddFavPutClient> m_longCmtAddFavPutClient;
    CommentFormSlot<ShortCmtFormViewModel> m_shortForm;
    platform::Lifetime m_life;
};
