/*
 * Turns cached or freshly requested chapter maps into Audio records. Both sources end in
 * replaceList, so a listener handles them alike, and a reload with a cached list can signal twice:
 * first the old list, then the new one.
 */
#include "audio/AudioListViewModel.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"

QString AudioListViewModel::cacheKey(qint64 albumId)
{
    return QStringLiteral("audio_list_%1").arg(albumId);
}

AudioListViewModel::AudioListViewModel(qint64 albumId) : m_albumId(albumId)
{
    load();
}

AudioListViewModel::~AudioListViewModel()
{
    m_loadAudioListDisposable.dispose();
}

void AudioListViewModel::load()
{
    if (!answerFromCache())
        request();
}

void AudioListViewModel::reload()
{
    answerFromCache();
    request();
}

bool AudioListViewModel::answerFromCache()
{
    const QVariantList cached = AudioApiManager::sharedInstance().objectForKey(cacheKey(m_albumId)).toList();
    // An empty list counts as a miss, so an album without chapters is requested again on each
    // load.
    if (cached.isEmpty())
        return false;
    replaceList(cached);
    return true;
}

void AudioListViewModel::request()
{
    // Ending the earlier request first keeps its late answer from replacing a newer one.
    m_loadAudioListDisposable.dispose();
    m_loadAudioListDisposable = AudioApiManager::loadAlbumsChapsWith(m_albumId).subscribe(
        [this](const ApiResponse &response) {
            const QVariantList chapters = ApiEnvelope::dataList(response);
            replaceList(chapters);
            AudioApiManager::sharedInstance().setObject(chapters, cacheKey(m_albumId), kCacheSeconds);
        },
        [this](const platform::reactive::Error &error) {
            const auto answer = NSErrorApiResponse::apiResponse(error);
            // An empty but non-null service message is still used.
            const QString message = answer && !answer->msg.isNull() ? answer->msg : error.localizedDescription();
            m_loadSignal.sendNext({{QStringLiteral("code"), -1}, {QStringLiteral("msg"), message}});
        });
}

void AudioListViewModel::replaceList(const QVariantList &chapters)
{
    m_audioList.clear();
    for (const QVariant &chapter : chapters)
        m_audioList << Audio::build(chapter.toMap());
    // Sent after the list is filled, so listeners read the new chapters.
    m_loadSignal.sendNext({{QStringLiteral("code"), 1}});
}
