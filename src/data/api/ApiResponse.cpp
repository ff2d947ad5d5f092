/*
 * Gives an answer record its header lookups and verdicts by passing its fields to the shared
 * functions, and gets such a record back out of a failed request's error.
 */
#include "data/api/ApiResponse.h"

#include "data/api/SessionTask.h"

QString ApiResponse::headerField(const QString &name) const
{
    // The leading "::" reaches the free function; without it the name would find this member.
    return ::headerField(responseHeaderFields, name);
}

qint64 ApiResponse::totalCount() const
{
    return ::totalCount(responseHeaderFields);
}

bool ApiResponse::accepted(AnswerRule rule) const
{
    return ApiVerdict::meets(rule, ApiVerdict::Answer::of(*this));
}

AnswerVerdict ApiResponse::verdict(AnswerRule rule) const
{
    return ApiVerdict::verdict(rule, ApiVerdict::Answer::of(*this));
}

QString ApiResponse::failureText() const
{
    return verdict().failureText();
}

namespace NSErrorApiResponse {

std::optional<ApiResponse> apiResponse(const platform::reactive::Error &error)
{
    const QVariant stored = error.userInfo.value(kUserInfoKey);
    // The exact type is checked because value() would return a default record for a missing or
    // foreign entry, which would look like a real answer.
    if (stored.metaType() != QMetaType::fromType<ApiResponse>())
        return std::nullopt;
    return stored.value<ApiResponse>();
}

AnswerVerdict verdict(const platform::reactive::Error &error)
{
    const std::optional<ApiResponse> answer = apiResponse(error);
    return answer ? answer->verdict() : AnswerVerdict();
}

} // namespace NSErrorApiResponse
