#include "social/MessageInfo.h"

#include "shell/LocaleService.h"

namespace {
const QVariant kNull = QVariant::fromValue(nullptr);
}

qint32 MessageInfo::idFor(const QString &key) const
{
    return isHasMembershipByKey(key) ? static_cast<qint32>(getMembershipByKeyName(key).toLongLong()) : -1;
}

void MessageInfo::setId(const QString &key, qint32 value)
{
    setMembershipByKey(key, value < 0 ? kNull : QVariant(value));
}

QString MessageInfo::textFor(const QString &key) const
{
    return isHasMembershipByKey(key) ? getMembershipByKeyName(key).toString() : QString();
}

void MessageInfo::setText(const QString &key, const QString &value)
{
    setMembershipByKey(key, value.isNull() ? kNull : QVariant(value));
}

bool MessageInfo::isNew() const
{
    return isHasMembershipByKey(kIsNew) && getMembershipByKeyName(kIsNew).toBool();
}

QVariantMap MessageInfo::dictionary() const
{
    auto *self = const_cast<MessageInfo *>(this);
    const QVariantMap *storage = self->getMemberships();
    return storage ? *storage : QVariantMap();
}

QString MessageGroup::lastContent4Local() const
{
    return localText(lastContent);
}
