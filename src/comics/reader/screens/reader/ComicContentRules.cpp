#include "comics/reader/screens/reader/ComicContentRules.h"

#include "account/AccountService.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "platform/Log.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

namespace ComicContentRules {

QString failureText(const QVariantMap &userInfo)
{
    const QString msg = userInfo.value(QStringLiteral("msg")).toString();
    return msg.isEmpty() ? LocaleService::sharedInstance().localString(QStringLiteral("加载正文出错")) : msg;
}

void logFailure(const QVariantMap &userInfo)
{
    Log::info(QStringLiteral("------------    msg = %1    errorCode = %2")
                  .arg(failureText(userInfo))
                  .arg(userInfo.value(QStringLiteral("errorCode")).toLongLong()));
}

void reportVisit(const ComicsDetailModel &comic, const QString &pathName, qint64 serialId)
{
    if (!AccountService::currentAccount() || AppService::isNetworkUnReachable())
        return;
    // The store's report answers on the main thread; it is sent from there too.
    ComicsService::sharedInstance().commitVisitComicToServerWithComicId(comic.comicId, QString::number(serialId), pathName);
}

} // namespace ComicContentRules
