#include "author/records/BookLibMyNovel.h"

QVariant BookLibMyNovel::held(const QString &key) const
{
    return isHasMembershipByKey(key) ? getMembershipByKeyName(key) : QVariant();
}

QVariant BookLibMyNovel::passedNovels() const
{
    return held(QStringLiteral("passedNovels"));
}

QVariant BookLibMyNovel::auditNovels() const
{
    return held(QStringLiteral("auditNovels"));
}

QVariant BookLibMyNovel::rejectNovels() const
{
    return held(QStringLiteral("rejectNovels"));
}
