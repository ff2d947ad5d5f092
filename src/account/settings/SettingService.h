#pragma once
// The application's settings: text values by key, one row per key in the table
// "Setting" of the object database. Numbers are kept as decimal text; an absent key
// reads as a null text or 0. Nothing is cached: every read is a query. Any thread.

#include "account/settings/Setting.h"

#include <QString>

#include <optional>

class DBService;

class SettingService {
public:
    // Over the default object database.
    static SettingService &sharedInstance();

    // Makes sure the table keeps one row per key (see the .cpp), then serves from `db`.
    explicit SettingService(DBService &db);
    SettingService(const SettingService &) = delete;
    SettingService &operator=(const SettingService &) = delete;

    std::optional<Setting> settingByKey(const QString &key) const;
    // Null when there is no row or its value is null.
    QString valueForKey(const QString &key) const;
    // The key's row gets the value, or a row is made for it, as one step: writers on
    // several threads never leave two rows for a key. A null value is stored as null
    // and then reads as null.
    void saveValue(const QString &value, const QString &key);

    // The leading decimal integer of the value (white space skipped, optional sign);
    // 0 when absent or without digits.
    qint64 integerForKey(const QString &key) const;
    void saveInteger(qint64 value, const QString &key);
    qint64 longLongForKey(const QString &key) const;
    void saveLongLong(qint64 value, const QString &key);

    void removeSetting(const Setting &setting);
    void removeSettingForKey(const QString &key);

private:
    QString table() const;

    DBService &m_db;
    // False when the table could not be given its unique key; writes then look the
    // row up and update or insert it, still under the write lock.
    bool m_uniqueKey = false;
};
