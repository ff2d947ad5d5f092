/*
 * Builds the album, chapter, pocket and visit requests and keeps a novel's album on disk. The
 * static operations form a path, hand it on and return the resulting signal without reading the
 * answer themselves. Those wrapped in withSessionLossStep also watch for a lost session. The two
 * cache functions work through sharedInstance.
 */
#include "data/api/AudioApiManager.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiManagerEndpoints.h"
#include "data/api/ApiParams.h"

namespace {

// Loading and saving must share this key: novel 42 gives "albums_with_novel_id_42". Changing the
// text makes entries already on disk unreachable.
QString albumCacheKey(qint64 novelId)
{
    return QStringLiteral("albums_with_novel_id_%1").arg(novelId);
}

} // namespace

AudioApiManager::AudioApiManager() : BaseApiManager(QStringLiteral("AudioApiManager"))
{
}

// The static pointer is set up once, even with concurrent first calls. The object is never
// deleted, so it stays usable while other statics are destroyed at exit.
AudioApiManager &AudioApiManager::sharedInstance()
{
    static AudioApiManager *instance = new AudioApiManager;
    return *instance;
}

ApiSession::Signal AudioApiManager::loadAlbumsFilter(const QString &filter, const QString &expand, qint64 size, qint64 page)
{
    return ApiManagerEndpoints::filteredList(QStringLiteral("/albums"), filter, expand, size, page);
}

ApiSession::Signal AudioApiManager::loadAlbumsWithPage(qint64 page, qint64 size)
{
    return ApiSession::signalGET(QStringLiteral("/albums"), ApiParams::page(page, size));
}

ApiSession::Signal AudioApiManager::loadAlbumsWithId(qint64 albumId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/albums/%1", albumId), expand);
}

ApiSession::Signal AudioApiManager::loadAlbumsWithNovelId(qint64 novelId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/albums/novelid/%1", novelId), expand);
}

ApiSession::Signal AudioApiManager::loadAudioWith(qint64 chapterId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/albumchaps/%1", chapterId), expand);
}

ApiSession::Signal AudioApiManager::loadAlbumsVolumesWith(qint64 albumId)
{
    return ApiSession::signalGET(ApiParams::path("/albums/%1/volumes", albumId));
}

ApiSession::Signal AudioApiManager::loadAlbumsChapsWith(qint64 albumId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/albums/%1/chaps", albumId), expand);
}

ApiSession::Signal AudioApiManager::loadAlbumVolumesWith(qint64 volumeId, const QString &expand)
{
    return ApiManagerEndpoints::expanded(ApiParams::path("/albumvolumes/%1/chaps", volumeId), expand);
}

// The album comes first in the arguments but the pocket goes into the path: addAlbums(7, 3) posts
// albumId 7 to /pockets/3/albums. Both are qint64, so swapped arguments still compile.
ApiSession::Signal AudioApiManager::addAlbums(qint64 albumId, qint64 pocketId)
{
    return withSessionLossStep(
        ApiSession::signalPOST(ApiParams::path("/pockets/%1/albums", pocketId), {{QStringLiteral("albumId"), albumId}}));
}

ApiSession::Signal AudioApiManager::removeAlbums(qint64 albumId, qint64 pocketId)
{
    // Each arg call fills the lowest marker left, so pocketId must come first: removeAlbums(7, 3)
    // deletes /pockets/3/albums/7.
    return withSessionLossStep(ApiSession::signalDELETE(QStringLiteral("/pockets/%1/albums/%2").arg(pocketId).arg(albumId)));
}

ApiSession::Signal AudioApiManager::deleteAlbum(qint64 albumId, qint64 pocketId)
{
    return withSessionLossStep(ApiSession::signalDELETE(QStringLiteral("/pockets/%1/albums/%2").arg(pocketId).arg(albumId)));
}

ApiSession::Signal AudioApiManager::addFavs4Albums(qint64 albumId)
{
    return ApiSession::signalPOST(ApiParams::path("/albums/%1/favs", albumId));
}

ApiSession::Signal AudioApiManager::loadAlbumsVisits()
{
    return withSessionLossStep(ApiSession::signalGET(QStringLiteral("/user/albumvisits")));
}

ApiSession::Signal AudioApiManager::saveAlbum(qint64 albumId, qint64 chapterId)
{
    // The album is named by the path and the chapter by the body: saveAlbum(7, 12) puts chapterId
    // 12 to /user/albumvisits/7.
    return ApiSession::signalPUT(ApiParams::path("/user/albumvisits/%1", albumId), {{QStringLiteral("chapterId"), chapterId}});
}

ApiSession::Signal AudioApiManager::loadAlbumauthrosWith(qint64 authorId)
{
    return ApiSession::signalGET(ApiParams::path("/albumauthors/%1/albums", authorId));
}

QVariantMap AudioApiManager::loadAlbumsCacheWithNovelId(qint64 novelId)
{
    // A missing entry converts to an empty map, so callers can't tell it from a stored empty one.
    return sharedInstance().objectForKey(albumCacheKey(novelId)).toMap();
}

void AudioApiManager::saveAlbumsCache(const QVariantMap &album, qint64 novelId)
{
    // The setting is in minutes and the cache wants seconds, so 30 becomes 1800. It is read at
    // each save, so a changed setting affects later saves only.
    const double seconds = ApiCacheTimeService::sharedInstance().minutesOfNovelInfo() * 60;
    sharedInstance().setObject(album, albumCacheKey(novelId), seconds);
}
