#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests that cross the network. It runs
// on its own thread, records every request it is sent, and answers from scripted
// responses: per method and path, else from a handler, else 404.

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <functional>
#include <memory>

namespace testsupport {

// A container of its own, not a shallow copy of one the server thread goes on changing:
// Qt's reference counts are not visible to ThreadSanitizer, which takes a read of the
// shared data beside the server's next change for a race. Call it under the lock.
template <typename Container>
Container ownCopy(const Container &shared)
{
    Container copy = shared;
    copy.detach();
    return copy;
}

struct RecordedRequest {
    QByteArray method;
    QByteArray target;                            // as on the request line: path and query, still encoded
    QByteArray path;                              // the target up to '?', still encoded
    QByteArray rawQuery;                          // after '?', still encoded
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, in order
    QByteArray body;

    QByteArray header(const QByteArray &name) const; // case-insensitive, first match
    QString decodedPath() const;
    QUrlQuery query() const;
    QJsonDocument json() const;
};

struct ScriptedResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;   // wait this long before answering
    bool drop = false; // close the connection without answering
    int dripMs = 0;    // send the head, then one byte of the body every dripMs, never ending
    // Throttling: the body goes out `chunkBytes` at a time, one chunk every `chunkDelayMs`.
    int chunkBytes = 0;
    int chunkDelayMs = 0;
    // A cut-off: after this many bytes of the body the connection is closed (the head
    // still promises the whole body). Negative: the whole body is sent.
    qint64 cutAfter = -1;

    ScriptedResponse &withHeader(const QByteArray &name, const QByteArray &value);
    ScriptedResponse &withDelay(int ms);

    static ScriptedResponse raw(const QByteArray &body, int status = 200, const QByteArray &contentType = "text/plain");
    static ScriptedResponse json(const QVariant &value, int status = 200);
    // The service's envelope: {"status": {"httpCode", "errorCode", "msg"}, "data": data}.
    static ScriptedResponse envelope(int httpCode, const QVariant &data = {}, int errorCode = 0, const QString &msg = {},
                                     int status = 200);
    static ScriptedResponse dropped();
    // An answer of `status` that sends the client on to `location`.
    static ScriptedResponse redirect(const QByteArray &location, int status = 302);
    // A 200 head promising `length` bytes, then a byte now and then for as long as the client listens.
    static ScriptedResponse dripping(int everyMs, qint64 length = 1 << 20);
};

// A file served as a web server serves downloads: GET and HEAD, "Range: bytes=N-"
// answered with 206 and "Content-Range" while "If-Range" names the current validator (or
// is absent), the whole body with 200 otherwise, an "ETag", and the throttling and
// cut-offs of ScriptedResponse. The first `cutCount` answers are cut after `cutAfter`
// bytes of their body. A `status` other than 200 answers that status with an error body.
struct ServedFile {
    QByteArray body;
    QByteArray etag = "\"v1\"";
    int status = 200;
    int chunkBytes = 0;
    int chunkDelayMs = 0;
    qint64 cutAfter = -1;
    int cutCount = 1;
    bool ignoreRange = false; // answers 200 with the whole body whatever is asked
};

class TestHttpServer {
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;
    using Hold = std::function<bool(const RecordedRequest &)>;

    // Listens on 127.0.0.1:`port`; 0 takes a free port.
    explicit TestHttpServer(quint16 port = 0);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    bool isListening() const;
    QString errorString() const; // why it isn't listening
    quint16 port() const;
    QUrl baseUrl() const; // http://127.0.0.1:<port>

    // Answers `method` on `path` (encoded, without query). Responses given for one route
    // are used in turn; the last one keeps answering.
    void respond(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response);
    // Answers `method` on `path` with `response` from now on, in place of whatever was
    // scripted for it before.
    void route(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response);
    // Serves `file` on `path` (encoded, without query) from now on, ahead of the routes.
    void serveFile(const QByteArray &path, const ServedFile &file);

    // Answers whatever no route answers. The handler runs on the server's thread until
    // the server is destroyed: it must not capture what goes before the server does
    // (a fixture's other members); such state belongs in routes.
    void setHandler(Handler handler);

    // Keeps each answer back for as long as `hold` says so of its request (asked on the
    // server's thread every few milliseconds, so it must be safe to call from there);
    // the answer itself is made when the request arrives. Null holds nothing.
    void setHold(Hold hold);

    // On by default; a server that runs for long turns it off so memory stays flat.
    void setRecording(bool recording);

    QList<RecordedRequest> requests() const;
    // "GET /novels?filter=hotpush&page=0" lines, one per request so far, the query's keys sorted.
    QStringList requestLines() const;
    int requestCount() const;
    RecordedRequest lastRequest() const;
    void clearRequests();
    // Runs the caller's event loop until `count` requests have arrived or the time is up.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testsupport
