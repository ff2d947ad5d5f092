#include "data/api/HttpClientResponse.h"

HttpClientResponse HttpClientResponse::responseNoNetWork()
{
    HttpClientResponse response;
    response.responseType = NoNetwork;
    response.statusCode = -1;
    response.errorCode = -1;
    response.msg = QStringLiteral("没有网络");
    return response;
}

HttpClientResponse HttpClientResponse::responseParamsError()
{
    HttpClientResponse response;
    response.responseType = ParamsError;
    response.statusCode = -1;
    response.errorCode = -1;
    response.msg = QStringLiteral("参数错误");
    return response;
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
