#pragma once
// The audio-drama endpoints: album lists and details, volumes and chapters, pockets,
// favourites, comments and the listening positions, and the album made from a novel
// kept in the manager's own cache. Each operation answers a cold signal (ApiSession).
// Paging operations always send "page" and "size"; a missing text argument is left
// out. The pocket operations and loadAlbumsVisits pass through the session-loss step.
// Comment counts (HEAD) come in the header "X-Total-Count".
//
// Its twin for comics is ComiscApiManager.

#include "data/api/ApiManagerEndpoints.h"
#include "data/api/BaseApiManager.h"

#include <QVariantMap>

class AudioApiManager : public BaseApiManager, public ApiManagerProtocol {
public:
    static AudioApiManager &sharedInstance();

    // `filter` defaults to "latest"; `expand` is sent only when given.
    static ApiSession::Signal loadAlbumsFilter(const QString &filter, const QString &expand, qint64 size, qint64 page);
    static ApiSession::Signal loadAlbumsWithPage(qint64 page, qint64 size);
    static ApiSession::Signal loadAlbumsWithId(qint64 albumId, const QString &expand = {});
    static ApiSession::Signal loadAlbumsWithNovelId(qint64 novelId, const QString &expand = {});
    static ApiSession::Signal loadAudioWith(qint64 chapterId, const QString &expand = {});
    static ApiSession::Signal loadAlbumsVolumesWith(qint64 albumId);
    static ApiSession::Signal loadAlbumsChapsWith(qint64 albumId, const QString &expand = {});
    static ApiSession::Signal loadAlbumVolumesWith(qint64 volumeId, const QString &expand = {});
    static ApiSession::Signal addAlbums(qint64 albumId, qint64 pocketId);
    // removeAlbums and deleteAlbum send the same request.
    static ApiSession::Signal removeAlbums(qint64 albumId, qint64 pocketId);
    static ApiSession::Signal deleteAlbum(qint64 albumId, qint64 pocketId);
    static ApiSession::Signal addFavs4Albums(qint64 albumId);
    static ApiSession::Signal loadAlbumsVisits();
    static ApiSession::Signal saveAlbum(qint64 albumId, qint64 chapterId);
    // The comments (ApiManagerEndpoints' comment operations); `type` is "normal" or
    // "stick" (pinned comments).
    static constexpr ApiManagerEndpoints::Comments kComments{"/albums", "albumcmts"};
    static constexpr ApiManagerEndpoints::CommentList loadAlbumCmtsWith{kComments};
    static constexpr ApiManagerEndpoints::CommentCount loadAlbumCmtsCountWith{kComments};
    static constexpr ApiManagerEndpoints::CommentAdd addAlbumCmt{kComments};
    static constexpr ApiManagerEndpoints::ReplyList loadAlbumCmtReplysWith{kComments};
    static constexpr ApiManagerEndpoints::ReplyAdd addAlbumCmtReply{kComments};
    static constexpr ApiManagerEndpoints::CommentDetail loadAlbumCmtsDetailWith{kComments};
    static ApiSession::Signal loadAlbumauthrosWith(qint64 authorId);

    // The album of a novel, kept for minutesOfNovelInfo of ApiCacheTimeService; an
    // empty map when none is kept or it has expired.
    static QVariantMap loadAlbumsCacheWithNovelId(qint64 novelId);
    static void saveAlbumsCache(const QVariantMap &album, qint64 novelId);

private:
    AudioApiManager();
};
