#include "data/api/NovelApiManager.h"

#include "data/api/ApiParams.h"

NovelApiManager::NovelApiManager() : BaseApiManager(QStringLiteral("NovelApiManager"))
{
}

NovelApiManager &NovelApiManager::sharedInstance()
{
    static NovelApiManager *instance = new NovelApiManager;
    return *instance;
}

ApiSession::Signal NovelApiManager::loadChapWithContent(qint64 chapId)
{
    return loadChaps(chapId, QStringLiteral("content,needFireMoney"));
}

ApiSession::Signal NovelApiManager::loadChaps(qint64 chapId, const QString &expand)
{
    QVariantMap parameters;
    ApiParams::putText(parameters, QStringLiteral("expand"), expand);
    return ApiSession::signalGET(QStringLiteral("/chaps/%1").arg(chapId), parameters);
}

ApiSession::Signal NovelApiManager::loadNovelDir(qint64 novelId)
{
    return ApiSession::signalGET(QStringLiteral("/novels/%1/dirs").arg(novelId));
}

ApiSession::Signal NovelApiManager::loadNovelVolumes(qint64 novelId)
{
    return ApiSession::signalGET(QStringLiteral("/novels/%1/volumes").arg(novelId));
}

ApiSession::Signal NovelApiManager::loadVolumesChapter(qint64 volumeId)
{
    return ApiSession::signalGET(QStringLiteral("/volumes/%1/chaps").arg(volumeId));
}

ApiSession::Signal NovelApiManager::loadNovelApplys(qint64 novelId)
{
    return ApiSession::signalGET(QStringLiteral("/novels/%1/applys").arg(novelId));
}

ApiSession::Signal NovelApiManager::addNovelApplys(qint64 novelId)
{
    return ApiSession::signalPOST(QStringLiteral("/novels/%1/applys").arg(novelId));
}

ApiSession::Signal NovelApiManager::addNovel(const QString &name, const QString &cover, const QString &intro, qint64 typeId)
{
    QVariantMap parameters{{QStringLiteral("typeId"), typeId}};
    ApiParams::putText(parameters, QStringLiteral("novelName"), name);
    ApiParams::putText(parameters, QStringLiteral("novelCover"), cover);
    ApiParams::putText(parameters, QStringLiteral("intro"), intro);
    return ApiSession::signalPOST(QStringLiteral("/user/novels"), parameters);
}

ApiSession::Signal NovelApiManager::loadUserNovels()
{
    return ApiSession::signalGET(QStringLiteral("/user/novels"),
                                 {{QStringLiteral("expand"), QStringLiteral("ticket,applyStatus")}});
}
