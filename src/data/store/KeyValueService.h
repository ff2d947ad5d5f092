#pragma once
// The application's key-value store: JSON values, texts and numbers under text ids in
// named tables of "Lintrove.KV.db" in the database folder. Operations that name no table
// use "df_kv". Every operation creates its table when missing, in the same job as the
// operation, so callers never create tables. Synchronous; callable from any thread.

#include "data/store/KeyValueTableItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class KeyValueTableStore;

class KeyValueService {
public:
    static QString defaultTableName();
    // The setting (platform::UserDefaults) that holds the encrypted twin's key.
    static QString encryptKeySetting();

    static KeyValueService &sharedInstance();
    static KeyValueService &sharedDefaultInstance();
    // "Lintrove.KV.Encrypt.db", keyed from encryptKeySetting(); left closed when the
    // setting holds no key.
    static KeyValueService &sharedEncryptInstance();

    // A null path means the database folder's "Lintrove.KV.Encrypt.db" with a key, else
    // its "Lintrove.KV.db". An empty path opens nothing.
    KeyValueService(const QString &path, const QString &encryptKey = {});
    ~KeyValueService();
    KeyValueService(const KeyValueService &) = delete;
    KeyValueService &operator=(const KeyValueService &) = delete;

    KeyValueTableStore &kvstore() { return *m_kvstore; }
    bool isOpen() const;
    // Whether what is written here is kept: the file was opened, and for writing.
    bool keepsWrites() const;

    void createTableWithName(const QString &tableName);
    bool putObject(const QVariant &object, const QString &objectId, const QString &tableName);
    bool putObjects(const QVariantList &objects, const QStringList &objectIds, const QString &tableName);
    bool putString(const QString &string, const QString &stringId, const QString &tableName);
    bool putNumber(const QVariant &number, const QString &numberId, const QString &tableName);
    QVariant getObjectById(const QString &objectId, const QString &tableName);
    QString getStringById(const QString &stringId, const QString &tableName);
    QVariant getNumberById(const QString &numberId, const QString &tableName);
    std::optional<KeyValueTableItem> getKeyValueTableItemById(const QString &objectId, const QString &tableName);
    quint64 getCountFromTable(const QString &tableName);
    std::optional<QList<KeyValueTableItem>> getAllItemsFromTable(const QString &tableName);
    // Empties the table and drops it; the next operation on it creates it again.
    void clearTable(const QString &tableName);
    bool deleteObjectById(const QString &objectId, const QString &tableName);
    bool deleteObjectsByIdArray(const QStringList &objectIds, const QString &tableName);
    bool deleteObjectsByIdPrefix(const QString &prefix, const QString &tableName);
    // After deleting what must not stay readable: see KeyValueTableStore.
    bool checkpointAndTruncateLog();

    // The same on the default table.
    bool putObject(const QVariant &object, const QString &objectId)
    {
        return putObject(object, objectId, defaultTableName());
    }
    bool putString(const QString &string, const QString &stringId)
    {
        return putString(string, stringId, defaultTableName());
    }
    bool putNumber(const QVariant &number, const QString &numberId)
    {
        return putNumber(number, numberId, defaultTableName());
    }
    QVariant getObjectById(const QString &objectId) { return getObjectById(objectId, defaultTableName()); }
    QString getStringById(const QString &stringId) { return getStringById(stringId, defaultTableName()); }
    QVariant getNumberById(const QString &numberId) { return getNumberById(numberId, defaultTableName()); }
    quint64 getCount() { return getCountFromTable(defaultTableName()); }
    std::optional<QList<KeyValueTableItem>> getAllItems() { return getAllItemsFromTable(defaultTableName()); }
    void clear() { clearTable(defaultTableName()); }
    bool deleteObjectById(const QString &objectId) { return deleteObjectById(objectId, defaultTableName()); }
    bool deleteObjectsByIdArray(const QStringList &objectIds)
    {
        return deleteObjectsByIdArray(objectIds, defaultTableName());
    }
    bool deleteObjectsByIdPrefix(const QString &prefix) { return deleteObjectsByIdPrefix(prefix, defaultTableName()); }

private:
    std::unique_ptr<KeyValueTableStore> m_kvstore;
};
