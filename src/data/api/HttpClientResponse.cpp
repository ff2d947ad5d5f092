/*
 * Fills in the answers made without the server and reads headers, total count and verdict from a
 * response through shared helpers.
 */
#include "data/api/HttpClientResponse.h"

namespace {

// The answers the engine gives without asking the server.
HttpClientResponse localAnswer(uint type, const char *msg)
{
    HttpClientResponse response;
    response.responseType = type;
    // Not an HTTP status, so responseType tells these answers apart.
    response.statusCode = -1;
    response.errorCode = -1;
    response.msg = QString::fromUtf8(msg);
    return response;
}

} // namespace

HttpClientResponse HttpClientResponse::responseNoNetWork()
{
    return localAnswer(NoNetwork, "没有网络");
}

HttpClientResponse HttpClientResponse::responseParamsError()
{
    return localAnswer(ParamsError, "参数错误");
}

QString HttpClientResponse::headerField(const QString &name) const
{
    // Without the leading "::" the name would find this one-argument member and not compile.
    return ::headerField(responseHeaderFields, name);
}

qint64 HttpClientResponse::totalCount() const
{
    return ::totalCount(responseHeaderFields);
}

bool HttpClientResponse::accepted(AnswerRule rule) const
{
    return ApiVerdict::meets(rule, ApiVerdict::Answer::of(*this));
}

AnswerVerdict HttpClientResponse::verdict(AnswerRule rule) const
{
    return ApiVerdict::verdict(rule, ApiVerdict::Answer::of(*this));
}

QString HttpClientResponse::failureText() const
{
    return verdict().failureText();
}
