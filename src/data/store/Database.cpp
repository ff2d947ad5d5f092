/*
 * Runs SQL on one SQLCipher connection and keeps compiled statements for reuse, keyed by their
 * text. A statement comes out of prepare(), marked in use, gets its arguments bound, and is
 * stepped either row by row through a ResultSet or to its end through a Statement; their
 * destructors hand it back through release(). The last error is kept on the Database, where the
 * result and statement objects also write theirs, so it has to be read before the next call
 * replaces it. open() must succeed before anything else works, and close() may run while results
 * are still alive, since release() then finalizes what they held. The lock-waiting switch is
 * shared by all connections of the process.
 */
#include "data/store/Database.h"

// Has to stand before the include: the header declares sqlite3_key only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace store {

namespace {

// Record mappings repeat a handful of statement texts; past this many distinct texts the
// idle ones are dropped rather than letting the cache grow with every table name.
constexpr int kStatementCacheLimit = 128;

QString fromUtf16(const void *text, int bytes)
{
    // The engine counts bytes while Qt counts UTF-16 units, so 6 bytes make 3 units.
    return QString::fromUtf16(static_cast<const char16_t *>(text), bytes / 2);
}

int bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // Null and empty differ here: a null string is stored as NULL, an empty one as a text of
    // length 0.
    if (text.isNull())
        return sqlite3_bind_null(stmt, index);
    // SQLITE_TRANSIENT makes the engine copy the text during the call, so the caller's string may
    // be gone by the time the statement is stepped.
    return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

int bindData(sqlite3_stmt *stmt, int index, const QByteArray &data)
{
    if (data.isNull())
        return sqlite3_bind_null(stmt, index);
    // Empty but not null: stored as a blob of zero bytes, which dataValue() reads back as empty
    // rather than null.
    if (data.isEmpty())
        return sqlite3_bind_zeroblob(stmt, index, 0);
    return sqlite3_bind_blob(stmt, index, data.constData(), int(data.size()), SQLITE_TRANSIENT);
}

// Whether a statement that meets another connection's lock waits for it (up to
// kLockWaitLimit) or fails at once.
std::atomic<bool> waitsForLocks{true};
constexpr int kLockWaitLimitMs = 5000;

// The engine's busy handler: asked again after each wait while the lock stays, `attempt`
// counting from 0; answers 0 to give up. Short waits first, then steps of 50 ms.
int waitForLock(void *, int attempt)
{
    // Read again at every attempt, so turning the waits off also ends a wait already under way at
    // its next attempt.
    if (!waitsForLocks)
        return 0;
    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
    constexpr int kStepCount = int(sizeof kSteps / sizeof kSteps[0]);
    // The time slept so far is worked out from the attempt number alone, so the handler keeps no
    // state between calls. The table adds up to 178 ms, so attempt 12 has 178 + 2 * 50 = 278 ms
    // behind it.
    int waited = 0;
    for (int i = 0; i < attempt && i < kStepCount; ++i)
        waited += kSteps[i];
    if (attempt > kStepCount)
        waited += (attempt - kStepCount) * 50;
    // First true at attempt 107, where 178 + 97 * 50 = 5028; the statement then fails with
    // SQLITE_BUSY.
    if (waited >= kLockWaitLimitMs)
        return 0;
    const int step = attempt < kStepCount ? kSteps[attempt] : 50;
    // The last sleep is cut to what is left of the limit: at attempt 106, 4978 ms have passed and
    // it sleeps 22 ms instead of 50.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(step, kLockWaitLimitMs - waited)));
    return 1;
}

} // namespace

// ResultSet --------------------------------------------------------------------------

ResultSet::ResultSet(Database *db, sqlite3_stmt *stmt, bool cached) : m_db(db), m_stmt(stmt), m_cached(cached)
{
}

// The source is left without a statement, so its destructor releases nothing and the statement
// goes back to the cache just once.
ResultSet::ResultSet(ResultSet &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_cached(other.m_cached),
      m_columns(std::move(other.m_columns))
{
}

ResultSet &ResultSet::operator=(ResultSet &&other) noexcept
{
    if (this != &other) {
        // The statement held so far goes back first; overwriting the pointer would leave its cache
        // entry marked in use.
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cached = other.m_cached;
        m_columns = std::move(other.m_columns);
    }
    return *this;
}

ResultSet::~ResultSet()
{
    close();
}

bool ResultSet::next()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // The end of the rows leaves the error alone. As executeQuery() cleared it, hadError() after a
    // false answer tells a failed step from a plain end.
    if (rc != SQLITE_DONE)
        m_db->takeError();
    return false;
}

void ResultSet::close()
{
    // The pointer is emptied as it is handed over, so a second close(), or the destructor after
    // it, does nothing.
    if (m_stmt)
        m_db->release(std::exchange(m_stmt, nullptr), m_cached);
}

int ResultSet::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString ResultSet::columnName(int column) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

int ResultSet::columnIndex(const QString &name) const
{
    if (!m_stmt)
        return -1;
    // The map is filled at the first lookup by name and kept for the later rows. When two columns
    // share a name, the later one wins: for "select a, A" the name "a" gives 1.
    if (m_columns.isEmpty()) {
        const int count = columnCount();
        for (int i = 0; i < count; ++i)
            m_columns.insert(columnName(i).toLower(), i);
    }
    return m_columns.value(name.toLower(), -1);
}

bool ResultSet::isNull(int column) const
{
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

ColumnType ResultSet::columnType(int column) const
{
    if (!m_stmt)
        return ColumnType::Null;
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Real;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Null;
    }
}

QVariant ResultSet::value(int column) const
{
    // This also catches the -1 that columnIndex() gives for an unknown name. The result is then an
    // invalid QVariant, unlike a stored NULL, which gives a valid one holding nullptr.
    if (!m_stmt || column < 0 || column >= columnCount())
        return {};
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: return QVariant(stringValue(column));
    case SQLITE_BLOB: return QVariant(dataValue(column));
    default: return QVariant::fromValue(nullptr);
    }
}

QVariant ResultSet::value(const QString &name) const
{
    return value(columnIndex(name));
}

qint64 ResultSet::longLongValue(int column) const
{
    // The engine converts what it can: a NULL reads as 0 and the text "12" as 12. Callers that
    // must tell NULL from 0 ask isNull() first.
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

double ResultSet::doubleValue(int column) const
{
    return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0;
}

QString ResultSet::stringValue(int column) const
{
    if (!m_stmt)
        return {};
    // The text is fetched before its size: this call may convert the value to UTF-16, and the byte
    // count below is that of the converted text.
    const void *text = sqlite3_column_text16(m_stmt, column);
    if (!text)
        return {};
    return fromUtf16(text, sqlite3_column_bytes16(m_stmt, column));
}

QByteArray ResultSet::dataValue(int column) const
{
    if (!m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return {};
    const void *blob = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    // The engine gives a null pointer for a blob of zero bytes. NULL was sorted out above, so here
    // that means empty data, returned as a non-null array.
    return blob ? QByteArray(static_cast<const char *>(blob), bytes) : QByteArray("");
}

// Statement --------------------------------------------------------------------------

Statement::Statement(Database *db, sqlite3_stmt *stmt, bool cached) : m_db(db), m_stmt(stmt), m_cached(cached)
{
}

Statement::Statement(Statement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)), m_cached(other.m_cached)
{
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // Hands back the statement held so far before the pointer is replaced.
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cached = other.m_cached;
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

void Statement::release()
{
    if (m_stmt)
        m_db->release(std::exchange(m_stmt, nullptr), m_cached);
}

int Statement::parameterCount() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

bool Statement::checked(int rc)
{
    // A successful bind does not clear an earlier error; run() does that when it succeeds.
    if (rc == SQLITE_OK)
        return true;
    m_db->takeError();
    return false;
}

bool Statement::bind(int index, qint64 value)
{
    return checked(sqlite3_bind_int64(m_stmt, index, value));
}

bool Statement::bind(int index, double value)
{
    return checked(sqlite3_bind_double(m_stmt, index, value));
}

bool Statement::bind(int index, const QString &value)
{
    return checked(bindText(m_stmt, index, value));
}

bool Statement::bind(int index, const QByteArray &value)
{
    return checked(bindData(m_stmt, index, value));
}

bool Statement::run()
{
    int rc = sqlite3_step(m_stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_stmt);
    const bool ok = rc == SQLITE_DONE;
    if (ok)
        m_db->clearError();
    else
        m_db->takeError();
    // The engine refuses to bind to a statement that has been stepped and not reset. The reset
    // keeps the bound values, so a parameter not bound again runs with its previous one. It comes
    // after takeError(), which needs the step's own error.
    sqlite3_reset(m_stmt);
    return ok;
}

// Database ---------------------------------------------------------------------------

Database::Database() = default;

// ResultSet and Statement keep a plain pointer to this object and call release() through it, so
// they must be destroyed before it.
Database::~Database()
{
    close();
}

bool Database::open(const QString &path, const QByteArray &key)
{
    // Opening again drops the previous connection with its cached statements, which belong to that
    // connection alone.
    close();
    m_path = path;
    m_troubled = false;
    sqlite3 *db = nullptr;
    // One thread at a time uses the connection (its queue sees to that), so the engine's
    // own lock around every call on it, column reads included, would only cost time.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The engine may hand out a connection even when the open fails. It carries the message and
    // still has to be closed.
    if (rc != SQLITE_OK) {
        setError(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    // The key must be set before the first read of the file. Setting it does not test it; a wrong
    // key shows only in the probe below.
    if (!key.isEmpty()) {
        const int keyed = sqlite3_key(m_db, key.constData(), int(key.size()));
        if (keyed != SQLITE_OK) {
            // The message is taken from the connection, so this has to come before close().
            takeError();
            close();
            return false;
        }
    }
    // Nothing is read at open time; reading the catalogue now tells a foreign or
    // undecryptable file from a database before anyone relies on it.
    auto probe = executeQuery(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // A count yields one row, so no row together with an error means the file could not be read.
    if (!probe || (!probe->next() && hadError())) {
        const int code = m_errorCode;
        const QString message = m_errorMessage;
        // The probe gives its statement back before close(), which finalizes only idle ones.
        probe.reset();
        close();
        setError(code, message);
        return false;
    }
    probe.reset();
    clearError();
    // Only now: a file that another process holds locked fails the open at once instead of
    // holding whoever opens it (the launch waits for its stores).
    sqlite3_busy_handler(m_db, &waitForLock, nullptr);
    return true;
}

void Database::setWaitsForLocks(bool waits)
{
    waitsForLocks = waits;
}

bool Database::waitsForLocksNow()
{
    return waitsForLocks;
}

bool Database::isReadOnly() const
{
    // The engine answers 1 for read-only, 0 for writable and -1 for an unknown database name,
    // hence the comparison with 1.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool Database::useWriteAheadLog()
{
    auto mode = executeQuery(QStringLiteral("PRAGMA journal_mode = WAL"));
    const bool wal = mode && mode->next() && mode->stringValue(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    mode.reset();
    // In this mode NORMAL syncs only when the log is copied back into the file.
    return wal && executeUpdate(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

bool Database::overwriteDeletedContent()
{
    auto mode = executeQuery(QStringLiteral("PRAGMA secure_delete = ON"));
    return mode && mode->next() && mode->longLongValue(0) == 1;
}

bool Database::checkpointAndTruncateLog()
{
    // One row: whether a reader kept the checkpoint from finishing, the log's frames, the
    // frames copied back.
    auto result = executeQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return result && result->next() && result->longLongValue(0) == 0;
}

void Database::close()
{
    if (!m_db)
        return;
    finalizeAll();
    // With the v2 call, a connection that still has statements in use lives on inside the engine
    // until the last of them is finalized, which release() does when their owner lets go.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Database::finalizeAll()
{
    // Statements in use belong to a live ResultSet or Statement and are left for release(). With
    // the map emptied, release() finds no entry for them and finalizes them.
    for (auto &entry : m_statements) {
        if (!entry.inUse)
            sqlite3_finalize(entry.stmt);
    }
    m_statements.clear();
}

sqlite3_stmt *Database::prepare(const QString &sql, bool *cached)
{
    *cached = false;
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
        return nullptr;
    }
    auto it = m_statements.find(sql);
    // When the same text is already running, as with a query nested in its own loop, the code
    // below compiles a second statement. That one stays out of the cache and is finalized on
    // release.
    if (it != m_statements.end() && !it->inUse) {
        it->inUse = true;
        *cached = true;
        return it->stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    // The length is given in bytes. Only the first statement of the text is compiled, and what
    // follows it is ignored; executeStatements() is for several.
    const int rc = sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        takeError();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // A text of nothing but spaces or comments compiles without error to no statement at all.
    if (!stmt) {
        setError(SQLITE_MISUSE, QStringLiteral("empty statement"));
        return nullptr;
    }
    // A text that already has an entry gets here only while that entry is in use. Inserting would
    // overwrite it, and the running statement could no longer be found on release.
    if (it == m_statements.end()) {
        // With 128 texts held, all idle statements go at once. Those in use stay, so the cache can
        // exceed the limit if enough statements are open together.
        if (m_statements.size() >= kStatementCacheLimit) {
            for (auto entry = m_statements.begin(); entry != m_statements.end();) {
                if (entry->inUse) {
                    ++entry;
                } else {
                    sqlite3_finalize(entry->stmt);
                    entry = m_statements.erase(entry);
                }
            }
        }
        m_statements.insert(sql, Cached{stmt, true});
        *cached = true;
    }
    return stmt;
}

void Database::release(sqlite3_stmt *stmt, bool cached)
{
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    // The reset ends the read the statement may still hold open, and clearing the bindings frees
    // the copied values and keeps them out of the next use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // The map is keyed by text and only the pointer is known here, so the entries are searched one
    // by one.
    for (auto &entry : m_statements) {
        if (entry.stmt == stmt) {
            entry.inUse = false;
            return;
        }
    }
    // Dropped from the cache while in use.
    sqlite3_finalize(stmt);
}

bool Database::bind(sqlite3_stmt *stmt, const QVariantList &args)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    // Checked up front because the engine would treat a parameter left unbound as NULL without
    // complaint.
    if (expected != args.size()) {
        setError(SQLITE_RANGE, QStringLiteral("the statement takes %1 arguments, %2 given").arg(expected).arg(args.size()));
        return false;
    }
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &arg = args.at(i);
        // List positions count from 0, SQL parameters from 1.
        const int index = i + 1;
        int rc = SQLITE_OK;
        switch (arg.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: rc = sqlite3_bind_null(stmt, index); break;
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt, index, arg.toLongLong()); break;
        case QMetaType::Float:
        case QMetaType::Double: rc = sqlite3_bind_double(stmt, index, arg.toDouble()); break;
        case QMetaType::QString: rc = bindText(stmt, index, arg.toString()); break;
        case QMetaType::QByteArray: rc = bindData(stmt, index, arg.toByteArray()); break;
        case QMetaType::QDateTime: {
            const QDateTime time = arg.toDateTime();
            // Milliseconds become fractional seconds, 1500 ms being stored as 1.5; an invalid time
            // becomes NULL.
            if (time.isValid())
                rc = sqlite3_bind_double(stmt, index, double(time.toMSecsSinceEpoch()) / 1000.0);
            else
                rc = sqlite3_bind_null(stmt, index);
            break;
        }
        // Other types, a list or a QDate for instance, are refused instead of being turned into
        // text.
        default:
            setError(SQLITE_MISMATCH, QStringLiteral("argument %1 has a type that cannot be stored: %2")
                                          .arg(index)
                                          .arg(QString::fromLatin1(arg.typeName())));
            return false;
        }
        if (rc != SQLITE_OK) {
            takeError();
            return false;
        }
    }
    return true;
}

bool Database::executeUpdate(const QString &sql, const QVariantList &args)
{
    std::optional<Statement> statement = prepareStatement(sql);
    // Stops at the first step that fails, whose error stays set. The statement returns to the
    // cache on leaving, whichever step that was.
    return statement && bind(statement->m_stmt, args) && statement->run();
}

std::optional<ResultSet> Database::executeQuery(const QString &sql, const QVariantList &args)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, &cached);
    if (!stmt)
        return std::nullopt;
    if (!bind(stmt, args)) {
        // No ResultSet owns the statement yet, so it has to be given back by hand.
        release(stmt, cached);
        return std::nullopt;
    }
    // Nothing has run so far: the first step happens in next(), so a lock or a failing query shows
    // there and not here.
    clearError();
    return ResultSet(this, stmt, cached);
}

std::optional<Statement> Database::prepareStatement(const QString &sql)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, &cached);
    if (!stmt)
        return std::nullopt;
    return Statement(this, stmt, cached);
}

bool Database::executeStatements(const QString &sql, const std::function<bool(const QVariantMap &)> &onRow)
{
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
        return false;
    }
    struct Context {
        const std::function<bool(const QVariantMap &)> *onRow;
    } context{&onRow};
    auto callback = [](void *data, int columns, char **values, char **names) -> int {
        auto *ctx = static_cast<Context *>(data);
        // Without a row function the rows are skipped and the statements still run.
        if (!*ctx->onRow)
            return 0;
        QVariantMap row;
        for (int i = 0; i < columns; ++i) {
            row.insert(QString::fromUtf8(names[i]),
                       values[i] ? QVariant(QString::fromUtf8(values[i])) : QVariant::fromValue(nullptr));
        }
        // A nonzero answer makes the engine stop with SQLITE_ABORT, and the statements after this
        // one do not run.
        return (*ctx->onRow)(row) ? 0 : 1;
    };
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), callback, &context, &message);
    // SQLITE_ABORT is what a row function's request to stop looks like, so it counts as success.
    if (rc != SQLITE_OK && rc != SQLITE_ABORT) {
        setError(rc, message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_free(message);
        return false;
    }
    // An abort also leaves a message to free; with none, freeing null does nothing.
    sqlite3_free(message);
    clearError();
    return true;
}

bool Database::beginExclusiveTransaction()
{
    // The lock is taken here and not at the first write, so a conflict with another connection
    // shows before any work is done.
    return executeUpdate(QStringLiteral("begin exclusive transaction"));
}

bool Database::commit()
{
    return executeUpdate(QStringLiteral("commit transaction"));
}

bool Database::rollback()
{
    return executeUpdate(QStringLiteral("rollback transaction"));
}

bool Database::inTransaction() const
{
    // Asks the engine instead of keeping a flag, since some errors make the engine roll back by
    // itself.
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool Database::tableExists(const QString &name)
{
    // Views are not counted. Names are compared without regard to case, as the engine does itself.
    auto rs = executeQuery(QStringLiteral("select 1 from sqlite_master where type = 'table' and lower(name) = lower(?)"),
                           {name});
    return rs && rs->next();
}

int Database::parameterCount(const QString &sql)
{
    bool cached = false;
    // Compiles without running; the statement stays in the cache for the call that will likely
    // follow.
    sqlite3_stmt *stmt = prepare(sql, &cached);
    if (!stmt)
        return -1;
    const int count = sqlite3_bind_parameter_count(stmt);
    release(stmt, cached);
    return count;
}

bool Database::hadError() const
{
    // ROW and DONE are ordinary results of a step, not failures.
    return m_errorCode != SQLITE_OK && m_errorCode != SQLITE_ROW && m_errorCode != SQLITE_DONE;
}

void Database::setError(int code, const QString &message)
{
    m_errorCode = code;
    m_errorMessage = message;
    // A lock that another process holds, or a file damaged past what the open read.
    const int primary = code & 0xff;
    if (m_db && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB))
        m_troubled = true;
}

void Database::takeError()
{
    // Must follow the failed call directly, as the next call on the connection replaces the
    // engine's error. With no connection the stored error stays as it was.
    if (m_db)
        setError(sqlite3_extended_errcode(m_db) & 0xff, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void Database::clearError()
{
    m_errorCode = SQLITE_OK;
    m_errorMessage.clear();
}

} // namespace store
