/*
 * Reads author fields out of the base class's keyed record, testing for presence first so that an
 * absent text gives a null QString.
 */
#include "detail/tablet/AuthorInfo.h"

#include <algorithm>
#include <limits>

namespace {

QString textOf(const AuthorInfo &info, const QString &key)
{
    return info.isHasMembershipByKey(key) ? info.getMembershipByKeyName(key).toString() : QString();
}

} // namespace

qint32 AuthorInfo::authorId() const
{
    const QString key = QStringLiteral("authorId");
    if (!isHasMembershipByKey(key))
        return -1;
    bool ok = false;
    const qint64 id = getMembershipByKeyName(key).toLongLong(&ok);
    // A value that is present but cannot be converted gives 0, unlike the -1 for an absent key.
    if (!ok)
        return 0;
    // Clamping avoids wrap-around: 3000000000 becomes 2147483647.
    return qint32(std::clamp<qint64>(id, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString AuthorInfo::authorName() const
{
    return textOf(*this, QStringLiteral("authorName"));
}

QString AuthorInfo::introduce() const
{
    return textOf(*this, QStringLiteral("introduce"));
}

QString AuthorInfo::avatar() const
{
    return textOf(*this, QStringLiteral("avatar"));
}
