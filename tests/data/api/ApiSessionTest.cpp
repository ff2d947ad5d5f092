/*
 * Checks request signals from both ends: what a subscriber hears, and what a loopback HTTP server
 * was sent. A test first scripts the server's answer, then subscribes through `run` or a
 * `SignalRecorder`, because it is the subscription that sends the request. It then compares the
 * recorded order of value, completion and error events, the fields of the `ApiResponse`, and the
 * last request the server saw. Negative cases, such as a cancelled request, have to let the event
 * loop spin for a while before they can conclude that nothing happened.
 */
#include "data/api/ApiSession.h"

#include "SignalTestSupport.h"

#include <QTemporaryFile>

#include <thread>

using namespace signaltest;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

using ApiSessionTest = ServerFixture;

TEST_F(ApiSessionTest, OneResponsePerSubscriptionWithTheEnvelopeAndTheTransfer)
{
    // The envelope says 201 while the HTTP transfer keeps the status 200 asserted below. Because
    // the two numbers differ, a mix-up between `httpCode` and `statusCode` would fail here.
    server.respond(
        "GET", "/novels",
        ScriptedResponse::envelope(201, QVariantList{1, 2}, 7, QString::fromUtf8("好")).withHeader("X-Total-Count", "42"));
    const QVariantMap params{{"page", 0}, {"size", 20}};
    const ApiSession::Signal signal = ApiSession::signalGET("/novels", params);
    EXPECT_TRUE(signal.name().contains("/novels"));
    EXPECT_EQ(server.requestCount(), 0); // nothing is sent before a subscription

    // The first subscription, and so the first request; the signal built above only described it.
    const SignalRecorder r = run(signal);
    EXPECT_EQ(r.order, (QStringList{"value", "completed"}));
    EXPECT_TRUE(r.allOnMainThread);
    const ApiResponse &v = r.values.first();
    EXPECT_EQ(v.httpCode, 201);
    EXPECT_EQ(v.statusCode, 200);
    EXPECT_EQ(v.errorCode, 7);
    EXPECT_EQ(v.msg, QString::fromUtf8("好"));
    EXPECT_EQ(v.data.toList().size(), 2);
    // The body is also kept whole as parsed, so the envelope's `status` object can still be
    // reached next to the fields read from it.
    EXPECT_EQ(v.responseObject.toMap().value("status").toMap().value("httpCode").toInt(), 201);
    EXPECT_EQ(v.requestParams, params);
    EXPECT_EQ(v.totalCount(), 42);
    // Looking a header up ignores case: the server sent `X-Total-Count`. The map checked next
    // keeps the spelling that was sent.
    EXPECT_EQ(v.headerField("x-total-count"), "42");
    EXPECT_TRUE(v.responseHeaderFields.contains("X-Total-Count"));
    EXPECT_EQ(server.lastRequest().query().queryItemValue("size"), "20");

    // Each subscription sends its own request.
    run(signal);
    EXPECT_EQ(server.requestCount(), 2);
}

// Runs the same two parameters through six verbs. GET, HEAD and DELETE must carry them in the
// query with an empty body; POST, PUT and PATCH must carry them as a JSON body with an empty
// query.
TEST_F(ApiSessionTest, VerbsPutTheirParametersWhereTheWireFormatSays)
{
    struct Case {
        ApiSession::Signal signal;
        QByteArray method;
        bool inQuery;
    };
    // A number and a non-ASCII text: the first shows whether JSON keeps its type, the second
    // whether the query is encoded so that it decodes to the same character.
    const QVariantMap params{{"a", 1}, {"b", QString::fromUtf8("文")}};
    const Case cases[] = {
        {ApiSession::signalGET("/x", params), "GET", true},       {ApiSession::signalHEAD("/x", params), "HEAD", true},
        {ApiSession::signalDELETE("/x", params), "DELETE", true}, {ApiSession::signalPOST("/x", params), "POST", false},
        {ApiSession::signalPUT("/x", params), "PUT", false},      {ApiSession::signalPATCH("/x", params), "PATCH", false},
    };
    // One handler answers whatever comes in, so the loop needs no script per verb.
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(200); });
    for (const Case &c : cases) {
        run(c.signal);
        const RecordedRequest seen = server.lastRequest();
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.path, "/x");
        if (c.inQuery) {
            EXPECT_EQ(seen.query().queryItemValue("b", QUrl::FullyDecoded), QString::fromUtf8("文")) << c.method.constData();
            EXPECT_TRUE(seen.body.isEmpty()) << c.method.constData();
        } else {
            // Compared as JSON objects, so key order does not matter but types do: `a` sent as the
            // text "1" would not equal the number 1.
            EXPECT_EQ(seen.json().object(), QJsonObject::fromVariantMap(params)) << c.method.constData();
            EXPECT_TRUE(seen.rawQuery.isEmpty()) << c.method.constData();
        }
    }
}

// The scripted answer has no body and so no envelope, yet it arrives as a value followed by
// completion. `httpCode` and `errorCode` stay 0 and `data` is null, while the total of 17 comes
// from the header alone.
TEST_F(ApiSessionTest, HeadAnswersAreValuesWithTheirHeadersOnly)
{
    server.respond("HEAD", "/comics/3/comiccmts",
                   ScriptedResponse::raw("", 200, "application/json").withHeader("X-Total-Count", "17"));
    const SignalRecorder r = run(ApiSession::signalHEAD("/comics/3/comiccmts"));
    // Asserted rather than expected, because `first()` below must not be called on an empty list.
    ASSERT_EQ(r.values.size(), 1);
    EXPECT_EQ(r.values.first().httpCode, 0);
    EXPECT_EQ(r.values.first().errorCode, 0);
    EXPECT_TRUE(r.values.first().data.isNull());
    EXPECT_EQ(r.values.first().totalCount(), 17);
    EXPECT_EQ(r.completions, 1);
}

// Sorts answers into values and errors, then checks the record that either of them carries. For a
// value the record is the value itself; for an error it is taken out of the error, where it may be
// absent.
TEST_F(ApiSessionTest, WhatAnAnswerBecomes)
{
    struct Case {
        // Differs in each case, since the answers are all registered before the first request and
        // are told apart by path.
        const char *path;
        ScriptedResponse answer;
        bool value;
        qint64 httpCode;
        qint64 statusCode;
        qint64 errorCode;
        QString msg;
        // Read for errors alone. Where it is false, the numbers and text of the case are
        // placeholders that are not compared.
        bool carriesResponse;
    };
    const Case cases[] = {
        // a 2xx status is a value whatever the envelope says
        {"/a", ScriptedResponse::envelope(500, {}, 9, "bad"), true, 500, 200, 9, "bad", true},
        // an empty msg takes the error-code table's text; none there leaves it null
        {"/b", ScriptedResponse::envelope(200, {}, 404, ""), true, 200, 200, 404, QString::fromUtf8("请求的内容不存在"), true},
        {"/c", ScriptedResponse::envelope(200, {}, 12345, ""), true, 200, 200, 12345, QString(), true},
        // an HTTP error with an envelope: the session's error, carrying the record
        {"/d", ScriptedResponse::envelope(403, {}, 1001, QString::fromUtf8("不行"), 403), false, 403, 403, 1001,
         QString::fromUtf8("不行"), true},
        // no body at all: nothing to carry
        {"/e", ScriptedResponse::raw("", 500), false, 0, 0, 0, {}, false},
        {"/f", ScriptedResponse::dropped(), false, 0, 0, 0, {}, false},
    };
    for (const Case &c : cases)
        server.respond("GET", c.path, c.answer);
    for (const Case &c : cases) {
        const SignalRecorder r = run(ApiSession::signalGET(QString::fromLatin1(c.path), {{"k", 1}}));
        std::optional<ApiResponse> record;
        if (c.value) {
            ASSERT_EQ(r.order, (QStringList{"value", "completed"})) << c.path;
            record = r.values.first();
        } else {
            // An error ends the signal by itself: no value comes before it and no completion after
            // it.
            ASSERT_EQ(r.order, QStringList{"error"}) << c.path;
            const Error &e = r.errors.first();
            EXPECT_FALSE(e.domain.isEmpty()) << c.path;
            EXPECT_FALSE(e.localizedDescription().isEmpty()) << c.path;
            record = NSErrorApiResponse::apiResponse(e);
            EXPECT_EQ(record.has_value(), c.carriesResponse) << c.path;
        }
        // Reached without a record by `/e` (HTTP 500 with no body) and `/f` (dropped connection),
        // which have no fields to compare.
        if (!record)
            continue;
        EXPECT_EQ(record->httpCode, c.httpCode) << c.path;
        EXPECT_EQ(record->statusCode, c.statusCode) << c.path;
        EXPECT_EQ(record->errorCode, c.errorCode) << c.path;
        EXPECT_EQ(record->msg, c.msg) << c.path;
        // Qt treats a null and an empty `QString` as equal, so the line above can't tell them
        // apart. Case `/c`, whose code 12345 has no text, needs the null one.
        EXPECT_EQ(record->msg.isNull(), c.msg.isNull()) << c.path;
        EXPECT_EQ(record->requestParams.value("k").toInt(), 1) << c.path;
    }
    EXPECT_TRUE(hooks.isEmpty());
}

TEST_F(ApiSessionTest, DisposingBeforeTheAnswerCancelsTheRequest)
{
    server.respond("GET", "/slow", ScriptedResponse::envelope(200, QVariantMap{{"id", 1}}).withDelay(300));
    SignalRecorder r;
    const Disposable subscription = r.follow(ApiSession::signalGET("/slow"));
    // Makes sure the request is in flight before it is disposed; otherwise this would test the
    // same thing as the second half.
    ASSERT_TRUE(server.waitForRequests(1));
    subscription.dispose();
    // Must outlast the scripted delay of 300 ms, or an answer that wrongly got through could
    // arrive after the checks.
    testsupport::spinEventLoop(500); // the late answer is not heard within this time
    EXPECT_TRUE(r.order.isEmpty());
    // A cancelled request must not leave an offline copy either. The key uses empty parameters
    // because the signal was made without any.
    EXPECT_FALSE(QKCache::longTermCache().hasObjectForKey(ApiOfflineCopy::key("/slow", {})));

    // Disposed before the request even started: nothing is sent.
    server.clearRequests();
    // Disposed in the same statement, before the event loop gets to run. The recorder is reused,
    // so its order must still be empty from the first half.
    r.follow(ApiSession::signalGET("/slow")).dispose();
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(r.order.isEmpty());
}

TEST_F(ApiSessionTest, SubscribedFromAnotherThreadStillDeliversOnTheMainThread)
{
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, QVariantList{}));
    SignalRecorder r;
    // `join` waits for the subscribing call, not for the answer, which is delivered while the main
    // thread waits below. The returned `Disposable` is dropped here, which does not cancel the
    // subscription: the value still arrives.
    std::thread([&r] { r.follow(ApiSession::signalGET("/novels")); }).join();
    ASSERT_TRUE(r.waitForEnd());
    EXPECT_EQ(r.order, (QStringList{"value", "completed"}));
    EXPECT_TRUE(r.allOnMainThread);
}

TEST_F(ApiSessionTest, MultipartFormsSendTheirFileParts)
{
    QTemporaryFile file;
    // Opening creates the file and gives it its name, so `fileName()` is read after this. Closing
    // later flushes the bytes but keeps the file on disk until the object is destroyed.
    ASSERT_TRUE(file.open());
    file.write("JPEGDATA");
    file.close();
    server.respond("PUT", "/user/Avatar", ScriptedResponse::envelope(200, QVariantMap{{"avatar", "http://x/a.jpg"}}));
    const QString path = file.fileName();
    const SignalRecorder r = run(ApiSession::signalPUT("/user/Avatar", {}, [path](MultipartFormData &form) {
        form.appendPartWithFileURL(path, "logo", "logo.jpg", "image/jpeg");
    }));
    ASSERT_EQ(r.values.size(), 1);
    EXPECT_EQ(r.values.first().data.toMap().value("avatar").toString(), "http://x/a.jpg");
    // Matches the part's headers, the blank line and the file's bytes as one run, so a missing
    // separator or an altered byte breaks the match.
    EXPECT_TRUE(server.lastRequest().body.contains(
        "name=\"logo\"; filename=\"logo.jpg\"\r\nContent-Type: image/jpeg\r\n\r\nJPEGDATA\r\n"));

    // A form that can't be built fails without sending anything.
    server.clearRequests();
    // The file does not exist, so appending the part fails while the form is being built. The
    // failure reaches the subscriber as an ordinary error event.
    const SignalRecorder broken = run(ApiSession::signalPOST("/user/Avatar", {}, [](MultipartFormData &form) {
        form.appendPartWithFileURL("/nonexistent/a.jpg", "logo", "logo.jpg", "image/jpeg");
    }));
    EXPECT_EQ(broken.order, QStringList{"error"});
    EXPECT_EQ(server.requestCount(), 0);
}
