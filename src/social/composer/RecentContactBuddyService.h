#pragma once
// The ten most recent mention contacts, oldest first, kept as one JSON array in the
// key-value store's default table. Every change is written through at once; an empty
// list removes the entry. Main thread only.

#include <QString>
#include <QVariant>
#include <QVariantList>

class KeyValueService;

class RecentContactBuddyService {
public:
    static inline const QString kKey = QStringLiteral("RecentContactBuddyService_Buddy_Key");

    // Reads the stored list from `store` (the application's default store when none).
    explicit RecentContactBuddyService(KeyValueService *store = nullptr);

    const QVariantList &dataArray() const { return m_dataArray; }
    qint64 maxCount() const { return m_maxCount; }
    QString key() const { return m_key; }

    // Appends at the end; past maxCount the oldest goes. A contact already listed moves
    // to the end, so the list never holds it twice.
    void addBuddy(const QVariant &buddy);
    void saveBuddies();
    void getAllBuddies();

    // The contacts are the signed-in account's: its sign-out removes the stored list.
    static void clearDataWhenLogout(KeyValueService *store = nullptr);

private:
    KeyValueService &store() const;

    KeyValueService *m_store;
    QVariantList m_dataArray;
    qint64 m_maxCount = 10;
    QString m_key = kKey;
};
