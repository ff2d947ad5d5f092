#pragma once
// The application's settings: text values by key, one row per key in the table
// "Setting" of the object database. Numbers are kept as decimal text; an absent key
// reads as a null text or 0. Nothing is cached: every read is a query.

#include <QString>

#include <optional>

#include "account/settings/Setting.h"

class SettingService {
public:
    static SettingService &sharedInstance();

    SettingService();
    SettingService(const SettingService &) = delete;
    SettingService &operator=(const SettingService &) = delete;

    std::optional<Setting> settingByKey(const QString &key) const;
    // Null when there is no row or its value is null.
    QString valueForKey(const QString &key) const;
    // One step: the key's row gets the value, or a row is made for it. A null value
    // is stored as null and then reads as null.
    void saveValue(const QString &value, const QString &key);

    // The leading decimal integer of the value (white space skipped, optional sign);
    // 0 when absent or without digits.
    qint64 integerForKey(const QString &key) const;
    void saveInteger(qint64 value, const QString &key);
    qint64 longLongForKey(const QString &key) const;
    void saveLongLong(qint64 value, const QString &key);

    void removeSetting(const Setting &setting);
    void removeSettingForKey(const QString &key);

    // The leading decimal integer of a text, read as integerForKey() reads values.
    static qint64 integerValue(const QString &text);
};
