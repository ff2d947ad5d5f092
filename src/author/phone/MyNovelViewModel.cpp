#include "author/phone/MyNovelViewModel.h"

#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/NovelApiManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <QPointer>

MyNovelViewModel::MyNovelViewModel()
{
    const qint64 accountId = AccountService::currentAccountId();
    if (accountId > 0) {
        const QVariantList kept = QKCache::longTermCache().objectForKey(accountKey(kLongTermCacheKey, accountId)).toList();
        if (!kept.isEmpty()) {
            m_novelList = kept;
            return;
        }
    }
    loadMyNovel();
}

MyNovelViewModel::~MyNovelViewModel()
{
    m_loadMyNovelDisposable.dispose();
}

QString MyNovelViewModel::accountKey(const QString &key, qint64 accountId)
{
    return QStringLiteral("%1_%2").arg(key).arg(accountId);
}

void MyNovelViewModel::clearDataWhenLogout()
{
    const qint64 accountId = AccountService::currentAccountId();
    QKCache::longTermCache().removeObjectForKey(accountKey(kLongTermCacheKey, accountId));
    QKCache::commonCache().removeObjectForKey(accountKey(kCacheKey, accountId));
}

void MyNovelViewModel::loadMyNovel()
{
    const qint64 accountId = AccountService::currentAccountId();
    if (accountId > 0) {
        const QVariantList kept = QKCache::commonCache().objectForKey(accountKey(kCacheKey, accountId)).toList();
        if (!kept.isEmpty()) {
            m_novelList = kept;
            return;
        }
    }
    reloadMyNovel();
}

void MyNovelViewModel::reloadMyNovel()
{
    m_loadMyNovelDisposable.dispose();
    // The copies go under the account that asked; the session layer drops an answer
    // that arrives after that account's session ended.
    const qint64 accountId = AccountService::currentAccountId();
    QPointer<const QObject> guard(m_lifetime.guard());
    m_loadMyNovelDisposable = NovelApiManager::loadUserNovels().subscribe(
        [this, guard, accountId](const ApiResponse &answer) {
            if (!guard)
                return;
            const QVariantList list = ApiEnvelope::dataList(answer);
            if (accountId > 0) {
                QKCache::longTermCache().setObject(list, accountKey(kLongTermCacheKey, accountId));
                QKCache::commonCache().setObject(list, accountKey(kCacheKey, accountId), kCacheSeconds);
            }
            m_novelList = list;
            sendSignal(0, 1, QString());
        },
        [this, guard](const platform::reactive::Error &error) {
            if (!guard)
                return;
            const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
            sendSignal(0, -1, answer ? answer->msg : error.localizedDescription());
        });
}

void MyNovelViewModel::sendSignal(qint64 type, qint64 code, const QString &msg)
{
    m_loadSignal.sendNext({{QStringLiteral("type"), type},
                           {QStringLiteral("code"), code},
                           {QStringLiteral("msg"), msg.isNull() ? QStringLiteral("") : msg}});
}
