#include "data/api/ApiResponse.h"

#include "data/api/SessionTask.h"

QString ApiResponse::headerField(const QString &name) const
{
    return ::headerField(responseHeaderFields, name);
}

qint64 ApiResponse::totalCount() const
{
    return ::totalCount(responseHeaderFields);
}

namespace NSErrorApiResponse {

std::optional<ApiResponse> apiResponse(const platform::reactive::Error &error)
{
    const QVariant stored = error.userInfo.value(kUserInfoKey);
    if (stored.metaType() != QMetaType::fromType<ApiResponse>())
        return std::nullopt;
    return stored.value<ApiResponse>();
}

} // namespace NSErrorApiResponse
