#include "comments/model/CommentMessages.h"

#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"
#include "shell/LocaleService.h"

namespace CommentMessages {

QString statusMessage(const HttpClientResponse &response)
{
    const QVariant msg = ApiEnvelope::status(response).value(QStringLiteral("msg"));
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
    const QString status = statusMessage(response);
    if (!status.isEmpty())
        return status;
    if (!response.msg.isEmpty())
        return response.msg;
    return byKind(response.responseType);
}

QString modelFailure(const HttpClientResponse &response)
{
    const QString status = statusMessage(response);
    if (!status.isNull())
        return status;
    return LocaleService::sharedInstance().localString(response.responseType == HttpClientResponse::NoNetwork ? kNoNetwork
                                                                                                              : kUnknown);
}

QString mediaPostFailure(const ApiResponse &response)
{
    const qint64 errorCode = ApiEnvelope::status(response).value(QStringLiteral("errorCode")).toLongLong();
    if (errorCode == 502 || response.errorCode == 502) {
        AccountService::lostAccountSessions();
        return kSignInFirst;
    }
    return response.msg.isEmpty() ? kFailed : response.msg;
}

} // namespace CommentMessages
