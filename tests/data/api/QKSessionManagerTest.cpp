/*
 * Drives the shared session against a local HTTP server and checks what goes over the wire and
 * what comes back. Most tests send through a client and read the recorded request: its
 * credentials, headers, query or JSON body, path and cookies. The multipart test calls the session
 * directly, because it needs the returned task and both callbacks. The last test calls the query
 * encoder with no server at all. A request has to be awaited before the server's last request is
 * read, which the fixture's send method takes care of.
 */
#include "ApiTestSupport.h"

#include <QJsonObject>
#include <QRegularExpression>

using namespace apitest;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace {

// Fixture in which a request to /sessions is answered with a session cookie and any other path
// with a bare 200 envelope, unless a test sets its own response.
struct SessionWire : ::testing::Test {
    TestHttpServer server;
    TestClient client;
    Recorder recorder;

    void SetUp() override
    {
        useServer(server);
        client.setDelegate(&recorder);
        server.setHandler([](const RecordedRequest &r) {
            if (r.path == "/sessions")
                return ScriptedResponse::envelope(200, QVariantMap{{"id", 1}})
                    .withHeader("Set-Cookie", "SESSION=abc123; Path=/; HttpOnly");
            return ScriptedResponse::envelope(200);
        });
    }

    // Sends one request and waits until the recorder holds one answer more than before, so the
    // returned request belongs to this call and not to an earlier one.
    RecordedRequest send(uint type, const QString &path, const QVariantMap &params)
    {
        client.type = type;
        client.path = path;
        const int before = static_cast<int>(recorder.responses.size());
        client.loadDataWith(params, true);
        EXPECT_TRUE(recorder.waitFor(before + 1));
        return server.lastRequest();
    }
};

} // namespace

TEST_F(SessionWire, EveryRequestCarriesTheCredentialsAndTheVersionedMediaType)
{
    // HTTP Basic credentials: user and password joined by a colon, then Base64 encoded.
    const QByteArray basic = "Basic " + (kUser + ":" + kPassword).toUtf8().toBase64();
    for (uint type : {HttpRequestGet, HttpRequestPost, HttpRequestDelete}) {
        const RecordedRequest seen = send(type, "/novels", {});
        EXPECT_EQ(seen.header("authorization"), basic);
        EXPECT_EQ(seen.header("accept"), "application/vnd.quarn.api+json;version=1");
        // Expects name/version, then in brackets the device, the system and a scale with two
        // decimals, such as Scale/2.00.
        EXPECT_TRUE(QRegularExpression(R"(^[^/]+/[^ ]+ \(Phone; iOS [^;]*; Scale/\d\.\d\d\)$)")
                        .match(QString::fromLatin1(seen.header("user-agent")))
                        .hasMatch())
            << seen.header("user-agent").toStdString();
        EXPECT_TRUE(seen.header("accept-language").contains(";q=1")) << seen.header("accept-language").toStdString();
    }
}

TEST_F(SessionWire, QueryVerbsAndJsonBodyVerbs)
{
    const QVariantMap params{{"page", 0}, {"size", 20}, {"q", QString::fromUtf8("中 a&b")}};
    for (uint type : {HttpRequestGet, HttpRequestHead, HttpRequestDelete}) {
        const RecordedRequest seen = send(type, "/novels", params);
        EXPECT_EQ(seen.path, "/novels");
        // The order is that of the map's sorted keys: page, q, size. In the value, 中 becomes its
        // three UTF-8 bytes E4 B8 AD, the space becomes %20 rather than a plus sign, and the
        // ampersand becomes %26 so it can't start a new parameter.
        EXPECT_EQ(seen.rawQuery, "page=0&q=%E4%B8%AD%20a%26b&size=20");
        EXPECT_TRUE(seen.body.isEmpty());
    }
    struct Verb {
        uint type;
        QByteArray method;
    };
    for (const Verb &verb : {Verb{HttpRequestPost, "POST"}, Verb{HttpRequestPut, "PUT"}, Verb{HttpRequestPatch, "PATCH"}}) {
        const RecordedRequest seen = send(verb.type, "/novels", params);
        EXPECT_EQ(seen.method, verb.method);
        // These verbs put the parameters in the body, so nothing may be left in the query.
        EXPECT_TRUE(seen.rawQuery.isEmpty());
        EXPECT_EQ(seen.header("content-type"), "application/json");
        EXPECT_EQ(seen.json().object().toVariantMap(), params);
    }
}

TEST_F(SessionWire, PathsAreTrimmedAndResolvedAgainstTheBase)
{
    // The leading space and the trailing newline must both be gone from the path.
    const RecordedRequest seen = send(HttpRequestGet, " /novels/12/dirs\n", {});
    EXPECT_EQ(seen.path, "/novels/12/dirs");
}

TEST_F(SessionWire, TheSessionCookieRidesOnEveryLaterRequest)
{
    // The first request has no cookie yet, so the one seen below can only come from this answer.
    EXPECT_TRUE(send(HttpRequestPost, "/sessions", {{"userName", "u"}}).header("cookie").isEmpty());
    // Covers a query request, a JSON body and a multipart form, each of which must carry both the
    // cookie and the credentials.
    for (uint type : {HttpRequestGet, HttpRequestPut, HttpRequestPostMultipart}) {
        const RecordedRequest seen = send(type, "/user/info", {});
        EXPECT_EQ(seen.header("cookie"), "SESSION=abc123") << type;
        EXPECT_EQ(seen.header("authorization"), "Basic " + (kUser + ":" + kPassword).toUtf8().toBase64());
    }
    EXPECT_EQ(QKSessionManager::sharedInstance().allCookies().size(), 1);
}

TEST_F(SessionWire, TextHtmlAnswersAreReadAsJson)
{
    // The body is JSON although its declared type is HTML; the type must not turn it into a
    // failure.
    server.respond("GET", "/html",
                   ScriptedResponse::raw(R"({"status":{"httpCode":200,"errorCode":0,"msg":""},"data":{"id":4}})", 200,
                                         "text/html; charset=utf-8"));
    send(HttpRequestGet, "/html", {});
    ASSERT_EQ(recorder.responses.size(), 1);
    EXPECT_EQ(recorder.responses.first().responseType, HttpClientResponse::Network);
    EXPECT_EQ(envelopeData(recorder.responses.first()).value("id").toInt(), 4);
}

// A form that can be built returns its task at once and answers later. One that can't returns no
// task and still reports through the failure callback, without reaching the server.
TEST_F(SessionWire, MultipartPutStartsAtOnceAndReportsAFormThatCannotBeBuilt)
{
    QVariant answer;
    SessionError failure;
    bool failedWithoutTask = false;
    QKSessionManager &session = QKSessionManager::sharedInstance();
    auto task = session.PUT(
        "/user/avatar", {{"a", 1}},
        [](MultipartFormData &form) { form.appendPartWithFileData("xyz", "file", "f.bin", "application/octet-stream"); },
        [&answer](const std::shared_ptr<SessionTask> &, const QVariant &object) { answer = object; },
        [](const std::shared_ptr<SessionTask> &, const SessionError &) {});
    ASSERT_TRUE(task);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answer.isNull(); }));
    EXPECT_EQ(server.lastRequest().method, "PUT");

    // The form names a file that does not exist, so the body can't be put together.
    auto none = session.PUT(
        "/user/avatar", {}, [](MultipartFormData &form) { form.appendPartWithFileURL("/no/such/file", "file", "f", "x/y"); },
        [](const std::shared_ptr<SessionTask> &, const QVariant &) {},
        [&](const std::shared_ptr<SessionTask> &t, const SessionError &e) {
            // Turns true only when the callback ran with a null task, so waiting for it checks
            // both.
            failedWithoutTask = !t;
            failure = e;
        });
    EXPECT_FALSE(none);
    EXPECT_FALSE(failedWithoutTask); // reported later, on the main queue
    ASSERT_TRUE(testsupport::waitUntil([&] { return failedWithoutTask; }));
    EXPECT_FALSE(failure.localizedDescription.isEmpty());
    // Only the first PUT arrived.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(SessionWire, QueryStringEncodesNestedValues)
{
    // A nested map becomes a[x], a list repeats b[] once per item, and true is written as 1.
    // Brackets are percent-encoded in the keys, and the keys come out sorted: a, b, t.
    EXPECT_EQ(QKSessionManager::queryString({{"b", QVariantList{1, 2}}, {"a", QVariantMap{{"x", "y z"}}}, {"t", true}}),
              "a%5Bx%5D=y%20z&b%5B%5D=1&b%5B%5D=2&t=1");
    // Slash and question mark stay as they are inside a value.
    EXPECT_EQ(QKSessionManager::queryString({{"path", "a/b?c"}}), "path=a/b?c");
}
