/*
 * Runs a small HTTP server on a loopback port and its own thread, which records the requests it
 * gets and answers them as a test has scripted. Bytes from a socket gather in a buffer,
 * takeRequest cuts whole requests off its front, answerFor picks the answer, and serve sends it at
 * once, late, in pieces or not at all. A served file goes before a route, a route before the
 * handler, and a 404 envelope answers the rest. The scripts and the recorded requests are shared
 * between the test's thread and the server's under one mutex, while the sockets and their timers
 * stay on the server's thread.
 */
#include "TestHttpServer.h"

#include "TestSupport.h"

#include "platform/BlockReceiver.h"
#include "platform/ThreadHandOff.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <functional>
#include <memory>
#include <mutex>

namespace testsupport {

// takeRequest stores names in lower case, so only the name asked for is lowered here. The first of
// several equal headers wins, and a missing header looks the same as an empty one.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const auto &h : headers) {
        if (h.first == lower)
            return h.second;
    }
    return {};
}

// The path is kept as it was sent, and routes and files are matched against that form. A request
// for "/a%20b" gives "/a b" here, but its route must be registered as "/a%20b".
QString RecordedRequest::decodedPath() const
{
    return QUrl::fromPercentEncoding(path);
}

QUrlQuery RecordedRequest::query() const
{
    return QUrlQuery(QString::fromLatin1(rawQuery));
}

// A body that is empty or not valid JSON gives a null document.
QJsonDocument RecordedRequest::json() const
{
    return QJsonDocument::fromJson(body);
}

// Adds and doesn't replace, so the same name given twice is sent twice. The result refers to this
// object, so calls can be chained on a temporary as long as it is used or copied within the same
// expression.
ScriptedResponse &ScriptedResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

ScriptedResponse &ScriptedResponse::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

ScriptedResponse ScriptedResponse::raw(const QByteArray &body, int status, const QByteArray &contentType)
{
    ScriptedResponse r;
    r.status = status;
    r.body = body;
    r.headers.append({"Content-Type", contentType});
    return r;
}

// The value should be a map or a list, since a QJsonDocument holds only an object or an array at
// its top.
ScriptedResponse ScriptedResponse::json(const QVariant &value, int status)
{
    return raw(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact), status, "application/json; charset=utf-8");
}

// httpCode goes into the body and status onto the wire, and they are independent: a test can send
// an error envelope over HTTP 200, or fail both by giving 500 twice.
ScriptedResponse ScriptedResponse::envelope(int httpCode, const QVariant &data, int errorCode, const QString &msg, int status)
{
    QVariantMap statusObject{
        {QStringLiteral("httpCode"), httpCode}, {QStringLiteral("errorCode"), errorCode}, {QStringLiteral("msg"), msg}};
    return json(QVariantMap{{QStringLiteral("status"), statusObject}, {QStringLiteral("data"), data}}, status);
}

// The flag is looked at before a byte is written, so the client sees its connection aborted with
// no answer at all. A delay still applies first.
ScriptedResponse ScriptedResponse::dropped()
{
    ScriptedResponse r;
    r.drop = true;
    return r;
}

ScriptedResponse ScriptedResponse::redirect(const QByteArray &location, int status)
{
    ScriptedResponse r = raw("moved", status);
    r.headers.append({"Location", location});
    return r;
}

// States a length but has no body; serve then sends one space per tick, so the client sees an
// answer that keeps moving without being finished. With a tick of 100 ms and a length of 100, the
// body would take about 10 seconds to fill.
ScriptedResponse ScriptedResponse::dripping(int everyMs, qint64 length)
{
    ScriptedResponse r;
    r.dripMs = everyMs;
    r.headers = {{"Content-Type", "application/json"}, {"Content-Length", QByteArray::number(length)}};
    return r;
}

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 416: return "Range Not Satisfiable";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Clients go by the number, so a status not listed still works with this filler.
    default: return "Status";
    }
}

// Parses one complete request from the front of `buffer`, removing it; false while
// the request is still incomplete.
bool takeRequest(QByteArray &buffer, RecordedRequest &out)
{
    // Until a request is complete the buffer is left untouched, and the next call parses it again
    // from the start.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Lines are split at '\n', and the '\r' left at their ends goes with trimmed().
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    RecordedRequest request;
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    const int q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    request.rawQuery = q < 0 ? QByteArray() : request.target.mid(q + 1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.append({lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed()});
    }

    qsizetype consumed = headerEnd + 4;
    if (request.header("transfer-encoding").toLower() == "chunked") {
        QByteArray body;
        qsizetype pos = consumed;
        // Reads one chunk per round. For "5\r\nhello\r\n0\r\n\r\n" the size line moves pos to 3,
        // the five bytes and their line end move it to 10, the zero chunk to 13 and the closing
        // empty line to 15.
        for (;;) {
            const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
            if (lineEnd < 0)
                return false;
            bool ok = false;
            // The size is hexadecimal, so "1a" is 26 bytes, and anything after a ';' on the line
            // is cut off before it is read.
            const qsizetype size = buffer.mid(pos, lineEnd - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return false;
            pos = lineEnd + 2;
            if (size == 0) {
                // The line that closes the body has to be consumed with it, or its bytes would
                // stand at the front of the next request.
                const qsizetype trailerEnd = buffer.indexOf("\r\n", pos);
                if (trailerEnd < 0)
                    return false;
                pos = trailerEnd + 2;
                break;
            }
            if (buffer.size() < pos + size + 2)
                return false;
            body += buffer.mid(pos, size);
            pos += size + 2;
        }
        request.body = body;
        consumed = pos;
    } else {
        // No Content-Length reads as 0, so a plain GET is complete as soon as its headers are.
        const qsizetype length = request.header("content-length").toLongLong();
        if (buffer.size() < consumed + length)
            return false;
        request.body = buffer.mid(consumed, length);
        consumed += length;
    }
    // Only this request's bytes are removed; a following request that came in the same read stays
    // for the next call.
    buffer.remove(0, consumed);
    out = request;
    return true;
}

// A HEAD answer carries the headers of the GET answer and no body: a body would be
// read as the start of the next answer on the same connection.
QByteArray serialize(const ScriptedResponse &response, bool closeAfter, bool headOnly)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    bool hasLength = false;
    for (const auto &h : response.headers) {
        out += h.first + ": " + h.second + "\r\n";
        // A chunked body states no length.
        hasLength = hasLength || h.first.toLower() == "content-length" || h.first.toLower() == "transfer-encoding";
    }
    // The length is that of the whole body even when only the head is written, as a HEAD answer
    // and sendPaced need.
    if (!hasLength)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (closeAfter)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (!headOnly)
        out += response.body;
    return out;
}

// The answer of a served file to one request; `cut` says whether this one is cut off.
ScriptedResponse answerFile(const ServedFile &file, const RecordedRequest &request, bool cut)
{
    // A failing file gives a small HTML page, a body that is clearly not the file's content.
    if (file.status != 200)
        return ScriptedResponse::raw("<html>error " + QByteArray::number(file.status) + "</html>", file.status, "text/html");
    ScriptedResponse r;
    r.chunkBytes = file.chunkBytes;
    r.chunkDelayMs = file.chunkDelayMs;
    r.cutAfter = cut ? file.cutAfter : -1;
    r.headers = {{"Content-Type", "application/octet-stream"}, {"ETag", file.etag}, {"Accept-Ranges", "bytes"}};
    const QByteArray range = request.header("range");
    const QByteArray ifRange = request.header("if-range");
    qint64 from = 0;
    // Only the open form "bytes=N-" is taken as a range: "bytes=500-" has 10 characters, so mid(6,
    // 3) gives 500. Any other form, or an If-Range that doesn't match the file's ETag, leaves from
    // at 0 and the whole file is sent with 200.
    if (!file.ignoreRange && range.startsWith("bytes=") && range.endsWith('-') && (ifRange.isEmpty() || ifRange == file.etag))
        from = range.mid(6, range.size() - 7).toLongLong();
    if (from > 0) {
        // A start equal to the size is refused too, so a client that already holds the whole file
        // and asks for more gets 416 along with the size.
        if (from >= file.body.size()) {
            ScriptedResponse refused = ScriptedResponse::raw({}, 416);
            refused.headers.append({"Content-Range", "bytes */" + QByteArray::number(file.body.size())});
            return refused;
        }
        // The last position is inclusive: 1000 bytes asked for from 400 give "bytes 400-999/1000"
        // and a body of 600 bytes.
        r.status = 206;
        r.headers.append({"Content-Range", "bytes " + QByteArray::number(from) + '-' + QByteArray::number(file.body.size() - 1)
                                               + '/' + QByteArray::number(file.body.size())});
    }
    // A cut-off is counted in this body and not in the file: with cutAfter 100 and a range from
    // 400, the client gets bytes 400 to 499.
    r.body = file.body.mid(from);
    return r;
}

// An answer reaches the test's thread over a socket and through Qt's own network thread,
// neither of which ThreadSanitizer follows. The server hands over once it has made an
// answer (its handler may read the test's locals); the application's thread takes over
// before each event it handles, so whatever the test does once an answer came (its stack
// reused by the fixture's teardown included) is ordered after what the handler read.
class AnswerTakeOver final : public QObject {
public:
    explicit AnswerTakeOver(const void *token) : m_token(token) {}

protected:
    // Installed on the application, so it runs before each event handled there. It returns false
    // so that the event goes on to its receiver.
    bool eventFilter(QObject *, QEvent *) override
    {
        platform::ThreadHandOff::takeOver(m_token);
        return false;
    }

private:
    const void *m_token;
};

} // namespace

// What the test's thread and the server's thread both use. The fields from recording down to hold
// are read and written under the mutex; port and error are set when the listener starts.
struct TestHttpServer::Impl {
    // Only its address is used, as the token both sides of the hand-off name.
    char answerToken = 0;                           // the hand-off of every answer made (ThreadHandOff)
    std::unique_ptr<AnswerTakeOver> answerTakeOver; // thread-sanitized builds only
    QThread thread;
    platform::BlockReceiver *context = nullptr; // lives on `thread`; work for the server runs through it
    QTcpServer *server = nullptr;               // lives on `thread`
    quint16 port = 0;
    QString error;

    // A standard mutex rather than QMutex: ThreadSanitizer sees its ordering.
    mutable std::mutex mutex;
    bool recording = true;
    QList<RecordedRequest> requests;
    // Keyed by method, a space and the path without its query, such as "GET /albums". Each list
    // holds the answers still to be given, in order.
    QHash<QByteArray, QList<ScriptedResponse>> routes;
    QHash<QByteArray, ServedFile> files;
    QHash<QByteArray, int> fileAnswers; // answers given per served file
    Handler handler;
    Hold hold;

    // The test's function is copied under the lock and called outside it. Called inside, one that
    // asks this server anything, such as requestCount(), would lock the same mutex twice and hang.
    bool isHeld(const RecordedRequest &request) const
    {
        Hold held;
        {
            std::lock_guard lock(mutex);
            held = hold;
        }
        return held && held(request);
    }

    ScriptedResponse answerFor(const RecordedRequest &request)
    {
        Handler fallback;
        {
            std::lock_guard lock(mutex);
            // Recorded before the answer is even chosen, so a test waiting for a request may go on
            // while its answer is still to be sent.
            if (recording)
                requests.append(request);
            if (auto file = files.find(request.path);
                file != files.end() && (request.method == "GET" || request.method == "HEAD")) {
                // The count before this answer decides the cut: with a cutCount of 2, the first
                // two answers are cut and the third is whole. HEAD requests count as well.
                const int answered = fileAnswers[request.path]++;
                return answerFile(*file, request, answered < file->cutCount);
            }
            auto it = routes.find(request.method + ' ' + request.path);
            // Answers are used up in order, but the last one stays. With A and B queued, three
            // requests get A, B and B.
            if (it != routes.end() && !it->isEmpty())
                return it->size() > 1 ? it->takeFirst() : it->first();
            fallback = handler;
        }
        // The handler runs on the server's thread and outside the lock, so it may call the
        // server's own methods.
        if (fallback)
            return fallback(request);
        return ScriptedResponse::envelope(404, {}, 404, QStringLiteral("no route"), 404);
    }

    // The head at once, then the body in chunks (one per tick), closing the
    // connection where a cut-off falls.
    static void sendPaced(QPointer<QTcpSocket> target, const ScriptedResponse &response, bool closeAfter)
    {
        // Writes only the head, with the length of the full body. After a cut the client has been
        // promised more than it gets and can tell that the answer is incomplete.
        target->write(serialize(response, closeAfter, true));
        const QByteArray body = response.cutAfter >= 0 ? response.body.left(response.cutAfter) : response.body;
        const bool cut = response.cutAfter >= 0 && response.cutAfter < response.body.size();
        // A cut without a chunk size sends what is left of the body in one piece.
        const qsizetype chunk = response.chunkBytes > 0 ? response.chunkBytes : body.size();
        // Shared, because the step goes on running from timers after this function has returned.
        auto offset = std::make_shared<qsizetype>(0);
        auto step = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> self = step;
        *step = [target, body, chunk, offset, cut, closeAfter, delay = response.chunkDelayMs, self] {
            // The client may have hung up between two ticks, and the socket is then already
            // deleted.
            if (!target)
                return;
            if (*offset < body.size()) {
                // mid() stops at the end of the body: 10 bytes in chunks of 4 go out as 4, 4 and
                // 2, and the offset then stands at 12, which ends the steps.
                target->write(body.mid(*offset, chunk));
                *offset += chunk;
            }
            if (*offset >= body.size()) {
                // A cut must close the connection even when the client asked to keep it, or the
                // client would go on waiting for the missing bytes. disconnectFromHost first sends
                // what is still waiting to be written.
                if (cut || closeAfter)
                    target->disconnectFromHost();
                return;
            }
            // The timer holds the step; the step holds itself only weakly.
            QTimer::singleShot(delay, target.data(), [next = self.lock()] { (*next)(); });
        };
        (*step)();
    }

    void serve(QTcpSocket *socket)
    {
        // One buffer for each connection, kept alive by the handler below, since a request may
        // arrive over several reads.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            RecordedRequest request;
            // One read may bring several requests, so it goes on until no complete one is left.
            while (takeRequest(*buffer, request)) {
                // The answer is chosen now, before any hold or delay, so a route changed while the
                // request waits doesn't alter it.
                const ScriptedResponse response = answerFor(request);
                platform::ThreadHandOff::handOver(&answerToken);
                const bool closeAfter = request.header("connection").toLower() == "close";
                const bool headOnly = request.method == "HEAD";
                QPointer<QTcpSocket> target(socket);
                // Holds copies of all it needs, because it may run long after this handler has
                // returned.
                auto send = [target, response, closeAfter, headOnly] {
                    if (!target)
                        return;
                    if (response.drop) {
                        target->abort();
                        return;
                    }
                    if (!headOnly && (response.chunkBytes > 0 || response.cutAfter >= 0)) {
                        sendPaced(target, response, closeAfter);
                        return;
                    }
                    target->write(serialize(response, closeAfter, headOnly));
                    if (response.dripMs > 0) {
                        // Parented to the socket: the drip ends when the client hangs up.
                        auto *drip = new QTimer(target.data());
                        QObject::connect(drip, &QTimer::timeout, target.data(), [target] {
                            if (target)
                                target->write(" ");
                        });
                        drip->start(response.dripMs);
                        // Leaves the connection open even when the client asked for it to be
                        // closed, since the body is still on its way.
                        return;
                    }
                    if (closeAfter)
                        target->disconnectFromHost();
                };
                // The delay starts once the answer is let go, so it comes on top of the time the
                // request was held. The socket is the timer's context, so nothing is sent once it
                // has been deleted.
                auto answer = [socket, send, delay = response.delayMs] {
                    if (delay > 0)
                        QTimer::singleShot(delay, socket, send);
                    else
                        send();
                };
                if (!isHeld(request)) {
                    answer();
                    continue;
                }
                // Asked again every few milliseconds until the test lets the answer go;
                // parented to the socket, so a client that hangs up ends the wait.
                auto *wait = new QTimer(socket);
                // The request and its answer are copied into the timer's handler, since the loop
                // moves on to the next request straight away.
                QObject::connect(wait, &QTimer::timeout, socket, [this, wait, request, answer] {
                    if (isHeld(request))
                        return;
                    wait->stop();
                    wait->deleteLater();
                    answer();
                });
                wait->start(5);
            }
        });
        // Without this, closed sockets would stay until the server is deleted. Deleting them also
        // ends the drip and wait timers they parent.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

TestHttpServer::TestHttpServer(quint16 port) : d(std::make_unique<Impl>())
{
#ifdef LINTROVE_TSAN
    // A Qt event filter must live on the same thread as the object it watches, so it is installed
    // only when the server is made on the application's thread.
    if (QCoreApplication *app = QCoreApplication::instance(); app && app->thread() == QThread::currentThread()) {
        d->answerTakeOver = std::make_unique<AnswerTakeOver>(&d->answerToken);
        app->installEventFilter(d->answerTakeOver.get());
    }
#endif
    d->thread.setObjectName(QStringLiteral("TestHttpServer"));
    d->thread.start();
    Impl *impl = d.get();
    d->context = new platform::BlockReceiver;
    d->context->moveToThread(&d->thread);
    // The listener is made on the server's thread and so belongs to it, as do the sockets it hands
    // out and their signals.
    d->context->run([impl, port] {
        impl->server = new QTcpServer;
        QObject::connect(impl->server, &QTcpServer::newConnection, impl->server, [impl] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket *socket = impl->server->nextPendingConnection())
                impl->serve(socket);
        });
        // Given port 0, the system picks a free one, which is why the port is read back. On
        // failure port stays 0, and isListening() goes by that.
        if (impl->server->listen(QHostAddress::LocalHost, port))
            impl->port = impl->server->serverPort();
        else
            impl->error = impl->server->errorString();
    });
}

TestHttpServer::~TestHttpServer()
{
    platform::ThreadHandOff::takeOver(&d->answerToken);
    // Goes before the rest of Impl because it holds the address of answerToken; deleting it also
    // takes it off the application.
    d->answerTakeOver.reset();
    Impl *impl = d.get();
    impl->context->run([impl] {
        delete impl->server; // closes the listener and the connections it parents
        impl->server = nullptr;
    });
    d->thread.quit();
    d->thread.wait();
    delete d->context; // its thread has finished, so deleting it here is safe
}

bool TestHttpServer::isListening() const
{
    return d->port != 0;
}

QString TestHttpServer::errorString() const
{
    return d->error;
}

quint16 TestHttpServer::port() const
{
    return d->port;
}

QUrl TestHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(d->port));
}

// Adds to the answers already queued for this method and path, while route replaces them.
void TestHttpServer::respond(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response)
{
    std::lock_guard lock(d->mutex);
    d->routes[method + ' ' + path].append(response);
}

void TestHttpServer::route(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response)
{
    std::lock_guard lock(d->mutex);
    d->routes[method + ' ' + path] = {response};
}

// Setting a file again starts its count at 0, so its cut-offs begin anew.
void TestHttpServer::serveFile(const QByteArray &path, const ServedFile &file)
{
    std::lock_guard lock(d->mutex);
    d->files[path] = file;
    d->fileAnswers[path] = 0;
}

// The function is asked on the server's thread, every 5 ms while a request waits, so what it reads
// must be fit for use from two threads. Setting an empty one lets waiting answers go at the next
// tick.
void TestHttpServer::setHold(Hold hold)
{
    std::lock_guard lock(d->mutex);
    d->hold = std::move(hold);
}

void TestHttpServer::setHandler(Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->handler = std::move(handler);
}

// Requests are still answered while this is off; they are just not kept, so requestCount() and
// waitForRequests() don't see them.
void TestHttpServer::setRecording(bool recording)
{
    std::lock_guard lock(d->mutex);
    d->recording = recording;
}

// The pairs are decoded and sorted, so a test doesn't depend on the order in which the client adds
// them. A request for "/albums?size=10&page=0" gives "GET /albums?page=0&size=10".
QStringList TestHttpServer::requestLines() const
{
    QStringList lines;
    for (const RecordedRequest &request : requests()) {
        auto items = request.query().queryItems(QUrl::FullyDecoded);
        std::sort(items.begin(), items.end());
        QStringList pairs;
        for (const auto &[key, value] : items)
            pairs << key + u'=' + value;
        lines << QString::fromLatin1(request.method + ' ' + request.path)
                     + (pairs.isEmpty() ? QString() : u'?' + pairs.join(u'&'));
    }
    return lines;
}

QList<RecordedRequest> TestHttpServer::requests() const
{
    std::lock_guard lock(d->mutex);
    // The copy is made while the lock is held, as the server's thread may be adding to the list.
    return ownCopy(d->requests);
}

int TestHttpServer::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return static_cast<int>(d->requests.size());
}

RecordedRequest TestHttpServer::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    // With nothing recorded, an empty request is returned.
    return d->requests.isEmpty() ? RecordedRequest() : d->requests.last();
}

// Clears the record only: routes, files and their answer counts stay as they are.
void TestHttpServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

bool TestHttpServer::waitForRequests(int count, int timeoutMs) const
{
    // More requests than asked for also end the wait. The count includes those recorded earlier,
    // so a test that wants only new ones clears the list first or adds to the count.
    return waitUntil([this, count] { return requestCount() >= count; }, timeoutMs);
}

} // namespace testsupport
