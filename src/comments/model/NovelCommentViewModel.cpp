/*
 * Loads, pages and posts the comments of one novel, combining stored copies, network answers and
 * the lists kept in memory. loadData reads the stored copies and passes them to applyStored, which
 * takes what is usable and calls request for the rest. Network answers come back through
 * httpClient, which picks the list or post by the client that answered. Each list carries a
 * revision and a pending page, by which a stored copy or an answer that has been overtaken is
 * dropped.
 */
#include "comments/model/NovelCommentViewModel.h"

#include "account/AccountService.h"
#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentCache.h"
#include "comments/model/CommentMessages.h"
#include "comments/model/PostedComment.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "foundation/screens/PageNumbers.h"

namespace {

// Both text signals use this as their success value; on failure the same signals carry a message
// instead.
const QString kNovelCommentOk = QStringLiteral("200");

// Makes the client on first use and returns the same one afterwards, so the pointer that
// httpClient compares stays the same for the model's life.
template <class Client>
Client &madeClient(std::unique_ptr<Client> &slot, HttpClientDelegate *delegate)
{
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(delegate);
    }
    return *slot;
}

// A missing or non-numeric code becomes 0 through QVariant, so it cannot match the 502 tested in
// checkPostResult.
qint64 commentErrorCodeOf(const HttpClientResponse &response)
{
    const QVariantMap status = ApiEnvelope::status(response);
    return status.value(QStringLiteral("errorCode")).toLongLong();
}

} // namespace

// Nothing is loaded here: loadData needs weak_from_this, which is still empty while the
// constructor runs.
NovelCommentViewModel::NovelCommentViewModel(qint64 novelId, qint64 cmtType) : m_novelId(novelId), m_cmtType(cmtType)
{
    formartCacheKey();
}

// Defined here because the unique_ptr members need the complete client types for deletion, and the
// header only declares them.
NovelCommentViewModel::~NovelCommentViewModel() = default;

bool NovelCommentViewModel::checkHasNextPage(qint64 count, qint64 pageSize)
{
    return PageNumbers::checkHasNextPage(count, pageSize);
}

qint64 NovelCommentViewModel::getCurPageNo(qint64 count, qint64 pageSize)
{
    return PageNumbers::getCurPageNo(count, pageSize);
}

// The keys are kept, not worked out on demand, so a change of m_novelId needs this call before the
// next read or store. Novel 12 gives book_novel_detail_longcmt_12_key for its reviews.
void NovelCommentViewModel::formartCacheKey()
{
    m_normalKey = QStringLiteral("book_novel_detail_shortcmt_%1_key").arg(m_novelId);
    m_stickKey = QStringLiteral("book_novel_detail_top_shortcmt_%1_key").arg(m_novelId);
    m_longKey = QStringLiteral("book_novel_detail_longcmt_%1_key").arg(m_novelId);
}

// Has to choose in the same way as keyOf: a list is stored under the key of its kind, and a
// mismatch would write one list over another.
CommentPageList &NovelCommentViewModel::listOf(Kind kind)
{
    return kind == Kind::Normal ? m_normal : kind == Kind::Stick ? m_stick : m_long;
}

const QString &NovelCommentViewModel::keyOf(Kind kind) const
{
    return kind == Kind::Normal ? m_normalKey : kind == Kind::Stick ? m_stickKey : m_longKey;
}

void NovelCommentViewModel::loadData()
{
    if (m_novelId < 1 || (m_cmtType != 0 && m_cmtType != 1))
        return;
    // applyStored builds the same list of kinds again and matches values and revisions by
    // position, so the order must agree in both places.
    const QList<Kind> kinds = m_cmtType == 0 ? QList<Kind>{Kind::Normal, Kind::Stick} : QList<Kind>{Kind::Long};
    QStringList keys;
    QList<quint64> revisions;
    for (Kind kind : kinds) {
        keys << keyOf(kind);
        // Noted before the read starts; a list that changes meanwhile then has another revision
        // when the values arrive.
        revisions << listOf(kind).revision();
    }
    CommentCache::readThenApply<NovelCommentViewModel>(
        weak_from_this(), keys,
        [revisions](NovelCommentViewModel &model, const QVariantList &values) { model.applyStored(values, revisions); });
}

void NovelCommentViewModel::applyStored(const QVariantList &values, const QList<quint64> &revisions)
{
    // The stored copies were read for the type and novel of that moment.
    const bool shortLists = values.size() == 2;
    if (shortLists != (m_cmtType == 0))
        return;
    const QList<Kind> kinds = shortLists ? QList<Kind>{Kind::Normal, Kind::Stick} : QList<Kind>{Kind::Long};
    for (int i = 0; i < kinds.size(); ++i) {
        const Kind kind = kinds.at(i);
        CommentPageList &list = listOf(kind);
        if (list.revision() != revisions.value(i))
            continue; // changed while the copy was read: what it has now stays
        const bool loaded = kind == Kind::Normal  ? m_isLoadedShortCmt
                            : kind == Kind::Stick ? m_isLoadedStickCmt
                                                  : m_isLoadedLongCmt;
        const QVariant stored = values.value(i);
        // An empty stored list is accepted only once the service has answered for this list;
        // before that it counts as missing and page 0 is requested.
        if (stored.typeId() == QMetaType::QVariantList && (!stored.toList().isEmpty() || loaded))
            list.takeCached(stored.toList());
        else
            request(kind, 0);
    }
    // Sticky comments do not count: with type 0 and only sticky entries present, 1 is sent unless
    // the normal list has already been answered.
    const bool shown = shortLists ? (!m_normal.items().isEmpty() || m_isLoadedShortCmt)
                                  : (!m_long.items().isEmpty() || m_isLoadedLongCmt);
    if (shown)
        m_reload.sendNext(kNovelCommentOk);
    else
        m_reladFromRemote.sendNext(1);
}

void NovelCommentViewModel::reloadOnRemote(bool)
{
    if (m_cmtType == 0) {
        request(Kind::Normal, 0);
        request(Kind::Stick, 0);
    } else if (m_cmtType == 1) {
        request(Kind::Long, 0);
    }
}

void NovelCommentViewModel::reloadShortCmt()
{
    request(Kind::Normal, 0);
}

void NovelCommentViewModel::loadNextPageData()
{
    if (m_cmtType != 0 && m_cmtType != 1)
        return;
    // Only the normal comments and the reviews are paged further; the sticky list is requested
    // with page 0 alone.
    const Kind kind = m_cmtType == 0 ? Kind::Normal : Kind::Long;
    const qint64 page = listOf(kind).nextPage();
    if (page >= 0)
        request(kind, page);
}

// Starts one page of one list. beginPage comes first because checkListResult accepts an answer
// only for a pending list and its current page. Each kind has its own client, so cancelling the
// earlier request of one list leaves those of the others running.
void NovelCommentViewModel::request(Kind kind, qint64 page)
{
    listOf(kind).beginPage(page);
    const qint64 size = kind == Kind::Stick ? kStickSize : kPageCount;
    QVariantMap parameters{
        {QStringLiteral("size"), size}, {QStringLiteral("page"), page}, {QStringLiteral("novelId"), m_novelId}};
    const double lifetime = CommentCache::lifetimeSeconds();
    if (kind == Kind::Long) {
        parameters.insert(QStringLiteral("charlen"), 200);
        parameters.insert(QStringLiteral("sort"), QStringLiteral("addtime"));
        parameters.insert(QStringLiteral("order"), QStringLiteral("desc"));
        NovelLongCmtGetClient &client = madeClient(m_novelLongCmtGetClient, this);
        client.cancelAllRequests();
        client.setCacheTime(lifetime);
        client.loadLongCmt(parameters, true);
        return;
    }
    parameters.insert(QStringLiteral("type"), kind == Kind::Stick ? QStringLiteral("stick") : QStringLiteral("normal"));
    // Two instances of one class: httpClient tells sticky from normal answers by the pointer
    // alone.
    NovelShortCmtGetClient &client = madeClient(kind == Kind::Stick ? m_novelStickCmtGetClient : m_novelShortCmtGetClient,
                                                this);
    client.cancelAllRequests();
    client.setCacheTime(lifetime);
    client.loadCmt(parameters, true);
}

void NovelCommentViewModel::changeCommetnType(qint64 type, qint64 novelId)
{
    // With another type but the same novel, the lists and flags below are kept and requests on
    // their way go on, so switching back can show what was loaded.
    if (type == m_cmtType && novelId == m_novelId)
        return;
    if (novelId != m_novelId) {
        // Another novel's comments never show under this one.
        for (const auto &client : {m_novelShortCmtGetClient.get(), m_novelStickCmtGetClient.get()}) {
            if (client)
                client->cancelAllRequests();
        }
        if (m_novelLongCmtGetClient)
            m_novelLongCmtGetClient->cancelAllRequests();
        m_normal.clear();
        m_stick.clear();
        m_long.clear();
        // Reset together with the lists: a flag left true would let applyStored accept an empty
        // stored copy for the new novel without asking the service.
        m_isLoadedShortCmt = m_isLoadedStickCmt = m_isLoadedLongCmt = false;
    }
    m_cmtType = type;
    m_novelId = novelId;
    // Must come before loadData, which copies the keys for its read.
    formartCacheKey();
    loadData();
}

void NovelCommentViewModel::addLongCmtFavCount(qint64 index)
{
    if (index < 0 || index >= m_long.items().size())
        return;
    BookLibCommentDetail record(m_long.items().at(index).toMap());
    // A negative count is taken as 0, so -1 becomes 1 and 4 becomes 5.
    record.setFavCount(std::max<qint32>(record.favCount(), 0) + 1);
    const QVariantMap *entry = record.getMemberships();
    m_long.replaceAt(index, entry ? *entry : QVariantMap());
    CommentCache::store(m_long.items(), m_longKey);
}

void NovelCommentViewModel::postShortCmt(const QString &text)
{
    NovelShortCmtPostClient &client = madeClient(m_novelShortCmtPostClient, this);
    // Sent before the request goes out, so it says nothing about the outcome; that comes later on
    // the post signal.
    m_reladFromRemote.sendNext(2);
    client.postCmt({{QStringLiteral("content"), text}, {QStringLiteral("novelId"), m_novelId}});
}

void NovelCommentViewModel::postLongComment(const QString &title, const QString &content, qint64 score)
{
    NovelLongCmtPostClient &client = madeClient(m_novelLongCmtPostClient, this);
    m_reladFromRemote.sendNext(2);
    client.postCmt({{QStringLiteral("novelId"), m_novelId},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("content"), content},
                    {QStringLiteral("point"), score}});
}

void NovelCommentViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_novelShortCmtGetClient.get())
        checkListResult(Kind::Normal, response);
    else if (client == m_novelStickCmtGetClient.get())
        checkListResult(Kind::Stick, response);
    else if (client == m_novelLongCmtGetClient.get())
        checkListResult(Kind::Long, response);
    else if (client == m_novelShortCmtPostClient.get())
        checkPostResult(false, response);
    else if (client == m_novelLongCmtPostClient.get())
        checkPostResult(true, response);
}

// The loaded flag records that the service has answered, failures included, so it is set before
// the answer is judged.
void NovelCommentViewModel::checkListResult(Kind kind, const HttpClientResponse &response)
{
    // Only the answer to the request on its way counts (another novel's, or a page that
    // a reload replaced, does not).
    CommentPageList &list = listOf(kind);
    const qint64 page = response.parameters.value(QStringLiteral("page")).toLongLong();
    if (!list.isPending() || page != list.currentPage()
        || response.parameters.value(QStringLiteral("novelId")).toLongLong() != m_novelId)
        return;
    (kind == Kind::Normal ? m_isLoadedShortCmt : kind == Kind::Stick ? m_isLoadedStickCmt : m_isLoadedLongCmt) = true;
    if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
        list.failPage();
        return m_reload.sendNext(CommentMessages::formFailure(response));
    }
    // An answer without entries (or without a list) leaves the list as it was.
    if (list.takePage(page, ApiEnvelope::data(response).toList()))
        CommentCache::store(list.items(), keyOf(kind));
    // Also sent when the answer brought no entries and nothing was stored.
    m_reload.sendNext(kNovelCommentOk);
}

void NovelCommentViewModel::checkPostResult(bool review, const HttpClientResponse &response)
{
    // Only the service's own answer says a comment was taken.
    if (!response.accepted(AnswerRule::NetworkEnvelope)) {
        // The code may stand in the envelope or on the response itself, so both are checked;
        // either one ends the account's sessions and asks for sign-in instead of showing the
        // failure text.
        if (commentErrorCodeOf(response) == 502 || response.errorCode == 502) {
            AccountService::lostAccountSessions();
            return m_post.sendNext(CommentMessages::kSignInFirst);
        }
        return m_post.sendNext(CommentMessages::formFailure(response));
    }
    // Goes out before the new entry is in the list; the reload signal at the end is the one that
    // follows the change.
    m_post.sendNext(kNovelCommentOk);
    const qint64 cmtId = review ? NovelLongCmtPostClient::cmtIdOf(response) : NovelShortCmtPostClient::cmtIdOf(response);
    // Only the id comes from the answer. The text, and for a review the title and score, are read
    // back from the parameters under the keys they were posted with.
    QVariantMap entry = PostedComment::make(cmtId, m_novelId, response.parameters.value(QStringLiteral("content")).toString());
    if (review) {
        entry.insert(QStringLiteral("point"), response.parameters.value(QStringLiteral("point")).toDouble());
        entry.insert(QStringLiteral("title"), response.parameters.value(QStringLiteral("title")));
        entry.insert(QStringLiteral("favCount"), 0);
        m_long.prepend(entry);
    } else {
        m_normal.prepend(entry);
    }
    m_reload.sendNext(kNovelCommentOk);
}
