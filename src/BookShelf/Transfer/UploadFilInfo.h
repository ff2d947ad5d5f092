#pragma once
// The last reported state of the running upload, for the page's progress route: one
// record for the process, written by the server's connection thread and read by the
// progress route and the tests, always under its lock and as a whole.

#include <QMutex>
#include <QString>

class UploadFilInfo {
public:
    // 0 before any upload; then 1 start of a file part, 2 data written, 3 end of a part.
    enum Status : qint64 { None = 0, Started = 1, Written = 2, Ended = 3 };

    struct Snapshot {
        qint64 status = None;
        QString filename; // of the last data event; empty before one
        qint64 percent = 0;
    };

    static UploadFilInfo &sharedInstance();

    Snapshot snapshot() const;
    qint64 status() const { return snapshot().status; }
    QString filename() const { return snapshot().filename; }
    qint64 percent() const { return snapshot().percent; }

    // A start or an end changes the status only; a data event changes all three.
    void setStatus(qint64 status);
    void setWritten(const QString &filename, qint64 percent);
    // The end of a file part, with the file's final percent (100 when it was stored).
    void setEnded(const QString &filename, qint64 percent);

private:
    UploadFilInfo() = default;
    mutable QMutex m_lock;
    Snapshot m_state;
};
