#include "data/api/QKSessionManager.h"

#include "data/api/ApiContext.h"
#include "data/api/CookieFile.h"
#include "data/api/MultipartFormData.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QThread>

#include <limits>
#include <tuple>

// Keeps the lasting cookies in the sandbox after every change, so a sign-in survives a
// restart and a sign-out or a lost session leaves nothing behind on disk.
class QKSessionManager::CookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::allCookies;
    using QNetworkCookieJar::QNetworkCookieJar;

    void restore() { QNetworkCookieJar::setAllCookies(CookieFile::load(CookieFile::defaultPath())); }
    void setAllCookies(const QList<QNetworkCookie> &cookies)
    {
        QNetworkCookieJar::setAllCookies(cookies);
        save();
    }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override
    {
        const bool changed = QNetworkCookieJar::setCookiesFromUrl(cookies, url);
        if (changed)
            save();
        return changed;
    }
    bool deleteCookie(const QNetworkCookie &cookie) override
    {
        const bool deleted = QNetworkCookieJar::deleteCookie(cookie);
        if (deleted)
            save();
        return deleted;
    }

private:
    void save() const
    {
        if (!CookieFile::save(CookieFile::defaultPath(), allCookies()))
            qWarning("could not keep the session's cookies in %s", qPrintable(CookieFile::defaultPath()));
    }
};

namespace {

using Pair = QPair<QString, QVariant>;

// Flattens nested maps and lists the way form encoders do: key[sub]=..., key[]=...
void collectPairs(const QString &key, const QVariant &value, QList<Pair> &out)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            collectPairs(key.isEmpty() ? it.key() : key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value(), out);
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        for (const QVariant &item : value.toList())
            collectPairs(key + QStringLiteral("[]"), item, out);
        return;
    default: out.append({key, value});
    }
}

QList<Pair> pairsOf(const QVariantMap &parameters)
{
    QList<Pair> pairs;
    collectPairs({}, parameters, pairs);
    return pairs;
}

QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Everything but the unreserved characters and "/" and "?" is escaped in query keys
// and values, so a value can never read as a separator.
QByteArray queryEscaped(const QString &text)
{
    return QUrl::toPercentEncoding(text, "/?");
}

QByteArray acceptLanguage()
{
    QByteArrayList items;
    double q = 1.0;
    for (const QString &language : QLocale::system().uiLanguages()) {
        items << language.toUtf8() + ";q=" + QByteArray::number(q, 'g', 1);
        q -= 0.1;
        if (q < 0.45)
            break;
    }
    return items.join(", ");
}

// Milliseconds for a timer: not a number, or 0 or less, means none; more than a timer
// can hold is as long as it can.
int millisecondsOf(double seconds)
{
    if (!(seconds > 0))
        return 0;
    const double ms = seconds * 1000;
    return ms >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : qMax(1, int(ms));
}

QByteArray userAgent()
{
    const ApiContext &context = ApiContext::sharedInstance();
    QString executable = QCoreApplication::applicationName();
    if (executable.isEmpty())
        executable = context.appName();
    const QString version = context.appVersion().isEmpty() ? context.appBuildVersion() : context.appVersion();
    const QString agent = QStringLiteral("%1/%2 (%3; iOS %4; Scale/%5)")
                              .arg(executable, version, platform::Device::model(), platform::Device::systemVersion())
                              .arg(platform::Device::scale(), 0, 'f', 2);
    // Header values are ASCII; drop what can't be said in it.
    QByteArray ascii;
    for (const QChar c : agent) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            ascii += static_cast<char>(c.unicode());
    }
    return ascii;
}

} // namespace

QKSessionManager &QKSessionManager::sharedInstance()
{
    static QKSessionManager *instance = new QKSessionManager;
    return *instance;
}

QKSessionManager::QKSessionManager()
{
    m_baseUrl = QUrl(ApiContext::apiBaseUrl());
    if (!m_baseUrl.isValid() || m_baseUrl.scheme().isEmpty())
        qWarning("No base URL for the content service: set LINTROVE_API_BASE or the \"baseUrl\" of %s",
                 qPrintable(ApiContext::settingsFilePath()));
    const QByteArray credentials = (ApiContext::basicAuthName() + QLatin1Char(':') + ApiContext::basicAuthPassword()).toUtf8();
    m_headers = {{"Authorization", "Basic " + credentials.toBase64()},
                 {"Accept", "application/vnd.quarn.api+json;version=" + ApiContext::apiVersion().toUtf8()},
                 {"User-Agent", userAgent()},
                 {"Accept-Language", acceptLanguage()}};

    m_manager = new QNetworkAccessManager;
    m_cookieJar = new CookieJar;
    m_cookieJar->restore();
    m_manager->setCookieJar(m_cookieJar); // the manager owns the jar
    if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
        m_manager->moveToThread(app->thread());
}

QUrl QKSessionManager::urlFor(const QString &path, const QVariantMap &parameters, bool inQuery) const
{
    QUrl url = m_baseUrl.resolved(QUrl(path));
    if (inQuery) {
        const QByteArray query = queryString(parameters);
        if (!query.isEmpty()) {
            QByteArray encoded = url.toEncoded();
            encoded += (url.hasQuery() ? '&' : '?') + query;
            url = QUrl::fromEncoded(encoded);
        }
    }
    return url;
}

QByteArray QKSessionManager::queryString(const QVariantMap &parameters)
{
    QByteArrayList items;
    for (const Pair &pair : pairsOf(parameters)) {
        if (pair.second.isNull())
            items << queryEscaped(pair.first);
        else
            items << queryEscaped(pair.first) + '=' + queryEscaped(textOf(pair.second));
    }
    return items.join('&');
}

std::shared_ptr<SessionTask> QKSessionManager::dataTask(const QByteArray &method, const QString &path,
                                                        const QVariantMap &parameters, SessionTask::Success success,
                                                        SessionTask::Failure failure)
{
    const bool inQuery = method == "GET" || method == "HEAD" || method == "DELETE";
    SessionRequest request{urlFor(path, parameters, inQuery), method, m_headers, {}, parameters};
    if (!inQuery) {
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        request.body = QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact);
    }
    return std::make_shared<SessionTask>(this, std::move(request), std::move(success), std::move(failure));
}

std::shared_ptr<SessionTask> QKSessionManager::multipartTask(const QByteArray &method, const QString &path,
                                                             const QVariantMap &parameters, const BodyBlock &body,
                                                             SessionTask::Success success, SessionTask::Failure failure)
{
    MultipartFormData form;
    for (const Pair &pair : pairsOf(parameters))
        form.appendPartWithFormData(pair.second.isNull() ? QByteArray() : textOf(pair.second).toUtf8(), pair.first);
    if (body)
        body(form);
    if (!form.error().isEmpty()) {
        if (failure) {
            SessionError error;
            error.domain = QStringLiteral("QKSessionManager.RequestSerialization");
            error.code = -1;
            error.localizedDescription = form.error();
            platform::Dispatch::mainAsync([failure = std::move(failure), error] { failure(nullptr, error); });
        }
        return nullptr;
    }
    SessionRequest request{urlFor(path, {}, false), method, m_headers, form.body(), parameters};
    request.headers.append(qMakePair(QByteArray("Content-Type"), form.contentType()));
    return std::make_shared<SessionTask>(this, std::move(request), std::move(success), std::move(failure));
}

std::shared_ptr<SessionTask> QKSessionManager::PUT(const QString &path, const QVariantMap &parameters, const BodyBlock &body,
                                                   SessionTask::Success success, SessionTask::Failure failure)
{
    auto task = multipartTask("PUT", path, parameters, body, std::move(success), std::move(failure));
    if (task)
        task->resume();
    return task;
}

void QKSessionManager::setTimeoutInterval(double seconds)
{
    m_timeoutMs = millisecondsOf(seconds);
}

double QKSessionManager::timeoutInterval() const
{
    return m_timeoutMs / 1000.0;
}

void QKSessionManager::setDeadlineInterval(double seconds)
{
    m_deadlineMs = millisecondsOf(seconds);
}

void QKSessionManager::setMaximumBodySize(qint64 bytes)
{
    m_maximumBodySize = bytes;
}

qint64 QKSessionManager::maximumBodySize() const
{
    return m_maximumBodySize;
}

bool QKSessionManager::isServiceUrl(const QUrl &url) const
{
    const auto origin = [](const QUrl &u) {
        const QString scheme = u.scheme().toLower();
        const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
        return std::make_tuple(scheme, u.host().toLower(), u.port(defaultPort));
    };
    return origin(url) == origin(m_baseUrl);
}

QList<QNetworkCookie> QKSessionManager::allCookies() const
{
    return m_cookieJar->allCookies();
}

QList<QNetworkCookie> QKSessionManager::cookiesForUrl(const QUrl &url) const
{
    return m_cookieJar->cookiesForUrl(url);
}

void QKSessionManager::removeAllCookies()
{
    if (platform::Dispatch::isMainThread()) {
        m_cookieJar->setAllCookies({});
        return;
    }
    CookieJar *jar = m_cookieJar;
    platform::Dispatch::mainAsync([jar] { jar->setAllCookies({}); });
}
