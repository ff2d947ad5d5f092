#pragma once
// A console dump of the cookies the shared session holds, for debugging. Cookie
// values are session secrets and are written as "<redacted>".

#include <QString>

class QNetworkCookie;

class Networker {
public:
    // Prints every cookie of the shared session and answers the same text.
    QString dumpCookies() const;
    static QString cookieDescription(const QNetworkCookie &cookie);
};
