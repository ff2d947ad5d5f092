/*
 * Checks how an answer's body is read: a map with a "status" map, which carries the codes and the
 * message, and a "data" value. The same readers work on a bare body and on a whole
 * HttpClientResponse, and a body of another shape yields empty results instead of an error. The
 * verdict on success and the signal layer's response are held against the same envelopes, so that
 * they agree on what counts as a code.
 */
#include "data/api/ApiEnvelope.h"

#include "data/api/ApiSession.h"
#include "data/api/ApiVerdict.h"
#include "data/api/HttpClientResponse.h"

#include <gtest/gtest.h>

namespace {

QVariantMap envelopeWith(const QVariantMap &status, const QVariant &data)
{
    return QVariantMap{{"status", status}, {"data", data}};
}

} // namespace

// Data and status are read independently: a body without a usable status still gives its data 3
// but is no success. A list body gives nothing, even though its first element has a "data" key.
// Success needs a code such as 200 or "204"; 403 fails but keeps its message.
TEST(ApiEnvelope, ReadsDataAndMessageOnlyFromAMapBody)
{
    struct Case {
        const char *what;
        QVariant body;
        QVariant data;
        QString message;
        bool success;
    };
    const Case cases[] = {
        {"whole envelope", envelopeWith({{"httpCode", 200}, {"msg", "成功"}}, QVariantList{1, 2}), QVariantList{1, 2},
         QStringLiteral("成功"), true},
        {"refusal keeps its words", envelopeWith({{"httpCode", 403}, {"msg", "没有权限"}}, QVariant()), QVariant(),
         QStringLiteral("没有权限"), false},
        {"code sent as text", envelopeWith({{"httpCode", "204"}}, QVariantMap{{"id", 7}}), QVariantMap{{"id", 7}}, QString(),
         true},
        {"no status", QVariantMap{{"data", 3}}, 3, QString(), false},
        {"status not a map", QVariantMap{{"status", "ok"}, {"data", 3}}, 3, QString(), false},
        {"a list body", QVariantList{QVariantMap{{"data", 1}}}, QVariant(), QString(), false},
        {"text body", QStringLiteral("<html>"), QVariant(), QString(), false},
        {"nothing", QVariant(), QVariant(), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ApiEnvelope::data(c.body), c.data);
        EXPECT_EQ(ApiEnvelope::message(c.body), c.message);
        EXPECT_EQ(ApiVerdict::meets(AnswerRule::Envelope, ApiVerdict::Answer::ofBody(c.body)), c.success);
    }
}

// The response type has no influence on reading: network, cache and failure answers all go through
// the body, so a refusal still shows its status and message.
TEST(ApiEnvelope, ReadsAnAnswerThroughItsBody)
{
    struct Case {
        const char *what;
        uint responseType;
        QVariant body;
        QVariantMap status;
        QVariant data;
        QString message;
    };
    const QVariantMap ok{{"httpCode", 200}, {"msg", "成功"}};
    const QVariantMap refused{{"httpCode", 403}, {"errorCode", 502}, {"msg", "没有权限"}};
    const Case cases[] = {
        {"network answer", HttpClientResponse::Network, envelopeWith(ok, QVariantList{1, 2}), ok, QVariantList{1, 2},
         QStringLiteral("成功")},
        {"cached answer", HttpClientResponse::Cache, envelopeWith(ok, QVariantMap{{"id", 7}}), ok, QVariantMap{{"id", 7}},
         QStringLiteral("成功")},
        {"a failure keeps its envelope", HttpClientResponse::Failure, envelopeWith(refused, QVariant()), refused, QVariant(),
         QStringLiteral("没有权限")},
        {"data of another type", HttpClientResponse::Network, envelopeWith(ok, QStringLiteral("7")), ok, QStringLiteral("7"),
         QStringLiteral("成功")},
        {"status not a map", HttpClientResponse::Network, QVariantMap{{"status", "ok"}, {"data", 3}}, {}, 3, QString()},
        {"a list body", HttpClientResponse::Network, QVariantList{QVariantMap{{"data", 1}}}, {}, QVariant(), QString()},
        {"no answer", HttpClientResponse::NoNetwork, QVariant(), {}, QVariant(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HttpClientResponse response;
        response.responseType = c.responseType;
        response.responseObject = c.body;
        // A decoy: if the reader took the response's own msg instead of the envelope's, every case
        // would fail, including those that expect an empty text.
        response.msg = QStringLiteral("not the envelope's");
        EXPECT_EQ(ApiEnvelope::status(response), c.status);
        EXPECT_EQ(ApiEnvelope::data(response), c.data);
        EXPECT_EQ(ApiEnvelope::message(response), c.message);
    }
}

// A code is a whole number or none: a text with more after its digits, a fraction or a
// truth value is no code, in the request style and in the signal style alike.
TEST(ApiEnvelope, ACodeIsAWholeNumberOrNone)
{
    // Rounding or partial parsing would turn wrong input into a success: 200.9 and "200abc" would
    // both become 200, and true would become 1. 1e19 lies above the largest signed 64-bit value,
    // about 9.22e18, so it is no code either.
    const struct {
        const char *what;
        QVariant code;
        std::optional<qint64> read;
    } cases[] = {{"a number", 200, 200},
                 {"a number without a fraction", 204.0, 204},
                 {"a text of digits", "201", 201},
                 {"a text with white space around", " 200 ", 200},
                 {"a negative text", "-5", -5},
                 {"a text with more after it", "200abc", std::nullopt},
                 {"a fraction", 200.9, std::nullopt},
                 {"a text with a fraction", "200.0", std::nullopt},
                 {"an empty text", "", std::nullopt},
                 {"a sign alone", "+", std::nullopt},
                 {"a truth value", true, std::nullopt},
                 {"a number past 64 bits", 1e19, std::nullopt},
                 {"a text past 64 bits", "99999999999999999999", std::nullopt},
                 {"a list", QVariantList{200}, std::nullopt},
                 {"absent", QVariant(), std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QVariantMap status;
        // In the "absent" case httpCode is missing altogether while errorCode is present with an
        // invalid value, so both ways of having no code are covered.
        if (c.code.isValid())
            status.insert("httpCode", c.code);
        status.insert("errorCode", c.code);
        const QVariant body = envelopeWith(status, QVariantList{});
        EXPECT_EQ(ApiEnvelope::httpCode(body), c.read);
        // Only ApiEnvelope::httpCode can say "none". The error code and the signal layer's
        // httpCode report 0 in that case, so 0 there does not tell a missing code from a sent 0.
        EXPECT_EQ(ApiEnvelope::errorCode(body), c.read.value_or(0));
        EXPECT_EQ(ApiSession::apiResponseOf({}, nullptr, body).httpCode, c.read.value_or(0));
    }
}
