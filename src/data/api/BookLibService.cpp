/*
 * Turns the calls of the author workspace into request signals and passes local objects through to
 * the common cache. A request method builds its path from the ids, gathers the parameters and
 * hands both to the ApiSession function for its verb; the caller gets the signal back and nothing
 * is kept here. The request methods don't touch the cache, so a caller that wants a stored first
 * page reads and writes it itself through the local object methods. The class has no fields, so no
 * call depends on an earlier one.
 */
#include "data/api/BookLibService.h"

#include "data/api/ApiParams.h"
#include "data/api/MultipartFormData.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

using ApiParams::orEmpty;
using ApiParams::putCount;
using ApiParams::putText;

// Built on the first call, which C++ guards against threads racing for a local static, and never
// deleted, so code that runs during shutdown can still use it.
BookLibService &BookLibService::sharedInstance()
{
    static BookLibService *instance = new BookLibService;
    return *instance;
}

QVariant BookLibService::getLocalObjectByKey(const QString &key) const
{
    return QKCache::commonCache().objectForKey(key);
}

void BookLibService::delLocalObjectByKey(const QString &key)
{
    QKCache::commonCache().removeObjectForKey(key);
}

void BookLibService::setLocalObjectByKey(const QVariant &object, const QString &key)
{
    QKCache::commonCache().setObject(object, key);
}

void BookLibService::setLocalObjectByKey(const QVariant &object, const QString &key, qint64 expirationMinutes)
{
    // Callers count in minutes but the cache is given seconds: 30 becomes 30 * 60 = 1800.0.
    QKCache::commonCache().setObject(object, key, static_cast<double>(expirationMinutes * 60));
}

ApiSession::Signal BookLibService::getNovelDetailFromServer(qint64 novelId, const QString &fields, const QString &expand)
{
    QVariantMap parameters;
    putText(parameters, QStringLiteral("fields"), fields);
    putText(parameters, QStringLiteral("expand"), expand);
    return ApiSession::signalGET(ApiParams::path("/novels/%1", novelId), parameters);
}

ApiSession::Signal BookLibService::putNovelInfoToServer(qint64 novelId, bool allowDown, bool finish, const QString &intro)
{
    // All three fields go out on every call and nothing marks one as unchanged, so a caller that
    // edits only one must pass the current values of the other two; a missing intro is sent as an
    // empty text.
    return ApiSession::signalPUT(ApiParams::path("/novels/%1", novelId), {{QStringLiteral("allowDown"), allowDown},
                                                                          {QStringLiteral("finish"), finish},
                                                                          {QStringLiteral("intro"), orEmpty(intro)}});
}

ApiSession::Signal BookLibService::putNovelCoverToServer(qint64 novelId, const QByteArray &imageData)
{
    const QString fileName = ApiParams::path("cover%1.jpg", novelId);
    // The signal is cold, so the form may be filled after this method has returned. The lambda
    // therefore holds its own copies of the bytes and the name; references would dangle. Copying a
    // QByteArray only shares its data. Novel 42 gives the file name "cover42.jpg".
    return ApiSession::signalPUT(ApiParams::path("/novels/%1/Cover", novelId), {},
                                 [imageData, fileName](MultipartFormData &form) {
                                     form.appendPartWithFileData(imageData, "cover", fileName, "image/jpeg");
                                 });
}

ApiSession::Signal BookLibService::getMyNovelListByNameFromServer(const QString &authorName, qint64 curPage, qint64 pageCount,
                                                                  const QString &fields, const QString &expand)
{
    QVariantMap parameters = ApiParams::countedPage(curPage, pageCount);
    putText(parameters, QStringLiteral("fields"), fields);
    putText(parameters, QStringLiteral("expand"), expand);
    // The name is free text, so it is escaped; a slash in it would otherwise split the path and
    // miss the "/novels" list.
    return ApiSession::signalGET(ApiParams::pathWithText(QStringLiteral("/authors/"), authorName, QStringLiteral("/novels")),
                                 parameters);
}

// Page and count come before the novel id here, and all three are qint64, so swapped arguments
// still compile. (1, 20, 7, type) asks for page 1 of "/novels/7/Cmts".
ApiSession::Signal BookLibService::getShortCommedListFromServer(qint64 curPage, qint64 pageCount, qint64 novelId,
                                                                const QString &type)
{
    QVariantMap parameters = ApiParams::countedPage(curPage, pageCount);
    putText(parameters, QStringLiteral("type"), type);
    return ApiSession::signalGET(ApiParams::path("/novels/%1/Cmts", novelId), parameters);
}

ApiSession::Signal BookLibService::deleteShortCmtsToServer(qint64 cmtId)
{
    return ApiSession::signalDELETE(ApiParams::path("/cmts/%1", cmtId));
}

ApiSession::Signal BookLibService::getLongCommedListFromServer(qint64 curPage, qint64 pageCount, qint64 novelId,
                                                               qint64 charlen, const QString &sort, const QString &order)
{
    QVariantMap parameters = ApiParams::countedPage(curPage, pageCount);
    putCount(parameters, QStringLiteral("charlen"), charlen);
    putText(parameters, QStringLiteral("sort"), sort);
    putText(parameters, QStringLiteral("order"), order);
    return ApiSession::signalGET(ApiParams::path("/novels/%1/lcmts", novelId), parameters);
}

ApiSession::Signal BookLibService::getDirectoryListFromServer(qint64 novelId)
{
    return ApiSession::signalGET(ApiParams::path("/novels/%1/dirs", novelId));
}

ApiSession::Signal BookLibService::getChapterDetailFromServer(qint64 chapterId, const QString &expand)
{
    // Put into the map directly and not through putText, which would drop an empty expand.
    return ApiSession::signalGET(ApiParams::path("/Chaps/%1", chapterId), {{QStringLiteral("expand"), orEmpty(expand)}});
}

ApiSession::Signal BookLibService::putChapterDetailToServer(qint64 chapterId, const QString &title, const QString &content)
{
    return ApiSession::signalPUT(ApiParams::path("/Chaps/%1", chapterId),
                                 {{QStringLiteral("content"), orEmpty(content)}, {QStringLiteral("title"), orEmpty(title)}});
}

ApiSession::Signal BookLibService::postChapterDetailToServer(qint64 volumeId, const QString &title, const QString &content)
{
    // A new chapter has no id yet, so the path is the bare collection and the volume it goes into
    // travels as a parameter, while putChapterDetailToServer names the chapter in its path.
    return ApiSession::signalPOST(QStringLiteral("/Chaps"), {{QStringLiteral("volumeId"), volumeId},
                                                             {QStringLiteral("content"), orEmpty(content)},
                                                             {QStringLiteral("title"), orEmpty(title)}});
}

ApiSession::Signal BookLibService::putVolumeDetailToServer(qint64 volumeId, const QString &title)
{
    return ApiSession::signalPUT(ApiParams::path("/Volumes/%1", volumeId), {{QStringLiteral("title"), orEmpty(title)}});
}

ApiSession::Signal BookLibService::postVolumeDetailToServer(qint64 novelId, const QString &title)
{
    // Both volume writes use PUT, so only the path tells them apart: "/Volumes/5" changes the
    // title of volume 5, while "/Volumes" with a novelId adds one.
    return ApiSession::signalPUT(QStringLiteral("/Volumes"),
                                 {{QStringLiteral("novelId"), novelId}, {QStringLiteral("title"), orEmpty(title)}});
}

ApiSession::Signal BookLibService::deleteCmtsStickToServer(qint64 cmtId)
{
    // Removes only the pin; deleteShortCmtsToServer sends the same verb to "/cmts/%1" without the
    // action and deletes the comment itself.
    return ApiSession::signalDELETE(ApiParams::path("/cmts/%1/action/stick", cmtId));
}

ApiSession::Signal BookLibService::putCmtsStickToServer(qint64 cmtId)
{
    return ApiSession::signalPUT(ApiParams::path("/cmts/%1/action/stick", cmtId));
}

ApiSession::Signal BookLibService::putLcmtsFavoriteToServer(qint64 lcmtId)
{
    return ApiSession::signalPUT(ApiParams::path("/lcmts/%1/action/fav", lcmtId));
}
