#pragma once
// One connection to one SQLCipher database file, and the result set of a query on it.
// A Database is used from one thread at a time; DatabaseQueue gives it its own serial
// queue. Every value is bound as a parameter, never spliced into the SQL text.
//
// Binding: integers and booleans as integers, floating-point numbers as reals, a text as
// text (a null QString as NULL), a QByteArray as a blob, a QDateTime as real seconds
// since 1970-01-01 UTC, an empty QVariant or nullptr as NULL. Reading: an integer column
// gives qlonglong, a real double, a text QString, a blob QByteArray, NULL a QVariant
// holding nullptr.

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class Database;

enum class ColumnType { Integer, Real, Text, Blob, Null };

class ResultSet {
public:
    ResultSet(ResultSet &&other) noexcept;
    ResultSet &operator=(ResultSet &&other) noexcept;
    ResultSet(const ResultSet &) = delete;
    ResultSet &operator=(const ResultSet &) = delete;
    ~ResultSet();

    // Steps to the next row; false at the end or on an error (see Database::lastErrorCode).
    bool next();
    void close();

    int columnCount() const;
    QString columnName(int column) const;
    // The column's index, names compared without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;

    bool isNull(int column) const;
    // The kind of value the column holds in the current row (Null without a statement).
    ColumnType columnType(int column) const;
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    qint64 longLongValue(int column) const;
    double doubleValue(int column) const;
    QString stringValue(int column) const;
    QByteArray dataValue(int column) const;

private:
    friend class Database;
    ResultSet(Database *db, sqlite3_stmt *stmt, bool cached);

    Database *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_cached = false;
    mutable QHash<QString, int> m_columns;
};

// A statement prepared once and run many times with new arguments, as a batch of inserts
// does. Bind every parameter (counted from 1), run(), then bind the next arguments. It goes
// back to the connection's statement cache when it is destroyed.
class Statement {
public:
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    int parameterCount() const;
    // Each false with the connection's error set. A null text or data binds NULL.
    bool bind(int index, qint64 value);
    bool bind(int index, double value);
    bool bind(int index, const QString &value);
    bool bind(int index, const QByteArray &value);
    // Runs the statement to its end and readies it for the next arguments.
    bool run();

private:
    friend class Database;
    Statement(Database *db, sqlite3_stmt *stmt, bool cached);
    bool checked(int rc);
    void release();

    Database *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_cached = false;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file, creating it when missing. With a key, the connection is keyed
    // before anything is read. The file is then read once, so a file that is not a
    // database (or a wrong key) fails here with the engine's message, and the file is
    // left as it was; so does a file another connection holds locked, at once. Once open,
    // a statement waits up to 5 s for another connection's lock, unless waits are off.
    bool open(const QString &path, const QByteArray &key = {});
    // Whether statements of every connection wait for another connection's lock (the
    // default) or fail at once with SQLITE_BUSY: the launch turns the waits off until its
    // window shows, so a store another process holds does not hold the window.
    static void setWaitsForLocks(bool waits);
    static bool waitsForLocksNow();
    // Whether the open file can only be read (the file or its folder is write-protected).
    bool isReadOnly() const;
    // Puts the open file in write-ahead-log mode, which the file then keeps: a commit
    // appends to "<file>-wal" and is not synced to the disk on its own. A committed
    // transaction survives the process being killed at any moment; a power loss may roll
    // back the last ones but never breaks the file. False (the file stays in its journal
    // mode) when the engine refuses.
    bool useWriteAheadLog();
    // Has the engine overwrite what a delete frees with zeros, so deleted rows do not stay
    // readable in the file's free space (nor in the log once it is checkpointed). False
    // when the engine refuses.
    bool overwriteDeletedContent();
    // Copies the write-ahead log back into the file and cuts the log to nothing, so the
    // older page copies it held (of rows since deleted among them) are no longer in the
    // log file. False when it could not run to the end (a reader held part of the log).
    bool checkpointAndTruncateLog();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    bool executeUpdate(const QString &sql, const QVariantList &args = {});
    // nullopt when the statement cannot be prepared or bound.
    std::optional<ResultSet> executeQuery(const QString &sql, const QVariantList &args = {});
    // nullopt when the statement cannot be prepared.
    std::optional<Statement> prepareStatement(const QString &sql);
    // Runs a text of several statements in turn, stopping at the first that fails; each
    // row a statement returns reaches `onRow` (column name to text), which answers
    // whether to go on.
    bool executeStatements(const QString &sql, const std::function<bool(const QVariantMap &)> &onRow = {});

    bool beginExclusiveTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    bool tableExists(const QString &name);
    // The number of parameters the statement declares; -1 when it cannot be prepared.
    int parameterCount(const QString &sql);

    // Whether a statement since the open met a lock it could not get, or found the file
    // damaged: what was to be written then was not kept.
    bool hadTrouble() const { return m_troubled; }
    int lastErrorCode() const { return m_errorCode; }
    QString lastErrorMessage() const { return m_errorMessage; }
    bool hadError() const;

private:
    friend class ResultSet;
    friend class Statement;
    sqlite3_stmt *prepare(const QString &sql, bool *cached);
    bool bind(sqlite3_stmt *stmt, const QVariantList &args);
    void release(sqlite3_stmt *stmt, bool cached);
    void setError(int code, const QString &message);
    void takeError();
    void clearError();
    void finalizeAll();

    struct Cached {
        sqlite3_stmt *stmt = nullptr;
        bool inUse = false;
    };

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, Cached> m_statements;
    int m_errorCode = 0;
    QString m_errorMessage;
    bool m_troubled = false;
};

} // namespace store
