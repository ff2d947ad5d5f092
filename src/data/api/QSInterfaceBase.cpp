#include "data/api/QSInterfaceBase.h"

#include "foundation/values/NSDictionaryExtension.h"

namespace {

bool isJsonNull(const QVariant &value)
{
    return value.typeId() == QMetaType::Nullptr;
}

} // namespace

QSInterfaceBase::QSInterfaceBase() : m_storage(QVariantMap())
{
}

QSInterfaceBase::QSInterfaceBase(const QVariant &data)
{
    if (!isJsonNull(data))
        m_storage = data.toMap();
}

void QSInterfaceBase::setMemberships(const QVariant &memberships)
{
    if (!m_storage)
        return;
    m_storage->clear();
    if (memberships.typeId() == QMetaType::QVariantMap)
        *m_storage = memberships.toMap();
}

QVariantMap *QSInterfaceBase::getMemberships()
{
    return m_storage ? &*m_storage : nullptr;
}

void QSInterfaceBase::setMembershipByKey(const QString &key, const QVariant &value)
{
    if (!m_storage)
        return;
    if (value.isValid())
        m_storage->insert(key, value);
    else
        m_storage->remove(key);
}

QVariant QSInterfaceBase::getMembershipByKeyName(const QString &key) const
{
    return m_storage ? m_storage->value(key) : QVariant();
}

QStringList QSInterfaceBase::getMembershipAllKey() const
{
    return m_storage ? m_storage->keys() : QStringList();
}

bool QSInterfaceBase::isHasMembershipByKey(const QString &key) const
{
    if (!m_storage || m_storage->isEmpty())
        return false;
    const QVariant value = m_storage->value(key);
    return value.isValid() && !isJsonNull(value);
}

int BookLibInterfaceResult::status() const
{
    if (!isHasMembershipByKey(QStringLiteral("status")))
        return -1;
    return static_cast<int>(NSDictionaryExtension::intForKey(
        {{QStringLiteral("status"), getMembershipByKeyName(QStringLiteral("status"))}}, QStringLiteral("status")));
}

QString BookLibInterfaceResult::message() const
{
    if (!isHasMembershipByKey(QStringLiteral("message")))
        return {};
    return getMembershipByKeyName(QStringLiteral("message")).toString();
}
