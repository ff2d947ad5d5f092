// What the engine holds to for every request, in both request styles: the credentials
// and the session cookie go to the service's origin only, a request ends by its
// deadline however the bytes trickle, an oversized answer is refused, and errorCode
// is read the same way.

#include "SignalTestSupport.h"

#include "foundation/values/NSDictionaryExtension.h"

#include <QNetworkReply>

#include <limits>

using namespace apitest;
using namespace signaltest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace {

// Makes requests through a request-class client and as signals against loopback servers, and
// checks that both styles report the same failure or value. A typical test scripts an answer,
// calls load() and run(), compares the results, and after a refusal calls expectNothingKept().
// These parameters are shared because a cache key depends on the path and the parameters: a lookup
// with others would find nothing and prove nothing.
const QVariantMap kFirstPage{{"page", 0}, {"size", 20}};

struct EngineFixture : ServerFixture {
    TestClient client;
    Recorder recorder;

    void SetUp() override
    {
        ServerFixture::SetUp();
        client.setDelegate(&recorder);
        // Caching is on so that an empty cache after a failure means the answer was refused, not
        // that nothing would have been stored anyway.
        client.cacheable = true;
    }

    // One load through the request class; the one response it gets.
    HttpClientResponse load(const QString &path, int timeoutMs = 5000)
    {
        client.path = path;
        // The recorder keeps its responses for the whole test and waitFor() takes a total. After
        // two loads, before is 2: the wait is for a third response and the one at index 2 is
        // returned, or a default one if none came.
        const qsizetype before = recorder.responses.size();
        client.loadDataWith(kFirstPage, true);
        EXPECT_TRUE(recorder.waitFor(int(before) + 1, timeoutMs)) << qPrintable(path);
        return recorder.responses.value(before);
    }

    // Neither the request's own store nor the offline copy holds an answer for `path`.
    void expectNothingKept(const QString &path)
    {
        client.path = path;
        EXPECT_TRUE(client.cacheObject(kFirstPage).isNull()) << qPrintable(path);
        EXPECT_TRUE(QKCache::longTermCache().objectForKey(*client.cacheKey(kFirstPage)).isNull()) << qPrintable(path);
        // The offline copy shares the long-term cache but has a key of its own, so a lookup by the
        // request's key alone would miss it.
        EXPECT_TRUE(QKCache::longTermCache().objectForKey(ApiOfflineCopy::key(path, kFirstPage)).isNull()) << qPrintable(path);
    }

    // Signs in so that the jar holds a session cookie for the service's host.
    void signIn()
    {
        server.respond("POST", "/sessions",
                       ScriptedResponse::envelope(200, {}).withHeader("Set-Cookie", "SESSION=s3ss10n; Path=/"));
        run(ApiSession::signalPOST("/sessions"));
        // Without a cookie in the jar, a later check that none was sent elsewhere would pass for
        // no reason.
        ASSERT_FALSE(QKSessionManager::sharedInstance().allCookies().isEmpty());
    }
};

} // namespace

using ServiceOrigin = EngineFixture;
using SessionLimits = EngineFixture;

TEST_F(ServiceOrigin, ARedirectToAnotherOriginCarriesNoCredentialsFailsAndIsNeverKept)
{
    TestHttpServer elsewhere; // the same host on another port: another origin, same cookie host
    // Answers with a valid envelope, so accepting the redirected answer would give a Network
    // response with id 1; the failure below is not due to a bad answer.
    elsewhere.setHandler([](const testsupport::RecordedRequest &) {
        return ScriptedResponse::envelope(200, QVariantMap{{"id", 1}});
    });
    signIn();
    const QByteArray target = elsewhere.baseUrl().toString().toUtf8() + "/novels";
    for (const char *path : {"/novels", "/novels/1"})
        server.respond("GET", path, ScriptedResponse::raw("", 302).withHeader("Location", target));

    const HttpClientResponse engine = load(QStringLiteral("/novels"));
    EXPECT_EQ(engine.responseType, HttpClientResponse::Failure);
    EXPECT_EQ(engine.error.code, SessionFailure::kOtherOrigin);
    EXPECT_TRUE(engine.responseObject.isNull());
    expectNothingKept(QStringLiteral("/novels"));

    // Passes kFirstPage so that expectNothingKept() looks under the key this request would have
    // used.
    const SignalRecorder signal = run(ApiSession::signalGET(QStringLiteral("/novels/1"), kFirstPage));
    EXPECT_TRUE(signal.values.isEmpty());
    ASSERT_EQ(signal.errors.size(), 1);
    EXPECT_EQ(signal.errors.first().code, SessionFailure::kOtherOrigin);
    expectNothingKept(QStringLiteral("/novels/1"));

    // A path that names another host is never sent there either.
    const QString otherHost = QStringLiteral("//127.0.0.1:%1/novels").arg(elsewhere.port());
    // A leading double slash starts a URL reference with its own host and port; when it is
    // resolved, these replace the service's and only the scheme is kept.
    EXPECT_EQ(load(otherHost).error.code, SessionFailure::kOtherOrigin);
    EXPECT_EQ(run(ApiSession::signalGET(otherHost)).errors.value(0).code, SessionFailure::kOtherOrigin);

    for (const testsupport::RecordedRequest &request : elsewhere.requests()) {
        EXPECT_TRUE(request.header("authorization").isEmpty()) << request.target.constData();
        EXPECT_TRUE(request.header("cookie").isEmpty()) << request.target.constData();
    }
    // A refused redirect is not a lost session, so no account hook runs.
    EXPECT_TRUE(hooks.isEmpty());
}

TEST_F(ServiceOrigin, ARedirectWithinTheServiceIsFollowed)
{
    signIn();
    server.respond("GET", "/old", ScriptedResponse::raw("", 302).withHeader("Location", "/novels"));
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, QVariantMap{{"id", 3}}));

    const HttpClientResponse engine = load(QStringLiteral("/old"));
    EXPECT_EQ(engine.responseType, HttpClientResponse::Network);
    EXPECT_EQ(envelopeData(engine).value("id").toInt(), 3);
    const SignalRecorder signal = run(ApiSession::signalGET(QStringLiteral("/old")));
    ASSERT_EQ(signal.values.size(), 1);
    EXPECT_EQ(signal.values.first().data.toMap().value("id").toInt(), 3);

    // This is the second hop of the signal's request: the redirect must keep both the
    // authorization and the cookie.
    const testsupport::RecordedRequest followed = server.lastRequest();
    EXPECT_EQ(followed.path, "/novels");
    EXPECT_FALSE(followed.header("authorization").isEmpty());
    EXPECT_TRUE(followed.header("cookie").contains("SESSION=s3ss10n"));
}

TEST_F(SessionLimits, AServerThatDripsBytesMeetsTheOverallDeadline)
{
    QKSessionManager &session = QKSessionManager::sharedInstance();
    session.setTimeoutInterval(60); // every byte would start this one again
    // 200 times shorter than the idle timeout, so the failure comes from this limit; the waits of
    // 15000 ms leave it ample room to act before the test gives up.
    session.setDeadlineInterval(0.3);
    server.respond("GET", "/novels", ScriptedResponse::dripping(20));

    const HttpClientResponse engine = load(QStringLiteral("/novels"), 15000);
    EXPECT_EQ(engine.responseType, HttpClientResponse::Failure);
    EXPECT_EQ(engine.error.code, QNetworkReply::TimeoutError);
    EXPECT_EQ(engine.msg, QStringLiteral("网络不给力，请稍后再试"));
    EXPECT_NE(engine.errorCode, 200);
    expectNothingKept(QStringLiteral("/novels"));

    SignalRecorder signal;
    signal.follow(ApiSession::signalGET(QStringLiteral("/novels")));
    ASSERT_TRUE(signal.waitForEnd(15000));
    ASSERT_EQ(signal.errors.size(), 1);
    EXPECT_EQ(signal.errors.first().code, QNetworkReply::TimeoutError);
}

TEST_F(SessionLimits, AnAnswerLargerThanTheLimitIsRefused)
{
    QKSessionManager::sharedInstance().setMaximumBodySize(1024);
    // 4096 one-byte letters make the body four times the limit before the envelope is added.
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, QString(4096, QLatin1Char('x'))));
    server.respond("GET", "/small", ScriptedResponse::envelope(200, QVariantMap{{"id", 1}}));

    const HttpClientResponse engine = load(QStringLiteral("/novels"));
    EXPECT_EQ(engine.responseType, HttpClientResponse::Failure);
    EXPECT_EQ(engine.error.code, SessionFailure::kBodyTooLarge);
    EXPECT_TRUE(engine.responseObject.isNull());
    expectNothingKept(QStringLiteral("/novels"));

    const SignalRecorder signal = run(ApiSession::signalGET(QStringLiteral("/novels")));
    ASSERT_EQ(signal.errors.size(), 1);
    EXPECT_EQ(signal.errors.first().code, SessionFailure::kBodyTooLarge);

    // The same limit lets a small answer through, so the refusal above is due to size.
    EXPECT_EQ(load(QStringLiteral("/small")).responseType, HttpClientResponse::Network);
}

TEST_F(SessionLimits, BothStylesReadErrorCodeAlike)
{
    struct Case {
        // Spliced into the envelope as it stands, so it can be of any JSON type; a text brings its
        // own quotes.
        QByteArray raw; // the JSON of status.errorCode
        qint64 expected;
    };
    // A code is a whole number: a text with more after its digits, a fraction or a number
    // past 64 bits is no code (0).
    const Case cases[] = {
        {"7", 7},   {"\"12abc\"", 0}, {"\" 42 \"", 42}, {"7.0", 7}, {"7.9", 0},
        {"-3", -3}, {"1e30", 0},      {"null", 0},      {"[1]", 0},
    };
    int index = 0;
    for (const Case &c : cases) {
        // A path for each case, /codes/0 to /codes/8, keeps the cacheable client from meeting an
        // earlier case's answer.
        const QByteArray path = "/codes/" + QByteArray::number(index++);
        server.respond("GET", path,
                       ScriptedResponse::raw(R"({"status":{"httpCode":200,"errorCode":)" + c.raw + "},\"data\":{}}", 200,
                                             "application/json"));
        const HttpClientResponse engine = load(QString::fromLatin1(path));
        // An unreadable code does not fail the request: 7.9 still gives a Network response, with
        // errorCode 0 and not 7.
        EXPECT_EQ(engine.responseType, HttpClientResponse::Network) << c.raw.constData();
        EXPECT_EQ(engine.errorCode, c.expected) << c.raw.constData();
        const SignalRecorder signal = run(ApiSession::signalGET(QString::fromLatin1(path)));
        ASSERT_EQ(signal.values.size(), 1) << c.raw.constData();
        EXPECT_EQ(signal.values.first().errorCode, c.expected) << c.raw.constData();
    }
}
