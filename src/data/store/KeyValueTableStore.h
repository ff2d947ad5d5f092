#pragma once
// JSON values under text ids in named tables of one SQLCipher file. Every table has
// the columns id (text, primary key), json (compact JSON text) and createdTime (the
// time of the last write, in seconds since 1970 with a fraction). All work runs on the
// file's own serial queue and the caller waits for it; JSON is encoded before and
// decoded after the job, on the caller's thread. The file is kept in write-ahead-log
// mode (Database::useWriteAheadLog): a write that returned survives the process being
// killed, and no commit waits for the disk. A deleted row's content is overwritten with
// zeros (Database::overwriteDeletedContent); its older copies stay in the log until the
// next checkpoint (checkpointAndTruncateLog).
//
// A table name must be a plain identifier (see SqlIdentifier.h); any other name makes
// the operation do nothing (reads give none or 0). Values for putObject are a map or a
// list at the top, made of maps, lists, texts, booleans, finite numbers and nullptr;
// anything else is not written. Texts and numbers on their own go through putString
// and putNumber, which keep them in a one-element list.

#include "data/store/KeyValueTableItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace store {
class Database;
class DatabaseQueue;
} // namespace store

class KeyValueTableStore {
public:
    // "database.sqlite" in the documents folder, without a key.
    KeyValueTableStore();
    explicit KeyValueTableStore(const QString &path, const QString &encryptKey = {});
    ~KeyValueTableStore();
    KeyValueTableStore(const KeyValueTableStore &) = delete;
    KeyValueTableStore &operator=(const KeyValueTableStore &) = delete;

    bool isOpen() const;
    // Why the file could not be opened, or that it can only be read; empty when it was
    // opened for writing.
    QString openError() const;
    // Whether a job met a lock it could not get or a damaged file (DatabaseQueue::hadTrouble).
    bool hadTrouble() const;
    bool encrypted() const { return m_encrypted; }
    void close();
    // Copies the write-ahead log back into the file and empties it: rows deleted before
    // are then nowhere in either (deleted content is overwritten with zeros).
    bool checkpointAndTruncateLog();

    // When set, every operation on a table's rows first creates the table when missing,
    // in the same job as the operation itself.
    void setCreatesTables(bool createsTables) { m_createsTables = createsTables; }

    static bool checkTableName(const QString &tableName);

    bool createTableWithName(const QString &tableName);
    bool isTableExists(const QString &tableName);
    bool clearTable(const QString &tableName);
    bool dropTable(const QString &tableName);

    bool putObject(const QVariant &object, const QString &objectId, const QString &tableName);
    // Object i under id i, all in one transaction with one write time; nothing is
    // written when a value cannot be encoded, a write fails, or there are more ids than
    // values. An empty id list does nothing at all.
    bool putObjects(const QVariantList &objects, const QStringList &objectIds, const QString &tableName);
    bool putString(const QString &string, const QString &stringId, const QString &tableName);
    bool putNumber(const QVariant &number, const QString &numberId, const QString &tableName);

    std::optional<KeyValueTableItem> getKeyValueTableItemById(const QString &objectId, const QString &tableName);
    // The decoded value; an invalid QVariant when there is none.
    QVariant getObjectById(const QString &objectId, const QString &tableName);
    // The first element of a stored list when it is a text or a number; null otherwise.
    QString getStringById(const QString &stringId, const QString &tableName);
    // The first element of a stored list; an invalid QVariant otherwise.
    QVariant getNumberById(const QString &numberId, const QString &tableName);
    // Every row, oldest write first; a value that does not decode stays its raw text.
    // nullopt for an invalid name; empty for a missing table.
    std::optional<QList<KeyValueTableItem>> getAllItemsFromTable(const QString &tableName);
    quint64 getCountFromTable(const QString &tableName);

    bool deleteObjectById(const QString &objectId, const QString &tableName);
    bool deleteObjectsByIdArray(const QStringList &objectIds, const QString &tableName);
    // Deletes the ids that begin with `prefix`, compared character for character.
    bool deleteObjectsByIdPrefix(const QString &prefix, const QString &tableName);

    // New contents of one table: every row goes, then object i is written under id i.
    struct TableContents {
        QString tableName;
        QVariantList objects;
        QStringList objectIds;
    };
    // Replaces the contents of all the tables in one transaction: either every table
    // holds its new rows or none changed (a bad name, an unencodable value, more ids than
    // values or a failed write keeps all as they were). Missing tables are created.
    bool replaceTables(const QList<TableContents> &tables);

private:
    // Work on rows creates the table first when asked to (setCreatesTables); schema
    // work (create, drop, exists) never does.
    enum class Job { Rows, RowsInTransaction, Schema };
    bool runOnTable(const QString &tableName, Job kind,
                    const std::function<bool(store::Database &, const QString &table)> &job);
    bool writeRows(const QList<QPair<QString, QString>> &rows, const QString &tableName);

    std::unique_ptr<store::DatabaseQueue> m_dbQueue;
    bool m_encrypted = false;
    bool m_createsTables = false;
};
