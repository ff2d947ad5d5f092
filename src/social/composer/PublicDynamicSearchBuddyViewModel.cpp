#include "social/composer/PublicDynamicSearchBuddyViewModel.h"

#include "social/composer/RecentContactBuddyService.h"

PublicDynamicSearchBuddyViewModel::PublicDynamicSearchBuddyViewModel(KeyValueService *store)
    : m_buddyService(std::make_unique<RecentContactBuddyService>(store))
{
    if (!m_buddyService->dataArray().isEmpty())
        m_recentBuddyArray = m_buddyService->dataArray();
    changeSearchBuddyStatus(RecentAndFriends);
}

PublicDynamicSearchBuddyViewModel::~PublicDynamicSearchBuddyViewModel() = default;

void PublicDynamicSearchBuddyViewModel::changeSearchBuddyStatus(quint64 status)
{
    m_searchBuddyStatus = status == RecentAndFriends && m_recentBuddyArray.isEmpty() ? quint64(FriendsOnly) : status;
}

void PublicDynamicSearchBuddyViewModel::saveSelectBuddy(const QVariant &buddy)
{
    m_buddyService->addBuddy(buddy);
    if (!m_buddyService->dataArray().isEmpty())
        m_recentBuddyArray = m_buddyService->dataArray();
}

int PublicDynamicSearchBuddyViewModel::numberOfSections() const
{
    return m_searchBuddyStatus == RecentAndFriends ? 2 : 1;
}

const QVariantList &PublicDynamicSearchBuddyViewModel::listInSection(int section) const
{
    switch (m_searchBuddyStatus) {
    case RecentAndFriends: return section == 0 ? m_recentBuddyArray : m_buddyArray;
    case Results: return m_resultuddyArray;
    default: return m_buddyArray;
    }
}
