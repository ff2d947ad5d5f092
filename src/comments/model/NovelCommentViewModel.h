#pragma once
// The tablet list model of one novel's comments: the normal short comments and the
// reviews in pages of 20, and the sticky short comments (3). Lists come from the common
// cache first and from the service otherwise (every list request goes to the network);
// each load asks once for each list it lacks. New short comments and reviews are sent
// from here and shown first at once; a like counted on a review raises its count in the
// list and in the stored copy.
//
// reloadSignal sends "200" when there is something to show, for every list answer taken
// and after a comment was sent, else the failure text; postSignal "200" when the service
// took a comment, else the text to show; reladFromRemoteSignal 1 when nothing stored can
// be shown, 2 when a comment is about to be sent. Types: 0 short comments, 1 reviews;
// any other type loads nothing. Made with std::make_shared; its lists and signals change
// on the main thread only.

#include "comments/model/CommentPageList.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QMetaType>
#include <QString>

#include <memory>

class NovelShortCmtGetClient;
class NovelLongCmtGetClient;
class NovelShortCmtPostClient;
class NovelLongCmtPostClient;

class NovelCommentViewModel : public HttpClientDelegate, public std::enable_shared_from_this<NovelCommentViewModel> {
public:
    static constexpr qint64 kPageCount = 20;
    static constexpr qint64 kStickSize = 3;

    NovelCommentViewModel(qint64 novelId, qint64 cmtType);
    ~NovelCommentViewModel() override;

    qint64 novelId() const { return m_novelId; }
    qint64 cmtType() const { return m_cmtType; }
    qint64 pageCount() const { return kPageCount; }
    const QVariantList &shortNormalCmtList() const { return m_normal.items(); }
    const QVariantList &shortStickCmtList() const { return m_stick.items(); }
    const QVariantList &longCmtList() const { return m_long.items(); }
    qint64 shortCmtCurrentPage() const { return m_normal.currentPage(); }
    const QString &longCmtCacheKey() const { return m_longKey; }
    const QString &shortNormalCmtCacheKey() const { return m_normalKey; }

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<QString> postSignal() const { return m_post.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    void loadData();
    void reloadData() { reloadOnRemote(true); }
    void reloadOnRemote(bool force);
    void reloadShortCmt();
    void loadNextPageData();
    // Another type or novel loads; another novel starts from empty lists.
    void changeCommetnType(qint64 type, qint64 novelId);
    void addLongCmtFavCount(qint64 index);
    void postShortCmt(const QString &text);
    void postLongComment(const QString &title, const QString &content, qint64 score);

    static bool checkHasNextPage(qint64 count, qint64 pageSize);
    static qint64 getCurPageNo(qint64 count, qint64 pageSize);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    enum class Kind { Normal, Stick, Long };
    void formartCacheKey();
    void request(Kind kind, qint64 page);
    void applyStored(const QVariantList &values, const QList<quint64> &revisions);
    void checkListResult(Kind kind, const HttpClientResponse &response);
    void checkPostResult(bool review, const HttpClientResponse &response);
    CommentPageList &listOf(Kind kind);
    const QString &keyOf(Kind kind) const;

    qint64 m_novelId;
    qint64 m_cmtType;
    QString m_normalKey;
    QString m_stickKey;
    QString m_longKey;
    CommentPageList m_normal{kPageCount};
    CommentPageList m_stick{kStickSize};
    CommentPageList m_long{kPageCount};
    bool m_isLoadedShortCmt = false;
    bool m_isLoadedStickCmt = false;
    bool m_isLoadedLongCmt = false;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("NovelCommentViewModel reload")};
    platform::reactive::Subject<QString> m_post{QStringLiteral("NovelCommentViewModel post")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("NovelCommentViewModel reladFromRemotereladFromRemote")};
    std::unique_ptr<NovelShortCmtGetClient> m_novelShortCmtGetClient;
    std::unique_ptr<NovelShortCmtGetClient> m_novelStickCmtGetClient;
    std::unique_ptr<NovelLongCmtGetClient> m_novelLongCmtGetClient;
    std::unique_ptr<NovelShortCmtPostClient> m_novelShortCmtPostClient;
    std::unique_ptr<NovelLongCmtPostClient> m_novelLongCmtPostClient;
};

// The tablet detail page hands its model to the popups it opens by name.
Q_DECLARE_METATYPE(std::shared_ptr<NovelCommentViewModel>)
