#include "author/records/NovelRecordFields.h"

namespace {
const QVariant kNull = QVariant::fromValue(nullptr);
} // namespace

QVariantMap NovelRecordFields::values() const
{
    QVariantMap map;
    for (const QString &key : getMembershipAllKey())
        map.insert(key, getMembershipByKeyName(key));
    return map;
}

qint32 NovelRecordFields::integerFor(const QString &key) const
{
    return isHasMembershipByKey(key) ? static_cast<qint32>(getMembershipByKeyName(key).toLongLong()) : -1;
}

void NovelRecordFields::setInteger(const QString &key, qint32 value)
{
    setMembershipByKey(key, value < 0 ? kNull : QVariant(value));
}

QString NovelRecordFields::textFor(const QString &key) const
{
    return isHasMembershipByKey(key) ? getMembershipByKeyName(key).toString() : QString();
}

void NovelRecordFields::setText(const QString &key, const QString &value)
{
    setMembershipByKey(key, value.isNull() ? kNull : QVariant(value));
}
