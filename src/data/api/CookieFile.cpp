/*
 * Keeps lasting cookies in a text file, one raw cookie per line. Both save and load pass their
 * list through persistent, so expired cookies are dropped on the way out and again on the way in.
 */
#include "data/api/CookieFile.h"

#include "platform/Sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace CookieFile {

QString defaultPath()
{
    return QDir(platform::Sandbox::libraryPath()).filePath(QStringLiteral("Cookies/Cookies.txt"));
}

QList<QNetworkCookie> persistent(const QList<QNetworkCookie> &cookies, const QDateTime &now)
{
    QList<QNetworkCookie> kept;
    for (const QNetworkCookie &cookie : cookies) {
        // A cookie expiring exactly at now is already dropped.
        if (!cookie.isSessionCookie() && cookie.expirationDate() > now)
            kept << cookie;
    }
    return kept;
}

bool save(const QString &path, const QList<QNetworkCookie> &cookies)
{
    const QList<QNetworkCookie> kept = persistent(cookies, QDateTime::currentDateTimeUtc());
    // An old file left here would bring its cookies back at the next load.
    if (kept.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The temporary file takes the final mode before any byte is written to it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    // The full form carries the expiry date, without which load would take the cookie for a
    // session one and drop it.
    for (const QNetworkCookie &cookie : kept)
        file.write(cookie.toRawForm(QNetworkCookie::Full) + '\n');
    // Also reports a failed write above; the old file then stays.
    return file.commit();
}

QList<QNetworkCookie> load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QNetworkCookie> cookies;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            cookies << QNetworkCookie::parseCookies(line);
    }
    // Cookies may have expired since they were saved.
    return persistent(cookies, QDateTime::currentDateTimeUtc());
}

} // namespace CookieFile
