// Every rule an answer is judged by, over the answers that tell them apart: the envelope
// present, absent or with its code as text; HTTP 200, 500 or no answer; from the network,
// a cache or a failure; a lost session (502).

#include "data/api/ApiVerdict.h"
#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using Rule = AnswerRule;

// The rules in the order of a row's verdicts.
const Rule kRules[] = {
    Rule::Envelope,       Rule::AnsweredEnvelope,       Rule::NetworkEnvelope, Rule::StoredOrNetworkEnvelope,
    Rule::HttpStatus,     Rule::EnvelopeElseHttpStatus, Rule::HttpTransfer,    Rule::HttpOrEnvelope,
    Rule::PurchaseRefused};

// No text gives an invalid `QVariant`, which is not the same as the body `{}`: that one parses to
// an empty map.
QVariant json(const char *text)
{
    return text ? QJsonDocument::fromJson(text).toVariant() : QVariant();
}

// The general words for an answer that brought no usable message of its own.
const QString kServerDown = QStringLiteral("服务器开小差了，请稍后重试！");
// The general words where there was nothing to read: no network, refused parameters, or an empty
// body.
const QString kNoAnswer = QStringLiteral("很遗憾，服务器开小差了，请您耐心等待或重试！");

} // namespace

// Each row is one answer with the verdict of every rule. For "HTTP 200, envelope 500" the digits
// 000010110 accept by the fifth, seventh and eighth rules, `HttpStatus`, `HttpTransfer` and
// `HttpOrEnvelope`, and refuse by the rest. The envelope rule is narrower than any 2xx: codes 200
// and 201 pass it, 205 and 250 do not, though `HttpOrEnvelope` takes 250 even with no HTTP answer.
TEST(ApiVerdict, EveryRuleOverTheAnswersThatTellThemApart)
{
    const struct {
        const char *what;
        // Matters beside the status. The same body with envelope 200 passes `NetworkEnvelope` and
        // `EnvelopeElseHttpStatus` from the network but fails both from a cache. Likewise error
        // code 1001 under envelope code 400 counts as `PurchaseRefused` in a failure with HTTP
        // 400, but not in a cached answer.
        uint type;
        // The transfer's own status, apart from the code inside the body. The rows where no
        // request got through use -1.
        qint64 httpStatus;
        const char *body; // JSON; null for none
        // One digit per rule of kRules: 1 accepted.
        const char *accepted;
        // Empty where the envelope accepts. Otherwise it is the envelope's message if that is a
        // non-empty text, else general words. Error code 502 overrides the message: "过期" gives way
        // to the request to log in, while "502x" is not that code and keeps "过期".
        QString failureText; // by the envelope
    } rows[] = {
        {"network, envelope 200", HttpClientResponse::Network, 200, R"({"status":{"httpCode":200},"data":[1]})", "111111110", {}},
        {"cache, envelope 200", HttpClientResponse::Cache, 200, R"({"status":{"httpCode":200},"data":[1]})", "110110110", {}},
        {"cache without an envelope", HttpClientResponse::Cache, 200, R"({"data":[]})", "000110110", kServerDown},
        {"HTTP 200, envelope 500", HttpClientResponse::Network, 200, R"({"status":{"httpCode":500,"msg":"满了"}})",
         "000010110", QStringLiteral("满了")},
        {"HTTP 500, envelope 200", HttpClientResponse::Network, 500, R"({"status":{"httpCode":200}})", "111101010", {}},
        {"HTTP 200, envelope absent", HttpClientResponse::Network, 200, R"({"data":[1]})", "000011110", kServerDown},
        {"HTTP 500, envelope absent", HttpClientResponse::Network, 500, R"({"data":1})", "000000000", kServerDown},
        {"envelope code as text", HttpClientResponse::Network, 200, R"({"status":{"httpCode":"201"}})", "111111110", {}},
        {"envelope code as a number without a fraction",
         HttpClientResponse::Network,
         200,
         R"({"status":{"httpCode":200.0}})",
         "111111110",
         {}},
        {"envelope code as a text with more after it", HttpClientResponse::Network, 200,
         R"({"status":{"httpCode":"200abc"}})", "000010110", kServerDown},
        {"envelope code with a fraction", HttpClientResponse::Network, 200, R"({"status":{"httpCode":200.9}})", "000010110",
         kServerDown},
        {"HTTP 500, envelope code as a text with more after it", HttpClientResponse::Network, 500,
         R"({"status":{"httpCode":"200abc"}})", "000000000", kServerDown},
        {"an error code that only starts as the session's", HttpClientResponse::Failure, 401,
         R"({"status":{"httpCode":401,"errorCode":"502x","msg":"过期"}})", "000000000", QStringLiteral("过期")},
        {"a status without a code", HttpClientResponse::Network, 200, R"({"status":{"msg":"好"}})", "000011110",
         QStringLiteral("好")},
        {"no HTTP answer, envelope 250", HttpClientResponse::Network, 0, R"({"status":{"httpCode":250}})", "000000010",
         kServerDown},
        {"HTTP 200, envelope 403", HttpClientResponse::Network, 200,
         R"({"status":{"httpCode":403,"errorCode":1001,"msg":"不行"}})", "000010110", QStringLiteral("不行")},
        {"a lost session", HttpClientResponse::Failure, 401, R"({"status":{"httpCode":401,"errorCode":502,"msg":"过期"}})",
         "000000000", QStringLiteral("您还没有登录，请先登录！")},
        {"a refused proof", HttpClientResponse::Failure, 400,
         R"({"status":{"httpCode":400,"errorCode":"1001","msg":"收据无效"}})", "000000001", QStringLiteral("收据无效")},
        {"a refusal about the load", HttpClientResponse::Failure, 429, R"({"status":{"httpCode":429,"errorCode":1001}})",
         "000000000", kServerDown},
        {"a client error of the session", HttpClientResponse::Network, 400, R"({"status":{"httpCode":400,"errorCode":502}})",
         "000000000", QStringLiteral("您还没有登录，请先登录！")},
        {"a refused proof from a cache", HttpClientResponse::Cache, 200, R"({"status":{"httpCode":400,"errorCode":1001}})",
         "000110110", kServerDown},
        {"an empty message", HttpClientResponse::Network, 200, R"({"status":{"httpCode":205,"errorCode":0,"msg":""}})",
         "000010110", kServerDown},
        {"a status that is no object", HttpClientResponse::Network, 200, R"({"status":"broken"})", "000011110", kServerDown},
        {"a message that is no text", HttpClientResponse::Network, 500, R"({"status":{"httpCode":500,"msg":7}})",
         "000000000", kServerDown},
        {"a list body", HttpClientResponse::Network, 200, R"([1,2])", "000011110", kServerDown},
        {"an empty body", HttpClientResponse::Network, 200, R"({})", "000011110", kNoAnswer},
        {"no network", HttpClientResponse::NoNetwork, -1, nullptr, "000000000", kNoAnswer},
        {"parameters refused", HttpClientResponse::ParamsError, -1, nullptr, "000000000", kNoAnswer},
    };
    for (const auto &row : rows) {
        // Names the row in any failure below; the inner trace adds the index of the rule in
        // `kRules`.
        SCOPED_TRACE(row.what);
        HttpClientResponse response;
        response.responseType = row.type;
        response.statusCode = row.httpStatus;
        response.responseObject = json(row.body);
        // The loop indexes this string by rule, so it needs exactly one digit for each. A shorter
        // one would be read past its end, and a longer one would hide digits that are not tested.
        // Adding a rule therefore means extending every row.
        ASSERT_EQ(strlen(row.accepted), std::size(kRules));
        // Position ties digits to rules, and the check of the plain reading further down relies on
        // `Envelope` being first. Reordering `kRules` means reordering the digits.
        for (size_t i = 0; i < std::size(kRules); ++i) {
            SCOPED_TRACE(i);
            const bool expected = row.accepted[i] == '1';
            // The verdict is asked for in two ways, from the rule function directly and through
            // the response, and both must agree with the table.
            EXPECT_EQ(ApiVerdict::meets(kRules[i], ApiVerdict::Answer::of(response)), expected);
            EXPECT_EQ(response.verdict(kRules[i]).accepted(), expected);
        }
        // The plain reading is the envelope's, and so are the words of a refusal, whatever
        // the rule; an envelope that accepted leaves a refusal by another rule the general words.
        EXPECT_EQ(response.accepted(), row.accepted[0] == '1');
        EXPECT_EQ(response.failureText(), row.failureText);
        // Derived from the expected text instead of a column of its own. HTTP 200 with the body
        // `{}` thus counts as not answered, while `{"data":[1]}` without a status counts as
        // answered.
        EXPECT_EQ(response.verdict().answered(), row.failureText != kNoAnswer);
        if (!response.accepted(Rule::HttpStatus)) {
            // Takes "HTTP 500, envelope 200" as an example: the HTTP rule refuses, but the
            // envelope accepted and has no words of refusal, so the general text is expected. With
            // an envelope that refused too, its own text stays.
            EXPECT_EQ(response.verdict(Rule::HttpStatus).failureText(), response.accepted() ? kServerDown : row.failureText);
        }
    }
}

// A signal's answer came over the network, or is an offline copy served as one: it is
// judged as a network answer with the same status and body.
TEST(ApiVerdict, ASignalAnswerIsJudgedAsANetworkAnswer)
{
    // Holds no expected verdicts. The network response built from each row supplies them, and the
    // table above pins what such responses yield.
    const struct {
        qint64 httpStatus;
        const char *body;
    } rows[] = {{200, R"({"status":{"httpCode":200}})"},
                {500, R"({"status":{"httpCode":200}})"},
                {200, R"({"status":{"msg":"好"}})"},
                {0, R"({"status":{"httpCode":250}})"},
                {400, R"({"status":{"httpCode":400,"errorCode":1001}})"},
                {200, nullptr}};
    for (const auto &row : rows) {
        // The last row has no body, and a null pointer can't serve as the trace text.
        SCOPED_TRACE(row.body ? row.body : "no body");
        HttpClientResponse network;
        network.responseType = HttpClientResponse::Network;
        network.statusCode = row.httpStatus;
        network.responseObject = json(row.body);
        ApiResponse signal;
        // Unlike the response above, the signal is given no type here, just the status and the
        // same parsed body. An equal verdict for each rule therefore shows that it is read as
        // coming from the network.
        signal.statusCode = row.httpStatus;
        signal.responseObject = network.responseObject;
        for (const Rule rule : kRules)
            EXPECT_EQ(signal.accepted(rule), network.accepted(rule)) << int(rule);
        EXPECT_EQ(signal.failureText(), network.failureText());
    }
}

TEST(ApiVerdict, AFailedSignalWithoutAnAnswerHasNone)
{
    ApiResponse refused;
    refused.statusCode = 403;
    refused.responseObject = json(R"({"status":{"httpCode":403,"msg":"没有权限"}})");
    // The refused response travels in the error's user info, under the key where `verdict` looks
    // for it.
    const platform::reactive::Error carrying{
        QStringLiteral("d"), 1, {{NSErrorApiResponse::kUserInfoKey, QVariant::fromValue(refused)}}};
    // The words come from the carried envelope, not from the error's domain or code.
    EXPECT_EQ(NSErrorApiResponse::verdict(carrying).failureText(), QStringLiteral("没有权限"));
    EXPECT_TRUE(NSErrorApiResponse::verdict(carrying).answered());

    // With empty user info there is no record to judge, so the verdict is neither accepted nor
    // answered and falls back to the words for no answer.
    const AnswerVerdict none = NSErrorApiResponse::verdict(platform::reactive::Error{QStringLiteral("d"), 1, {}});
    EXPECT_FALSE(none.accepted());
    EXPECT_FALSE(none.answered());
    EXPECT_EQ(none.failureText(), kNoAnswer);
}
