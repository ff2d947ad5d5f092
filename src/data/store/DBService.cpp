/*
 * Opens one database file, brings its schema up to date and runs SQL and record operations on it.
 * The constructor opens the queue, switches the journal mode and then applies the schema script;
 * later calls hand a lambda to m_dbQueue and pass results back through captured variables. The
 * record layer builds its SQL from a DBRecordClass and moves values through ClassProperty.
 * insertOn() works on a connection whose transaction is already open, which lets insertRecords()
 * and Transaction share it. A failed write is logged where it happens, and a flag then tells the
 * queue to roll back.
 */
#include "data/store/DBService.h"

#include "data/store/Database.h"
#include "data/store/DatabaseQueue.h"
#include "data/store/SqlIdentifier.h"
#include "data/store/StoreFolder.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// Long values (chapter texts) would swamp an error line; the start says enough.
QString describeArguments(const QVariantList &params)
{
    QStringList parts;
    for (const QVariant &value : params) {
        QString text = value.isNull() ? QStringLiteral("null") : value.toString();
        // A text of 64 characters is kept whole; one of 65 becomes its first 64 and three dots.
        if (text.size() > 64)
            text = text.left(64) + QStringLiteral("...");
        parts.append(text);
    }
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

// The arguments of an insert, as they appear in its error line.
QVariantList presentValues(const QList<StoredValue> &values)
{
    // Absent values are left out so that the list lines up with the statement's marks. For the
    // values 7, absent and "a", the insert has two marks and the error line shows 7 and a.
    QVariantList out;
    for (const StoredValue &value : values) {
        std::visit(
            [&out](const auto &v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, qint64>)
                    out.append(qlonglong(v));
                else if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    out.append(v);
            },
            value);
    }
    return out;
}

void logStatementError(const Log::Where &where, const QString &sql, const QVariantList &params, const store::Database &db)
{
    // A statement run without arguments names none.
    const QString statement = params.isEmpty()
                                  ? QStringLiteral("sql: %1").arg(sql)
                                  : QStringLiteral("sql: %1, paramArray: %2").arg(sql, describeArguments(params));
    // The code and message come from the connection's last error, so this has to be called before
    // anything else runs on db.
    Log::error(QStringLiteral("=======update db error!! %1, code:%2, msg:%3")
                   .arg(statement)
                   .arg(db.lastErrorCode())
                   .arg(db.lastErrorMessage()),
               where);
}

// Runs one statement of a transaction; a failure is logged and asks for the rollback.
bool executeOrRollBack(store::Database &db, const Log::Where &where, const QString &sql, const QVariantList &params,
                       bool &rollback)
{
    if (db.executeUpdate(sql, params))
        return true;
    logStatementError(where, sql, params, db);
    // The flag only records the request; the queue acts on it once the job returns. The caller has
    // to stop by itself on false, or its remaining statements would still run.
    rollback = true;
    return false;
}

// A digest of the script, as the positive 31-bit number kept in the file's user_version.
int schemaVersion(const QString &script)
{
    const QByteArray digest = QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1);
    const quint32 value = (quint32(quint8(digest[0])) << 24) | (quint32(quint8(digest[1])) << 16)
                          | (quint32(quint8(digest[2])) << 8) | quint32(quint8(digest[3]));
    // SQLite keeps user_version as a signed 32-bit number, so the top bit is cleared: digest bytes
    // ff 00 00 01 give 0x7f000001. Since the script's whole text is hashed, even a changed space
    // or comment gives a new version and makes the script run again.
    const int version = int(value & 0x7fffffff);
    // A new file has user_version 0, so 0 must not stand for a script that has run.
    return version == 0 ? 1 : version;
}

// Both shared databases are opened through here and so get the same schema script.
std::unique_ptr<DBService> openShared(const QString &fileName, const QString &key)
{
    return std::make_unique<DBService>(DBService::defaultInitSqls(), QDir(store::sqliteRootDir()).filePath(fileName), key);
}

} // namespace

QString DBService::encryptKeySetting()
{
    return QStringLiteral("sqlite.encrypt.key");
}

DBService &DBService::sharedInstance()
{
    return sharedDefaultInstance();
}

DBService &DBService::sharedDefaultInstance()
{
    // The file is opened at the first call; C++ initialises a local static once even when several
    // threads arrive together.
    static const std::unique_ptr<DBService> instance = openShared(QStringLiteral("Lintrove.Default.db"), QString());
    return *instance;
}

DBService &DBService::sharedEncryptInstance()
{
    static const std::unique_ptr<DBService> instance = [] {
        // The key is read only while the static is initialised. A key put into the setting after
        // the first call has no effect until the program starts again.
        const QString key = platform::UserDefaults::standard().value(encryptKeySetting()).toString();
        if (key.isEmpty()) {
            Log::error(
                QStringLiteral("no key in the setting \"%1\"; the encrypted database stays closed").arg(encryptKeySetting()));
            // An empty path opens nothing: the instance reports failure on every call.
            return std::make_unique<DBService>(QString(), QString(), QString());
        }
        return openShared(QStringLiteral("Lintrove.Encrypt.db"), key);
    }();
    return *instance;
}

QString DBService::defaultInitSqls()
{
    QFile file(QStringLiteral(":/sql/Lintrove.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Failure is reported through m_openError, not by an exception. Without a path, or when the file
// cannot be opened, the constructor returns early and the schema is not touched.
DBService::DBService(const QString &initSql, const QString &path, const QString &encryptKey)
    : m_dbPath(path), m_encrypt(!encryptKey.isEmpty()), m_dbQueue(std::make_unique<store::DatabaseQueue>("DBService"))
{
    Log::info(QStringLiteral("db file found at :%1  encrypted:%2.").arg(path).arg(m_encrypt ? "yes" : "no"));
    if (path.isEmpty()) {
        m_openError = QStringLiteral("no database path");
        Log::error(m_openError);
        return;
    }
    if (!QFileInfo::exists(path))
        Log::info(QStringLiteral("db file not found. create default db:%1.").arg(path));
    if (!m_dbQueue->open(path, encryptKey.toUtf8())) {
        m_openError = QStringLiteral("cannot open the database %1: %2").arg(path, m_dbQueue->openError());
        Log::error(m_openError);
        return;
    }
    // open() can succeed and still leave an error text, for a file that can be read but not
    // written. The object then stays usable for queries, the journal mode is left alone and
    // keepsWrites() answers false.
    if (!m_dbQueue->openError().isEmpty()) {
        m_openError = QStringLiteral("the database %1 keeps nothing written to it: %2").arg(path, m_dbQueue->openError());
        Log::error(m_openError);
    } else {
        // A commit appends to the log without waiting for the disk, as in the key-value
        // files: a first start writes the schema and a dozen records before its window,
        // and the reader saves its position at every turn.
        m_dbQueue->inDatabase([&](store::Database &db) {
            // A refused switch is only logged. It does not enter m_openError, so it does not by
            // itself make keepsWrites() false.
            if (!db.useWriteAheadLog())
                Log::error(QStringLiteral("%1 stays in its journal mode: %2").arg(path, db.lastErrorMessage()));
        });
    }
    // Comes after the journal switch, so the schema's own commit already goes to the write-ahead
    // log; SQLite also cannot change to that mode inside a transaction.
    applySchema(initSql);
    if (m_openError.isEmpty())
        Log::info(QStringLiteral("database init success.path:\n%1").arg(path));
}

// Defined here because the unique_ptr needs the complete DatabaseQueue type to delete it, and the
// header only declares that class.
DBService::~DBService() = default;

bool DBService::isOpen() const
{
    return m_dbQueue->isOpen();
}

QString DBService::openError() const
{
    return m_openError;
}

bool DBService::keepsWrites() const
{
    // m_openError no longer changes after construction, but hadTrouble() is asked each time, so an
    // earlier true says nothing about later writes.
    return isOpen() && m_openError.isEmpty() && !m_dbQueue->hadTrouble();
}

// The version is compared twice: first by a plain read that spares the usual launch a transaction,
// then again inside the transaction, because another process may have run the script between the
// two.
void DBService::applySchema(const QString &initSql)
{
    const int version = schemaVersion(initSql);
    // A file that already ran this script is not written at all: no transaction is begun,
    // so another process reading or writing the file does not hold the launch.
    bool ranBefore = false;
    m_dbQueue->inDatabase([&](store::Database &db) {
        auto rs = db.executeQuery(QStringLiteral("PRAGMA user_version"));
        // A version that cannot be read counts as not run, which leads on to the transaction and
        // its error handling.
        ranBefore = rs && rs->next() && rs->longLongValue(0) == version;
    });
    if (ranBefore)
        return;
    QString error;
    // Tells a transaction that never began, where the job did not run at all, from one whose job
    // ran and failed; only the latter can have filled in error.
    bool began = false;
    const bool applied = m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
        began = true;
        auto rs = db.executeQuery(QStringLiteral("PRAGMA user_version"));
        if (!rs || !rs->next()) {
            error = db.lastErrorMessage();
            rollback = true;
            return;
        }
        const bool current = rs->longLongValue(0) == version;
        // Releases the reading statement before the script runs on the same connection, since
        // SQLite refuses some schema changes, such as dropping a table, while a read is pending.
        rs.reset();
        if (current)
            return;
        const bool ran = db.executeStatements(initSql, [](const QVariantMap &row) {
            Log::info(QStringLiteral("db create ---   %1").arg(QVariant(row).toString()));
            return true;
        });
        if (!ran || !db.executeUpdate(QStringLiteral("PRAGMA user_version = %1").arg(version))) {
            error = QStringLiteral("%1 (code %2)").arg(db.lastErrorMessage()).arg(db.lastErrorCode());
            rollback = true;
        }
    });
    if (!applied && !began) {
        m_openError = QStringLiteral("the schema script could not begin its transaction: the file is held by another "
                                     "process or damaged");
        Log::error(m_openError);
        return;
    }
    if (!error.isEmpty()) {
        m_openError = QStringLiteral("the schema script failed and was rolled back: %1").arg(error);
        Log::error(m_openError);
    }
}

// Statement layer ----------------------------------------------------------------------

bool DBService::exeUpdate(const QString &sql, const QVariantList &params)
{
    // Stays false when the queue does not run the job, for example because the transaction could
    // not begin.
    bool ok = false;
    m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
        ok = executeOrRollBack(db, Log::Where::current(), sql, params, rollback);
    });
    return ok;
}

void DBService::exeQuery(const QString &sql, const QVariantList &params,
                         const std::function<void(store::ResultSet *)> &onResult)
{
    const bool ran = m_dbQueue->inDatabase([&](store::Database &db) {
        auto rs = db.executeQuery(sql, params);
        if (!rs) {
            Log::error(
                QStringLiteral("query failed: %1 (%2, code %3)").arg(sql, db.lastErrorMessage()).arg(db.lastErrorCode()));
        }
        // The result set belongs to this job and is destroyed at its end, so onResult must copy
        // what it needs and not keep the pointer.
        onResult(rs ? &*rs : nullptr);
    });
    // A job that was not run is reported like a query that could not be prepared, so callers have
    // a single null case to handle.
    if (!ran)
        onResult(nullptr);
}

qint64 DBService::exeQueryForInt(const QString &sql, const QVariantList &params)
{
    qint64 value = 0;
    exeQuery(sql, params, [&](store::ResultSet *rs) {
        if (rs && rs->next())
            value = rs->longLongValue(0);
    });
    return value;
}

std::optional<QVariantList> DBService::exeQueryForIntList(const QString &sql, const QVariantList &params)
{
    std::optional<QVariantList> list;
    exeQuery(sql, params, [&](store::ResultSet *rs) {
        if (!rs)
            return;
        // The list comes into being only once the query is prepared, which keeps "no rows" (an
        // empty list) apart from "failed" (nullopt).
        list.emplace();
        while (rs->next())
            list->append(rs->value(0));
    });
    return list;
}

std::optional<QList<QVariantMap>> DBService::exeQueryForDicList(const QString &sql, const QStringList &columns,
                                                                const QVariantList &params)
{
    std::optional<QList<QVariantMap>> list;
    exeQuery(sql, params, [&](store::ResultSet *rs) {
        if (!rs)
            return;
        list.emplace();
        while (rs->next()) {
            QVariantMap row;
            for (const QString &column : columns) {
                const int index = rs->columnIndex(column);
                // A requested column that the query does not return is left out of the map instead
                // of being entered as null. Asking for a and b of a query that returns only a
                // gives rows with the single key a.
                if (index >= 0)
                    row.insert(column, rs->value(index));
            }
            list->append(row);
        }
    });
    return list;
}

int DBService::paramCount(const QString &sql)
{
    int count = -1;
    m_dbQueue->inDatabase([&](store::Database &db) { count = db.parameterCount(sql); });
    return count;
}

// Record layer -------------------------------------------------------------------------

QString DBService::quotedTable(const DBRecordClass &cls)
{
    // A table name cannot be bound as a parameter and has to be written into the SQL text, so the
    // name is checked before it is quoted.
    Q_ASSERT_X(SqlIdentifier::isValid(cls.name()), "DBService", "a record class needs a plain identifier as its name");
    // An invalid name yields a statement that cannot be prepared, so the call fails.
    return SqlIdentifier::isValid(cls.name()) ? SqlIdentifier::quoted(cls.name()) : QString();
}

namespace {

qint64 nextPositive(qint64 highest)
{
    return highest + 1;
}

qint64 nextNegative(qint64 lowest)
{
    // Negative keys start at -1 whatever positive keys exist: a lowest key of 5 or 0 gives -1, and
    // -3 gives -4.
    return lowest <= 0 ? lowest - 1 : -1;
}

// Draws the next key on the connection itself, inside the caller's transaction.
std::optional<qint64> drawId(store::Database &db, const QString &quotedTable, bool negative)
{
    auto rs = db.executeQuery(QStringLiteral("select %1(_id) from %2").arg(negative ? "min" : "max", quotedTable));
    if (!rs)
        return std::nullopt;
    // On an empty table min and max still return one row, holding NULL, which reads as 0; the
    // drawn key is then 1, or -1 for negative keys.
    const qint64 extreme = rs->next() ? rs->longLongValue(0) : 0;
    // next() also answers false on an error. Without this check a failed read would pass for an
    // empty table and draw a key that may already be taken.
    if (db.hadError())
        return std::nullopt;
    return negative ? nextNegative(extreme) : nextPositive(extreme);
}

} // namespace

bool DBService::insertRecords(const DBRecordClass &cls, const QList<RecordRef> &records, bool idNegative, bool batch)
{
    // An empty batch succeeds without starting a transaction.
    if (batch && records.isEmpty())
        return true;
    bool ok = true;
    const bool ran = m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
        ok = insertOn(db, cls, records, idNegative, batch);
        rollback = !ok;
    });
    // ok starts as true and is only set by the job, so ran is needed to report a job that did not
    // run.
    return ran && ok;
}

// Expects an open transaction on db and never rolls back itself: on false, earlier records of the
// list may already be inserted, and the caller has to ask for the rollback.
bool DBService::insertOn(store::Database &db, const DBRecordClass &cls, const QList<RecordRef> &records, bool idNegative,
                         bool batch)
{
    if (records.isEmpty())
        return true;
    const QString table = quotedTable(cls);
    const QList<ClassProperty> &properties = cls.properties();
    // One draw serves the whole batch; keys then step on from it (so a batch into a
    // table whose highest key is 10 starts at 12, as stored files already show).
    std::optional<qint64> running;
    // A key is drawn only if some record lacks one; records that bring their own non-zero key keep
    // it and do not advance the running number.
    const bool needsKey = std::any_of(records.begin(), records.end(), [](const RecordRef &r) { return *r.id == 0; });
    if (needsKey) {
        running = drawId(db, table, idNegative);
        if (!running) {
            logStatementError(Log::Where::current(), QStringLiteral("select extreme _id from ") + table, {}, db);
            return false;
        }
    }
    // Records of a batch mostly leave out the same properties, so one prepared
    // statement serves them until the set of present columns changes.
    QList<StoredValue> values(properties.size());
    QList<bool> present(properties.size(), false);
    QList<bool> lastPresent;
    QString sql;
    std::optional<store::Statement> statement;
    // Captures by reference, so it logs the statement and values as they stand at the moment of
    // failure.
    const auto fail = [&] {
        logStatementError(Log::Where::current(), sql, presentValues(values), db);
        return false;
    };
    for (const RecordRef &ref : records) {
        if (*ref.id == 0) {
            // The step comes before the use, so a batch skips the drawn key itself. With a highest
            // key of 10 the draw is 11 and the records get 12, 13 and so on; a single create uses
            // 11. Negative keys step down in the same way.
            if (batch)
                *running += idNegative ? -1 : 1;
            *ref.id = *running;
        }
        // Runs after the key is assigned, because _id is read here like any other property. The
        // key is written into the caller's own record and stays there even if the transaction is
        // rolled back.
        for (qsizetype i = 0; i < properties.size(); ++i) {
            values[i] = properties.at(i).stored(ref.record);
            present[i] = !std::holds_alternative<std::monostate>(values.at(i));
        }
        // Absent columns are left out of the insert, so SQLite fills in their schema default;
        // updateRecords() writes NULL instead. If two records have a name and the third has none,
        // the first two share a statement and the third prepares a new one.
        if (!statement || present != lastPresent) {
            QStringList columns;
            QStringList marks;
            for (qsizetype i = 0; i < properties.size(); ++i) {
                if (present.at(i)) {
                    columns.append(properties.at(i).name());
                    marks.append(QStringLiteral("?"));
                }
            }
            sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), marks.join(u','));
            lastPresent = present;
            // Releases the old statement before the new one is prepared; the assignment alone
            // would do so only afterwards.
            statement.reset();
            statement = db.prepareStatement(sql);
            if (!statement)
                return fail();
        }
        // SQLite numbers parameters from 1, and only present values advance the index. The values
        // 7, absent and "a" bind 7 to mark 1 and "a" to mark 2, in the order the columns were
        // joined.
        int index = 0;
        for (const StoredValue &value : std::as_const(values)) {
            const bool bound = std::visit(
                [&](const auto &v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                        return true; // an absent value has no column in this statement
                    else
                        return statement->bind(++index, v);
                },
                value);
            if (!bound)
                return fail();
        }
        if (!statement->run())
            return fail();
    }
    return true;
}

bool DBService::inTransaction(const std::function<bool(Transaction &)> &work)
{
    bool ok = false;
    const bool ran = m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
        Transaction transaction(db);
        // work runs first and m_failed is read after it, so a failed write blocks the commit even
        // if work ignored it and answered true.
        ok = work(transaction) && !transaction.m_failed;
        rollback = !ok;
    });
    return ran && ok;
}

DBService::Transaction::Transaction(store::Database &db) : m_db(db)
{
}

bool DBService::Transaction::exeUpdate(const QString &sql, const QVariantList &params)
{
    if (m_db.executeUpdate(sql, params))
        return true;
    logStatementError(Log::Where::current(), sql, params, m_db);
    // Nothing sets this back to false, so a later write that succeeds does not rescue the
    // transaction. Writes made after the failure still run until work returns, and are then rolled
    // back.
    m_failed = true;
    return false;
}

bool DBService::Transaction::insertRecords(const DBRecordClass &cls, const QList<RecordRef> &records, bool idNegative,
                                           bool batch)
{
    // insertOn() has already logged its failure, so only the flag is set here.
    if (DBService::insertOn(m_db, cls, records, idNegative, batch))
        return true;
    m_failed = true;
    return false;
}

// Writes all mapped columns of each record, not only changed ones. A key that matches no row
// changes nothing, which SQLite does not treat as an error.
bool DBService::updateRecords(const DBRecordClass &cls, const QList<const void *> &records, bool batch)
{
    if (batch && records.isEmpty())
        return true;
    const QString table = quotedTable(cls);
    QStringList parts;
    const ClassProperty *idProperty = nullptr;
    // The order of parts fixes the order of the arguments below, with the key moved to the end.
    // For _id, name and searchTime the text is "set name = ?,searchTime = ? where _id = ?", and
    // the arguments are name, searchTime, _id.
    for (const ClassProperty &property : cls.properties()) {
        if (property.name() == QLatin1String("_id"))
            idProperty = &property;
        else
            parts.append(property.name() + QStringLiteral(" = ?"));
    }
    Q_ASSERT_X(idProperty, "DBService", "a record class declares _id");
    if (!idProperty)
        return false;
    // Absent values bind as NULL, so every record of a class shares one statement.
    const QString sql = QStringLiteral("update %1 set %2 where _id = ?").arg(table, parts.join(u','));
    bool ok = true;
    const bool ran = m_dbQueue->inTransaction([&](store::Database &db, bool &rollback) {
        for (const void *record : records) {
            QVariantList args;
            args.reserve(parts.size() + 1);
            for (const ClassProperty &property : cls.properties()) {
                // Comparing addresses works because properties() returns a reference to the same
                // list both times; a returned copy would break it.
                if (&property != idProperty)
                    args.append(property.storedValue(record));
            }
            args.append(idProperty->storedValue(record));
            if (!executeOrRollBack(db, Log::Where::current(), sql, args, rollback)) {
                ok = false;
                // Leaves at the first failure; the rollback flag is already set, so the records
                // updated before it are undone as well.
                return;
            }
        }
    });
    return ran && ok;
}

bool DBService::deleteRecord(const DBRecordClass &cls, qint64 oid)
{
    // Uses exeUpdate(), so each deletion is a transaction of its own and cannot join one started
    // by inTransaction().
    return exeUpdate(QStringLiteral("delete from %1 where _id = ?").arg(quotedTable(cls)), {qlonglong(oid)});
}

void DBService::bindRecord(void *record, const QList<ClassProperty> &properties, store::ResultSet &rs)
{
    for (const ClassProperty &property : properties) {
        if (const int column = rs.columnIndex(property.name()); column >= 0)
            property.setFromColumn(record, rs, column);
    }
}

// The caller owns the records: append makes a new one in the caller's storage and returns its
// address, which lets this untyped code serve every record class.
bool DBService::queryRecords(const DBRecordClass &cls, const QString &sql, const QVariantList &params, bool firstOnly,
                             const std::function<void *()> &append)
{
    bool ok = false;
    exeQuery(sql, params, [&](store::ResultSet *rs) {
        if (!rs)
            return;
        // Set as soon as the query is prepared, so a query without rows is a success and append is
        // simply never called.
        ok = true;
        const QList<ClassProperty> &properties = cls.properties();
        // Column positions are looked up once per query, not once per row.
        QList<int> columns;
        columns.reserve(properties.size());
        for (const ClassProperty &property : properties)
            columns.append(rs->columnIndex(property.name()));
        while (rs->next()) {
            // The pointer is used only until the next append, since a growing QList may move its
            // elements.
            void *record = append();
            for (qsizetype i = 0; i < properties.size(); ++i) {
                // A property whose column the query does not return has a negative index and keeps
                // the value the new record started with, so a partial select yields partly filled
                // records.
                if (const int column = columns.at(i); column >= 0)
                    properties.at(i).setFromColumn(record, *rs, column);
            }
            if (firstOnly)
                break;
        }
    });
    return ok;
}
