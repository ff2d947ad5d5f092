#pragma once
// One upload request to the transfer server: receives the parts of a multipart body as
// the parser hands them over, writes each file part to a staging file in the documents
// folder and gives it its name only when the part is complete, and tells the truth
// about every file in its reply. Nothing is ever written outside the documents folder,
// an existing file is never replaced, and a part that does not complete leaves nothing
// behind.
//
// Events: start (1), data written (2) and end (3) of every file part, with the
// cleaned name and a percent; the end of a part that was not stored says so. An upload
// that ends early (closed connection, timeout, cut body) still ends its open part.
//
// Used on one thread at a time (the server's connection thread).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TransferHTTPConnection {
public:
    struct Event {
        qint64 status = 0; // 1 start, 2 data written, 3 end
        QString fileName;
        qint64 percent = 0;
        bool failed = false; // an end whose file was not stored
    };
    using EventSink = std::function<void(const Event &)>;

    struct FileResult {
        QString name;
        int status = 200; // the HTTP status this file alone would get
        QString msg;
        bool stored() const { return status == 200; }
    };

    // |contentLength|: the request's whole body, when the client said; |maxBodyBytes|
    // bounds what is read of a body of any length; file parts past the first |maxFiles|
    // are refused.
    TransferHTTPConnection(QString documents, qint64 maxBodyBytes, std::optional<qint64> contentLength, EventSink sink,
                           int maxFiles = 100);
    // Ends an open part as aborted.
    ~TransferHTTPConnection();
    TransferHTTPConnection(const TransferHTTPConnection &) = delete;
    TransferHTTPConnection &operator=(const TransferHTTPConnection &) = delete;

    // Counts |size| more body bytes; false (and the open part dropped) once the body
    // passes its bound.
    bool bodyReceived(qint64 size);
    // A piece of a part, as the multipart parser gives it: |offset| 0 starts a part.
    // |fileName| is null for a plain form field, whose content is ignored.
    void partData(const QString &fieldName, const QString &fileName, const char *data, qsizetype size, quint64 offset);
    // The body has been read; |bodyComplete| is false when its closing boundary was
    // missing, so the part still open was cut.
    void finish(bool bodyComplete);
    // The connection ended before the reply: the open part is removed and ended.
    void abort(const QString &why);

    const QList<FileResult> &results() const { return m_results; }
    // The paths of the files stored under their names.
    QStringList storedPaths() const;
    // The status of the whole reply: 200 when every file was stored, else the first
    // failed file's status (413 for a body past its bound, 400 for a body without files
    // or one that broke the multipart rules). The reply's "code" is 1 only with 200.
    int replyStatus() const;
    // {"code": 1 or -1, "msg": ..., "files": [{"name", "code", "msg"}, ...]}
    QByteArray replyJson() const;

private:
    void beginPart(const QString &fieldName, const QString &fileName);
    void endPart(bool complete, int failStatus = 0, const QString &failMessage = {});
    void failPart(int status, const QString &message);
    void post(qint64 status, qint64 percent, bool failed = false);

    QString m_documents;
    qint64 m_maxBodyBytes;
    std::optional<qint64> m_contentLength;
    EventSink m_sink;
    qint64 m_bodyBytes = 0;
    bool m_oversize = false;
    bool m_finished = false;
    bool m_bodyBroken = false;
    int m_maxFiles;
    int m_fileParts = 0;

    // The part being received.
    bool m_inPart = false;
    bool m_partIsFile = false;
    QString m_partField;
    QString m_partSentName;
    quint64 m_partBytesSeen = 0;
    QString m_uploadFileName;
    int m_storeFile = -1;
    QString m_storeFilePath; // the staging file
    QString m_targetPath;
    qint64 m_fileSize = 0;
    int m_partStatus = 200;
    QString m_partMessage;

    QList<FileResult> m_results;
};
