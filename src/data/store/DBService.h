#pragma once
// The object database: one SQLCipher file, one table per record class (see DBRecord.h),
// and a statement layer for callers' own queries. Every call is synchronous and runs on
// the file's own serial queue, so calls may come from any thread; a call made from
// inside a query callback is refused (false, none or 0) instead of waiting for itself.
//
// Tables come from the schema script (the "Lintrove" "sql" resource). It runs in one
// transaction that is rolled back when a statement fails. The file remembers which
// script it last ran (SQLite's user_version holds a digest of the script), so reopening
// with the same script runs nothing, while a script that gained tables runs again on an
// existing file; the script is therefore written to be re-runnable
// ("create table if not exists", "create index if not exists").

#include "data/store/DBRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace store {
class Database;
class DatabaseQueue;
class ResultSet;
} // namespace store

class DBService {
public:
    // The setting (platform::UserDefaults) that holds the encrypted twin's key.
    static QString encryptKeySetting();

    static DBService &sharedInstance();
    static DBService &sharedDefaultInstance();
    // "Lintrove.Encrypt.db", keyed from encryptKeySetting(); left closed when the
    // setting holds no key.
    static DBService &sharedEncryptInstance();
    static QString defaultInitSqls();

    // Opens (creating when missing) the file at `path`, keyed when `encryptKey` is not
    // empty, and brings its tables up to `initSql`.
    DBService(const QString &initSql, const QString &path, const QString &encryptKey = {});
    ~DBService();
    DBService(const DBService &) = delete;
    DBService &operator=(const DBService &) = delete;

    bool isOpen() const;
    // Why the file could not be opened, only for reading, or its schema not applied;
    // empty when all went well.
    QString openError() const;
    // Whether what is written here is kept: the file was opened for writing, with its
    // tables, and no write since met a lock it could not get or a damaged file.
    bool keepsWrites() const;
    bool encrypt() const { return m_encrypt; }
    QString dbPath() const { return m_dbPath; }

    // Statement layer. Arguments bind to the statement's parameters in order; a count
    // that differs from the statement's own is an error.
    bool exeUpdate(const QString &sql, const QVariantList &params = {});
    template <class... Args>
    bool doUpdateInQueue(const QString &sql, const Args &...args)
    {
        return exeUpdate(sql, QVariantList{QVariant::fromValue(args)...});
    }
    // `onResult` runs inside the queue job with the result set, or with nullptr when the
    // query cannot be prepared; it must not call this service.
    void exeQuery(const QString &sql, const QVariantList &params, const std::function<void(store::ResultSet *)> &onResult);
    // First column of the first row; 0 without a row, for NULL or on failure.
    qint64 exeQueryForInt(const QString &sql, const QVariantList &params = {});
    // First column of every row; nullopt when the query fails.
    std::optional<QVariantList> exeQueryForIntList(const QString &sql, const QVariantList &params = {});
    std::optional<QList<QVariantMap>> exeQueryForDicList(const QString &sql, const QStringList &columns,
                                                         const QVariantList &params = {});
    // The number of parameters the statement declares; -1 when it cannot be prepared.
    int paramCount(const QString &sql);

    // Record layer.
    template <class T>
    static QString getClassName()
    {
        return T::recordClass().name();
    }
    template <class T>
    static QList<ClassProperty> getProperties()
    {
        return T::recordClass().properties();
    }

    // A record whose `_id` is 0 gets a new key (above every stored one, or below every
    // stored one with `idNegative`), drawn in the same transaction as the insert.
    template <class T>
    bool create(T &record, bool idNegative = false)
    {
        return insertRecords(T::recordClass(), {{&record, &record._id}}, idNegative, false);
    }
    template <class T>
    bool createWithNegativeId(T &record)
    {
        return create(record, true);
    }
    // All records in one transaction; nothing stays when one fails.
    template <class T>
    bool batchCreate(QList<T> &records, bool idNegative = false)
    {
        QList<RecordRef> refs;
        refs.reserve(records.size());
        for (T &record : records)
            refs.append({&record, &record._id});
        return insertRecords(T::recordClass(), refs, idNegative, true);
    }
    template <class T>
    bool batchCreateWithNegativeId(QList<T> &records)
    {
        return batchCreate(records, true);
    }

    template <class T>
    bool update(const T &record)
    {
        return updateRecords(T::recordClass(), {&record}, false);
    }
    template <class T>
    bool batchUpdate(const QList<T> &records)
    {
        QList<const void *> refs;
        refs.reserve(records.size());
        for (const T &record : records)
            refs.append(&record);
        return updateRecords(T::recordClass(), refs, true);
    }

    template <class T>
    bool del(const T &record)
    {
        return deleteRecord(T::recordClass(), record._id);
    }
    template <class T>
    bool del(qint64 oid)
    {
        return deleteRecord(T::recordClass(), oid);
    }

    // Several writes that stand or fall together, in one transaction with one commit:
    // `work` runs on the file's queue and writes through the transaction it is handed;
    // everything it wrote is rolled back when it answers false or a write fails. `work`
    // must not call this service (it would wait for itself) nor keep the transaction.
    class Transaction;
    bool inTransaction(const std::function<bool(Transaction &)> &work);

    template <class T>
    std::optional<T> exeQueryForObj(const QString &sql, const QVariantList &params = {})
    {
        std::optional<T> result;
        queryRecords(T::recordClass(), sql, params, true, [&result]() -> void * {
            result.emplace();
            return &*result;
        });
        return result;
    }
    // Records of every row in order; nullopt when the query fails.
    template <class T>
    std::optional<QList<T>> exeQueryForObjList(const QString &sql, const QVariantList &params = {})
    {
        QList<T> list;
        if (!queryRecords(T::recordClass(), sql, params, false, [&list]() -> void * {
                list.emplaceBack();
                return &list.back();
            }))
            return std::nullopt;
        return list;
    }
    template <class T>
    std::optional<T> getObject(qint64 oid)
    {
        return exeQueryForObj<T>(QStringLiteral("select * from %1 where _id = ?").arg(quotedTable(T::recordClass())),
                                 {qlonglong(oid)});
    }

private:
    struct RecordRef {
        void *record;
        qint64 *id;
    };

    static bool insertOn(store::Database &db, const DBRecordClass &cls, const QList<RecordRef> &records, bool idNegative,
                         bool batch);

    bool insertRecords(const DBRecordClass &cls, const QList<RecordRef> &records, bool idNegative, bool batch);
    bool updateRecords(const DBRecordClass &cls, const QList<const void *> &records, bool batch);
    bool deleteRecord(const DBRecordClass &cls, qint64 oid);
    bool queryRecords(const DBRecordClass &cls, const QString &sql, const QVariantList &params, bool firstOnly,
                      const std::function<void *()> &append);
    static void bindRecord(void *record, const QList<ClassProperty> &properties, store::ResultSet &rs);
    static QString quotedTable(const DBRecordClass &cls);
    void applySchema(const QString &initSql);

    QString m_dbPath;
    bool m_encrypt = false;
    std::unique_ptr<store::DatabaseQueue> m_dbQueue;
    QString m_openError;
};

// The writes of one DBService::inTransaction; each answers false when it failed, and
// the transaction is then rolled back whatever `work` answers.
class DBService::Transaction {
public:
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool exeUpdate(const QString &sql, const QVariantList &params = {});
    // As DBService::create and batchCreate, inside this transaction.
    template <class T>
    bool create(T &record, bool idNegative = false)
    {
        return insertRecords(T::recordClass(), {{&record, &record._id}}, idNegative, false);
    }
    template <class T>
    bool batchCreate(QList<T> &records, bool idNegative = false)
    {
        QList<RecordRef> refs;
        refs.reserve(records.size());
        for (T &record : records)
            refs.append({&record, &record._id});
        return insertRecords(T::recordClass(), refs, idNegative, true);
    }

private:
    friend class DBService;
    explicit Transaction(store::Database &db);
    bool insertRecords(const DBRecordClass &cls, const QList<RecordRef> &records, bool idNegative, bool batch);

    store::Database &m_db;
    bool m_failed = false;
};
