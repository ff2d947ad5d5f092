#include "account/settings/SettingService.h"

#include "data/store/DBService.h"
#include "foundation/values/ValueReading.h"

#include <QMutex>

namespace {

QMutex writeMutex;

} // namespace

SettingService &SettingService::sharedInstance()
{
    static SettingService service(DBService::sharedInstance());
    return service;
}

SettingService::SettingService(DBService &db) : m_db(db)
{
    // Writers on several threads must never leave two rows for one key, so the key gets
    // a unique index. Rows that an earlier version doubled are folded into the first
    // one (the row reads have always returned) beforehand, or the index could not be
    // made. (The SQLite under SQLCipher here predates "on conflict ... do update".)
    m_db.exeUpdate(QStringLiteral("delete from %1 where key is not null and _id not in "
                                  "(select min(_id) from %1 where key is not null group by key)")
                       .arg(table()));
    m_uniqueKey = m_db.exeUpdate(QStringLiteral("create unique index if not exists %1_key_unique on %1 (key)").arg(table()));
}

QString SettingService::table() const
{
    return DBService::getClassName<Setting>();
}

std::optional<Setting> SettingService::settingByKey(const QString &key) const
{
    return m_db.exeQueryForObj<Setting>(QStringLiteral("select * from %1 where key = ? limit 0,1").arg(table()), {key});
}

QString SettingService::valueForKey(const QString &key) const
{
    const auto setting = settingByKey(key);
    return setting ? setting->value : QString();
}

void SettingService::saveValue(const QString &value, const QString &key)
{
    const QVariant stored = value.isNull() ? QVariant() : QVariant(value);
    // The lock keeps the two statements of one write together against the other
    // writers of this process, so the last write wins whole.
    QMutexLocker lock(&writeMutex);
    if (m_uniqueKey) {
        // The unique key turns a second insert of the key into nothing, so the row is
        // made once and then only updated, whoever writes at the same time. Both
        // statements commit together: one write to the file and one wait for the disk.
        m_db.inTransaction([&](DBService::Transaction &transaction) {
            return transaction.exeUpdate(QStringLiteral("insert or ignore into %1 (_id, key, value) "
                                                        "values ((select ifnull(max(_id), 0) + 1 from %1), ?, ?)")
                                             .arg(table()),
                                         {key, stored})
                   && transaction.exeUpdate(QStringLiteral("update %1 set value = ? where key = ?").arg(table()),
                                            {stored, key});
        });
        return;
    }
    if (auto setting = settingByKey(key)) {
        setting->value = value;
        m_db.update(*setting);
    } else {
        Setting created;
        created.key = key;
        created.value = value;
        m_db.create(created);
    }
}

qint64 SettingService::integerForKey(const QString &key) const
{
    return ValueReading::integerReading(valueForKey(key));
}

void SettingService::saveInteger(qint64 value, const QString &key)
{
    saveValue(QString::number(value), key);
}

qint64 SettingService::longLongForKey(const QString &key) const
{
    return integerForKey(key);
}

void SettingService::saveLongLong(qint64 value, const QString &key)
{
    saveValue(QString::number(value), key);
}

void SettingService::removeSetting(const Setting &setting)
{
    m_db.del(setting);
}

void SettingService::removeSettingForKey(const QString &key)
{
    m_db.exeUpdate(QStringLiteral("delete from %1 where key = ?").arg(table()), {key});
}
