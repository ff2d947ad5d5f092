#pragma once
// One database file's connection and the serial queue that every piece of work on it
// runs on. Callers on any thread wait for their job. A job that asks the same queue
// for more work is refused with an error (it would otherwise wait for itself).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace store {

class Database;

class DatabaseQueue {
public:
    explicit DatabaseQueue(const char *label);
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue &) = delete;
    DatabaseQueue &operator=(const DatabaseQueue &) = delete;

    // Opens (creating when missing) and keys the file; false with openError() set when
    // it cannot be opened or read. A file that can only be read opens, with openError()
    // saying so: nothing written to it would be kept.
    bool open(const QString &path, const QByteArray &key = {});
    void close();
    bool isOpen() const;
    QString openError() const;

    // Runs `job` on the queue and waits for it; false when it could not run (not open,
    // or called from inside a job of this queue).
    bool inDatabase(const std::function<void(Database &)> &job);
    // The same inside "begin exclusive transaction"; committed unless the job sets
    // `rollback`. False when it could not run, could not begin or could not commit.
    bool inTransaction(const std::function<void(Database &, bool &rollback)> &job);

    // Whether a job met a lock it could not get (a transaction that could not begin, a
    // write another process kept out) or found the file damaged: something was not kept.
    bool hadTrouble() const;
    // Hears, once per file, the first such trouble, on the thread of the job that met it.
    using TroubleReporter = std::function<void(const QString &path, const QString &message)>;
    static void setTroubleReporter(TroubleReporter reporter);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
