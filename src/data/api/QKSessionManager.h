#pragma once
// The one HTTP session every request to the content service goes through, in both
// request styles. It is fixed at creation from ApiContext: the base URL, and the
// headers every request carries (Basic credentials of the application, the versioned
// media type, User-Agent, Accept-Language). One cookie jar serves every request, so
// the session cookie the service sets at sign-in rides on all later ones.
//
// Parameters go in the query for GET, HEAD and DELETE and as a JSON body for POST,
// PUT and PATCH; multipart requests send them as form fields. An answer succeeds when
// its status is 200..299 and its body is empty or JSON sent as "application/json" or
// "text/html"; anything else fails with the body attached to the error. Callbacks
// run on the main thread.
//
// The credentials and the cookie jar belong to the service alone: a request is only
// sent to the base URL's origin (scheme, host and port), a redirect is followed only
// within it, and an answer that ends anywhere else fails and is never read. Every
// request also has limits: an inactivity timeout, an overall deadline, and a largest
// answer body; a request that passes one fails.

#include "data/api/SessionTask.h"

#include <QNetworkCookie>
#include <QVariantMap>

#include <functional>
#include <memory>

class MultipartFormData;
class QNetworkAccessManager;
class QNetworkCookieJar;

class QKSessionManager {
public:
    using BodyBlock = std::function<void(MultipartFormData &form)>;

    // Created on the first call from any thread; its network objects live on the main thread.
    static QKSessionManager &sharedInstance();

    QUrl baseUrl() const { return m_baseUrl; }

    // An unstarted request of `method` on `path` (resolved against the base URL).
    std::shared_ptr<SessionTask> dataTask(const QByteArray &method, const QString &path, const QVariantMap &parameters,
                                          SessionTask::Success success, SessionTask::Failure failure);
    // An unstarted multipart request: the parameters as form fields, then what `body` adds.
    // When the form cannot be built nothing is sent: the failure callback gets no task
    // (on the main thread, later) and the answer is null.
    std::shared_ptr<SessionTask> multipartTask(const QByteArray &method, const QString &path, const QVariantMap &parameters,
                                               const BodyBlock &body, SessionTask::Success success,
                                               SessionTask::Failure failure);
    // A multipart PUT, started at once.
    std::shared_ptr<SessionTask> PUT(const QString &path, const QVariantMap &parameters, const BodyBlock &body,
                                     SessionTask::Success success, SessionTask::Failure failure);

    // How long a transfer may go without progress before it fails; 60 s unless set.
    // 0 or less turns the limit off (so does a deadline of 0 or less).
    void setTimeoutInterval(double seconds);
    double timeoutInterval() const;
    // How long a request may take from its start to its last byte, however steadily the
    // bytes come; 300 s unless set.
    void setDeadlineInterval(double seconds);
    static constexpr qint64 kDefaultMaximumBodySize = 64 * 1024 * 1024;
    // The largest answer body accepted, in bytes; a larger one fails without being read.
    void setMaximumBodySize(qint64 bytes);
    qint64 maximumBodySize() const;

    // True when `url` has the base URL's scheme, host and port.
    bool isServiceUrl(const QUrl &url) const;

    // Every cookie the session holds (main thread).
    QList<QNetworkCookie> allCookies() const;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const;
    // Forgets every cookie, the server session's among them, so no later request is
    // sent as the user who signed in. From another thread it happens on the main thread.
    void removeAllCookies();

    QNetworkAccessManager *networkAccessManager() const { return m_manager; }

    // Parameters as the query string: keys sorted, nested maps as key[sub], lists as key[].
    static QByteArray queryString(const QVariantMap &parameters);

private:
    QKSessionManager();
    friend class SessionTask;

    QUrl urlFor(const QString &path, const QVariantMap &parameters, bool inQuery) const;

    QUrl m_baseUrl;
    HeaderList m_headers;
    QNetworkAccessManager *m_manager = nullptr;
    class CookieJar;
    CookieJar *m_cookieJar = nullptr;
    std::atomic<int> m_timeoutMs{60000};
    std::atomic<int> m_deadlineMs{300000};
    std::atomic<qint64> m_maximumBodySize{kDefaultMaximumBodySize};
};
