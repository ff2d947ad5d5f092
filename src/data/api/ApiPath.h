#pragma once
// Building request paths from outside values. A path is the endpoint's own text with
// values placed into it, and no value may change which endpoint it names: integers go
// in as decimal text, texts as one percent-encoded segment. A text that could only
// climb or vanish in URL resolution ("", ".", ".."; the percent-encoded forms of the
// dots decode back to dots) gives no path at all, so the request is refused instead
// of reaching another endpoint. Used by the request classes and the API managers.

#include <QString>
#include <QVariantMap>

namespace ApiPath {

// The integer under `key` as decimal text; a missing value reads 0.
QString idSegment(const QVariantMap &parameters, const QString &key);

// `text` as one path segment; a null text when it can be none.
QString textSegment(const QString &text);

// `pattern` with each "{key}" replaced by idSegment(parameters, key).
QString withIds(const QString &pattern, const QVariantMap &parameters);

} // namespace ApiPath
