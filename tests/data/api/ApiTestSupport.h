/*
 * Lets request tests steer a client from outside and see what its delegate hears. `useServer`
 * points the process-wide API settings at the loopback server, a `TestClient` takes its URL, verb,
 * caching and body from public fields, and a `Recorder` collects the responses. A test sets the
 * fields before it starts a request, then waits on the recorder and inspects the list, since the
 * client reads them through its overrides.
 */
#pragma once
// Shared pieces of the request tests: the loopback server wired in as the service,
// a request class whose declarations a test sets, and a delegate that records.

#include "data/api/ApiContext.h"
#include "data/api/BaseHttpClient.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/MultipartFormData.h"
#include "data/api/QKSessionManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Dispatch.h"
#include "platform/Reachability.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace apitest {

inline const QString kUser = QStringLiteral("lintrove");
// Holds characters with a meaning of their own in URLs, and a colon, which also separates name
// from password in Basic authentication, so wrong escaping or splitting would show.
inline const QString kPassword = QStringLiteral("p4ss:w0rd!&x=1#ab");

// Points the API at the loopback server; call before the first request of the process.
inline void useServer(const testsupport::TestHttpServer &server, int networkStatus = 2)
{
    // A shared instance, so these settings outlast the calling test and hold for later ones in the
    // same process.
    ApiContext &context = ApiContext::sharedInstance();
    context.setOnlineApiBaseUrl(server.baseUrl().toString());
    context.setOnlineBasicAuthName(kUser);
    context.setOnlineBasicAuthPassword(kPassword);
    platform::Reachability::shared().setStatus(networkStatus);
}

// Client, declarations and validator in one object. The cache overrides work together: `cacheKey`
// decides whether there is a key, and both reading and storing need that key as well as
// `cacheable`.
class TestClient : public BaseHttpClient, public HttpClientProtocol, public HttpClientValidator {
public:
    uint type = HttpRequestGet;
    QString path = QStringLiteral("/novels");
    bool cacheable = false;
    // When false there is no cache key, so nothing is read or stored even if `cacheable` is true.
    bool keyed = true;
    bool acceptParameters = true;
    // Not owned; a test that puts its own cache here must keep it alive as long as the client uses
    // it.
    ObjectDiskCache *store = &QKCache::commonCache();
    std::function<void(MultipartFormData &)> body;

    TestClient() { setValidator(this); }

    uint requestType() const override { return type; }
    QString constructingURL(const QVariantMap &) const override { return path; }
    bool shouldCache(const QVariantMap &) const override { return cacheable; }
    // In seconds: a positive `secondsOfCache()` wins, and zero or less falls back to 7200, which
    // is two hours.
    double cacheTime() const override { return secondsOfCache() > 0 ? secondsOfCache() : 7200; }
    std::optional<QString> cacheKey(const QVariantMap &parameters) const override
    {
        if (!keyed)
            return std::nullopt;
        // The verb in the key is fixed to GET whatever `type` says, so changing `type` alone leads
        // to the same entry.
        return QKCache::keyWithUrl(path, QStringLiteral("GET"), parameters);
    }
    QVariant cacheObject(const QVariantMap &parameters) const override
    {
        const auto key = cacheKey(parameters);
        // The condition groups as `(key && cacheable)`, so an absent key is not dereferenced. An
        // invalid `QVariant` stands for no entry.
        return key && cacheable ? store->objectForKey(*key) : QVariant();
    }
    void cacheObjectWithParameters(const QVariant &object, const QVariantMap &parameters) override
    {
        if (const auto key = cacheKey(parameters); key && cacheable)
            store->setObject(object, *key, cacheTime());
    }
    void constructingBody(MultipartFormData &form) const override
    {
        // Calling an empty `std::function` throws, so a client without a body leaves the form
        // untouched.
        if (body)
            body(form);
    }
    bool httpClientIsCorrectWithCallbackData(BaseHttpClient *, const QVariantMap &) override { return true; }
    bool httpClientIsCorrectWithParametersData(BaseHttpClient *, const QVariantMap &) override { return acceptParameters; }
};

class Recorder : public HttpClientDelegate {
public:
    QList<HttpClientResponse> responses;
    bool allOnMainThread = true;

    void httpClient(BaseHttpClient *, const HttpClientResponse &response) override
    {
        // Once false it stays false, so a single response off the main thread is remembered.
        allOnMainThread = allOnMainThread && platform::Dispatch::isMainThread();
        responses.append(response);
    }
    // Waits for `count` responses, then a little longer to catch any extra one.
    bool waitFor(int count, int timeoutMs = 5000)
    {
        // Uses at least, not exactly, so surplus responses don't cause a timeout. The result tells
        // only whether enough arrived; the caller must check the list's size to notice extra ones.
        const bool arrived = testsupport::waitUntil([&] { return responses.size() >= count; }, timeoutMs);
        testsupport::spinEventLoop(50); // no extra response arrives within this time
        return arrived;
    }
    QList<uint> types() const
    {
        QList<uint> out;
        for (const auto &r : responses)
            out << r.responseType;
        return out;
    }
};

// A missing or wrongly typed level converts to an empty map, so a response without an envelope
// yields an empty map too.
inline QVariantMap envelopeData(const HttpClientResponse &response)
{
    return response.responseObject.toMap().value(QStringLiteral("data")).toMap();
}

} // namespace apitest
