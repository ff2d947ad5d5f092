/*
 * Runs a scripted HTTP server against a real client and checks both ends: what the client got back
 * and what the server recorded. Each test builds its own server, so scripts and request counts do
 * not carry over, and sets up the answers before sending. Most requests go through Qt's network
 * manager and then finish(), which waits for the reply and turns it into a plain value. The HEAD
 * test writes to a socket itself, since it has to see the exact bytes on the connection.
 */
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace testsupport;

namespace {

// A copy of what came back, usable after the network reply is gone. A status of 0 means that no
// HTTP status arrived, as with a dropped connection.
struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    // Finds a name in any case, but only because finish() stores the keys in lower case.
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    QHash<QByteArray, QByteArray> headers;
};

// Waits up to 10 seconds, copies the reply and schedules its deletion, so callers must not touch
// the pointer afterwards. A timeout is reported as a failure but the copy is still made, since a
// fatal assertion cannot be used in a function that returns a value.
Reply finish(QNetworkReply *reply)
{
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 10000));
    Reply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.error = reply->error();
    out.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        out.headers.insert(pair.first.toLower(), pair.second);
    reply->deleteLater();
    return out;
}

} // namespace

TEST(TestHttpServer, RecordsExactlyWhatTheClientSent)
{
    TestHttpServer server;
    server.respond("POST", "/sessions", ScriptedResponse::envelope(200, QVariantMap{{"id", 7}}));
    QNetworkAccessManager manager;
    QUrl url = server.baseUrl();
    url.setPath(QStringLiteral("/sessions"));
    // %E4%B8%AD is the UTF-8 form of 中. The server has to keep the query as sent in rawQuery and
    // decode it only on request.
    url.setQuery(QStringLiteral("a=1&b=%E4%B8%AD"));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Basic dXNlcjpwYXNz");
    request.setRawHeader("Accept", "application/vnd.quarn.api+json;version=1");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const Reply reply = finish(manager.post(request, QByteArray(R"({"userName":"u"})")));

    EXPECT_EQ(reply.status, 200);
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    // The envelope repeats the HTTP code inside the JSON body, next to the data.
    EXPECT_EQ(answer.value("status").toObject().value("httpCode").toInt(), 200);
    EXPECT_EQ(answer.value("data").toObject().value("id").toInt(), 7);

    // Fatal, because the checks below read the last request and need one to exist.
    ASSERT_EQ(server.requestCount(), 1);
    const RecordedRequest seen = server.lastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/sessions");
    EXPECT_EQ(seen.rawQuery, "a=1&b=%E4%B8%AD");
    EXPECT_EQ(seen.query().queryItemValue("b", QUrl::FullyDecoded), QString::fromUtf8("中"));
    // Asked for in lower and then upper case, neither as sent, to pin down that header lookup
    // ignores case.
    EXPECT_EQ(seen.header("authorization"), "Basic dXNlcjpwYXNz");
    EXPECT_EQ(seen.header("ACCEPT"), "application/vnd.quarn.api+json;version=1");
    EXPECT_EQ(seen.json().object().value("userName").toString(), "u");
}

TEST(TestHttpServer, ScriptedAnswersInTurnThenTheLastOneSticks)
{
    TestHttpServer server;
    server.respond("GET", "/x", ScriptedResponse::raw("first"));
    server.respond("GET", "/x", ScriptedResponse::raw("second", 500).withHeader("X-Total-Count", "42"));
    QNetworkAccessManager manager;
    QUrl url = server.baseUrl();
    url.setPath("/x");
    const Reply a = finish(manager.get(QNetworkRequest(url)));
    const Reply b = finish(manager.get(QNetworkRequest(url)));
    // Two answers were queued; the third request gets the second one again rather than a 404.
    const Reply c = finish(manager.get(QNetworkRequest(url)));
    EXPECT_EQ(a.body, "first");
    EXPECT_EQ(b.body, "second");
    EXPECT_EQ(b.status, 500);
    EXPECT_EQ(b.header("X-Total-Count"), "42");
    EXPECT_EQ(c.body, "second");

    url.setPath("/unknown");
    const Reply missing = finish(manager.get(QNetworkRequest(url)));
    EXPECT_EQ(missing.status, 404);
    // The unscripted path counts too: three requests for /x and one for /unknown.
    EXPECT_EQ(server.requestCount(), 4);
}

TEST(TestHttpServer, ARouteReplacesWhatWasScriptedBefore)
{
    TestHttpServer server;
    server.respond("GET", "/x", ScriptedResponse::raw("first"));
    server.respond("GET", "/x", ScriptedResponse::raw("second"));
    // Drops both queued answers. Unlike respond(), a later route() takes over at once instead of
    // waiting its turn.
    server.route("GET", "/x", ScriptedResponse::raw("routed"));
    QNetworkAccessManager manager;
    QUrl url = server.baseUrl();
    url.setPath("/x");
    EXPECT_EQ(finish(manager.get(QNetworkRequest(url))).body, "routed");
    EXPECT_EQ(finish(manager.get(QNetworkRequest(url))).body, "routed");
    server.route("GET", "/x", ScriptedResponse::raw("again"));
    EXPECT_EQ(finish(manager.get(QNetworkRequest(url))).body, "again");
}

TEST(TestHttpServer, HandlerDelayAndDroppedConnections)
{
    TestHttpServer server;
    server.setHandler([](const RecordedRequest &r) {
        if (r.path == "/drop")
            return ScriptedResponse::dropped();
        return ScriptedResponse::raw(r.method + " " + r.path).withDelay(r.path == "/slow" ? 100 : 0);
    });
    QNetworkAccessManager manager;
    QUrl url = server.baseUrl();

    url.setPath("/slow");
    QElapsedTimer timer;
    timer.start();
    const Reply slow = finish(manager.get(QNetworkRequest(url)));
    // Leaves 10 ms of slack below the scripted delay of 100.
    EXPECT_GE(timer.elapsed(), 90);
    EXPECT_EQ(slow.body, "GET /slow");

    url.setPath("/drop");
    const Reply dropped = finish(manager.get(QNetworkRequest(url)));
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    // The connection closes before any status line, so there is an error but no code.
    EXPECT_EQ(dropped.status, 0);

    url.setPath("/gone");
    const Reply deleted = finish(manager.deleteResource(QNetworkRequest(url)));
    EXPECT_EQ(deleted.body, "DELETE /gone");
}

TEST(TestHttpServer, AHeldAnswerGoesOnlyOnceTheHoldLetsItGoWhileOthersPass)
{
    TestHttpServer server;
    server.setHandler([](const RecordedRequest &r) { return ScriptedResponse::raw(r.path); });
    // Shared between the test and the hold, which the server keeps: the flag stays valid although
    // this local is destroyed before the server.
    auto held = std::make_shared<std::atomic<bool>>(true);
    // Nothing tells the server when the flag changes, so it has to ask the hold again while an
    // answer is waiting.
    server.setHold([held](const RecordedRequest &r) { return r.path == "/held" && held->load(); });
    QNetworkAccessManager manager;
    QUrl url = server.baseUrl();
    url.setPath("/held");
    QNetworkReply *waiting = manager.get(QNetworkRequest(url));
    // Makes sure the held request has arrived before the free one is sent. A request is therefore
    // counted on arrival, not once answered.
    ASSERT_TRUE(server.waitForRequests(1));
    url.setPath("/free");
    EXPECT_EQ(finish(manager.get(QNetworkRequest(url))).body, "/free") << "other answers are not kept waiting";
    spinEventLoop(50); // the held answer stays held within this time
    EXPECT_FALSE(waiting->isFinished());
    held->store(false);
    EXPECT_EQ(finish(waiting).body, "/held");
}

TEST(TestHttpServer, ReceivesMultipartUploadsWhole)
{
    TestHttpServer server;
    server.respond("POST", "/user/avatar", ScriptedResponse::envelope(200));
    QNetworkAccessManager manager;
    QUrl url = server.baseUrl();
    url.setPath("/user/avatar");
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="file"; filename="avatar.jpg")");
    part.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
    // Large enough that the body is unlikely to arrive in one read, so the server must collect it
    // before answering.
    const QByteArray picture(200000, 'p');
    part.setBody(picture);
    multi->append(part);
    QNetworkReply *reply = manager.post(QNetworkRequest(url), multi);
    // The manager does not take ownership of the multipart, which must live as long as the upload.
    // As the reply's child it is deleted along with it in finish().
    multi->setParent(reply);
    EXPECT_EQ(finish(reply).status, 200);
    const RecordedRequest seen = server.lastRequest();
    // Qt picks the boundary itself, so only the text before it can be checked.
    EXPECT_TRUE(seen.header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(seen.body.contains(R"(filename="avatar.jpg")"));
    EXPECT_TRUE(seen.body.contains(picture));
}

TEST(TestHttpServer, HeadAnswersCarryNoBodySoTheConnectionStaysInStep)
{
    TestHttpServer server;
    server.respond("HEAD", "/count", ScriptedResponse::envelope(200, QVariantList{1, 2}).withHeader("X-Total-Count", "2"));
    server.respond("GET", "/after", ScriptedResponse::raw("after"));
    // Two requests on one connection: the GET's answer must follow the HEAD's headers at once.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Both requests go out in one write, so the second is already waiting while the first is
    // answered.
    socket.write("HEAD /count HTTP/1.1\r\nHost: x\r\n\r\nGET /after HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray received;
    EXPECT_TRUE(waitUntil([&] {
        // readAll() empties the socket, so each round adds to what came before; the GET's body
        // marks the end.
        received += socket.readAll();
        return received.endsWith("after");
    }));
    // Searching from 1 skips the status line at the start and finds that of the second answer.
    const int second = received.indexOf("HTTP/1.1", 1);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(received.left(second).endsWith("\r\n\r\n")) << received.constData();
    EXPECT_TRUE(received.left(second).contains("X-Total-Count: 2"));
    // The HEAD script has an envelope body, whose JSON would contain httpCode; only its headers
    // may be sent.
    EXPECT_FALSE(received.contains("httpCode"));
}

TEST(TestHttpServer, ListensOnTheAskedPortAndSaysWhyNot)
{
    TestHttpServer first;
    ASSERT_TRUE(first.isListening());
    // Asks for a port that the first server still holds, so listening must fail and leave a
    // reason.
    TestHttpServer second(first.port());
    EXPECT_FALSE(second.isListening());
    EXPECT_FALSE(second.errorString().isEmpty());

    // Requests are still answered with recording off, here with the 404 for an unscripted path,
    // but not counted.
    first.setRecording(false);
    QNetworkAccessManager manager;
    const Reply reply = finish(manager.get(QNetworkRequest(first.baseUrl())));
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(first.requestCount(), 0);
}
