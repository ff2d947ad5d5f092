/*
 * Binds comment requests to constant endpoint descriptions: verb, path template, parameter checks
 * and, for reads, how long an answer is kept in the common store. The constructors pass one of
 * these constants up to CatalogueHttpClient, and the load methods only choose between
 * loadDataWith, which takes the caller's forceOnRemote, and loadForced, used for counts and for
 * what changes the server. Names in braces inside a path are parameter keys, so path, check and
 * caller must spell them alike.
 */
#include "data/api/requests/CommentRequests.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"

using namespace Catalogue;

namespace {

const QString kCommentRequestsNovelId = QStringLiteral("novelId");
const QString kCmtId = QStringLiteral("cmtId");
const QString kCommentRequestsContent = QStringLiteral("content");

Endpoint commonRead(uint verb, const QString &path, const QString &idKey, double seconds)
{
    // Designated initialisers must follow the order in which Endpoint declares its members, so a
    // new field cannot be put just anywhere in this list. Fields not named keep Endpoint's
    // defaults.
    return {.verb = verb,
            .path = path,
            .checks = {nonNegative(idKey)},
            .store = Store::Common,
            .cacheWhen = CacheWhen::Always,
            .lifetime = seconds,
            .cachePolicy = 3};
}

// Names no store and no lifetime, so those stay at Endpoint's defaults. The checks arrive by value
// and are moved, which spares a second copy of the list.
Endpoint write(uint verb, const QString &path, QList<Check> checks)
{
    return {.verb = verb, .path = path, .checks = std::move(checks)};
}

// These constants are built at start-up in the order written, so the key strings must stay above
// them. A client created while another source file's globals are being built could find them not
// yet built.
const Endpoint kShortCmts = commonRead(HttpRequestGet, QStringLiteral("/novels/{novelId}/Cmts"), kCommentRequestsNovelId,
                                       86400);
const Endpoint kLongCmts = commonRead(HttpRequestGet, QStringLiteral("/novels/{novelId}/lcmts"), kCommentRequestsNovelId,
                                      7200);
// Same path as kShortCmts; only the verb differs. A HEAD answer has no body, so there is no list
// to read from it.
const Endpoint kShortCount = commonRead(HttpRequestHead, QStringLiteral("/novels/{novelId}/Cmts"), kCommentRequestsNovelId,
                                        7200);
const Endpoint kLongCount = commonRead(HttpRequestHead, QStringLiteral("/novels/{novelId}/lcmts"), kCommentRequestsNovelId,
                                       7200);
const Endpoint kShortCmt = commonRead(HttpRequestGet, QStringLiteral("/cmts/{cmtId}"), kCmtId, 86400);
const Endpoint kLongCmt = commonRead(HttpRequestGet, QStringLiteral("/lcmts/{cmtId}"), kCmtId, 86400);
const Endpoint kShortReplys = commonRead(HttpRequestGet, QStringLiteral("/cmts/{cmtId}/replys"), kCmtId, 86400);
const Endpoint kLongReplys = commonRead(HttpRequestGet, QStringLiteral("/lcmts/{cmtId}/replys"), kCmtId, 86400);
const Endpoint kPostShort = write(HttpRequestPost, QStringLiteral("/novels/{novelId}/Cmts"),
                                  {nonNegative(kCommentRequestsNovelId), notEmpty(kCommentRequestsContent)});
// Answers to posts are never kept: a kept answer would say nothing true later.
const Endpoint kPostLong = write(
    HttpRequestPost, QStringLiteral("/novels/{novelId}/lcmts"),
    {nonNegative(kCommentRequestsNovelId), notEmpty(kCommentRequestsContent), notEmpty(QStringLiteral("title"))});
const Endpoint kReplyShort = write(HttpRequestPost, QStringLiteral("/cmts/{cmtId}/replys"),
                                   {nonNegative(kCmtId), notEmpty(kCommentRequestsContent)});
const Endpoint kReplyLong = write(HttpRequestPost, QStringLiteral("/lcmts/{cmtId}/replys"),
                                  {nonNegative(kCmtId), notEmpty(kCommentRequestsContent)});
// The key here is "commentId", not kCmtId as in the other single-comment paths. addFav builds its
// map with the same word; changing one place alone would leave the path without its id.
const Endpoint kAddFav = write(HttpRequestPut, QStringLiteral("/lcmts/{commentId}/action/fav"),
                               {nonNegative(QStringLiteral("commentId"))});

// Both post requests answer with the new comment: {"data": {"cmtId": …}}.
qint64 commentRequestsPostedIdOf(const HttpClientResponse &response)
{
    // For an answer with cmtId 42 this gives 42. If the data is not a map, toMap gives an empty
    // one, the lookup an invalid QVariant, and toLongLong 0, so no step needs its own test.
    return ApiEnvelope::data(response).toMap().value(kCmtId).toLongLong();
}

} // namespace

NovelShortCmtGetClient::NovelShortCmtGetClient() : CatalogueHttpClient(kShortCmts)
{
}

quint64 NovelShortCmtGetClient::loadCmt(const QVariantMap &parameters, bool forceOnRemote)
{
    // The map must hold novelId for the path and its check; paging values travel in the same map.
    return loadDataWith(parameters, forceOnRemote);
}

NovelLongCmtGetClient::NovelLongCmtGetClient() : CatalogueHttpClient(kLongCmts)
{
}

quint64 NovelLongCmtGetClient::loadLongCmt(const QVariantMap &parameters, bool forceOnRemote)
{
    return loadDataWith(parameters, forceOnRemote);
}

quint64 NovelCmtCountHeadClient::loadCmtCount(const QVariantMap &parameters)
{
    // Shared by both count clients: the endpoint their constructor passed decides which list is
    // counted, and there is no forceOnRemote to choose a stored count.
    return loadForced(parameters);
}

NovelShortCmtCoutHeadClient::NovelShortCmtCoutHeadClient() : NovelCmtCountHeadClient(kShortCount)
{
}
NovelLongCmtCoutHeadClient::NovelLongCmtCoutHeadClient() : NovelCmtCountHeadClient(kLongCount)
{
}
NovelSigleShortCmtGetClient::NovelSigleShortCmtGetClient() : CatalogueHttpClient(kShortCmt)
{
}
NovelSigleLongCmtGetClient::NovelSigleLongCmtGetClient() : CatalogueHttpClient(kLongCmt)
{
}
ShortCmtReplysGetClient::ShortCmtReplysGetClient() : CatalogueHttpClient(kShortReplys)
{
}
LongCmtReplysGetClient::LongCmtReplysGetClient() : CatalogueHttpClient(kLongReplys)
{
}

NovelShortCmtPostClient::NovelShortCmtPostClient() : CatalogueHttpClient(kPostShort)
{
}

qint64 NovelShortCmtPostClient::cmtIdOf(const HttpClientResponse &response)
{
    // Static, so a delegate can read the id from the response alone, without the client that sent
    // the post.
    return commentRequestsPostedIdOf(response);
}

quint64 NovelShortCmtPostClient::postCmt(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelLongCmtPostClient::NovelLongCmtPostClient() : CatalogueHttpClient(kPostLong)
{
}

qint64 NovelLongCmtPostClient::cmtIdOf(const HttpClientResponse &response)
{
    return commentRequestsPostedIdOf(response);
}

quint64 NovelLongCmtPostClient::postCmt(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ReplyShortCmtPostClient::ReplyShortCmtPostClient() : CatalogueHttpClient(kReplyShort)
{
}

quint64 ReplyShortCmtPostClient::replyCmt(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ReplyLongCmtPostClient::ReplyLongCmtPostClient() : CatalogueHttpClient(kReplyLong)
{
}

quint64 ReplyLongCmtPostClient::replyCmt(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

LongCmtAddFavPutClient::LongCmtAddFavPutClient() : CatalogueHttpClient(kAddFav)
{
}

quint64 LongCmtAddFavPutClient::addFav(qint64 commentId)
{
    // Takes the bare id and builds the map itself, so the caller cannot misspell the key the path
    // needs.
    return loadForced({{QStringLiteral("commentId"), commentId}});
}
