#include "comments/model/CommentDetailModels.h"

#include "account/AccountService.h"
#include "comments/model/CommentCache.h"
#include "comments/model/CommentMessages.h"
#include "comments/model/PostedComment.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/ComiscApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "foundation/screens/PageNumbers.h"

namespace {

const QString kOk = QStringLiteral("200");
const QString kSignInToReply = QStringLiteral("您当前尚未登陆，需要登陆后才能提交回复");

template <class Client>
std::function<std::unique_ptr<CatalogueHttpClient>()> maker()
{
    return [] { return std::make_unique<Client>(); };
}

} // namespace

// --- What the four share --------------------------------------------------------------------------

CommentDetailModel::CommentDetailModel(const Keys &keys, qint64 cmtId, const QVariantMap &detail)
    : m_cmtId(cmtId),
      m_detailCommentDict(detail),
      m_detailKey(keys.detail.isEmpty() ? QString() : keys.detail.arg(cmtId)),
      m_repliesKey(keys.replies.arg(cmtId)),
      m_reload(keys.className + QLatin1String(" reload")),
      m_reladFromRemote(keys.className + QLatin1String(" reladFromRemote"))
{
}

CommentDetailModel::~CommentDetailModel() = default;

qint64 CommentDetailModel::idOf(const QVariantMap &detail)
{
    const qint64 id = detail.value(QStringLiteral("commentId")).toLongLong();
    return id > 0 ? id : 0;
}

bool CommentDetailModel::checkHasNextPage(qint64 count, qint64 pageSize)
{
    return PageNumbers::checkHasNextPage(count, pageSize);
}

qint64 CommentDetailModel::getCurPageNo(qint64 count, qint64 pageSize)
{
    return PageNumbers::getCurPageNo(count, pageSize);
}

void CommentDetailModel::loadData()
{
    if (m_cmtId < 1)
        return;
    QStringList keys{m_repliesKey};
    if (!m_detailKey.isEmpty())
        keys << m_detailKey;
    const quint64 revision = m_replies.revision();
    CommentCache::readThenApply<CommentDetailModel>(
        weak_from_this(), keys,
        [revision](CommentDetailModel &model, const QVariantList &values) { model.applyStored(values, revision); });
}

void CommentDetailModel::applyStored(const QVariantList &values, quint64 repliesRevision)
{
    if (!m_detailKey.isEmpty()) {
        const QVariantMap stored = values.value(1).toMap();
        if (!stored.isEmpty())
            m_detailCommentDict = stored;
        else
            requestComment(true);
    }
    const QVariant replies = values.value(0);
    if (m_replies.revision() != repliesRevision) {
        // Replies arrived while the copy was read: they stay.
    } else if (replies.typeId() == QMetaType::QVariantList && !replies.toList().isEmpty()) {
        m_replies.takeCached(replies.toList());
    } else {
        requestReplies(0, true);
    }
    if (!m_detailCommentDict.isEmpty())
        m_reload.sendNext(kOk);
    else
        m_reladFromRemote.sendNext(1);
}

void CommentDetailModel::reloadOnRemote(bool force)
{
    if (m_cmtId < 1)
        return;
    if (!m_detailKey.isEmpty())
        requestComment(force);
    requestReplies(0, force);
}

void CommentDetailModel::loadNextPageData()
{
    if (m_cmtId < 1)
        return;
    const qint64 page = m_replies.nextPage();
    if (page >= 0)
        requestReplies(page, true);
}

void CommentDetailModel::requestComment(bool)
{
}

void CommentDetailModel::takeComment(const QVariant &data)
{
    const QVariantMap comment = data.toMap();
    if (data.typeId() != QMetaType::QVariantMap || comment.isEmpty())
        return m_reload.sendNext(CommentMessages::kFailed);
    m_detailCommentDict = comment;
    CommentCache::store(m_detailCommentDict, m_detailKey);
    m_reload.sendNext(kOk);
}

void CommentDetailModel::takeReplies(qint64 page, const QVariant &data)
{
    // A page without replies (or without a list) leaves the list as it was; the screen is
    // still told, so it ends its loading sign.
    if (m_replies.takePage(page, data.toList()))
        CommentCache::store(m_replies.items(), m_repliesKey);
    m_reload.sendNext(kOk);
}

void CommentDetailModel::failReplies(const QString &message)
{
    m_replies.failPage();
    m_reload.sendNext(message);
}

void CommentDetailModel::addPostedReply(const QVariantMap &reply)
{
    m_replies.append(reply);
    CommentCache::store(m_replies.items(), m_repliesKey);
    const qint64 replies = m_detailCommentDict.value(QStringLiteral("replyNum")).toLongLong();
    m_detailCommentDict.insert(QStringLiteral("replyNum"), std::max<qint64>(replies, 0) + 1);
    if (!m_detailKey.isEmpty())
        CommentCache::store(m_detailCommentDict, m_detailKey);
    m_reload.sendNext(kOk);
}

void CommentDetailModel::raiseFavCount()
{
    if (m_detailCommentDict.isEmpty())
        return;
    const qint64 likes = m_detailCommentDict.value(QStringLiteral("favCount")).toLongLong();
    m_detailCommentDict.insert(QStringLiteral("favCount"), std::max<qint64>(likes, 0) + 1);
    if (!m_detailKey.isEmpty())
        CommentCache::store(m_detailCommentDict, m_detailKey);
    m_reload.sendNext(kOk);
}

// --- Novel comments (tablet) ----------------------------------------------------------------------

NovelCmtDetailModel::NovelCmtDetailModel(const Keys &keys, Clients clients, qint64 cmtId, const QVariantMap &detail)
    : CommentDetailModel(keys, cmtId, detail),
      m_makers(std::move(clients)),
      m_postReplay(keys.className + QLatin1String(" postReplay"))
{
}

NovelCmtDetailModel::~NovelCmtDetailModel() = default;

CatalogueHttpClient &NovelCmtDetailModel::client(std::unique_ptr<CatalogueHttpClient> &slot,
                                                 const std::function<std::unique_ptr<CatalogueHttpClient>()> &make)
{
    if (!slot) {
        slot = make();
        slot->setDelegate(this);
    }
    return *slot;
}

void NovelCmtDetailModel::requestComment(bool force)
{
    CatalogueHttpClient &request = client(m_commentClient, m_makers.comment);
    request.cancelAllRequests();
    request.setCacheTime(CommentCache::lifetimeSeconds());
    request.loadDataWith({{QStringLiteral("cmtId"), cmtId()}}, force);
}

void NovelCmtDetailModel::requestReplies(qint64 page, bool force)
{
    CatalogueHttpClient &request = client(m_repliesClient, m_makers.replies);
    request.cancelAllRequests();
    beginReplies(page);
    request.setCacheTime(CommentCache::lifetimeSeconds());
    request.loadDataWith(
        {{QStringLiteral("size"), kPageCount}, {QStringLiteral("page"), page}, {QStringLiteral("cmtId"), cmtId()}}, force);
}

void NovelCmtDetailModel::postReply(const QString &text)
{
    client(m_postClient, m_makers.post).loadDataWith({{QStringLiteral("cmtId"), cmtId()}, {QStringLiteral("content"), text}}, true);
}

void NovelCmtDetailModel::httpClient(BaseHttpClient *sender, const HttpClientResponse &response)
{
    if (sender == m_commentClient.get()) {
        if (response.accepted(AnswerRule::AnsweredEnvelope))
            takeComment(ApiEnvelope::data(response));
        else
            sendReload(CommentMessages::formFailure(response));
    } else if (sender == m_repliesClient.get()) {
        const qint64 page = response.parameters.value(QStringLiteral("page")).toLongLong();
        if (!expectsReplies(page))
            return;
        if (response.accepted(AnswerRule::AnsweredEnvelope))
            takeReplies(page, ApiEnvelope::data(response));
        else
            failReplies(CommentMessages::formFailure(response));
    } else if (sender == m_postClient.get()) {
        checkPostCmtReplyResult(response);
    } else {
        checkOtherResult(sender, response);
    }
}

void NovelCmtDetailModel::checkPostCmtReplyResult(const HttpClientResponse &response)
{
    // Only the service's own answer says a reply was taken.
    if (!response.accepted(AnswerRule::NetworkEnvelope)) {
        if (ApiEnvelope::status(response).value(QStringLiteral("errorCode")).toLongLong() == 502 || response.errorCode == 502) {
            AccountService::lostAccountSessions();
            return m_postReplay.sendNext(kSignInToReply);
        }
        return m_postReplay.sendNext(CommentMessages::formFailure(response));
    }
    m_postReplay.sendNext(kOk);
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    addPostedReply(PostedComment::make(data.value(QStringLiteral("replyId")).toLongLong(),
                                       data.value(QStringLiteral("novelId")).toLongLong(),
                                       response.parameters.value(QStringLiteral("content")).toString()));
}

ShortCmtDetailViewModel::ShortCmtDetailViewModel(qint64 cmtId, const QVariantMap &detail)
    : NovelCmtDetailModel(
        {QStringLiteral("ShortCmtDetailViewModel"), QStringLiteral("comment_detail_shortcmt_%1_key"),
         QStringLiteral("comment_detail_shortcmt_%1_replays_key")},
        {maker<NovelSigleShortCmtGetClient>(), maker<ShortCmtReplysGetClient>(), maker<ReplyShortCmtPostClient>()}, cmtId,
        detail)
{
}

ShortCmtDetailViewModel::ShortCmtDetailViewModel(qint64 cmtId) : ShortCmtDetailViewModel(cmtId, QVariantMap())
{
}

ShortCmtDetailViewModel::ShortCmtDetailViewModel(const QVariantMap &detail) : ShortCmtDetailViewModel(idOf(detail), detail)
{
}

LongCmtDetailViewModel::LongCmtDetailViewModel(qint64 cmtId, const QVariantMap &detail)
    : NovelCmtDetailModel(
        {QStringLiteral("LongCmtDetailViewModel"), QStringLiteral("comment_detail_longcmt_%1_key"),
         QStringLiteral("comment_detail_longcmt_%1_replays_key")},
        {maker<NovelSigleLongCmtGetClient>(), maker<LongCmtReplysGetClient>(), maker<ReplyLongCmtPostClient>()}, cmtId, detail)
{
}

LongCmtDetailViewModel::LongCmtDetailViewModel(qint64 cmtId) : LongCmtDetailViewModel(cmtId, QVariantMap())
{
}

LongCmtDetailViewModel::LongCmtDetailViewModel(const QVariantMap &detail) : LongCmtDetailViewModel(idOf(detail), detail)
{
}

LongCmtDetailViewModel::~LongCmtDetailViewModel() = default;

void LongCmtDetailViewModel::favorComment(qint64 commentId)
{
    if (!m_favClient) {
        m_favClient = std::make_unique<LongCmtAddFavPutClient>();
        m_favClient->setDelegate(this);
    }
    static_cast<LongCmtAddFavPutClient &>(*m_favClient).addFav(commentId);
}

void LongCmtDetailViewModel::checkOtherResult(BaseHttpClient *sender, const HttpClientResponse &response)
{
    if (sender != m_favClient.get())
        return;
    // Only the service's own answer says the like was taken.
    if (!response.accepted(AnswerRule::NetworkEnvelope))
        return m_fav.sendNext(CommentMessages::formFailure(response));
    m_fav.sendNext(kOk);
    raiseFavCount();
}

// --- Comics and albums ----------------------------------------------------------------------------

MediaCmtDetailModel::MediaCmtDetailModel(const Keys &keys, const QVariantMap &detail)
    : CommentDetailModel(keys, idOf(detail), detail)
{
}

MediaCmtDetailModel::~MediaCmtDetailModel()
{
    m_request.dispose();
}

void MediaCmtDetailModel::requestReplies(qint64 page, bool)
{
    const std::weak_ptr<CommentDetailModel> weak = weak_from_this();
    m_request.dispose();
    beginReplies(page);
    m_request = replyRequest(page, kPageCount)
                    .subscribe(
                        [weak, page](const ApiResponse &response) {
                            const auto model = std::static_pointer_cast<MediaCmtDetailModel>(weak.lock());
                            if (!model)
                                return;
                            if (!response.accepted(AnswerRule::HttpStatus))
                                return model->failReplies(response.msg.isEmpty() ? CommentMessages::kFailed : response.msg);
                            model->takeReplies(page, ApiEnvelope::data(response));
                        },
                        [weak](const platform::reactive::Error &) {
                            if (const auto model = std::static_pointer_cast<MediaCmtDetailModel>(weak.lock()))
                                model->failReplies(CommentMessages::kFailed);
                        });
}

ComicsShortCommentDetailViewModel::ComicsShortCommentDetailViewModel(const QVariantMap &detail)
    : MediaCmtDetailModel({QStringLiteral("ComicsShortCommentDetailViewModel"), QString(),
                           QStringLiteral("comic_comment_detail_shortcmt_%1_replays_key")},
                          detail)
{
}

ApiSession::Signal ComicsShortCommentDetailViewModel::replyRequest(qint64 page, qint64 size) const
{
    return ComiscApiManager::loadComicsCmtReplysWith(cmtId(), page, size);
}

MediaShortCommentDetailViewModel::MediaShortCommentDetailViewModel(const QVariantMap &detail)
    : MediaCmtDetailModel({QStringLiteral("MediaShortCommentDetailViewModel"), QString(),
                           QStringLiteral("media_comment_detail_shortcmt_%1_replays_key")},
                          detail)
{
}

ApiSession::Signal MediaShortCommentDetailViewModel::replyRequest(qint64 page, qint64 size) const
{
    return AudioApiManager::loadAlbumCmtReplysWith(cmtId(), page, size);
}
