#pragma once
// What the mention and topic pickers list: recent contacts and friends (status 1, two
// sections), friends only (status 2, when there are no recent contacts) or search
// results (status 3). Nothing fills the friends or the results here.

#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>

#include <memory>

class KeyValueService;
class RecentContactBuddyService;

class PublicDynamicSearchBuddyViewModel {
public:
    enum Status : quint64 { RecentAndFriends = 1, FriendsOnly = 2, Results = 3 };

    explicit PublicDynamicSearchBuddyViewModel(KeyValueService *store = nullptr);
    ~PublicDynamicSearchBuddyViewModel();
    PublicDynamicSearchBuddyViewModel(const PublicDynamicSearchBuddyViewModel &) = delete;
    PublicDynamicSearchBuddyViewModel &operator=(const PublicDynamicSearchBuddyViewModel &) = delete;

    const QVariantList &recentBuddyArray() const { return m_recentBuddyArray; }
    quint64 searchBuddyStatus() const { return m_searchBuddyStatus; }
    // "200" asks the page to reload; any other text is a message to show.
    platform::reactive::Signal<QString> reloadDataSignal() const { return m_reloadData.signal(); }

    // A request for status 1 without recent contacts gives 2.
    void changeSearchBuddyStatus(quint64 status);
    void saveSelectBuddy(const QVariant &buddy);

    // The sections and rows the status shows.
    int numberOfSections() const;
    const QVariantList &listInSection(int section) const;

private:
    QVariantList m_recentBuddyArray;
    QVariantList m_buddyArray;
    QVariantList m_resultuddyArray;
    quint64 m_searchBuddyStatus = RecentAndFriends;
    platform::reactive::Subject<QString> m_reloadData{QStringLiteral("PublicDynamicSearchBuddyViewModel reloadDataSignal")};
    std::unique_ptr<RecentContactBuddyService> m_buddyService;
};
