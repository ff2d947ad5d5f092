#include "audio/MediaDetailMainViewModel.h"

#include "audio/AlbumRecords.h"
#include "audio/AlbumService.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "shell/AppServiceCore.h"

namespace {

const QString kDetailExpand = QStringLiteral(
    "intro,authorname,authorintro,chaptercount,markcount,fav,authoravatar,novelchaptercount,novellastupdatetime");

QString mediaFailureMessage(const platform::reactive::Error &error)
{
    const auto answer = NSErrorApiResponse::apiResponse(error);
    return answer && !answer->msg.isEmpty() ? answer->msg : MediaDetailMainViewModel::kFailureText;
}

} // namespace

QString MediaDetailMainViewModel::detailCacheKeyFor(qint64 albumId)
{
    return QStringLiteral("media_audio_detail_%1_key").arg(albumId);
}

QString MediaDetailMainViewModel::authorCacheKeyFor(qint64 authorId)
{
    return QStringLiteral("media_audio_detail_mynovel_%1_key").arg(authorId);
}

MediaDetailMainViewModel::MediaDetailMainViewModel(qint64 novelId, qint64 albumId, const QString &)
    : m_novelId(novelId), m_albumId(albumId)
{
}

MediaDetailMainViewModel::~MediaDetailMainViewModel()
{
    for (platform::reactive::Disposable &request : m_requests)
        request.dispose();
}

double MediaDetailMainViewModel::detailLifetime()
{
    return ApiCacheTimeService::sharedInstance().minutesOfNovelInfo() * 60;
}

double MediaDetailMainViewModel::recommendLifetime()
{
    return ApiCacheTimeService::sharedInstance().minutesOfMayLike() * 60;
}

void MediaDetailMainViewModel::loadData()
{
    ObjectDiskCache &cache = QKCache::commonCache();
    if (m_albumId > 0) {
        const QVariantMap cached = cache.objectForKey(detailCacheKey()).toMap();
        if (!cached.isEmpty()) {
            m_albumDetailDict = cached;
            if (m_authorId <= 0) {
                const qint64 author = cached.value(QStringLiteral("authorId")).toLongLong();
                if (author > 0)
                    m_authorId = author;
            }
        } else {
            loadDetailRemote();
        }
    }
    if (m_authorId > 0) {
        const QVariantList cached = cache.objectForKey(authorNovelListCacheKey()).toList();
        if (!cached.isEmpty())
            m_authorNovelList = cached;
        else
            loadAuthorRemote();
    }
    const QVariantList recommended = cache.objectForKey(kRecommendCacheKey).toList();
    if (!recommended.isEmpty())
        m_novelRemommendList = recommended;
    else
        loadRecommendRemote();

    if (!m_albumDetailDict.isEmpty())
        m_reloadSignal.sendNext(QStringLiteral("200"));
    else
        m_reladFromRemoteSignal.sendNext(1);
}

void MediaDetailMainViewModel::reloadData()
{
    loadDetailRemote();
    loadAuthorRemote();
    loadRecommendRemote();
}

void MediaDetailMainViewModel::saveDetailDict(const QVariantMap &detail)
{
    if (detail.isEmpty())
        return;
    m_albumDetailDict = detail;
    QKCache::commonCache().setObject(detail, detailCacheKey(), detailLifetime());
}

void MediaDetailMainViewModel::loadDetailRemote()
{
    if (m_albumId <= 0)
        return;
    m_requests << AudioApiManager::loadAlbumsWithId(m_albumId, kDetailExpand)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              if (!response.accepted(AnswerRule::HttpStatus)) {
                                  m_reloadSignal.sendNext(response.msg);
                                  return;
                              }
                              // An answer without a record is no detail: keeping it would
                              // store an empty entry and tell the page all is well.
                              if (ApiEnvelope::dataMap(response).isEmpty()) {
                                  m_reloadSignal.sendNext(response.msg.isEmpty() ? kFailureText : response.msg);
                                  return;
                              }
                              m_albumDetailDict = ApiEnvelope::dataMap(response);
                              const Album album = Album::build(m_albumDetailDict);
                              AppServiceCore::addAlbumToSpotlight({AlbumService::spotlightRecord(album)});
                              if (m_authorId < 1 && album.authorId > 0) {
                                  m_authorId = album.authorId;
                                  loadAuthorRemote();
                              }
                              if (m_novelRemommendList.isEmpty())
                                  loadRecommendRemote();
                              QKCache::commonCache().setObject(m_albumDetailDict, detailCacheKey(), detailLifetime());
                              m_reloadSignal.sendNext(QStringLiteral("200"));
                          },
                          [this](const platform::reactive::Error &error) {
                              m_reloadSignal.sendNext(mediaFailureMessage(error));
                          });
}

void MediaDetailMainViewModel::loadAuthorRemote()
{
    if (m_authorId <= 0)
        return;
    m_requests << AudioApiManager::loadAlbumauthrosWith(m_authorId)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              if (!response.accepted(AnswerRule::HttpStatus)) {
                                  m_reloadSignal.sendNext(response.msg);
                                  return;
                              }
                              const QVariantList list = ApiEnvelope::dataList(response);
                              if (!list.isEmpty()) {
                                  m_authorNovelList = list;
                                  QKCache::commonCache().setObject(list, authorNovelListCacheKey(), detailLifetime());
                              }
                              m_reloadSignal.sendNext(QStringLiteral("202"));
                          },
                          [this](const platform::reactive::Error &error) {
                              m_reloadSignal.sendNext(mediaFailureMessage(error));
                          });
}

void MediaDetailMainViewModel::loadRecommendRemote()
{
    m_requests << AudioApiManager::loadAlbumsFilter(QStringLiteral("recom"), QString(), 9, 0)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              const QVariantList list = ApiEnvelope::dataList(response);
                              if (list.isEmpty())
                                  return;
                              m_novelRemommendList = list;
                              QKCache::commonCache().setObject(list, kRecommendCacheKey, recommendLifetime());
                              m_reloadSignal.sendNext(QStringLiteral("203"));
                          },
                          [this](const platform::reactive::Error &error) {
                              const auto answer = NSErrorApiResponse::apiResponse(error);
                              if (answer && !answer->msg.isEmpty())
                                  m_reloadSignal.sendNext(error.localizedDescription());
                          });
}
