#pragma once
// One request on the shared session (see QKSessionManager): created unstarted so its
// owner can register it before any completion can arrive, started with resume(),
// cancelled with cancel(). Its success or failure callback runs once, on the main thread.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

class QNetworkReply;
class QKSessionManager;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct SessionRequest {
    QUrl url;
    QByteArray method;
    HeaderList headers;
    QByteArray body;
    QVariantMap requestParams; // the parameters the request was built from
};

struct SessionResponse {
    QUrl url;
    QString mimeType;
    int statusCode = 0;
    HeaderList headers;

    // Header fields by name as the server wrote them; later duplicates are joined with ", ".
    QVariantMap headerFields() const;
};

// A header of `fields`, its name matched without regard to letter case; null when absent.
QString headerField(const QVariantMap &fields, const QString &name);
// The list total of "X-Total-Count" in `fields`, -1 when there is none.
qint64 totalCount(const QVariantMap &fields);

// Why a request failed. `responseData` is the answer body that came with the failure
// (an HTTP error status, an unacceptable or unreadable body), empty when none came.
struct SessionError {
    QString domain;
    qint64 code = 0;
    QString localizedDescription;
    QString localizedFailureReason;
    QString localizedRecoverySuggestion;
    int httpStatus = 0;
    QByteArray responseData;

    bool isNull() const { return domain.isEmpty(); }
};

// Failures the session decides on itself, in the transport domain
// ("QKSessionManager.Transport"); a timeout or passed deadline has the code of
// QNetworkReply::TimeoutError.
namespace SessionFailure {
// The answer body is larger than QKSessionManager::maximumBodySize().
constexpr qint64 kBodyTooLarge = -1103;
// The request or a redirect would leave the service's origin.
constexpr qint64 kOtherOrigin = -1110;
// What the user is told of a transport failure of `code` (a QNetworkReply::NetworkError):
// a sentence of ours, since the network library's own text (its words, in whatever
// language Qt's translations give) can reach a tip.
QString userText(qint64 code);
} // namespace SessionFailure

class SessionTask : public std::enable_shared_from_this<SessionTask> {
public:
    using Success = std::function<void(const std::shared_ptr<SessionTask> &task, const QVariant &responseObject)>;
    using Failure = std::function<void(const std::shared_ptr<SessionTask> &task, const SessionError &error)>;

    SessionTask(QKSessionManager *session, SessionRequest request, Success success, Failure failure);
    ~SessionTask();
    SessionTask(const SessionTask &) = delete;
    SessionTask &operator=(const SessionTask &) = delete;

    // Unique in the process, never 0.
    quint64 taskIdentifier() const { return m_identifier; }

    // Starts the transfer on the main thread; callable from any thread, once.
    void resume();
    // Stops the transfer; its failure callback then reports the cancellation.
    void cancel();

    // The session generation when the task was made (ApiHooks::sessionGeneration()).
    quint64 sessionGeneration() const { return m_sessionGeneration; }
    // Marks the answer as the signed-in account's: should that session end before the
    // answer arrives, the task fails as cancelled and nobody sees what came. Set before
    // resume().
    void setAccountBound(bool accountBound) { m_accountBound = accountBound; }
    bool isAccountBound() const { return m_accountBound; }

    const SessionRequest &originalRequest() const { return m_original; }
    // The request as it went out: the final URL and the cookies the session added.
    SessionRequest currentRequest() const;
    // The server's answer head; statusCode 0 while there is none.
    SessionResponse response() const;

private:
    friend class QKSessionManager;
    void start();
    void finish();
    void complete(const QVariant &object, const SessionError &error);
    // Why the session ended the transfer itself.
    enum class Stop { None, TimedOut, TooLarge, OtherOrigin };
    void stop(Stop reason);
    SessionError stopError() const;

    QKSessionManager *const m_session;
    const quint64 m_identifier;
    const SessionRequest m_original;
    SessionRequest m_current;
    SessionResponse m_response;
    Success m_success;
    Failure m_failure;
    QNetworkReply *m_reply = nullptr; // main thread only
    std::atomic<bool> m_resumed{false};
    std::atomic<bool> m_cancelled{false};
    const quint64 m_sessionGeneration;
    std::atomic<bool> m_accountBound{false};
    Stop m_stop = Stop::None; // main thread only
    bool m_completed = false;
};
