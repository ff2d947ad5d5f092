#pragma once
// The tablet's copies of the messages list and of conversations. They belong to the
// signed-in account: they live in the account cache, which the end of a session empties,
// and a copy is written only while the session it was read for is still the current one.

#include <QString>
#include <QVariantList>

namespace MessageCache {

inline constexpr double kLifetimeSeconds = 86400;

// "MineMessageCacheKey_<accountId>".
QString listKey(qint64 accountId);
// "MineDetailMessageCacheKey_<from>_<to>" of the row a conversation was opened with.
QString threadKey(qint32 fromAccountid, qint32 toAccountid);

// The rows kept under the key; empty when none.
QVariantList read(const QString &key);
// Replaces the rows kept under the key, unless the session `generation` (ApiHooks) has
// ended since.
void write(const QString &key, const QVariantList &rows, quint64 generation);

} // namespace MessageCache
