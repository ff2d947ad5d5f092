#pragma once
// The short comments of one comic (ComicDetailCommentViewModel) or one album
// (MediaDetailCommentViewModel): the normal comments in pages of 20, the sticky ones (3)
// and their total. The lists come from the common cache first and from the service
// otherwise; each load asks once for each list it lacks (and for the total every time).
//
// reloadSignal sends "200" when there is something to show and for every answer taken,
// else the answer's message, or "操作不成功，请稍候再试" when the request failed or the
// answer was not a list. reladFromRemoteSignal sends 1 when nothing stored can be shown.
// Type 0 only; any other type loads nothing. Made with std::make_shared (the stored
// copy is read off the main thread and applied only while the model lives); its lists
// and signals change on the main thread only. The detail page that makes it shares it
// with the comment list page, which holds it weakly.

#include "comments/model/CommentPageList.h"
#include "data/api/ApiManagerEndpoints.h"
#include "data/api/ApiSession.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QMetaType>
#include <QString>

#include <memory>

class MediaCommentListViewModel : public std::enable_shared_from_this<MediaCommentListViewModel> {
public:
    static constexpr qint64 kPageCount = 20;
    static constexpr qint64 kStickSize = 3;

    virtual ~MediaCommentListViewModel();
    MediaCommentListViewModel(const MediaCommentListViewModel &) = delete;
    MediaCommentListViewModel &operator=(const MediaCommentListViewModel &) = delete;

    qint64 itemId() const { return m_itemId; }
    qint64 cmtType() const { return m_cmtType; }
    qint64 pageCount() const { return kPageCount; }
    const QVariantList &shortNormalCmtList() const { return m_normal.items(); }
    const QVariantList &shortStickCmtList() const { return m_stick.items(); }
    qint64 shortCmtCurrentPage() const { return m_normal.currentPage(); }
    qint64 shortCmtCount() const { return m_shortCmtCount; }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    // The total from the service, then the lists from the cache, the missing ones from the service.
    void loadData();
    void reloadData() { reloadOnRemote(true); }
    // The total, page 0 and the sticky comments from the service.
    void reloadOnRemote(bool force);
    void reloadShortCmt();
    void loadNextPageData();
    void loadShortCmtCountOnRemote(bool force);

    static bool checkHasNextPage(qint64 count, qint64 pageSize);
    static qint64 getCurPageNo(qint64 count, qint64 pageSize);

    // What tells one kind of item from the other: names, cache keys and requests.
    struct Names {
        QString className;
        QString reladFromRemote;
        QString normalKey; // with %1 for the id
        QString stickKey;
        // The item's comment operations of its manager.
        ApiManagerEndpoints::CommentList list;
        ApiManagerEndpoints::CommentCount count;
    };

protected:
    MediaCommentListViewModel(const Names &names, qint64 itemId, qint64 cmtType);

private:
    ApiSession::Signal listRequest(const QString &type, qint64 page, qint64 size) const;
    ApiSession::Signal countRequest() const;
    void requestNormal(qint64 page);
    void requestStick();
    void takeList(bool stick, qint64 page, const ApiResponse &response);
    void failList(bool stick, const QString &message);
    void applyStored(const QVariantList &values, quint64 normalRevision, quint64 stickRevision);

    qint64 m_itemId;
    qint64 m_cmtType;
    QString m_normalKey;
    QString m_stickKey;
    ApiManagerEndpoints::CommentList m_listRequest;
    ApiManagerEndpoints::CommentCount m_countOf;
    CommentPageList m_normal{kPageCount};
    CommentPageList m_stick{kStickSize};
    qint64 m_shortCmtCount = 0;
    bool m_isLoadedShortCmt = false;
    bool m_isLoadedStickCmt = false;
    platform::reactive::Subject<QString> m_reload;
    platform::reactive::Subject<qint64> m_reladFromRemote;
    platform::reactive::Disposable m_normalRequest;
    platform::reactive::Disposable m_stickRequest;
    platform::reactive::Disposable m_countRequest;
};

class ComicDetailCommentViewModel final : public MediaCommentListViewModel {
public:
    ComicDetailCommentViewModel(qint64 comicId, qint64 cmtType);
    qint64 comicId() const { return itemId(); }
};

class MediaDetailCommentViewModel final : public MediaCommentListViewModel {
public:
    MediaDetailCommentViewModel(qint64 albumId, qint64 cmtType);
    qint64 albumId() const { return itemId(); }
};

Q_DECLARE_METATYPE(std::shared_ptr<ComicDetailCommentViewModel>)
Q_DECLARE_METATYPE(std::shared_ptr<MediaDetailCommentViewModel>)
