/*
 * Checks that log texts keep what is useful for tracing a request while passwords, tokens,
 * cookies, receipts and identifiers are replaced by a marker. Some tests send real requests to a
 * local server and dump the finished tasks, and others pass bodies and URLs straight to the
 * redaction functions. Most pair secret values that must be gone with harmless ones that must
 * remain, because dropping the whole text would also hide the secrets.
 */
#include "data/api/ApiLogger.h"
#include "data/api/ApiSession.h"
#include "data/api/Networker.h"

#include "ApiTestSupport.h"

#include "platform/Device.h"

#include <QNetworkCookie>
#include <QUrlQuery>

using namespace apitest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace {

// Holds what either callback delivered. A task that succeeded leaves error null, and one that
// failed leaves object invalid.
struct Finished {
    std::shared_ptr<SessionTask> task;
    QVariant object;
    SessionError error;
    bool done = false;
};

// Starts a request and waits until one of the two callbacks has run. The record is shared with the
// callbacks, so a callback that comes after the wait has timed out still writes to live memory. On
// a timeout the expectation fails and the record is returned with done still false and task empty.
Finished run(QKSessionManager &session, const QByteArray &method, const QString &path, const QVariantMap &params)
{
    auto out = std::make_shared<Finished>();
    auto task = session.dataTask(
        method, path, params,
        [out](const std::shared_ptr<SessionTask> &t, const QVariant &object) {
            out->task = t;
            out->object = object;
            out->done = true;
        },
        [out](const std::shared_ptr<SessionTask> &t, const SessionError &error) {
            out->task = t;
            out->error = error;
            out->done = true;
        });
    task->resume();
    EXPECT_TRUE(testsupport::waitUntil([out] { return out->done; }));
    return *out;
}

} // namespace

TEST(ApiLogger, DumpsNeverShowCredentialsCookiesOrPasswords)
{
    TestHttpServer server;
    useServer(server);
    // The login answer sets a cookie, which the session sends along with the password request that
    // follows. The order of these requests matters, since the Header-Cookie check below depends on
    // it.
    server.respond(
        "POST", "/sessions",
        ScriptedResponse::envelope(200, QVariantMap{{"token", 1}}).withHeader("Set-Cookie", "SESSION=topsecret; Path=/"));
    server.respond("POST", "/user/password",
                   ScriptedResponse::envelope(403, {}, 4003, "no", 403).withHeader("Set-Cookie", "SESSION=topsecret2; Path=/"));
    QKSessionManager &session = QKSessionManager::sharedInstance();

    const Finished login = run(session, "POST", "/sessions", {{"userName", "reader"}, {"password", "hunter2"}});
    const QString loginDump = ApiLogger::dumpText(login.task, login.object, nullptr);
    const Finished change = run(
        session, "POST", "/user/password",
        {{"oldPassword", "hunter2"}, {"newPwd", "hunter3"}, {"nested", QVariantMap{{"password", "hunter4"}}}});
    ASSERT_FALSE(change.error.isNull());
    const QString changeDump = ApiLogger::dumpText(change.task, {}, &change.error);
    // No answer is scripted for /x. The test only needs the finished task and its request,
    // whichever callback ends it.
    const Finished query = run(session, "GET", "/x", {{"password", "hunter5"}, {"page", 1}});
    const QString queryDump = ApiLogger::dumpText(query.task, {}, nullptr);

    // Basic authentication sends user and password joined by a colon in Base64, so this encoded
    // form has to be absent as well.
    const QByteArray basic = (kUser + ":" + kPassword).toUtf8().toBase64();
    for (const QString &dump : {loginDump, changeDump, queryDump}) {
        EXPECT_FALSE(dump.isEmpty());
        EXPECT_FALSE(dump.contains(QString::fromLatin1(basic)));
        // One prefix covers all the passwords, hunter2 to hunter5, in a JSON body, in a nested map
        // and in a query string.
        EXPECT_FALSE(dump.contains("hunter"));
        EXPECT_FALSE(dump.contains("topsecret"));
        EXPECT_TRUE(dump.contains("Header-Authorization:\t\t<redacted> \n"));
        EXPECT_TRUE(dump.contains("STR[") && dump.contains("END["));
    }
    EXPECT_TRUE(loginDump.contains("\"userName\":\"reader\""));
    EXPECT_TRUE(loginDump.contains("Header-Set-Cookie:\t\t<redacted> \n"));
    EXPECT_TRUE(changeDump.contains("Header-Cookie:\t\t<redacted> \n"));
    EXPECT_TRUE(changeDump.contains("statusCode:\t\t403\n"));
    EXPECT_TRUE(changeDump.contains("Error Domain:"));
    EXPECT_TRUE(queryDump.contains("page=1"));
    // Redaction applies to the dumped text; the task keeps its request parameters as they were.
    EXPECT_EQ(query.task->originalRequest().requestParams.value("page").toInt(), 1);

    // An error without an answer body prints nothing at all.
    SessionError bare;
    bare.domain = "x";
    EXPECT_TRUE(ApiLogger::dumpText(login.task, {}, &bare).isEmpty());

    // A newly made Networker still lists the cookie from the requests above, so the cookies are
    // shared and not held per instance.
    const QString cookies = Networker().dumpCookies();
    EXPECT_TRUE(cookies.contains("  name            = SESSION\n"));
    EXPECT_TRUE(cookies.contains("  value           = <redacted>\n"));
    EXPECT_FALSE(cookies.contains("topsecret"));
}

TEST(ApiLogger, RedactsFormAndMultipartPasswordFields)
{
    // Both field names count as passwords, and the order and the other fields of the form stay as
    // they were.
    EXPECT_EQ(ApiLogger::redactedBody("a=1&password=x&pwd=y"), "a=1&password=<redacted>&pwd=<redacted>");
    MultipartFormData form;
    // In a multipart body the value stands apart from its name, on a later line, so replacing
    // name=value pairs would not find it.
    form.appendPartWithFormData("hunter2", "password");
    form.appendPartWithFormData("visible", "name");
    const QByteArray body = ApiLogger::redactedBody(form.body());
    EXPECT_FALSE(body.contains("hunter2"));
    EXPECT_TRUE(body.contains("visible"));
}

TEST(ApiLogger, RedactsAccessTokensAndAdvertisingIdentifiers)
{
    // The token is removed but the user id next to it stays readable.
    const QByteArray social = ApiLogger::redactedBody(R"({"token":"abc123","uid":"u1","nickName":"n"})");
    EXPECT_FALSE(social.contains("abc123"));
    EXPECT_TRUE(social.contains("u1"));
    const QByteArray guest = ApiLogger::redactedBody(R"({"idfa":"1E2DFA89-496A-47FD-9941-DF1FC4E6484A"})");
    EXPECT_FALSE(guest.contains("1E2DFA89"));
    EXPECT_EQ(ApiLogger::redactedBody("idfa=X&token=Y&a=1"), "idfa=<redacted>&token=<redacted>&a=1");
}

TEST(ApiLogger, RedactsTheAdvertisingIdentifierInPaths)
{
    const QString idfa = platform::Device::advertisingIdentifier();
    // Here the identifier is a path segment without a field name, so it must be recognised by its
    // value. It is sent in lower case and searched for without regard to case, so a comparison
    // that depends on case would not be enough.
    const QUrl url(
        QStringLiteral("https://api.example.org/iospushsetting/net.lintrove.client/%1?token=t&x=1").arg(idfa.toLower()));
    const QString logged = ApiLogger::redactedUrl(url);
    EXPECT_FALSE(logged.contains(idfa, Qt::CaseInsensitive)) << qPrintable(logged);
    EXPECT_TRUE(logged.contains(QStringLiteral("/iospushsetting/net.lintrove.client/")));
    EXPECT_TRUE(logged.contains(QStringLiteral("x=1")));
    EXPECT_FALSE(logged.contains(QStringLiteral("token=t")));
}

TEST(ApiLogger, RedactsEveryFieldNamedLikeASecretReceiptOrTransaction)
{
    // Names are matched by the words in them, whatever the case and whether written with hyphens,
    // underscores or capitals. The same fields go through all four formats below; each value has
    // its own prefix, so a failure tells which field leaked.
    const QVariantMap secrets{{"transactionReceipt", "RCPT-1"}, {"transactionIdentifier", "TX-1"},
                              {"receipt-data", "RCPT-2"},       {"clientSecret", "SEC-1"},
                              {"authCode", "AUTH-1"},           {"SessionId", "SID-1"},
                              {"PASSPHRASE", "PP-1"},           {"refresh_TOKEN", "TOK-1"}};
    QVariantMap body = secrets;
    body.insert("orderId", "order-7");
    // A map inside a list makes the JSON redaction go down through both kinds of container.
    body.insert("nested", QVariantList{QVariantMap{{"latest_receipt", "RCPT-3"}, {"name", "visible"}}});
    const QString json = QString::fromUtf8(ApiLogger::redactedBody(QJsonDocument::fromVariant(body).toJson()));
    QString form;
    QUrlQuery query;
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        form += it.key() + "=" + it.value().toString() + "&";
        query.addQueryItem(it.key(), it.value().toString());
    }
    form += "orderId=order-7";
    query.addQueryItem("orderId", "order-7");
    QUrl url(QStringLiteral("https://api.example.org/secure/apple/iapverify"));
    url.setQuery(query);
    MultipartFormData multipart;
    multipart.appendPartWithFormData("RCPT-4", "transactionReceipt");
    multipart.appendPartWithFormData("order-7", "orderId");

    const QString dumps[] = {json, QString::fromUtf8(ApiLogger::redactedBody(form.toUtf8())), ApiLogger::redactedUrl(url),
                             QString::fromUtf8(ApiLogger::redactedBody(multipart.body()))};
    for (const QString &dump : dumps) {
        // "RCPT" stands for all four receipts, including the one in the nested list and the one in
        // the multipart body. "order-7" must survive in every format, which shows that the name
        // orderId is not taken for a secret.
        for (const char *value : {"RCPT", "TX-1", "SEC-1", "AUTH-1", "SID-1", "PP-1", "TOK-1"})
            EXPECT_FALSE(dump.contains(QLatin1String(value))) << value << " in " << qPrintable(dump);
        EXPECT_TRUE(dump.contains("order-7")) << qPrintable(dump);
    }
    EXPECT_TRUE(json.contains("visible"));
}

// A signal's name may end up in logs without passing through the redaction, so it carries the path
// but no value, not even the harmless user name.
TEST(ApiLogger, ASignalsNameCarriesNoParameterValues)
{
    const QVariantMap parameters{{"userName", "reader-name"}, {"password", "hunter2"}, {"transactionReceipt", "RCPT-9"}};
    const QString name = ApiSession::signalPOST(QStringLiteral("/sessions"), parameters).name();
    EXPECT_TRUE(name.contains("/sessions")) << qPrintable(name);
    for (const char *value : {"reader-name", "hunter2", "RCPT-9"})
        EXPECT_FALSE(name.contains(QLatin1String(value))) << qPrintable(name);
}
