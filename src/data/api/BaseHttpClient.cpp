/*
 * Carries a request from its parameters to the delegate. loadDataWith validates, then answers from
 * a cache or lets doLoadDataWith start a task, whose callbacks turn the outcome into a response.
 * Each response built here goes through finishResponse, which tells the interceptor and queues the
 * delegate's call on the main thread. The table of active tasks, guarded by m_mutex, decides
 * whether a callback still counts: whoever removes the entry owns the outcome. Subclasses supply
 * method, path, keys and cache through HttpClientProtocol.
 */
#include "data/api/BaseHttpClient.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiOfflineCopy.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/QKSessionManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QtGlobal>

namespace {

// Only reads may be answered from a cache: a write answered with an old answer would
// be reported as sent when it never was.
bool isRead(uint requestType)
{
    return requestType == HttpRequestGet || requestType == HttpRequestHead;
}

// Multipart forms use the same verbs as plain ones. An unknown type gives an empty method, on
// which doLoadDataWith sends nothing.
QByteArray methodFor(uint requestType)
{
    switch (requestType) {
    case HttpRequestGet: return "GET";
    case HttpRequestHead: return "HEAD";
    case HttpRequestPost:
    case HttpRequestPostMultipart: return "POST";
    case HttpRequestPut:
    case HttpRequestPutMultipart: return "PUT";
    case HttpRequestPatch: return "PATCH";
    case HttpRequestDelete: return "DELETE";
    default: return {};
    }
}

} // namespace

BaseHttpClient::BaseHttpClient()
{
    m_requestIds.reserve(64);
    m_activeTasks.reserve(64);
}

// The derived part is already gone here, so child() finds no declarations and overrides no longer
// apply.
BaseHttpClient::~BaseHttpClient()
{
    cancelAllRequests();
}

// Null when the subclass doesn't implement the protocol, so callers test the result before using
// it. The const_cast lets const members ask for the declarations too.
HttpClientProtocol *BaseHttpClient::child() const
{
    return dynamic_cast<HttpClientProtocol *>(const_cast<BaseHttpClient *>(this));
}

// Returns the task's identifier when a request was started, else 0. Zero doesn't mean failure: a
// cached answer also returns 0 and still reaches the delegate.
quint64 BaseHttpClient::loadDataWith(const QVariantMap &parameters, bool forceOnRemote)
{
    HttpClientValidator *check = validator();
    // A missing validator counts as a failed check, so one must be set before the first load.
    if (!check || !check->httpClientIsCorrectWithParametersData(this, parameters)) {
        HttpClientResponse response = HttpClientResponse::responseParamsError();
        response.parameters = parameters;
        finishResponse(response);
        return 0;
    }

    HttpClientProtocol *declarations = child();
    const bool cacheMayAnswer = declarations && isRead(declarations->requestType());
    if (ApiHooks::networkStatus() != 0) {
        // Online, the cache is asked only for a read that isn't forced to the network and for
        // which shouldCache agrees. If any of these fails, the request goes straight out.
        if (forceOnRemote || !cacheMayAnswer || !shouldCache(parameters))
            return doLoadDataWith(parameters);
        const QVariant cached = declarations->cacheObject(parameters);
        if (!cached.isNull()) {
            finishWithCache(cached, parameters);
            return 0;
        }
        // A long-term copy may be delivered while the request is on its way, so the delegate can
        // hear twice for one load: first Cache, then Network or Failure. The false keeps a missing
        // copy silent.
        dealWithNoNetworkCache(parameters, false);
        return doLoadDataWith(parameters);
    }

    // Offline, forceOnRemote and shouldCache have no say. The subclass's cache comes first, then
    // the long-term copy, and failing both the delegate gets the no-network response.
    const QVariant cached = cacheMayAnswer ? declarations->cacheObject(parameters) : QVariant();
    if (!cached.isNull())
        finishWithCache(cached, parameters);
    else
        dealWithNoNetworkCache(parameters, true);
    return 0;
}

quint64 BaseHttpClient::doLoadDataWith(const QVariantMap &parameters)
{
    HttpClientProtocol *declarations = child();
    if (!declarations)
        return 0;
    const uint type = declarations->requestType();
    const QByteArray method = methodFor(type);
    if (method.isEmpty())
        return 0;
    // Trimming comes before the slash test, so " /albums" is sent as "/albums", while an empty or
    // relative path ends as a parameter error.
    const QString path = declarations->constructingURL(parameters).trimmed();
    // A class that can build no path for these parameters sends nothing rather than
    // a request to the service's root.
    if (!path.startsWith(QLatin1Char('/'))) {
        HttpClientResponse response = HttpClientResponse::responseParamsError();
        response.parameters = parameters;
        finishResponse(response);
        return 0;
    }

    // The callbacks carry a plain this and may run after the client is gone. The QPointer turns
    // null when the guard object is destroyed, so it has to be tested before any member is
    // touched.
    QPointer<const QObject> alive(lifeGuard());
    SessionTask::Success success = [this, alive, parameters](const std::shared_ptr<SessionTask> &task, const QVariant &answer) {
        if (alive)
            taskWithParametersSuccess(task, parameters, answer);
    };
    SessionTask::Failure failure = [this, alive, parameters](const std::shared_ptr<SessionTask> &task,
                                                             const SessionError &error) {
        if (alive)
            taskWithParametersFailure(task, parameters, error);
    };

    QKSessionManager &session = QKSessionManager::sharedInstance();
    std::shared_ptr<SessionTask> task;
    if (type == HttpRequestPostMultipart || type == HttpRequestPutMultipart) {
        // The form is filled by the subclass, under the same guard; with the client gone, it is
        // left as it came.
        auto body = [this, alive](MultipartFormData &form) {
            if (HttpClientProtocol *owner = alive ? child() : nullptr)
                owner->constructingBody(form);
        };
        task = session.multipartTask(method, path, parameters, body, std::move(success), std::move(failure));
    } else {
        task = session.dataTask(method, path, parameters, std::move(success), std::move(failure));
    }
    if (!task)
        return 0;
    // Set before resume, so the task carries the mark from its start.
    task->setAccountBound(isAccountBound(parameters));

    // Entered before it starts: an answer can then never arrive for a task that isn't
    // in the table yet and be taken for a cancelled one.
    const quint64 identifier = task->taskIdentifier();
    {
        // The block releases the lock before resume, because a callback takes m_mutex again in
        // takeActiveTask.
        QMutexLocker lock(&m_mutex);
        m_requestIds.append(identifier);
        m_activeTasks.insert(identifier, task);
    }
    task->resume();
    return identifier;
}

// True for the first caller only. A task that was cancelled or has already been answered has no
// entry left, so its callback gets false and stops.
bool BaseHttpClient::takeActiveTask(quint64 identifier)
{
    QMutexLocker lock(&m_mutex);
    m_requestIds.removeAll(identifier);
    return m_activeTasks.remove(identifier) > 0;
}

// By default no online load is answered from the subclass's cache; a subclass opts in by
// overriding this.
bool BaseHttpClient::shouldCache(const QVariantMap &parameters) const
{
    Q_UNUSED(parameters)
    return false;
}

bool BaseHttpClient::isAccountBound(const QVariantMap &parameters) const
{
    HttpClientProtocol *declarations = child();
    // The path is built and trimmed as in doLoadDataWith, so the question is asked about the path
    // that is really sent.
    return declarations
           && ApiOfflineCopy::belongsToSession(methodFor(declarations->requestType()),
                                               declarations->constructingURL(parameters).trimmed(), parameters);
}

uint BaseHttpClient::cachePolicy() const
{
    return 0;
}

// Another name for secondsOfCache: both pairs of accessors read and write the same field.
double BaseHttpClient::cacheTime() const
{
    return secondsOfCache();
}

void BaseHttpClient::setCacheTime(double seconds)
{
    setSecondsOfCache(seconds);
}

double BaseHttpClient::secondsOfCache() const
{
    QMutexLocker lock(&m_mutex);
    return m_secondsOfCache;
}

void BaseHttpClient::setSecondsOfCache(double seconds)
{
    QMutexLocker lock(&m_mutex);
    m_secondsOfCache = seconds;
}

void BaseHttpClient::finishWithCache(const QVariant &object, const QVariantMap &parameters)
{
    HttpClientResponse response;
    response.parameters = parameters;
    response.responseType = HttpClientResponse::Cache;
    // Both codes are fixed at 200 rather than read from the stored object, so a cached answer
    // never sets off the 502 handling in afterPerformFinishWithResponse.
    response.statusCode = 200;
    response.errorCode = 200;
    response.responseObject = object;
    finishResponse(response);
}

void BaseHttpClient::saveLongTermCache(const QVariant &answer, const QVariantMap &parameter)
{
    HttpClientProtocol *declarations = child();
    if (!declarations
        || !ApiOfflineCopy::qualifies(methodFor(declarations->requestType()),
                                      declarations->constructingURL(parameter).trimmed(), parameter))
        return;
    // No key means the subclass doesn't want this answer kept, and it is dropped here without
    // notice.
    const std::optional<QString> key = declarations->cacheKey(parameter);
    if (key)
        QKCache::longTermCache().setObject(answer, *key);
}

// Looks under the same cacheKey that saveLongTermCache writes, for the first page of a GET only.
// On a miss the flag decides: true sends the no-network response, false does nothing because a
// request follows.
void BaseHttpClient::dealWithNoNetworkCache(const QVariantMap &parameters, bool shouldReturnNoveNetwork)
{
    HttpClientProtocol *declarations = child();
    if (declarations && declarations->requestType() == HttpRequestGet && ApiOfflineCopy::isFirstPage(parameters)) {
        if (const std::optional<QString> key = declarations->cacheKey(parameters)) {
            const QVariant copy = QKCache::longTermCache().objectForKey(*key);
            if (!copy.isNull()) {
                finishWithCache(copy, parameters);
                return;
            }
        }
    }
    if (shouldReturnNoveNetwork) {
        HttpClientResponse response = HttpClientResponse::responseNoNetWork();
        response.parameters = parameters;
        finishResponse(response);
    }
}

void BaseHttpClient::taskWithParametersSuccess(const std::shared_ptr<SessionTask> &task, const QVariantMap &parameters,
                                               const QVariant &answer)
{
    // Claimed before anything else, so a cancelled request neither fills a cache nor reaches the
    // delegate.
    if (!takeActiveTask(task->taskIdentifier()))
        return;

    const SessionResponse head = task->response();
    // A body that isn't the service's envelope can't be read as an answer at all.
    if (!answer.isNull() && !ApiEnvelope::hasStatus(answer)) {
        SessionError error;
        error.domain = QStringLiteral("QKSessionManager.ResponseSerialization");
        error.code = -1017;
        error.localizedDescription = QStringLiteral("The answer is not in the service's format.");
        error.httpStatus = head.statusCode;
        HttpClientResponse response;
        response.parameters = parameters;
        response.responseType = HttpClientResponse::Failure;
        response.statusCode = head.statusCode;
        // Without an envelope the HTTP status stands in for the error code. A web page sent with
        // HTTP 200 thus gives a Failure whose two codes are both 200, so responseType is what
        // tells the failure.
        response.errorCode = head.statusCode;
        response.responseObject = answer;
        response.msg = error.localizedDescription;
        response.error = error;
        response.responseHeaderFields = head.headerFields();
        finishResponse(response);
        return;
    }

    // Storing comes before finishResponse, so the caches are already written when the delegate
    // hears of the answer.
    if (ApiOfflineCopy::mayKeep(answer)) {
        // Kept only while the session it was asked in lasts: a session end that comes
        // after this point empties the stores it went into.
        ApiHooks::whileSessionIs(task->sessionGeneration(), [&] {
            if (HttpClientProtocol *declarations = child())
                declarations->cacheObjectWithParameters(answer, parameters);
            saveLongTermCache(answer, parameters);
        });
    }

    HttpClientResponse response;
    response.parameters = parameters;
    response.responseType = HttpClientResponse::Network;
    response.statusCode = head.statusCode;
    // An envelope that reports an error still arrives as a Network response; only this code and
    // the body show it.
    response.errorCode = ApiEnvelope::errorCode(answer);
    response.responseObject = answer;
    response.responseHeaderFields = head.headerFields();
    finishResponse(response);
}

void BaseHttpClient::taskWithParametersFailure(const std::shared_ptr<SessionTask> &task, const QVariantMap &parameters,
                                               const SessionError &error)
{
    // A request whose form could not be built has no task and nothing could cancel
    // it; its owner still has to hear that it failed.
    if (task && !takeActiveTask(task->taskIdentifier()))
        return;

    const SessionResponse head = task ? task->response() : SessionResponse();
    // Bytes that aren't JSON parse to a null document and so give an invalid variant, leaving the
    // error itself to describe the failure.
    const QVariant body = error.responseData.isEmpty() ? QVariant() : QJsonDocument::fromJson(error.responseData).toVariant();
    HttpClientResponse response;
    response.parameters = parameters;
    response.responseType = HttpClientResponse::Failure;
    response.statusCode = error.httpStatus;
    response.responseObject = body;
    response.error = error;
    response.responseHeaderFields = head.headerFields();
    // The service's envelope outranks the transport: HTTP 401 with errorCode 502 in the body is
    // reported as 502. A msg that is blank, spaces included, gives way to the error's own
    // description.
    if (ApiEnvelope::hasStatus(body)) {
        response.errorCode = ApiEnvelope::errorCode(body);
        const QString msg = ApiEnvelope::status(body).value(QStringLiteral("msg")).toString();
        response.msg = msg.trimmed().isEmpty() ? error.localizedDescription : msg;
    } else {
        response.errorCode = error.httpStatus;
        response.msg = error.localizedDescription;
    }
    finishResponse(response);
}

// The first hook runs on the calling thread before the delegate's call is queued; the second
// doesn't wait for that call. The delegate is looked up when the queued block runs, so one
// replaced in the meantime hears nothing and its successor gets the response.
void BaseHttpClient::finishResponse(const HttpClientResponse &response)
{
    beforePerformFinishWithResponse(response);
    platform::Dispatch::mainAsync(lifeGuard(), [this, response] {
        if (HttpClientDelegate *target = delegate())
            target->httpClient(this, response);
    });
    afterPerformFinishWithResponse(response);
}

void BaseHttpClient::beforePerformFinishWithResponse(const HttpClientResponse &response)
{
    HttpClientInterceptor *observer = interceptor();
    // A client that is its own interceptor isn't called through this path. The cast is needed for
    // the comparison, since the interceptor base may lie at another address than this.
    if (observer && dynamic_cast<HttpClientInterceptor *>(this) != observer)
        observer->httpClientBeforePerformFinishWithResponse(this, response);
}

void BaseHttpClient::afterPerformFinishWithResponse(const HttpClientResponse &response)
{
    // The local session is ended before the interceptor hears of the response, so the interceptor
    // already finds it closed.
    if (response.errorCode == 502) {
        Log::info(QStringLiteral("用户已经退出登陆"));
        ApiHooks::lostAccountSessions();
    }
    HttpClientInterceptor *observer = interceptor();
    if (observer && dynamic_cast<HttpClientInterceptor *>(this) != observer)
        observer->httpClientAfterPerformFinishWithResponse(this, response);
}

void BaseHttpClient::cancelAllRequests()
{
    QHash<quint64, std::shared_ptr<SessionTask>> tasks;
    {
        QMutexLocker lock(&m_mutex);
        m_requestIds.clear();
        // The table is emptied under the lock and the tasks are cancelled outside it, because a
        // callback set off by cancel would want m_mutex. Such a callback finds no entry and
        // reports nothing.
        tasks.swap(m_activeTasks);
    }
    for (const auto &task : std::as_const(tasks))
        task->cancel();
}

void BaseHttpClient::cancelRequestWithRequestId(quint64 requestId)
{
    std::shared_ptr<SessionTask> task;
    {
        QMutexLocker lock(&m_mutex);
        m_requestIds.removeAll(requestId);
        // An identifier that isn't in the table gives a null task, so cancelling a finished
        // request does nothing.
        task = m_activeTasks.take(requestId);
    }
    if (task)
        task->cancel();
}

// The mutex keeps this read apart from setDelegate on another thread. Callers test the result for
// null; the validator and interceptor work the same way.
HttpClientDelegate *BaseHttpClient::delegate() const
{
    QMutexLocker lock(&m_mutex);
    return m_delegate.get();
}

void BaseHttpClient::setDelegate(HttpClientDelegate *delegate)
{
    QMutexLocker lock(&m_mutex);
    m_delegate = WeakRef<HttpClientDelegate>(delegate);
}

HttpClientValidator *BaseHttpClient::validator() const
{
    QMutexLocker lock(&m_mutex);
    return m_validator.get();
}

void BaseHttpClient::setValidator(HttpClientValidator *validator)
{
    QMutexLocker lock(&m_mutex);
    m_validator = WeakRef<HttpClientValidator>(validator);
}

HttpClientInterceptor *BaseHttpClient::interceptor() const
{
    QMutexLocker lock(&m_mutex);
    return m_interceptor.get();
}

void BaseHttpClient::setInterceptor(HttpClientInterceptor *interceptor)
{
    QMutexLocker lock(&m_mutex);
    m_interceptor = WeakRef<HttpClientInterceptor>(interceptor);
}

// Returns a copy, so a caller can walk the list while requests finish or are cancelled.
QList<quint64> BaseHttpClient::requestIds() const
{
    QMutexLocker lock(&m_mutex);
    return m_requestIds;
}

// A task counts from just before it starts until its callback claims it or it is cancelled.
int BaseHttpClient::activeTaskCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_activeTasks.size());
}
