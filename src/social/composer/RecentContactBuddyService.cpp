#include "social/composer/RecentContactBuddyService.h"

#include "data/store/KeyValueService.h"

RecentContactBuddyService::RecentContactBuddyService(KeyValueService *store) : m_store(store)
{
    getAllBuddies();
}

KeyValueService &RecentContactBuddyService::store() const
{
    return m_store ? *m_store : KeyValueService::sharedInstance();
}

void RecentContactBuddyService::addBuddy(const QVariant &buddy)
{
    m_dataArray.removeAll(buddy);
    m_dataArray.append(buddy);
    while (m_dataArray.size() > m_maxCount)
        m_dataArray.removeFirst();
    saveBuddies();
}

void RecentContactBuddyService::saveBuddies()
{
    if (m_dataArray.isEmpty())
        store().deleteObjectById(m_key);
    else
        store().putObject(m_dataArray, m_key);
}

void RecentContactBuddyService::getAllBuddies()
{
    const QVariant stored = store().getObjectById(m_key);
    m_dataArray.clear();
    if (stored.typeId() == QMetaType::QVariantList)
        m_dataArray = stored.toList();
}

void RecentContactBuddyService::clearDataWhenLogout(KeyValueService *store)
{
    (store ? *store : KeyValueService::sharedInstance()).deleteObjectById(kKey);
}
