#include "data/api/Networker.h"

#include "data/api/QKSessionManager.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkCookie>
#include <QUrl>

QString Networker::dumpCookies() const
{
    QString all;
    for (const QNetworkCookie &cookie : QKSessionManager::sharedInstance().allCookies())
        all += cookieDescription(cookie);
    qDebug().noquote() << QStringLiteral("------ [Cookie Dump:] ---------\n%1").arg(all);
    qDebug().noquote() << QStringLiteral("----------------------------------");
    return all;
}

QString Networker::cookieDescription(const QNetworkCookie &cookie)
{
    const QString expires = cookie.isSessionCookie() ? QStringLiteral("(null)")
                                                     : cookie.expirationDate().toString(Qt::ISODate);
    return QStringLiteral("[NSHTTPCookie]\n")
           + QStringLiteral("  name            = %1\n").arg(QUrl::fromPercentEncoding(cookie.name()))
           + QStringLiteral("  value           = <redacted>\n")
           + QStringLiteral("  domain          = %1\n").arg(cookie.domain())
           + QStringLiteral("  path            = %1\n").arg(cookie.path())
           + QStringLiteral("  expiresDate     = %1\n").arg(expires)
           + QStringLiteral("  sessionOnly     = %1\n").arg(cookie.isSessionCookie() ? 1 : 0)
           + QStringLiteral("  secure          = %1\n").arg(cookie.isSecure() ? 1 : 0)
           + QStringLiteral("  comment         = (null)\n") + QStringLiteral("  commentURL      = (null)\n")
           + QStringLiteral("  version         = 0\n");
}
