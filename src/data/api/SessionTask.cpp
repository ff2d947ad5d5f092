#include "data/api/SessionTask.h"

#include "data/api/ApiHooks.h"
#include "data/api/QKSessionManager.h"
#include "platform/Dispatch.h"

#include <QAtomicInteger>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

QAtomicInteger<quint64> lastIdentifier;

const QString kTransportDomain = QStringLiteral("QKSessionManager.Transport");
const QString kResponseDomain = QStringLiteral("QKSessionManager.ResponseSerialization");

bool acceptableContentType(const QString &mimeType)
{
    return mimeType == QLatin1String("application/json") || mimeType == QLatin1String("text/html");
}

SessionError responseError(qint64 code, const QString &description, int status, const QByteArray &body)
{
    SessionError error;
    error.domain = kResponseDomain;
    error.code = code;
    error.localizedDescription = description;
    error.httpStatus = status;
    error.responseData = body;
    return error;
}

} // namespace

QString SessionFailure::userText(qint64 code)
{
    switch (code) {
    case QNetworkReply::ProtocolUnknownError: return QStringLiteral("没有设置服务地址，无法连接");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("找不到服务器，请检查网络后再试");
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("服务器拒绝连接，请稍后再试");
    case QNetworkReply::TimeoutError: return QStringLiteral("网络不给力，请稍后再试");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("无法建立安全连接，请稍后再试");
    default: return QStringLiteral("网络出错，请稍后再试");
    }
}

QVariantMap SessionResponse::headerFields() const
{
    QVariantMap fields;
    for (const auto &header : headers) {
        const QString name = QString::fromLatin1(header.first);
        const QString value = QString::fromLatin1(header.second);
        fields.insert(name, fields.contains(name) ? fields.value(name).toString() + QStringLiteral(", ") + value : value);
    }
    return fields;
}

QString headerField(const QVariantMap &fields, const QString &name)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return {};
}

qint64 totalCount(const QVariantMap &fields)
{
    bool ok = false;
    const qint64 total = headerField(fields, QStringLiteral("X-Total-Count")).trimmed().toLongLong(&ok);
    return ok ? total : -1;
}

SessionTask::SessionTask(QKSessionManager *session, SessionRequest request, Success success, Failure failure)
    : m_session(session),
      m_identifier(++lastIdentifier),
      m_original(std::move(request)),
      m_current(m_original),
      m_success(std::move(success)),
      m_failure(std::move(failure)),
      m_sessionGeneration(ApiHooks::sessionGeneration())
{
}

SessionTask::~SessionTask() = default;

void SessionTask::resume()
{
    if (m_resumed.exchange(true))
        return;
    platform::Dispatch::mainAsync([self = shared_from_this()] { self->start(); });
}

void SessionTask::cancel()
{
    m_cancelled = true;
    platform::Dispatch::mainAsync([self = shared_from_this()] {
        if (self->m_reply)
            self->m_reply->abort();
    });
}

SessionRequest SessionTask::currentRequest() const
{
    return m_current;
}

SessionResponse SessionTask::response() const
{
    return m_response;
}

void SessionTask::start()
{
    if (m_cancelled) {
        SessionError error;
        error.domain = kTransportDomain;
        error.code = QNetworkReply::OperationCanceledError;
        error.localizedDescription = QStringLiteral("cancelled");
        complete({}, error);
        return;
    }
    // The credentials go to the service only: a path that names another host
    // ("//elsewhere/x") is never sent.
    if (!m_session->isServiceUrl(m_original.url)) {
        m_stop = Stop::OtherOrigin;
        complete({}, stopError());
        return;
    }
    QNetworkRequest request(m_original.url);
    for (const auto &header : m_original.headers)
        request.setRawHeader(header.first, header.second);
    // Every redirect is looked at before it is followed: the request carries the
    // application's credentials and the jar adds the session cookie by host alone.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);

    const QList<QNetworkCookie> cookies = m_session->cookiesForUrl(m_original.url);
    if (!cookies.isEmpty()) {
        QByteArrayList parts;
        for (const QNetworkCookie &cookie : cookies)
            parts << cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        m_current.headers.append({"Cookie", parts.join("; ")});
    }

    QNetworkAccessManager *manager = m_session->networkAccessManager();
    const QByteArray &method = m_original.method;
    if (method == "GET")
        m_reply = manager->get(request);
    else if (method == "HEAD")
        m_reply = manager->head(request);
    else if (method == "DELETE")
        m_reply = manager->deleteResource(request);
    else
        m_reply = manager->sendCustomRequest(request, method, m_original.body);

    QObject::connect(m_reply, &QNetworkReply::redirected, m_reply, [this](const QUrl &target) {
        if (m_reply && m_session->isServiceUrl(m_reply->url().resolved(target)))
            Q_EMIT m_reply->redirectAllowed();
        else
            stop(Stop::OtherOrigin);
    });

    // A transfer that makes no progress for the whole interval fails, as the platform's
    // default session does; progress of any kind starts the interval again.
    const int timeoutMs = m_session->m_timeoutMs.load();
    if (timeoutMs > 0) {
        auto *watchdog = new QTimer(m_reply);
        watchdog->setSingleShot(true);
        QObject::connect(watchdog, &QTimer::timeout, m_reply, [this] { stop(Stop::TimedOut); });
        auto restart = [watchdog, timeoutMs] { watchdog->start(timeoutMs); };
        QObject::connect(m_reply, &QNetworkReply::downloadProgress, watchdog, restart);
        QObject::connect(m_reply, &QNetworkReply::uploadProgress, watchdog, restart);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, watchdog, restart);
        watchdog->start(timeoutMs);
    }
    // Progress alone never keeps a request alive: a server that sends a byte now and
    // then would otherwise hold it for ever.
    if (const int deadlineMs = m_session->m_deadlineMs.load(); deadlineMs > 0)
        QTimer::singleShot(deadlineMs, m_reply, [this] { stop(Stop::TimedOut); });

    const qint64 maximumBody = m_session->maximumBodySize();
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, [this, maximumBody] {
        if (m_reply && m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maximumBody)
            stop(Stop::TooLarge);
    });
    QObject::connect(m_reply, &QNetworkReply::downloadProgress, m_reply, [this, maximumBody](qint64 received, qint64) {
        if (received > maximumBody)
            stop(Stop::TooLarge);
    });
    QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [self = shared_from_this()] { self->finish(); });
}

void SessionTask::stop(Stop reason)
{
    if (m_stop != Stop::None)
        return;
    m_stop = reason;
    if (m_reply)
        m_reply->abort();
}

SessionError SessionTask::stopError() const
{
    SessionError error;
    error.domain = kTransportDomain;
    switch (m_stop) {
    case Stop::TimedOut:
        error.code = QNetworkReply::TimeoutError;
        error.localizedDescription = SessionFailure::userText(error.code);
        break;
    case Stop::TooLarge:
        error.code = SessionFailure::kBodyTooLarge;
        error.localizedDescription = QStringLiteral("The answer is larger than the client accepts.");
        break;
    case Stop::OtherOrigin:
    case Stop::None:
        error.code = SessionFailure::kOtherOrigin;
        error.localizedDescription = QStringLiteral("The answer would come from outside the service.");
        break;
    }
    return error;
}

void SessionTask::finish()
{
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    if (!reply)
        return;
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_current.url = reply->url();
    m_response.url = reply->url();
    m_response.statusCode = status;
    m_response.headers = reply->rawHeaderPairs();
    m_response.mimeType = QString::fromLatin1(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray())
                              .section(QLatin1Char(';'), 0, 0)
                              .trimmed()
                              .toLower();

    const QNetworkReply::NetworkError networkError = reply->error();
    const bool statusOk = status >= 200 && status <= 299;

    // What the session cut short, or what ended outside the service, is never read.
    if (m_stop == Stop::None && !m_session->isServiceUrl(reply->url()))
        m_stop = Stop::OtherOrigin;
    if (m_stop != Stop::None) {
        complete({}, stopError());
        return;
    }
    const QByteArray body = reply->readAll();

    if (status > 0 && !statusOk) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toLower();
        complete({}, responseError(-1011, QStringLiteral("Request failed: %1 (%2)").arg(reason).arg(status), status, body));
        return;
    }
    if (networkError != QNetworkReply::NoError || status == 0) {
        SessionError error;
        error.domain = kTransportDomain;
        error.httpStatus = status;
        error.responseData = body;
        error.code = networkError == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : networkError;
        error.localizedDescription = SessionFailure::userText(error.code);
        // The library's own words, for the log alone.
        error.localizedFailureReason = reply->errorString();
        complete({}, error);
        return;
    }
    if (body.isEmpty()) {
        complete({}, {});
        return;
    }
    if (!acceptableContentType(m_response.mimeType)) {
        complete({}, responseError(-1016,
                                   QStringLiteral("Request failed: unacceptable content-type: %1")
                                       .arg(m_response.mimeType.isEmpty() ? QStringLiteral("none") : m_response.mimeType),
                                   status, body));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        complete({}, responseError(3840,
                                   QStringLiteral("The answer could not be read as JSON: %1").arg(parseError.errorString()),
                                   status, body));
        return;
    }
    complete(document.toVariant(), {});
}

void SessionTask::complete(const QVariant &object, const SessionError &error)
{
    if (m_completed)
        return;
    m_completed = true;
    // Let go of the callbacks (and whatever they hold) once they have run.
    Success success = std::move(m_success);
    Failure failure = std::move(m_failure);
    auto self = shared_from_this();
    if (m_accountBound && ApiHooks::sessionGeneration() != m_sessionGeneration) {
        // Asked for by an account that has gone: neither its data nor its errors (a 502
        // would end the next account's session) may reach anyone now.
        SessionError ended;
        ended.domain = kTransportDomain;
        ended.code = QNetworkReply::OperationCanceledError;
        ended.localizedDescription = QStringLiteral("cancelled: the session it was asked in has ended");
        if (failure)
            failure(self, ended);
        return;
    }
    if (error.isNull()) {
        if (success)
            success(self, object);
    } else if (failure) {
        failure(self, error);
    }
}
