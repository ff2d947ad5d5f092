#include "author/records/NovelChapter.h"

bool NovelChapter::isVip() const
{
    return isHasMembershipByKey(kIsVip) && getMembershipByKeyName(kIsVip).toBool();
}
