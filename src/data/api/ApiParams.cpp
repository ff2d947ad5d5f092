/*
 * Small helpers that build parameter maps and request paths for the endpoint operations. The put
 * functions change the caller's map, the others return new values.
 */
#include "data/api/ApiParams.h"

#include "data/api/ApiPath.h"

namespace ApiParams {

void putText(QVariantMap &parameters, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        parameters.insert(key, text);
}

void putCount(QVariantMap &parameters, const QString &key, qint64 count)
{
    if (count >= 1)
        parameters.insert(key, count);
}

QVariantMap page(qint64 page, qint64 size)
{
    return {{QStringLiteral("page"), page}, {QStringLiteral("size"), size}};
}

QVariantMap countedPage(qint64 page, qint64 size)
{
    // Starts empty, so countedPage(0, 20) yields only "size", where page(0, 20) yields both.
    QVariantMap parameters;
    putCount(parameters, QStringLiteral("page"), page);
    putCount(parameters, QStringLiteral("size"), size);
    return parameters;
}

QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString path(const char *format, qint64 id)
{
    return QString::fromLatin1(format).arg(id);
}

QString pathWithText(const QString &prefix, const QString &text, const QString &suffix)
{
    // A null segment must not be joined to the prefix: "/x/" plus nothing would name another
    // endpoint.
    const QString segment = ApiPath::textSegment(text);
    return segment.isNull() ? QString() : prefix + segment + suffix;
}

} // namespace ApiParams
