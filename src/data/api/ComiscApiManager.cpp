/*
 * Builds the requests for comics, their chapters, pockets and reading positions. The operations
 * are static and use no state of the instance, so they can be called without sharedInstance().
 * Plain reads go straight to ApiSession or through the shared ApiManagerEndpoints helpers, while
 * pocket changes are wrapped in withSessionLossStep before the signal is returned.
 */
#include "data/api/ComiscApiManager.h"

#include "data/api/ApiManagerEndpoints.h"
#include "data/api/ApiParams.h"

// Adopts no ApiManagerProtocol, so its cache keeps the default lifetime; its folder is
// named after the class like every manager's.
ComiscApiManager::ComiscApiManager() : BaseApiManager(QStringLiteral("ComiscApiManager"))
{
}

ComiscApiManager &ComiscApiManager::sharedInstance()
{
    static ComiscApiManager *instance = new ComiscApiManager;
    return *instance;
}

ApiSession::Signal ComiscApiManager::loadComicsFilter(const QString &filter, const QString &expand, qint64 size, qint64 page)
{
    return ApiManagerEndpoints::filteredList(QStringLiteral("/comics"), filter, expand, size, page);
}

ApiSession::Signal ComiscApiManager::loadComicsData(const QString &expand, qint64 size, qint64 page)
{
    // The signature takes size before page but the helper takes page first; both are qint64, so a
    // swap would compile unnoticed. The qualified name is needed because the parameter page hides
    // any unqualified one.
    QVariantMap parameters = ApiParams::page(page, size);
    ApiParams::putText(parameters, QStringLiteral("expand"), expand);
    return ApiSession::signalGET(QStringLiteral("/comics"), parameters);
}

ApiSession::Signal ComiscApiManager::loadComiscWithId(qint64 comicId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/comics/%1", comicId), expand);
}

ApiSession::Signal ComiscApiManager::loadComiscSerials()
{
    return ApiSession::signalGET(QStringLiteral("/serials"));
}

ApiSession::Signal ComiscApiManager::loadComiscChapsWithId(qint64 comicId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/comics/%1/chaps", comicId), expand);
}

ApiSession::Signal ComiscApiManager::loadComiscChappicsWithId(qint64 comicId, const QString &pathName)
{
    // The number is placed first and the name appended after it as escaped text, so a slash in the
    // name can't start a further segment.
    return ApiSession::signalGET(ApiParams::pathWithText(ApiParams::path("/comics/%1/chappics/", comicId), pathName));
}

ApiSession::Signal ComiscApiManager::addComics(qint64 comicId, qint64 pocketId)
{
    return withSessionLossStep(
        ApiSession::signalPOST(ApiParams::path("/pockets/%1/comics", pocketId), {{QStringLiteral("comicId"), comicId}}));
}

ApiSession::Signal ComiscApiManager::removeComics(qint64 comicId, qint64 pocketId)
{
    // The path names the pocket first, the reverse of the parameters: removeComics(12, 3) deletes
    // "/pockets/3/comics/12".
    return withSessionLossStep(ApiSession::signalDELETE(QStringLiteral("/pockets/%1/comics/%2").arg(pocketId).arg(comicId)));
}

ApiSession::Signal ComiscApiManager::removeComicsInAllPocket(qint64 comicId)
{
    // No pocket id is needed, since the path covers the user's pockets as a whole.
    return withSessionLossStep(ApiSession::signalDELETE(ApiParams::path("/user/pockets/comic/%1", comicId)));
}

ApiSession::Signal ComiscApiManager::addFavs4Comics(qint64 comicId)
{
    return ApiSession::signalPOST(ApiParams::path("/comics/%1/favs", comicId));
}

ApiSession::Signal ComiscApiManager::addPoint4Comics(qint64 comicId, qint64 point)
{
    return ApiSession::signalPOST(ApiParams::path("/comics/%1/points", comicId), {{QStringLiteral("point"), point}});
}

ApiSession::Signal ComiscApiManager::loadComicsAuthorsWith(qint64 authorId)
{
    return ApiSession::signalGET(ApiParams::path("/authors/%1/comics", authorId));
}

ApiSession::Signal ComiscApiManager::loadComicvisits()
{
    return ApiSession::signalGET(QStringLiteral("/user/comicvisits"));
}

ApiSession::Signal ComiscApiManager::loadComicvisitsWithId(qint64 comicId)
{
    return ApiSession::signalGET(ApiParams::path("/user/comicvisits/%1", comicId));
}

ApiSession::Signal ComiscApiManager::visitComic(qint64 comicId, const QVariant &serialId, const QString &chapterPath)
{
    QVariantMap parameters;
    // A QVariant lets a caller say "no serial", which a plain number couldn't: an invalid or null
    // value is left out, while 0 is a real value and is sent.
    if (serialId.isValid() && !serialId.isNull())
        parameters.insert(QStringLiteral("serialId"), serialId);
    ApiParams::putText(parameters, QStringLiteral("chapterPath"), chapterPath);
    // Same path as loadComicvisitsWithId; the verb alone decides between writing the position and
    // reading it.
    return ApiSession::signalPUT(ApiParams::path("/user/comicvisits/%1", comicId), parameters);
}
