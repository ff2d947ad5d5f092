#pragma once
// How the endpoint operations of the signal-style services fill their parameters and
// paths, so every operation treats a missing argument the same way: a text that is
// null or empty and a count below 1 are left out rather than sent.

#include <QString>
#include <QVariantMap>

namespace ApiParams {

// Sets `key` to `text` unless the text is null or empty.
void putText(QVariantMap &parameters, const QString &key, const QString &text);
// Sets `key` to `count` when it is 1 or more.
void putCount(QVariantMap &parameters, const QString &key, qint64 count);
// `page` and `size`, both always sent.
QVariantMap page(qint64 page, qint64 size);
// `page` and `size`, each only when 1 or more.
QVariantMap countedPage(qint64 page, qint64 size);
// The text, or "" for a missing one, for parameters that are always sent.
QString orEmpty(const QString &text);
// `format` with its "%1" filled with the id in decimal.
QString path(const char *format, qint64 id);
// `prefix`, then `text` as one path segment (ApiPath), then `suffix`; a null path,
// which ApiSession refuses to send, when the text can be no segment.
QString pathWithText(const QString &prefix, const QString &text, const QString &suffix = {});

} // namespace ApiParams
