/*
 * Keeps the strings that requests draw on in one process-wide table and hands out copies of them.
 * The constructor fills the table once, from environment variables, a settings file and the
 * platform's device facts, and loads the error messages from a resource. Later reads and writes go
 * through field() and setField(), which lock the same mutex, so no thread sees a half-written
 * string. The static readers choose between the online and offline half of a pair by asking
 * isOnline(). An application version set on QCoreApplication after the first sharedInstance() call
 * is not picked up.
 */
#include "data/api/ApiContext.h"

#include "data/store/QKCache.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#ifndef LINTROVE_APP_VERSION
#define LINTROVE_APP_VERSION "1.0"
#endif

namespace {

// The device facts are sent as they would appear in a URL: characters a URL can't
// hold are escaped, the rest kept.
QString legacyEscaped(const QString &text)
{
    // "%" is among the kept characters, so text that is already escaped is not escaped twice: "a
    // b" becomes "a%20b", and "a%20b" stays as it is.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'();:@&=+$,/?#[]%"));
}

// "  42abc" reads 42, text that is not a number reads 0.
qlonglong leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+')))
        ++end;
    // isDigit() also accepts digits of other scripts, which toLongLong() can't read, hence the
    // ASCII check.
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128)
        ++end;
    // No digits, a lone sign or a number too large for 64 bits all give 0; "-12x" stops at index 3
    // and gives -12.
    return trimmed.left(end).toLongLong();
}

// A variable that is set but empty counts as not set, so the file's value is used. A JSON value
// that is not a string reads as empty.
QString setting(const char *variable, const QJsonObject &file, const char *key)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    return fromEnvironment.isEmpty() ? file.value(QLatin1String(key)).toString() : fromEnvironment;
}

} // namespace

ApiContext &ApiContext::sharedInstance()
{
    // Created on first use and never deleted, so code that runs during program exit can still
    // reach it.
    static ApiContext *instance = new ApiContext;
    return *instance;
}

ApiContext::ApiContext()
{
    QJsonObject file;
    QFile settings(settingsFilePath());
    // A file that is missing or holds broken JSON leaves the object empty, and the settings then
    // come from the environment alone.
    if (settings.open(QIODevice::ReadOnly))
        file = QJsonDocument::fromJson(settings.readAll()).object();
    QString base = setting("LINTROVE_API_BASE", file, "baseUrl").trimmed();
    // Spaces are trimmed first, or one at the end would hide a slash from this loop: "host/v1// "
    // ends as "host/v1".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The credentials are not trimmed, since a space may be part of them.
    const QString user = setting("LINTROVE_API_USER", file, "user");
    const QString password = setting("LINTROVE_API_PASSWORD", file, "password");

    const QString version = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral(LINTROVE_APP_VERSION)
                                                                             : QCoreApplication::applicationVersion();

    m_fields[AppName] = platform::Bundle::identifier();
    m_fields[DeviceName] = legacyEscaped(platform::Device::model());
    m_fields[OsName] = legacyEscaped(platform::Device::systemName());
    m_fields[OsVersion] = platform::Device::systemVersion();
    m_fields[AppVersion] = version;
    m_fields[AppBuildVersion] = version;
    m_fields[Idfa] = platform::Device::advertisingIdentifier();
    m_fields[Idfv] = platform::Device::identifierForVendor();
    m_fields[OfflineApiBaseUrl] = m_fields[OnlineApiBaseUrl] = base;
    m_fields[OfflineApiVersion] = m_fields[OnlineApiVersion] = QStringLiteral("1");
    m_fields[OfflineBasicAuthName] = m_fields[OnlineBasicAuthName] = user;
    m_fields[OfflineBasicAuthPassword] = m_fields[OnlineBasicAuthPassword] = password;
    m_fields[BookWebsite] = setting("LINTROVE_BOOK_WEBSITE", file, "bookWebsite").trimmed();
    m_fields[RateUsUrl] = setting("LINTROVE_RATE_US_URL", file, "rateUsUrl").trimmed();

    QFile table(QStringLiteral(":/lintrove/errorcode.txt"));
    if (table.open(QIODevice::ReadOnly))
        m_errorCodes = parseErrorCodes(QString::fromUtf8(table.readAll()));

    // The cache gets a function, not a value, so each call reads the version held at that moment.
    // The function goes through sharedInstance(), whose static is still being initialised here, so
    // it must not run before this constructor returns.
    QKCache::setApiVersionSource([] { return apiVersion(); });
}

QString ApiContext::settingsFilePath()
{
    return QDir(platform::Sandbox::preferencesPath()).filePath(QStringLiteral("api.json"));
}

QHash<qlonglong, QString> ApiContext::parseErrorCodes(const QString &text)
{
    QHash<qlonglong, QString> table;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Splitting at the line feed leaves the carriage return of a CRLF file, which would
        // otherwise end up in the message.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() <= 4 || !line.contains(QLatin1Char('\t')))
            continue;
        const QStringList pieces = line.split(QLatin1Char('\t'));
        // Columns after the second are dropped, a repeated code keeps its last message, and a line
        // whose first column is not a number is stored under code 0.
        table.insert(leadingInteger(pieces.at(0)), pieces.at(1));
    }
    return table;
}

// isOnline() has released the mutex before the getter locks it again. The mutex is not recursive,
// so holding it across both calls would deadlock; the three readers below work the same way.
QString ApiContext::apiBaseUrl()
{
    ApiContext &context = sharedInstance();
    return context.isOnline() ? context.onlineApiBaseUrl() : context.offlineApiBaseUrl();
}

QString ApiContext::apiVersion()
{
    ApiContext &context = sharedInstance();
    return context.isOnline() ? context.onlineApiVersion() : context.offlineApiVersion();
}

QString ApiContext::basicAuthName()
{
    ApiContext &context = sharedInstance();
    return context.isOnline() ? context.onlineBasicAuthName() : context.offlineBasicAuthName();
}

QString ApiContext::basicAuthPassword()
{
    ApiContext &context = sharedInstance();
    return context.isOnline() ? context.onlineBasicAuthPassword() : context.offlineBasicAuthPassword();
}

bool ApiContext::isOnline()
{
    QMutexLocker lock(&m_mutex);
    m_isOnline = true;
    return true;
}

// The value lasts only until the next isOnline() call, which every static reader above makes.
void ApiContext::setIsOnline(bool online)
{
    QMutexLocker lock(&m_mutex);
    m_isOnline = online;
}

QString ApiContext::messageForErrorCode(qlonglong code) const
{
    QMutexLocker lock(&m_mutex);
    return m_errorCodes.value(code);
}

// The copy is made under the lock, so a caller may keep it while another thread replaces the
// field.
QString ApiContext::field(Field which) const
{
    QMutexLocker lock(&m_mutex);
    return m_fields[which];
}

void ApiContext::setField(Field which, const QString &value)
{
    QMutexLocker lock(&m_mutex);
    m_fields[which] = value;
}

QString ApiContext::appName() const
{
    return field(AppName);
}
QString ApiContext::osVersion() const
{
    return field(OsVersion);
}
QString ApiContext::appVersion() const
{
    return field(AppVersion);
}
QString ApiContext::appBuildVersion() const
{
    return field(AppBuildVersion);
}
QString ApiContext::idfa() const
{
    return field(Idfa);
}
QString ApiContext::idfv() const
{
    return field(Idfv);
}
QString ApiContext::offlineApiBaseUrl() const
{
    return field(OfflineApiBaseUrl);
}
QString ApiContext::onlineApiBaseUrl() const
{
    return field(OnlineApiBaseUrl);
}
QString ApiContext::offlineApiVersion() const
{
    return field(OfflineApiVersion);
}
QString ApiContext::onlineApiVersion() const
{
    return field(OnlineApiVersion);
}
QString ApiContext::offlineBasicAuthName() const
{
    return field(OfflineBasicAuthName);
}
QString ApiContext::onlineBasicAuthName() const
{
    return field(OnlineBasicAuthName);
}
QString ApiContext::offlineBasicAuthPassword() const
{
    return field(OfflineBasicAuthPassword);
}
QString ApiContext::onlineBasicAuthPassword() const
{
    return field(OnlineBasicAuthPassword);
}
QString ApiContext::bookWebsite() const
{
    return field(BookWebsite);
}
QString ApiContext::rateUsUrl() const
{
    return field(RateUsUrl);
}

void ApiContext::setAppName(const QString &value)
{
    setField(AppName, value);
}
void ApiContext::setAppVersion(const QString &value)
{
    setField(AppVersion, value);
}
void ApiContext::setAppBuildVersion(const QString &value)
{
    setField(AppBuildVersion, value);
}
void ApiContext::setIdfa(const QString &value)
{
    setField(Idfa, value);
}
void ApiContext::setOfflineApiBaseUrl(const QString &value)
{
    setField(OfflineApiBaseUrl, value);
}
// Stored as given: only the constructor trims spaces and trailing slashes.
void ApiContext::setOnlineApiBaseUrl(const QString &value)
{
    setField(OnlineApiBaseUrl, value);
}
void ApiContext::setOnlineBasicAuthName(const QString &value)
{
    setField(OnlineBasicAuthName, value);
}
void ApiContext::setOnlineBasicAuthPassword(const QString &value)
{
    setField(OnlineBasicAuthPassword, value);
}
void ApiContext::setBookWebsite(const QString &value)
{
    setField(BookWebsite, value);
}
void ApiContext::setRateUsUrl(const QString &value)
{
    setField(RateUsUrl, value);
}
