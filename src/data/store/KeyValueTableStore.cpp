/*
 * Keeps JSON texts under text ids in SQLite tables, each row with the time of its write. Writers
 * encode and check all their values first, then hand the rows to a job on the DatabaseQueue;
 * readers copy raw rows out in the job and decode them after it. runOnTable is the common path: it
 * checks and quotes the table name, creates the table when asked to, and picks a plain job or a
 * transaction. Texts and numbers travel as lists of one element, because only maps and lists are
 * accepted as a stored value.
 */
#include "data/store/KeyValueTableStore.h"

#include "data/store/Database.h"
#include "data/store/DatabaseQueue.h"
#include "data/store/JsonStorable.h"
#include "data/store/SqlIdentifier.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace {

// The types that become a JSON array or object, the only two a QJsonDocument can hold at its top.
bool isContainer(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList || type == QMetaType::QVariantMap
           || type == QMetaType::QVariantHash;
}

// Compact JSON of a map or list; null when the value cannot be stored.
QString encodeJson(const QVariant &value)
{
    // The check has to come before the conversion, which would turn an unsupported value into a
    // text or a null without a word. Callers test the result with isNull(): an empty list gives
    // "[]", which is a valid result.
    if (!isContainer(value) || !JsonStorable::isStorable(value))
        return {};
    const QJsonValue json = QJsonValue::fromVariant(value);
    const QJsonDocument document = json.isArray() ? QJsonDocument(json.toArray()) : QJsonDocument(json.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// Decodes any JSON value, a text or number at the top included; nullopt when it does not parse.
std::optional<QVariant> decodeJson(const QString &text)
{
    QJsonParseError error{};
    // The brackets make a bare value parseable: 5 becomes [5] and its first element is the answer.
    // The size check refuses text that only parses thanks to them, such as "1,2" (two elements) or
    // an empty text (none).
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().first().toVariant();
}

// Undoes the one-element list that putString and putNumber store. Decoded JSON arrays arrive as
// QVariantList, so a map, a bare value or an empty list gives an invalid variant.
QVariant firstElement(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList list = value.toList();
    return list.isEmpty() ? QVariant() : list.first();
}

double secondsNow()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

QDateTime timeFromSeconds(double seconds)
{
    // Rounding restores the millisecond that binary fractions can miss: 1.001 * 1000.0 comes out
    // just below 1001, and cutting it off would give 1000.
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0));
}

// `table` must already be checked and quoted, since a table name cannot be bound as a parameter.
// The primary key on id is what makes REPLACE overwrite a row instead of adding a second one.
QString createStatement(const QString &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ( id TEXT NOT NULL, json TEXT NOT NULL, createdTime TEXT NOT NULL, "
                          "PRIMARY KEY(id)) ")
        .arg(table);
}

} // namespace

KeyValueTableStore::KeyValueTableStore()
    : KeyValueTableStore(QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("database.sqlite")))
{
}

KeyValueTableStore::KeyValueTableStore(const QString &path, const QString &encryptKey)
    : m_dbQueue(std::make_unique<store::DatabaseQueue>("KeyValueTableStore")), m_encrypted(!encryptKey.isEmpty())
{
    // Returning early leaves a closed store, not a broken one: the queue object exists, so later
    // calls reach it and are told that the job did not run.
    if (path.isEmpty() || !m_dbQueue->open(path, encryptKey.toUtf8()))
        return;
    // The readers save a position at every stop of a scroll: a commit that waits for the
    // disk would hold up the frame.
    m_dbQueue->inDatabase([](store::Database &db) {
        // A failure of either setting is logged and the store stays open with the mode it has.
        if (!db.useWriteAheadLog())
            Log::error(QStringLiteral("%1 stays in its journal mode: %2").arg(db.path(), db.lastErrorMessage()));
        // What a sign-out deletes (the account, its contacts) must not stay readable in
        // the file's free space, whichever default the engine was built with.
        if (!db.overwriteDeletedContent())
            Log::error(QStringLiteral("%1 keeps deleted rows readable: %2").arg(db.path(), db.lastErrorMessage()));
    });
}

KeyValueTableStore::~KeyValueTableStore() = default;

bool KeyValueTableStore::isOpen() const
{
    return m_dbQueue->isOpen();
}

bool KeyValueTableStore::hadTrouble() const
{
    return m_dbQueue->hadTrouble();
}

QString KeyValueTableStore::openError() const
{
    return m_dbQueue->openError();
}

// A deleted row's old content can remain in a write-ahead log until the log is checkpointed, so
// this belongs after the delete. The result is also false when the store is closed, as the job
// then never runs.
bool KeyValueTableStore::checkpointAndTruncateLog()
{
    bool truncated = false;
    m_dbQueue->inDatabase([&truncated](store::Database &db) {
        truncated = db.checkpointAndTruncateLog();
        if (!truncated)
            Log::error(QStringLiteral("%1 keeps its log: %2").arg(db.path(), db.lastErrorMessage()));
    });
    return truncated;
}

void KeyValueTableStore::close()
{
    m_dbQueue->close();
}

bool KeyValueTableStore::checkTableName(const QString &tableName)
{
    return SqlIdentifier::isValid(tableName);
}

// `kind` selects the treatment: Rows runs the job by itself, RowsInTransaction puts table creation
// and job into one transaction, and Schema leaves the table's existence to the job. A refused name
// returns before anything is queued. The job must not call back into this store, because the queue
// refuses work asked for from its own jobs.
bool KeyValueTableStore::runOnTable(const QString &tableName, Job kind,
                                    const std::function<bool(store::Database &, const QString &)> &job)
{
    if (!checkTableName(tableName))
        return false;
    const QString table = SqlIdentifier::quoted(tableName);
    const bool transaction = kind == Job::RowsInTransaction;
    auto work = [&](store::Database &db) {
        // Schema jobs skip this: isTableExists would otherwise create the table it asks about, and
        // dropTable would create one just to drop it.
        if (m_createsTables && kind != Job::Schema && !db.executeUpdate(createStatement(table)))
            return false;
        return job(db, table);
    };
    bool ok = false;
    if (transaction) {
        m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
            ok = work(db);
            // A failed step takes back everything done in this job, a table created a moment ago
            // included.
            rollback = !ok;
        });
    } else {
        m_dbQueue->inDatabase([&](store::Database &db) { ok = work(db); });
    }
    return ok;
}

bool KeyValueTableStore::createTableWithName(const QString &tableName)
{
    return runOnTable(tableName, Job::Schema,
                      [](store::Database &db, const QString &table) { return db.executeUpdate(createStatement(table)); });
}

bool KeyValueTableStore::isTableExists(const QString &tableName)
{
    // This flag alone carries the answer; the job returns true for a missing table as well. It
    // stays false for a refused name or a closed store.
    bool exists = false;
    runOnTable(tableName, Job::Schema, [&](store::Database &db, const QString &) {
        exists = db.tableExists(tableName);
        return true;
    });
    return exists;
}

// Deletes the rows and keeps the table. With table creation on, clearing a missing table leaves an
// empty one behind.
bool KeyValueTableStore::clearTable(const QString &tableName)
{
    return runOnTable(tableName, Job::Rows, [](store::Database &db, const QString &table) {
        return db.executeUpdate(QStringLiteral("DELETE FROM %1").arg(table));
    });
}

// IF EXISTS lets the drop of a missing table succeed.
bool KeyValueTableStore::dropTable(const QString &tableName)
{
    return runOnTable(tableName, Job::Schema, [](store::Database &db, const QString &table) {
        return db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    });
}

bool KeyValueTableStore::writeRows(const QList<QPair<QString, QString>> &rows, const QString &tableName)
{
    // Taken once, so all rows of a batch carry the same time; it is the time of the call, before
    // any wait for the queue.
    const double now = secondsNow();
    return runOnTable(tableName, Job::RowsInTransaction, [&](store::Database &db, const QString &table) {
        // REPLACE removes a row with the same id and inserts a new one. When a batch names an id
        // twice, the later value stays.
        const QString sql = QStringLiteral("REPLACE INTO %1 (id, json, createdTime) values (?, ?, ?)").arg(table);
        for (const auto &[id, json] : rows) {
            if (!db.executeUpdate(sql, {id, json, now}))
                return false;
        }
        return true;
    });
}

// Everything is checked and encoded before the transaction starts, so one bad name or value
// refuses the whole call with no table touched. It does not go through runOnTable because a single
// transaction spans several tables.
bool KeyValueTableStore::replaceTables(const QList<TableContents> &tables)
{
    struct Encoded {
        QString table;
        QList<QPair<QString, QString>> rows;
    };
    QList<Encoded> encoded;
    for (const TableContents &contents : tables) {
        // Objects beyond the last id are ignored (three objects with two ids store the first two);
        // more ids than objects would read past the list and are refused.
        if (!checkTableName(contents.tableName) || contents.objectIds.size() > contents.objects.size())
            return false;
        Encoded table{SqlIdentifier::quoted(contents.tableName), {}};
        for (qsizetype i = 0; i < contents.objectIds.size(); ++i) {
            const QString json = encodeJson(contents.objects.at(i));
            if (json.isNull())
                return false;
            table.rows.append({contents.objectIds.at(i), json});
        }
        encoded.append(table);
    }
    const double now = secondsNow();
    bool ok = false;
    m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
        // Set inside the job, so the result stays false when the transaction cannot begin, while
        // an empty list of tables succeeds.
        ok = true;
        for (const Encoded &table : std::as_const(encoded)) {
            // The table is created whether or not the store creates tables elsewhere, as the
            // DELETE needs it. An entry without ids therefore leaves an empty table.
            ok = db.executeUpdate(createStatement(table.table))
                 && db.executeUpdate(QStringLiteral("DELETE FROM %1").arg(table.table));
            const QString sql = QStringLiteral("REPLACE INTO %1 (id, json, createdTime) values (?, ?, ?)").arg(table.table);
            for (qsizetype i = 0; ok && i < table.rows.size(); ++i)
                ok = db.executeUpdate(sql, {table.rows.at(i).first, table.rows.at(i).second, now});
            if (!ok)
                break;
        }
        rollback = !ok;
    });
    return ok;
}

bool KeyValueTableStore::putObject(const QVariant &object, const QString &objectId, const QString &tableName)
{
    // A bare text or number encodes to null here and is refused; putString and putNumber wrap
    // theirs in a list first.
    const QString json = encodeJson(object);
    if (json.isNull())
        return false;
    return writeRows({{objectId, json}}, tableName);
}

bool KeyValueTableStore::putObjects(const QVariantList &objects, const QStringList &objectIds, const QString &tableName)
{
    // No ids at all counts as a failure here, unlike in replaceTables, where it empties the table.
    if (objectIds.isEmpty() || objectIds.size() > objects.size())
        return false;
    QList<QPair<QString, QString>> rows;
    rows.reserve(objectIds.size());
    for (qsizetype i = 0; i < objectIds.size(); ++i) {
        const QString json = encodeJson(objects.at(i));
        if (json.isNull())
            return false;
        rows.append({objectIds.at(i), json});
    }
    return writeRows(rows, tableName);
}

bool KeyValueTableStore::putString(const QString &string, const QString &stringId, const QString &tableName)
{
    // Only a null string is refused; an empty one is stored as [""] and reads back as empty text.
    if (string.isNull())
        return false;
    return putObject(QVariantList{string}, stringId, tableName);
}

bool KeyValueTableStore::putNumber(const QVariant &number, const QString &numberId, const QString &tableName)
{
    if (!number.isValid() || number.isNull())
        return false;
    // The number 7 is stored as [7], the form getNumberById unwraps.
    return putObject(QVariantList{number}, numberId, tableName);
}

std::optional<KeyValueTableItem> KeyValueTableStore::getKeyValueTableItemById(const QString &objectId, const QString &tableName)
{
    std::optional<QPair<QString, double>> row;
    runOnTable(tableName, Job::Rows, [&](store::Database &db, const QString &table) {
        auto rs = db.executeQuery(QStringLiteral("SELECT json, createdTime FROM %1 WHERE id = ? LIMIT 1").arg(table),
                                  {objectId});
        if (rs && rs->next())
            row.emplace(rs->stringValue(0), rs->doubleValue(1));
        // A missing row still counts as a query that worked; the unset `row` is what tells the
        // caller. Decoding waits until after the job, so that parsing does not hold the queue.
        return rs.has_value();
    });
    if (!row)
        return std::nullopt;
    // Text that does not parse gives the same empty result as a missing row.
    const std::optional<QVariant> value = decodeJson(row->first);
    if (!value)
        return std::nullopt;
    return KeyValueTableItem{objectId, *value, timeFromSeconds(row->second)};
}

QVariant KeyValueTableStore::getObjectById(const QString &objectId, const QString &tableName)
{
    const auto item = getKeyValueTableItemById(objectId, tableName);
    return item ? item->itemObject : QVariant();
}

QString KeyValueTableStore::getStringById(const QString &stringId, const QString &tableName)
{
    const QVariant first = firstElement(getObjectById(stringId, tableName));
    // A stored number is given as text too, so [7] reads as "7". Booleans, nulls and nested values
    // give a null string.
    switch (first.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return first.toString();
    default: return {};
    }
}

QVariant KeyValueTableStore::getNumberById(const QString &numberId, const QString &tableName)
{
    // The element's type is not checked, so an id written by putString gives its text here.
    return firstElement(getObjectById(numberId, tableName));
}

std::optional<QList<KeyValueTableItem>> KeyValueTableStore::getAllItemsFromTable(const QString &tableName)
{
    // Checked ahead of runOnTable so that a refused name gives nullopt, distinct from the empty
    // list of a table without rows.
    if (!checkTableName(tableName))
        return std::nullopt;
    QList<KeyValueTableItem> items;
    QList<QPair<QString, double>> times;
    runOnTable(tableName, Job::Rows, [&](store::Database &db, const QString &table) {
        // A rewrite replaces the row, which then comes last: rowid order is write order.
        auto rs = db.executeQuery(QStringLiteral("SELECT id, json, createdTime FROM %1 ORDER BY rowid").arg(table));
        if (!rs)
            return false;
        while (rs->next())
            items.append({rs->stringValue(0), rs->stringValue(1), timeFromSeconds(rs->doubleValue(2))});
        return true;
    });
    // Until here itemObject holds the raw JSON text from the query. A text that does not parse
    // stays in the list as that text, whereas getKeyValueTableItemById gives nothing for such a
    // row.
    for (KeyValueTableItem &item : items) {
        if (const std::optional<QVariant> value = decodeJson(item.itemObject.toString()))
            item.itemObject = *value;
    }
    return items;
}

quint64 KeyValueTableStore::getCountFromTable(const QString &tableName)
{
    // Also the result when the name is refused or the query fails, so 0 does not prove that the
    // table is empty.
    quint64 count = 0;
    runOnTable(tableName, Job::Rows, [&](store::Database &db, const QString &table) {
        auto rs = db.executeQuery(QStringLiteral("SELECT count(*) AS num FROM %1").arg(table));
        if (rs && rs->next())
            count = quint64(rs->longLongValue(0));
        return rs.has_value();
    });
    return count;
}

bool KeyValueTableStore::deleteObjectById(const QString &objectId, const QString &tableName)
{
    // Deleting an id that is not there is no error in SQL; the result tells whether the statement
    // ran, not whether a row went.
    return runOnTable(tableName, Job::Rows, [&](store::Database &db, const QString &table) {
        return db.executeUpdate(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {objectId});
    });
}

bool KeyValueTableStore::deleteObjectsByIdArray(const QStringList &objectIds, const QString &tableName)
{
    if (objectIds.isEmpty())
        return false;
    // One transaction for the list: if a delete fails, the earlier ones are rolled back, and the
    // disk sees a single commit instead of one per id.
    return runOnTable(tableName, Job::RowsInTransaction, [&](store::Database &db, const QString &table) {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table);
        for (const QString &id : objectIds) {
            if (!db.executeUpdate(sql, {id}))
                return false;
        }
        return true;
    });
}

bool KeyValueTableStore::deleteObjectsByIdPrefix(const QString &prefix, const QString &tableName)
{
    // substr() compares characters exactly: "%" and "_" in the prefix are plain characters.
    return runOnTable(tableName, Job::Rows, [&](store::Database &db, const QString &table) {
        // ?1 is bound once and used twice. With the prefix "msg_" the first four characters are
        // compared: "msg_12" goes and "msgs12" stays. A prefix bound as empty text matches every
        // row.
        return db.executeUpdate(QStringLiteral("DELETE FROM %1 WHERE substr(id, 1, length(?1)) = ?1").arg(table), {prefix});
    });
}
