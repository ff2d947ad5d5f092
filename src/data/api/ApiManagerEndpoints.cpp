#include "data/api/ApiManagerEndpoints.h"

#include "data/api/ApiParams.h"

namespace ApiManagerEndpoints {

ApiSession::Signal filteredList(const QString &collection, const QString &filter, const QString &expand, qint64 size,
                                qint64 page)
{
    QVariantMap parameters = ApiParams::page(page, size);
    parameters.insert(QStringLiteral("filter"), filter.isNull() ? QStringLiteral("latest") : filter);
    ApiParams::putText(parameters, QStringLiteral("expand"), expand);
    return ApiSession::signalGET(collection, parameters);
}

ApiSession::Signal expanded(const QString &path, const QString &expand)
{
    QVariantMap parameters;
    ApiParams::putText(parameters, QStringLiteral("expand"), expand);
    return ApiSession::signalGET(path, parameters);
}

ApiSession::Signal page(const QString &path, qint64 page, qint64 size, const QString &type)
{
    QVariantMap parameters = ApiParams::page(page, size);
    ApiParams::putText(parameters, QStringLiteral("type"), type);
    return ApiSession::signalGET(path, parameters);
}

ApiSession::Signal post(const QString &path, const QString &content)
{
    QVariantMap parameters;
    ApiParams::putText(parameters, QStringLiteral("content"), content);
    return ApiSession::signalPOST(path, parameters);
}

} // namespace ApiManagerEndpoints
