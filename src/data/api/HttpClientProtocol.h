#pragma once
// The roles around a request object (BaseHttpClient):
// - HttpClientProtocol: what a request class declares (verb, path, cache rules);
// - HttpClientValidator: checks the parameters of a load;
// - HttpClientDelegate: receives the responses;
// - HttpClientInterceptor: observes every response before and after its delivery.
// The request object holds its validator, delegate and interceptor without owning
// them; one that has gone away is simply not called.

#include "platform/Lifetime.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class BaseHttpClient;
class HttpClientResponse;
class MultipartFormData;

// Gives an object a guard that dies with it (platform/Lifetime.h), so a holder that
// doesn't own it can tell whether it is still there. Copies get their own.
class WeakReferable {
public:
    virtual ~WeakReferable() = default;

    const QObject *lifeGuard() const { return m_life.guard(); }

private:
    platform::Lifetime m_life;
};

// A non-owning reference that reads null once its target is destroyed. Targets are
// destroyed on the thread that uses them (the main thread for delegates).
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T *target) : m_target(target), m_guard(target ? target->lifeGuard() : nullptr) {}
    T *get() const { return m_guard ? m_target : nullptr; }

private:
    T *m_target = nullptr;
    QPointer<const QObject> m_guard;
};

// Verb codes of requestType().
enum HttpRequestType : uint {
    HttpRequestGet = 0,
    HttpRequestHead = 1,
    HttpRequestPost = 2,
    HttpRequestPostMultipart = 3,
    HttpRequestPut = 4,
    HttpRequestPutMultipart = 5,
    HttpRequestPatch = 6,
    HttpRequestDelete = 7,
};

class HttpClientProtocol {
public:
    virtual ~HttpClientProtocol() = default;

    virtual uint requestType() const = 0;
    // The path, beginning with "/", with the parameters it needs placed into it.
    virtual QString constructingURL(const QVariantMap &parameters) const = 0;
    // Adds the file parts of a multipart request.
    virtual void constructingBody(MultipartFormData &form) const { Q_UNUSED(form) }
    // The key the answer to `parameters` is cached under; nullopt when the class keeps
    // no key (it then gets no offline copy either).
    virtual std::optional<QString> cacheKey(const QVariantMap &parameters) const
    {
        Q_UNUSED(parameters)
        return std::nullopt;
    }
    // The class's own cached answer to `parameters`, or a null variant.
    virtual QVariant cacheObject(const QVariantMap &parameters) const
    {
        Q_UNUSED(parameters)
        return {};
    }
    // Keeps an answer to `parameters` in the class's own cache.
    virtual void cacheObjectWithParameters(const QVariant &object, const QVariantMap &parameters)
    {
        Q_UNUSED(object)
        Q_UNUSED(parameters)
    }
};

class HttpClientValidator : public virtual WeakReferable {
public:
    virtual bool httpClientIsCorrectWithCallbackData(BaseHttpClient *client, const QVariantMap &data) = 0;
    // False rejects the load.
    virtual bool httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters) = 0;
};

class HttpClientDelegate : public virtual WeakReferable {
public:
    // Called on the main thread, once per response.
    virtual void httpClient(BaseHttpClient *client, const HttpClientResponse &response) = 0;
};

class HttpClientInterceptor : public virtual WeakReferable {
public:
    virtual void httpClientBeforePerformFinishWithResponse(BaseHttpClient *client, const HttpClientResponse &response)
    {
        Q_UNUSED(client)
        Q_UNUSED(response)
    }
    virtual void httpClientAfterPerformFinishWithResponse(BaseHttpClient *client, const HttpClientResponse &response)
    {
        Q_UNUSED(client)
        Q_UNUSED(response)
    }
};
