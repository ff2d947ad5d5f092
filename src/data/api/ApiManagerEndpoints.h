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

} // namespace ApiManagerEndpoints
