/*
 * Turns calls on comics, albums and their comments into cold ApiSession signals, so nothing is
 * sent until a caller subscribes. The comment functors each carry a Comments value, build a path
 * from it through the private path helpers, and hand it to the shared page and post functions or
 * straight to ApiSession. No state is kept between calls.
 */
#include "data/api/ApiManagerEndpoints.h"

#include "data/api/ApiParams.h"

namespace ApiManagerEndpoints {

ApiSession::Signal filteredList(const QString &collection, const QString &filter, const QString &expand, qint64 size,
                                qint64 page)
{
    QVariantMap parameters = ApiParams::page(page, size);
    // Only a null filter becomes "latest"; an empty but non-null one is sent as it is. Page and
    // size go out even when they are 0 or negative.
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
    // With empty content the POST is still sent, just without the "content" parameter.
    ApiParams::putText(parameters, QStringLiteral("content"), content);
    return ApiSession::signalPOST(path, parameters);
}

namespace {

QString itemCommentsPath(const Comments &where, qint64 itemId)
{
    // The collection brings its own leading slash: {"/comics", "comiccmts"} and item 12 give
    // "/comics/12/comiccmts".
    return QStringLiteral("%1/%2/%3").arg(QLatin1String(where.collection)).arg(itemId).arg(QLatin1String(where.comments));
}

QString commentPath(const Comments &where, qint64 cmtId)
{
    // The slash is written here because the comments name has none, and ApiSession refuses a path
    // that doesn't start with one.
    return QStringLiteral("/%1/%2").arg(QLatin1String(where.comments)).arg(cmtId);
}

QString repliesPath(const Comments &where, qint64 cmtId)
{
    return commentPath(where, cmtId) + QStringLiteral("/replys");
}

} // namespace

ApiSession::Signal CommentList::operator()(qint64 itemId, const QString &type, qint64 page, qint64 size) const
{
    // The qint64 parameter hides the function of the same name, so the call has to be qualified.
    return ApiManagerEndpoints::page(itemCommentsPath(where, itemId), page, size, type);
}

ApiSession::Signal CommentCount::operator()(qint64 itemId) const
{
    return ApiSession::signalHEAD(itemCommentsPath(where, itemId));
}

ApiSession::Signal CommentAdd::operator()(qint64 itemId, const QString &content) const
{
    return post(itemCommentsPath(where, itemId), content);
}

ApiSession::Signal ReplyList::operator()(qint64 cmtId, qint64 page, qint64 size) const
{
    return ApiManagerEndpoints::page(repliesPath(where, cmtId), page, size);
}

ApiSession::Signal ReplyAdd::operator()(qint64 cmtId, const QString &content) const
{
    return post(repliesPath(where, cmtId), content);
}

ApiSession::Signal CommentDetail::operator()(qint64 cmtId) const
{
    return ApiSession::signalGET(commentPath(where, cmtId));
}

} // namespace ApiManagerEndpoints
