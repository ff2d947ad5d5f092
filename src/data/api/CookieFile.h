#pragma once
// The session's lasting cookies on disk, so that a sign-in survives a restart. Only
// cookies with an expiry still ahead are written; cookies that end with the session
// are never written. The file holds the service's session, so only its owner may read
// it (mode 0600), and it is replaced whole, never left half written.

#include <QList>
#include <QNetworkCookie>
#include <QString>

namespace CookieFile {

// Library/Cookies/Cookies.txt in the sandbox.
QString defaultPath();

// The lasting cookies of `cookies` still alive at `now`.
QList<QNetworkCookie> persistent(const QList<QNetworkCookie> &cookies, const QDateTime &now);

// Writes the lasting cookies of `cookies`; with none, removes the file. False when it
// could not be written.
bool save(const QString &path, const QList<QNetworkCookie> &cookies);
// The cookies of the file still alive now; none when it is missing or unreadable.
QList<QNetworkCookie> load(const QString &path);

} // namespace CookieFile
