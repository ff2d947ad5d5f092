/*
 * Posts an order for chapters of a novel. The shared object only gives the base class its name;
 * buyNovel() is static and needs no instance.
 */
#include "data/api/VipApiManager.h"

VipApiManager::VipApiManager() : BaseApiManager(QStringLiteral("VipApiManager"))
{
}

VipApiManager &VipApiManager::sharedInstance()
{
    static VipApiManager *instance = new VipApiManager;
    return *instance;
}

ApiSession::Signal VipApiManager::buyNovel(qint64 novelId, const QVariantList &chapters, bool orderAll, bool audoOrder)
{
    // The novel id goes out twice: 12 posts to "/novels/12/orderedchaps" and is also "novelId" in
    // the body.
    return ApiSession::signalPOST(QStringLiteral("/novels/%1/orderedchaps").arg(novelId),
                                  {{QStringLiteral("orderAll"), orderAll},
                                   {QStringLiteral("autoOrder"), audoOrder},
                                   {QStringLiteral("chapIds"), chapters},
                                   {QStringLiteral("novelId"), novelId}});
}
