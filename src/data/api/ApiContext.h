#pragma once
// The API environment: base URLs, API version, the application's fixed Basic
// credentials, device and application facts, and the error-code message table.
//
// The base URL and the credentials have no built-in values. They are read once, when
// the context is created, from the environment:
//   LINTROVE_API_BASE      base URL, an absolute origin such as https://api.example.org
//   LINTROVE_API_USER      the application's user name
//   LINTROVE_API_PASSWORD  the application's password
//   LINTROVE_BOOK_WEBSITE  the service's book website, where authors upload novels
//   LINTROVE_RATE_US_URL   the page where users rate the application
// and, for any of them not set there, from Library/Preferences/api.json in the sandbox:
//   {"baseUrl": "...", "user": "...", "password": "...", "bookWebsite": "...", "rateUsUrl": "..."}
// Online and offline fields start with the same values; the online ones are always
// used (isOnline() answers true).

#include <QHash>
#include <QMutex>
#include <QString>

class ApiContext {
public:
    static ApiContext &sharedInstance();

    static QString apiBaseUrl();
    static QString apiVersion();
    static QString basicAuthName();
    static QString basicAuthPassword();

    static QString settingsFilePath();

    // Parses the error-code resource: "code<TAB>message" per line.
    static QHash<qlonglong, QString> parseErrorCodes(const QString &text);

    // Sets the flag and answers true whatever it held.
    bool isOnline();
    void setIsOnline(bool online);

    // The message for `code`, or a null text.
    QString messageForErrorCode(qlonglong code) const;

    QString appName() const;
    QString osVersion() const;
    QString appVersion() const;
    QString appBuildVersion() const;
    QString idfa() const;
    QString idfv() const;
    QString offlineApiBaseUrl() const;
    QString onlineApiBaseUrl() const;
    QString offlineApiVersion() const;
    QString onlineApiVersion() const;
    QString offlineBasicAuthName() const;
    QString onlineBasicAuthName() const;
    QString offlineBasicAuthPassword() const;
    QString onlineBasicAuthPassword() const;
    QString bookWebsite() const;
    QString rateUsUrl() const;

    void setAppName(const QString &value);
    void setAppVersion(const QString &value);
    void setAppBuildVersion(const QString &value);
    void setIdfa(const QString &value);
    void setOfflineApiBaseUrl(const QString &value);
    void setOnlineApiBaseUrl(const QString &value);
    void setOnlineBasicAuthName(const QString &value);
    void setOnlineBasicAuthPassword(const QString &value);
    void setBookWebsite(const QString &value);
    void setRateUsUrl(const QString &value);

private:
    ApiContext();
    enum Field {
        AppName,
        DeviceName,
        OsName,
        OsVersion,
        AppVersion,
        AppBuildVersion,
        Idfa,
        Idfv,
        OfflineApiBaseUrl,
        OnlineApiBaseUrl,
        OfflineApiVersion,
        OnlineApiVersion,
        OfflineBasicAuthName,
        OnlineBasicAuthName,
        OfflineBasicAuthPassword,
        OnlineBasicAuthPassword,
        BookWebsite,
        RateUsUrl,
        FieldCount
    };
    QString field(Field which) const;
    void setField(Field which, const QString &value);

    mutable QMutex m_mutex;
    bool m_isOnline = true;
    QString m_fields[FieldCount];
    QHash<qlonglong, QString> m_errorCodes;
};
