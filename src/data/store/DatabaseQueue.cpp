#include "data/store/DatabaseQueue.h"

#include "data/store/Database.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QMutex>

#include <openssl/crypto.h>

#include <atomic>
#include <chrono>
#include <vector>

namespace store {

namespace {

// After the quit a store's close waits this long for the work still on its queue (a pool
// job's write over a disk that stalls), as the quit waits for a file's write.
constexpr std::chrono::seconds kCloseLimitAfterQuit(2);

} // namespace

struct DatabaseQueue::Impl {
    explicit Impl(const char *label) : queue(label) {}
    platform::SerialQueue queue;
    Database db;
    mutable QMutex stateMutex;
    bool open = false;
    QString openError;
    // Set once a key was given: from then on every job runs on the queue's worker, which
    // alone holds the cipher's per-thread state (the random generators the pages' salts
    // and IVs come from). Without a key no job touches the cipher, and a job runs on the
    // thread that asked for it, sparing the waiting caller two thread switches.
    std::atomic<bool> keyed{false};
    // Set when a close after the quit gave up on the queue: the work still on it goes on
    // using the connection, which the process's end then drops unclosed (its journal
    // keeps the file whole).
    bool leftToTheExit = false;
    std::atomic<bool> troubled{false};

    // Run on the queue after each job.
    void noteTrouble()
    {
        if (!db.hadTrouble() || troubled.exchange(true))
            return;
        const QString message = db.lastErrorMessage();
        Log::error(QStringLiteral("%1 did not keep a write: %2").arg(db.path(), message));
        TroubleReporter reporter;
        {
            QMutexLocker lock(&reporterMutex());
            reporter = troubleReporter();
        }
        if (reporter)
            reporter(db.path(), message);
    }
    static QMutex &reporterMutex()
    {
        static QMutex mutex;
        return mutex;
    }
    static TroubleReporter &troubleReporter()
    {
        static TroubleReporter reporter;
        return reporter;
    }

    void run(const platform::Block &job)
    {
        if (keyed)
            queue.syncOnWorker(job);
        else
            queue.sync(job);
    }
};

DatabaseQueue::DatabaseQueue(const char *label) : d(std::make_unique<Impl>(label))
{
}

DatabaseQueue::~DatabaseQueue()
{
    close();
    if (d->leftToTheExit) {
        // Kept where the leak checker sees it held.
        static auto *const leftOpen = new std::vector<Impl *>;
        static QMutex leftOpenMutex;
        QMutexLocker lock(&leftOpenMutex);
        leftOpen->push_back(d.release());
    }
}

bool DatabaseQueue::open(const QString &path, const QByteArray &key)
{
    bool ok = false;
    QString error;
    if (!key.isEmpty())
        d->keyed = true;
    d->run([&] {
        ok = d->db.open(path, key);
        if (!ok)
            error = QStringLiteral("%1 (code %2)").arg(d->db.lastErrorMessage()).arg(d->db.lastErrorCode());
        else if (d->db.isReadOnly())
            error = QStringLiteral("the file can only be read");
    });
    QMutexLocker lock(&d->stateMutex);
    d->open = ok;
    d->openError = error;
    return ok;
}

void DatabaseQueue::close()
{
    {
        QMutexLocker lock(&d->stateMutex);
        d->open = false;
    }
    if (d->queue.isCurrent() || d->leftToTheExit)
        return;
    const platform::Block closing = [this] {
        d->db.close();
        // The worker gives its cipher state back before the queue ends it: freed by the
        // thread's own exit, it would be freed after the queue's owner has moved on, and
        // at the end of the process that can be after the crypto library has cleaned up
        // and forgotten how to (the state then stays behind, and the two race).
        if (d->keyed)
            OPENSSL_thread_stop();
    };
    if (!platform::Dispatch::hasQuit()) {
        d->run(closing);
        return;
    }
    // Once the application has quit, work still on the queue holds the close only so long.
    if (!d->queue.syncOnWorker(closing, kCloseLimitAfterQuit)) {
        d->leftToTheExit = true;
        Log::error(QStringLiteral("%1 is still being written after the quit; the exit leaves it unclosed").arg(d->db.path()));
    }
}

bool DatabaseQueue::isOpen() const
{
    QMutexLocker lock(&d->stateMutex);
    return d->open;
}

QString DatabaseQueue::openError() const
{
    QMutexLocker lock(&d->stateMutex);
    return d->openError;
}

bool DatabaseQueue::inDatabase(const std::function<void(Database &)> &job)
{
    if (d->queue.isCurrent()) {
        Log::error(QStringLiteral("a database job asked its own queue for more work; refused"));
        return false;
    }
    bool ran = false;
    // The job reaches the queue's state through its own pointer: once the application has
    // quit, a close that gave up on the job leaves that state to it and this object goes.
    Impl *const impl = d.get();
    impl->run([&] {
        if (!impl->db.isOpen())
            return;
        job(impl->db);
        ran = true;
        impl->noteTrouble();
    });
    return ran;
}

bool DatabaseQueue::hadTrouble() const
{
    return d->troubled;
}

void DatabaseQueue::setTroubleReporter(TroubleReporter reporter)
{
    QMutexLocker lock(&Impl::reporterMutex());
    Impl::troubleReporter() = std::move(reporter);
}

bool DatabaseQueue::inTransaction(const std::function<void(Database &, bool &rollback)> &job)
{
    bool ok = false;
    const bool ran = inDatabase([&](Database &db) {
        if (!db.beginExclusiveTransaction()) {
            Log::error(QStringLiteral("cannot begin a transaction: %1").arg(db.lastErrorMessage()));
            return;
        }
        bool rollback = false;
        job(db, rollback);
        // A job that wants its error reported reads it before returning: the rollback
        // or commit below replaces the connection's last error.
        if (rollback) {
            db.rollback();
            ok = true;
            return;
        }
        ok = db.commit();
        if (!ok) {
            Log::error(QStringLiteral("commit failed: %1").arg(db.lastErrorMessage()));
            db.rollback();
        }
    });
    return ran && ok;
}

} // namespace store
