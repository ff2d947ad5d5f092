#pragma once
// The long-term offline copy of GET answers, shared by both request styles: which
// answers are kept there (and so may be served without network), and under which key.
//
// The copy lives in QKCache::longTermCache(), which every account that signs in on the
// device reads. So an answer that belongs to the signed-in account never goes there:
//   - anything under "/user", "/sessions", "/authors" or "/secure";
//   - a chapter's text ("/chaps/<id>" asked with the expand item "content"): a VIP
//     chapter's text is there only for the accounts that bought it;
//   - a directory asked unfiltered ("nofilter" true), which only the author gets;
//   - a novel's review application ("/novels/<id>/applys").
// Paths are compared without regard to letter case, as the service reads them.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ApiOfflineCopy {

bool isAccountBound(const QString &path, const QVariantMap &parameters);

// Whether the answer belongs to the session the request was made in, so that it is
// dropped once that session has ended: every account-bound request but a sign-in
// (anything but DELETE under "/sessions"), whose answer opens the session that follows.
bool belongsToSession(const QByteArray &method, const QString &path, const QVariantMap &parameters);

// No "page", or one of 0 or less: only first pages of lists get a copy.
bool isFirstPage(const QVariantMap &parameters);

// A GET of a first page that is not account-bound.
bool qualifies(const QByteArray &method, const QString &path, const QVariantMap &parameters);

// Only an envelope that reports success (httpCode 200..204) may later be served as an
// answer.
bool mayKeep(const QVariant &answer);

// The request cache key of a GET of `path` (relative) with `parameters`.
QString key(const QString &path, const QVariantMap &parameters);

} // namespace ApiOfflineCopy
