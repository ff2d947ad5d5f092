#pragma once
// The base of every request class: one subclass per endpoint, which also implements
// HttpClientProtocol (and, usually, HttpClientValidator for itself). A load:
//   1. the validator checks the parameters (none, or a no, gives type 5);
//   2. with network (any status but 0): a forced or uncacheable load goes to the
//      network; else the class's own cache answers (type 2), or the offline copy
//      answers first (type 2) and the network after it;
//   3. without network: the class's own cache, else the offline copy, else type 7.
// Writes (POST, PUT, PATCH, DELETE) are never answered from a cache: they go to the
// network, and without one they answer type 7. A path that doesn't begin with "/"
// (a class that could build none) sends nothing and answers type 5.
// Offline copies are GET answers of first pages kept in the long-term cache, never
// answers that belong to one account (ApiOfflineCopy).
// An answer that belongs to the signed-in account (isAccountBound()) and arrives after
// that session has ended is neither kept nor delivered as an answer: the load fails as
// cancelled (type 3), so the next account to sign in is never shown it.
// Answers from a cache, rejections and no-network responses are produced on the
// calling thread, network answers on the main thread; the delegate is always called
// on the main thread and never inside the load call. An errorCode of 502 in a network
// answer or failure ends the local session (ApiHooks::lostAccountSessions).

#include "data/api/HttpClientProtocol.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QVariantMap>

#include <memory>

class HttpClientResponse;
class SessionTask;
struct SessionError;

class BaseHttpClient : public virtual WeakReferable {
public:
    BaseHttpClient();
    ~BaseHttpClient() override;
    BaseHttpClient(const BaseHttpClient &) = delete;
    BaseHttpClient &operator=(const BaseHttpClient &) = delete;

    // The identifier of the task started, or 0 when none was (a cache answer, a
    // rejected load, no network).
    quint64 loadDataWith(const QVariantMap &parameters, bool forceOnRemote);
    quint64 doLoadDataWith(const QVariantMap &parameters);

    virtual bool shouldCache(const QVariantMap &parameters) const;
    // Whether the answer to `parameters` belongs to the signed-in account; the base
    // reads the verb and path (ApiOfflineCopy::belongsToSession).
    virtual bool isAccountBound(const QVariantMap &parameters) const;
    virtual uint cachePolicy() const;
    // Lifetime in seconds of what the class stores; the base answers what was set.
    virtual double cacheTime() const;
    void setCacheTime(double seconds);
    double secondsOfCache() const;
    void setSecondsOfCache(double seconds);

    void finishWithCache(const QVariant &object, const QVariantMap &parameters);
    void saveLongTermCache(const QVariant &answer, const QVariantMap &parameter);
    void dealWithNoNetworkCache(const QVariantMap &parameters, bool shouldReturnNoveNetwork);
    void taskWithParametersSuccess(const std::shared_ptr<SessionTask> &task, const QVariantMap &parameters,
                                   const QVariant &answer);
    void taskWithParametersFailure(const std::shared_ptr<SessionTask> &task, const QVariantMap &parameters,
                                   const SessionError &error);
    void finishResponse(const HttpClientResponse &response);

    // Subclasses that override these call the base first.
    virtual void beforePerformFinishWithResponse(const HttpClientResponse &response);
    virtual void afterPerformFinishWithResponse(const HttpClientResponse &response);

    // A cancelled request delivers nothing.
    void cancelAllRequests();
    void cancelRequestWithRequestId(quint64 requestId);

    HttpClientDelegate *delegate() const;
    void setDelegate(HttpClientDelegate *delegate);
    HttpClientValidator *validator() const;
    void setValidator(HttpClientValidator *validator);
    HttpClientInterceptor *interceptor() const;
    void setInterceptor(HttpClientInterceptor *interceptor);
    // This object's declarations, when its class makes them.
    HttpClientProtocol *child() const;

    QList<quint64> requestIds() const;
    int activeTaskCount() const;

private:
    // Takes the task's entry out of the tables; false when it was cancelled.
    bool takeActiveTask(quint64 identifier);

    mutable QMutex m_mutex;
    double m_secondsOfCache = 0;
    WeakRef<HttpClientDelegate> m_delegate;
    WeakRef<HttpClientValidator> m_validator;
    WeakRef<HttpClientInterceptor> m_interceptor;
    QList<quint64> m_requestIds;
    QHash<quint64, std::shared_ptr<SessionTask>> m_activeTasks;
};
