#include "author/records/NovelDirs.h"

QVariant NovelDirs::chapterList() const
{
    return isHasMembershipByKey(kChapterList) ? getMembershipByKeyName(kChapterList) : QVariant();
}
