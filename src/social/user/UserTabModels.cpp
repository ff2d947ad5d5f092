#include "social/user/UserTabModels.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/Dispatch.h"

QString UserTabCache::keyFor(const char *format, qint64 accountId)
{
    return QString::fromLatin1(format).arg(accountId);
}

QVariantList UserTabCache::read(const QString &key)
{
    return QKCache::longTermCache().objectForKey(key).toList();
}

void UserTabCache::write(const QVariantList &list, const QString &key)
{
    if (!key.isEmpty())
        QKCache::longTermCache().setObject(list, key);
}

UserAlbumViewModel::UserAlbumViewModel(qint64 accountId)
    : m_accountId(accountId), m_cacheKey(UserTabCache::keyFor(kCacheKeyFormat, accountId))
{
    loadCache();
}

UserAlbumViewModel::~UserAlbumViewModel()
{
    m_loadDisposable.dispose();
}

void UserAlbumViewModel::loadCache()
{
    m_audioList = UserTabCache::read(m_cacheKey);
    reloadData();
}

void UserAlbumViewModel::reloadData()
{
    m_loadDisposable.dispose();
    const QObject *guard = lifeGuard();
    m_loadDisposable = AudioApiManager::loadAlbumsFilter({}, {}, 10, 0).subscribe([this, guard](const ApiResponse &answer) {
        StoreFrontAnswers::onMainThread(guard, [this, data = ApiEnvelope::data(answer)] { takeAnswer(data); });
    });
}

void UserAlbumViewModel::takeAnswer(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantList || data.toList().isEmpty())
        return;
    m_audioList = data.toList();
    UserTabCache::write(m_audioList, m_cacheKey);
    m_reload.sendNext(4);
}

UserNovelViewModel::UserNovelViewModel(qint64 accountId)
    : m_accountId(accountId), m_cacheKey(UserTabCache::keyFor(kCacheKeyFormat, accountId))
{
    loadCache();
}

UserNovelViewModel::~UserNovelViewModel() = default;

void UserNovelViewModel::loadCache()
{
    m_novelList = UserTabCache::read(m_cacheKey);
    loadHotPushOnRemote(true);
}

void UserNovelViewModel::loadHotPushOnRemote(bool force)
{
    if (!m_hotPushClint) {
        m_hotPushClint = std::make_unique<NovelsGetClient>();
        m_hotPushClint->setDelegate(this);
    }
    m_hotPushClint->setCacheTime(ApiCacheTimeService::sharedInstance().minutesOfHomePage() * 60);
    m_hotPushClint->loadDataWith(
        {{QStringLiteral("size"), 8},
         {QStringLiteral("filter"), kFilter},
         {QStringLiteral("fields"), QStringLiteral("novelId,novelName,novelCover,typeId,authorName")}},
        force);
}

void UserNovelViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!platform::Dispatch::isMainThread()) {
        StoreFrontAnswers::onMainThread(lifeGuard(), [this, client, response] { httpClient(client, response); });
        return;
    }
    if (!m_hotPushClint || client != m_hotPushClint.get())
        return;
    if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
        m_reload.sendNext({{QStringLiteral("code"), -1}});
        return;
    }
    if (response.parameters.value(QStringLiteral("filter")).toString() != kFilter)
        return;
    m_novelList = ApiEnvelope::data(response).toList();
    UserTabCache::write(m_novelList, m_cacheKey);
    m_reload.sendNext({{QStringLiteral("code"), 1}});
}

UserCommentViewModel::UserCommentViewModel(qint64 accountId)
    : m_accountId(accountId), m_cacheKey(UserTabCache::keyFor(kCacheKeyFormat, accountId))
{
    loadCache();
}
