// The long-term offline copy in both request styles: what is kept, and what is served
// without network.

#include "data/api/ApiOfflineCopy.h"

#include "SignalTestSupport.h"

using namespace signaltest;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

// One request and whether its answer must be found in the long-term cache afterwards. Both request
// styles run through the same rows, so a rule added here is checked for both.
struct Case {
    const char *method;
    const char *path;
    QVariantMap params;
    bool kept;
};

// Public first pages are kept; later pages, writes and whatever belongs to one account
// are not.
const Case kCases[] = {
    {"GET", "/novels/5/dirs", {}, true},
    {"GET", "/comics", {{"page", 0}, {"size", 20}}, true},
    {"GET", "/comics", {{"page", "0"}}, true},
    {"GET", "/comics", {{"size", 20}}, true},
    {"GET", "/comics", {{"page", 2}, {"size", 20}}, false},
    {"GET", "/albumauthors/4/albums", {}, true},
    {"GET", "/chaps/9", {}, true},
    {"GET", "/chaps/9", {{"expand", "title"}}, true},
    {"GET", "/chaps/9", {{"expand", "content,needFireMoney"}}, false},
    {"GET", "/Chaps/9", {{"chapsId", 9}, {"expand", "needFireMoney, Content"}}, false},
    {"GET", "/novels/5/dirs", {{"novelId", 5}, {"nofilter", "true"}}, false},
    {"GET", "/novels/5/applys", {}, false},
    {"GET", "/Novels/5/Applys", {}, false},
    {"GET", "/novels/5/applys/2", {}, false},
    {"GET", "/novels/5/applysx", {}, true},
    {"GET", "/novels//applys", {}, true},
    {"GET", "/novels/5/6/applys", {}, true},
    {"GET", "/chapsx/9", {{"expand", "content"}}, true},
    {"GET", "/user/Messages", {}, false},
    {"GET", "/User/novels", {{"expand", "ticket,applyStatus"}}, false},
    {"GET", "/authors/3/comics", {}, false},
    {"GET", "/sessions", {}, false},
    {"GET", "/secure/x", {}, false},
    {"POST", "/novels", {}, false},
    {"PUT", "/novels/5", {}, false},
    {"DELETE", "/cmts/1", {}, false},
};

// Turns the table's method name into the client's request type. Whatever is not GET, POST or PUT
// becomes a DELETE, so a row with a new verb needs its own branch here.
uint requestTypeOf(const QByteArray &method)
{
    if (method == "GET")
        return HttpRequestGet;
    if (method == "POST")
        return HttpRequestPost;
    if (method == "PUT")
        return HttpRequestPut;
    return HttpRequestDelete;
}

// Looks the answer up under the key made from the row's path and parameters. The method is no part
// of that key, so for a write this asks whether anything was stored under its path.
bool kept(const Case &c)
{
    return QKCache::longTermCache().hasObjectForKey(ApiOfflineCopy::key(QString::fromLatin1(c.path), c.params));
}

} // namespace

using OfflineCopyTest = ServerFixture;

TEST_F(OfflineCopyTest, SignalAnswersKeptForOfflineReading)
{
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(200, QVariantMap{{"id", 1}}); });
    for (const Case &c : kCases) {
        // Emptied before each row, so a copy left by an earlier row can't pass for this one's.
        QKCache::longTermCache().removeAllObjects();
        const SignalRecorder r = run(ApiSession::signalRequestPath(QString::fromLatin1(c.path), c.params, c.method));
        // The answer must have arrived before the lookup; otherwise a row expecting no copy would
        // pass merely for being early.
        ASSERT_EQ(r.values.size(), 1) << c.method << " " << c.path;
        EXPECT_EQ(kept(c), c.kept) << c.method << " " << c.path;
    }
}

// Runs the same rows through the delegate style client, whose answers are awaited on a recorder
// instead of being collected by the signal helper.
TEST_F(OfflineCopyTest, EngineAnswersKeptForOfflineReadingByTheSameRule)
{
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(200, QVariantMap{{"id", 1}}); });
    apitest::TestClient client;
    apitest::Recorder recorder;
    client.setDelegate(&recorder);
    // One recorder serves all rows and is never emptied, so the awaited total grows by one per
    // row: 1 for the first, 2 for the second.
    int expected = 0;
    for (const Case &c : kCases) {
        QKCache::longTermCache().removeAllObjects();
        client.type = requestTypeOf(c.method);
        client.path = QString::fromLatin1(c.path);
        client.loadDataWith(c.params, true);
        ASSERT_TRUE(recorder.waitFor(++expected)) << c.path;
        EXPECT_EQ(kept(c), c.kept) << c.method << " " << c.path;
    }
}

TEST_F(OfflineCopyTest, FailedEnvelopesAreNeverKept)
{
    // The 500 sits inside the envelope while the HTTP status is 200, so the decision not to keep
    // it can't rest on the HTTP status alone.
    server.respond("GET", "/novels", ScriptedResponse::envelope(500, {}, 9, "bad"));
    const SignalRecorder r = run(ApiSession::signalGET("/novels"));
    ASSERT_EQ(r.values.size(), 1); // still a value: the HTTP status was 200
    EXPECT_FALSE(QKCache::longTermCache().hasObjectForKey(ApiOfflineCopy::key("/novels", {})));
}

// Plants a copy for every row, then asks with the server dropping each connection. Only a GET that
// may be kept, asked while the status is 0, gets the copy; the other rows end in an error.
TEST_F(OfflineCopyTest, WithoutNetworkAGetIsAnsweredFromTheCopy)
{
    struct Offline {
        int networkStatus;
        const char *method;
        const char *path;
        QVariantMap params;
        bool fromCopy;
    };
    const Offline cases[] = {
        {0, "GET", "/novels/5/dirs", {}, true},   {0, "GET", "/comics", {{"page", "0"}}, true},
        {-1, "GET", "/novels/5/dirs", {}, false}, // not yet known is not "no network"
        {2, "GET", "/novels/5/dirs", {}, false},  {0, "GET", "/comics", {{"page", 2}}, false},
        {0, "GET", "/user/Messages", {}, false},  {0, "GET", "/novels/5/applys", {}, false},
        {0, "POST", "/novels/5/dirs", {}, false},
    };
    // With no answer to be had from the server, a value can only come from the stored copy.
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::dropped(); });
    const QVariantMap copy{{"status", QVariantMap{{"httpCode", 200}}}, {"data", QVariantMap{{"volumeList", QVariantList{}}}}};
    for (const Offline &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        // Stored even for rows that must fail, so their error means the copy was passed over, not
        // that it was absent.
        QKCache::longTermCache().setObject(copy, ApiOfflineCopy::key(path, c.params));
        platform::Reachability::shared().setStatus(c.networkStatus);
        const SignalRecorder r = run(ApiSession::signalRequestPath(path, c.params, c.method));
        if (!c.fromCopy) {
            // The error must be the sole event, with no value before it.
            ASSERT_EQ(r.order, QStringList{"error"}) << c.path << " " << c.networkStatus;
            // The connection was dropped, so the error has no service answer to carry.
            EXPECT_FALSE(NSErrorApiResponse::apiResponse(r.errors.first()).has_value());
            continue;
        }
        ASSERT_EQ(r.order, (QStringList{"value", "completed"})) << c.path;
        const ApiResponse &v = r.values.first();
        EXPECT_EQ(v.httpCode, 200);
        // The copy holds only httpCode 200, yet the status and error codes are expected to read
        // 200 as well.
        EXPECT_EQ(v.statusCode, 200);
        EXPECT_EQ(v.errorCode, 200);
        // The message must be an empty string and not a null one, which a plain comparison would
        // not tell apart.
        EXPECT_TRUE(v.msg.isEmpty() && !v.msg.isNull());
        EXPECT_EQ(v.data, copy.value("data"));
        EXPECT_EQ(v.responseObject, QVariant(copy));
        EXPECT_TRUE(v.responseHeaderFields.isEmpty());
        EXPECT_EQ(v.requestParams, c.params);
    }
}
