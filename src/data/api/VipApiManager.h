#pragma once
// Buying VIP chapters of a novel with the account balance.

#include "data/api/BaseApiManager.h"

#include <QVariantList>

class VipApiManager : public BaseApiManager, public ApiManagerProtocol {
public:
    static VipApiManager &sharedInstance();

    // POST "/novels/<id>/orderedchaps" with the chapter ids (numbers).
    static ApiSession::Signal buyNovel(qint64 novelId, const QVariantList &chapters, bool orderAll, bool audoOrder);

private:
    VipApiManager();
};
