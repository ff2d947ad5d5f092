#include "comments/model/CommentMessages.h"

#include "account/AccountService.h"
#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"
#include "shell/LocaleService.h"

namespace CommentMessages {

QString statusMessage(const QVariant &responseObject)
{
    const QVariant status = responseObject.toMap().value(QStringLiteral("status"));
    if (status.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant msg = status.toMap().value(QStringLiteral("msg"));
    return msg.typeId() == QMetaType::QString ? msg.toString() : QString();
}

namespace {

QString byKind(uint responseType)
{
    if (responseType == HttpClientResponse::NoNetwork)
        return kNoNetwork;
    if (responseType == HttpClientResponse::ParamsError)
        return kParamsError;
    return kFailed;
}

} // namespace

QString formFailure(const HttpClientResponse &response)
{
    const QString status = statusMessage(response.responseObject);
    if (!status.isEmpty())
        return status;
    if (!response.msg.isEmpty())
        return response.msg;
    return byKind(response.responseType);
}

QString modelFailure(const HttpClientResponse &response)
{
    const QString status = statusMessage(response.responseObject);
    if (!status.isNull())
        return status;
    return LocaleService::sharedInstance().localString(response.responseType == HttpClientResponse::NoNetwork ? kNoNetwork
                                                                                                           : kUnknown);
}

QString mediaPostFailure(const ApiResponse &response)
{
    const QVariant status = response.responseObject.toMap().value(QStringLiteral("status"));
    if (status.toMap().value(QStringLiteral("errorCode")).toLongLong() == 502 || response.errorCode == 502) {
        AccountService::lostAccountSessions();
        return kSignInFirst;
    }
    return response.msg.isEmpty() ? kFailed : response.msg;
}

} // namespace CommentMessages
