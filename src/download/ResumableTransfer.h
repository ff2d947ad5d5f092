#pragma once
// One file transfer that survives interruption. The body streams into a part file next
// to the resume record (`recordPath` + ".part"); an interrupted transfer leaves both,
// and the next transfer of the same address asks only for the rest ("Range" with
// "If-Range" naming the validator). Two versions of a file are never joined: a 206 is
// appended only when it starts where the part file ends, carries the validator asked
// for and the whole length recorded; any other 206 fails the transfer and drops the
// resume data, so the next one starts from byte 0. A 200 (the file changed, or the
// server ignores ranges) starts again in a new part file. A transfer counts as done
// only for a 2xx answer (206 when resuming) whose file has the length promised; then
// the part file is renamed into place and the record removed. An error answer's body
// is never written anywhere. The part file is opened without following a link in its
// place (`store::openRegularFile`), so nothing outside is resized or written.
//
// Only http and https addresses are fetched, redirects included (at most five). The
// transfer goes through the network session it is given, never with the service's
// cookie or credentials: cookies are neither sent nor stored and no authentication is
// answered. Main thread only.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class ResumableTransfer : public QObject {
    Q_OBJECT
public:
    enum Outcome { Done = 0, Failed = 1, Cancelled = 2 };

    struct Request {
        QString url;        // the address as given; the record's key
        QString finalPath;  // where the finished file goes
        QString recordPath; // the resume record; the part file lies beside it
        QList<QPair<QByteArray, QByteArray>> headers;
        int timeoutMs = 0; // without progress for this long the transfer fails; 0: none
    };

    ResumableTransfer(QNetworkAccessManager &session, Request request, QObject *parent = nullptr);
    ~ResumableTransfer() override;

    const Request &request() const { return m_request; }
    // The byte offset the transfer asked to start at (0 for a fresh one).
    qint64 resumedFrom() const { return m_resumeFrom; }

    enum class State { Suspended, Running, Completed };
    State state() const { return m_state; }

    // Starts the transfer, or continues a suspended one from where its resume data ends.
    void resume();
    // Stops the transfer for now, keeping its resume data; it stays unfinished (no
    // finished()) until it is resumed or cancelled.
    void suspend();
    // Stops the transfer; with `keepResumeData` its record and part file stay for the
    // next time, otherwise both are deleted. finished(Cancelled) follows at once.
    void cancel(bool keepResumeData);

    static QString partPath(const QString &recordPath) { return recordPath + QStringLiteral(".part"); }
    // Deletes a record and its part file.
    static void discardResumeData(const QString &recordPath);

Q_SIGNALS:
    // Bytes of the whole file so far and its expected length (-1 while unknown).
    void progress(qint64 received, qint64 total);
    void finished(int outcome, const QString &error);

private:
    void send(const QUrl &url);
    bool takeHead();
    void onReadyRead();
    void onFinished();
    void finish(int outcome, const QString &error);
    void keepResumeData();
    qint64 partSize();
    void dropReply();

    QNetworkAccessManager &m_session;
    Request m_request;
    QNetworkReply *m_reply = nullptr;
    std::unique_ptr<QFile> m_part;
    QByteArray m_validator;
    qint64 m_resumeFrom = 0;
    qint64 m_offset = 0;     // bytes in the part file before this answer's body
    qint64 m_received = 0;   // bytes of this answer's body
    qint64 m_expected = -1;  // the whole file's length
    qint64 m_recordedAt = 0; // the bytes the record on disk vouches for
    int m_redirects = 0;
    bool m_headTaken = false;
    bool m_failedHead = false;
    bool m_dropResumeData = false; // the refused answer leaves the resume data useless
    QString m_headError;
    State m_state = State::Suspended;
};
