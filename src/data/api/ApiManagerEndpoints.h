#pragma once
// What the comic and album endpoint sets share: the same operations on two collections
// ("/comics" with "comiccmts", "/albums" with "albumcmts").

#include "data/api/ApiSession.h"

namespace ApiManagerEndpoints {

// GET <collection> with expand (when given), filter (else "latest"), page and size.
ApiSession::Signal filteredList(const QString &collection, const QString &filter, const QString &expand, qint64 size,
                                qint64 page);
// GET <path> with expand when given.
ApiSession::Signal expanded(const QString &path, const QString &expand);
// GET <path> with page, size and, when given, type.
ApiSession::Signal page(const QString &path, qint64 page, qint64 size, const QString &type = {});
// POST <path> with the content (left out when missing).
ApiSession::Signal post(const QString &path, const QString &content);

// Where a collection keeps its comments: an item's under "<collection>/<id>/<comments>",
// each comment and its replies under "/<comments>/<cmtId>".
struct Comments {
    const char *collection; // "/comics"
    const char *comments;   // "comiccmts"
};

// The comment operations, each a callable that a manager names as its own operation:
// `static constexpr ApiManagerEndpoints::CommentList loadComicsCmtsWith{kComments};`.
// GET an item's comments with page, size and, when given, type ("normal" or "stick").
struct CommentList {
    Comments where;
    ApiSession::Signal operator()(qint64 itemId, const QString &type, qint64 page, qint64 size) const;
};
// HEAD an item's comments: the count comes in the header "X-Total-Count".
struct CommentCount {
    Comments where;
    ApiSession::Signal operator()(qint64 itemId) const;
};
// POST a comment on an item, the content left out when missing.
struct CommentAdd {
    Comments where;
    ApiSession::Signal operator()(qint64 itemId, const QString &content) const;
};
// GET a comment's replies with page and size.
struct ReplyList {
    Comments where;
    ApiSession::Signal operator()(qint64 cmtId, qint64 page, qint64 size) const;
};
// POST a reply to a comment, the content left out when missing.
struct ReplyAdd {
    Comments where;
    ApiSession::Signal operator()(qint64 cmtId, const QString &content) const;
};
// GET one comment.
struct CommentDetail {
    Comments where;
    ApiSession::Signal operator()(qint64 cmtId) const;
};

} // namespace ApiManagerEndpoints
