#include "data/api/HttpClientResponse.h"

namespace {

// The answers the engine gives without asking the server.
HttpClientResponse localAnswer(uint type, const char *msg)
{
    HttpClientResponse response;
    response.responseType = type;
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
    for (auto it = responseHeaderFields.cbegin(); it != responseHeaderFields.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return {};
}

qint64 HttpClientResponse::totalCount() const
{
    bool ok = false;
    const qint64 total = headerField(QStringLiteral("X-Total-Count")).trimmed().toLongLong(&ok);
    return ok ? total : -1;
}
