#pragma once
// Requests of a novel's comments: short comments and long comments (reviews with a
// title), their counts, one comment, its replies, posting comments and replies, and
// liking a review. The counts come in "X-Total-Count" (HttpClientResponse::totalCount).

#include "data/api/requests/CatalogueHttpClient.h"

// GET /novels/{novelId}/Cmts, paged; kept 86400 s unless set.
class NovelShortCmtGetClient : public CatalogueHttpClient {
public:
    NovelShortCmtGetClient();
    quint64 loadCmt(const QVariantMap &parameters, bool forceOnRemote);
};

// GET /novels/{novelId}/lcmts, paged; kept 7200 s unless set.
class NovelLongCmtGetClient : public CatalogueHttpClient {
public:
    NovelLongCmtGetClient();
    quint64 loadLongCmt(const QVariantMap &parameters, bool forceOnRemote);
};

// HEAD counts of the two lists, always from the network.
class NovelCmtCountHeadClient : public CatalogueHttpClient {
public:
    quint64 loadCmtCount(const QVariantMap &parameters);

protected:
    using CatalogueHttpClient::CatalogueHttpClient;
};

class NovelShortCmtCoutHeadClient : public NovelCmtCountHeadClient {
public:
    NovelShortCmtCoutHeadClient();
};

class NovelLongCmtCoutHeadClient : public NovelCmtCountHeadClient {
public:
    NovelLongCmtCoutHeadClient();
};

// GET /cmts/{cmtId} and /lcmts/{cmtId}; kept 86400 s unless set.
class NovelSigleShortCmtGetClient : public CatalogueHttpClient {
public:
    NovelSigleShortCmtGetClient();
};

class NovelSigleLongCmtGetClient : public CatalogueHttpClient {
public:
    NovelSigleLongCmtGetClient();
};

// GET /cmts/{cmtId}/replys and /lcmts/{cmtId}/replys, paged; kept 86400 s unless set.
class ShortCmtReplysGetClient : public CatalogueHttpClient {
public:
    ShortCmtReplysGetClient();
};

class LongCmtReplysGetClient : public CatalogueHttpClient {
public:
    LongCmtReplysGetClient();
};

// POST /novels/{novelId}/Cmts: `content` must not be empty.
class NovelShortCmtPostClient : public CatalogueHttpClient {
public:
    NovelShortCmtPostClient();
    quint64 postCmt(const QVariantMap &parameters);
    // The new comment's id ("cmtId"); 0 when the answer names none.
    static qint64 cmtIdOf(const HttpClientResponse &response);
};

// POST /novels/{novelId}/lcmts: `title` and `content` must not be empty.
class NovelLongCmtPostClient : public CatalogueHttpClient {
public:
    NovelLongCmtPostClient();
    quint64 postCmt(const QVariantMap &parameters);
    // The new review's id ("cmtId"); 0 when the answer names none.
    static qint64 cmtIdOf(const HttpClientResponse &response);
};

// POST /cmts/{cmtId}/replys and /lcmts/{cmtId}/replys: `content` must not be empty.
class ReplyShortCmtPostClient : public CatalogueHttpClient {
public:
    ReplyShortCmtPostClient();
    quint64 replyCmt(const QVariantMap &parameters);
};

class ReplyLongCmtPostClient : public CatalogueHttpClient {
public:
    ReplyLongCmtPostClient();
    quint64 replyCmt(const QVariantMap &parameters);
};

// PUT /lcmts/{commentId}/action/fav.
class LongCmtAddFavPutClient : public CatalogueHttpClient {
public:
    LongCmtAddFavPutClient();
    quint64 addFav(qint64 commentId);
};
