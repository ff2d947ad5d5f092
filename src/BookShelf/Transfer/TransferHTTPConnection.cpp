/*
 * Turns the pieces of one multipart body into files in the documents folder, one part at a time.
 * partData() opens a part with beginPart(), appends to its staging file, and closes it with
 * endPart() when the next part starts; finish() or abort() closes the last one. A failure goes
 * through failPart(), which drops the staging file but leaves the part open, so endPart() still
 * records one result and posts one end event for it. The reply is built from those results and is
 * meaningful after finish().
 */
#include "BookShelf/Transfer/TransferHTTPConnection.h"

#include "BookShelf/Transfer/TransferRules.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A single write may take fewer bytes than asked, so this goes on from where it stopped; a call
// interrupted by a signal is repeated. On false, part of the data may already be in the file.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as
// existing.
bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

TransferHTTPConnection::TransferHTTPConnection(QString documents, qint64 maxBodyBytes, std::optional<qint64> contentLength,
                                               EventSink sink, int maxFiles)
    : m_documents(std::move(documents)),
      m_maxBodyBytes(maxBodyBytes),
      m_contentLength(contentLength),
      m_sink(std::move(sink)),
      m_maxFiles(maxFiles)
{
}

// Ending the open part posts to the sink, so whatever the sink refers to has to outlive this
// object.
TransferHTTPConnection::~TransferHTTPConnection()
{
    if (m_inPart)
        abort(QStringLiteral("connection closed"));
}

bool TransferHTTPConnection::bodyReceived(qint64 size)
{
    m_bodyBytes += size;
    // A body of exactly the bound passes: with a bound of 100, pieces of 60 and 40 are taken and
    // one more byte is not. The flag stays set, so the part is dropped once and partData() ignores
    // what follows.
    if (m_bodyBytes > m_maxBodyBytes && !m_oversize) {
        m_oversize = true;
        // The 413 is recorded first because endPart(false) would otherwise record its own 400;
        // failPart() keeps the first status.
        if (m_inPart)
            failPart(413, QStringLiteral("upload too large"));
        endPart(false);
    }
    return !m_oversize;
}

void TransferHTTPConnection::partData(const QString &fieldName, const QString &fileName, const char *data, qsizetype size,
                                      quint64 offset)
{
    if (m_oversize || m_finished)
        return;
    // A new part starts at offset 0; a part of no bytes may be announced by itself
    // before its first byte, and that announcement is not a part of its own.
    const bool samePart = m_inPart && m_partBytesSeen == 0 && offset == 0 && fieldName == m_partField
                          && fileName == m_partSentName && fileName.isNull() == m_partSentName.isNull();
    // Calls of (offset 0, size 0) and then (offset 0, size 10) with the same names are one part;
    // once bytes have been seen, another offset 0 starts a new one. Null is compared separately
    // because Qt holds a null and an empty string equal, while here null marks a form field.
    if (offset == 0 && !samePart) {
        endPart(true);
        beginPart(fieldName, fileName);
    }
    if (size <= 0)
        return;
    // Counted even for a part that is refused or ignored, so that the next offset 0 is recognised
    // as a new part.
    m_partBytesSeen += quint64(size);
    if (!m_partIsFile || m_storeFile < 0)
        return;
    if (!writeAll(m_storeFile, data, size)) {
        Log::error(QStringLiteral("Could not write file at path: %1").arg(m_storeFilePath));
        failPart(500, QStringLiteral("could not write the file"));
        return;
    }
    m_fileSize += size;
    // The body's length is the only whole known while the part streams; the end says 100.
    const qint64 total = m_contentLength.value_or(0);
    // The share is of the whole body: 250 bytes of 1000 post 25, and a file nearly filling the
    // body stays at 99. Without a content length this posts 0 until the end event.
    post(2, std::min<qint64>(TransferRules::percentOf(m_fileSize, total), 99));
}

void TransferHTTPConnection::beginPart(const QString &fieldName, const QString &fileName)
{
    m_inPart = true;
    m_partField = fieldName;
    m_partSentName = fileName;
    m_partBytesSeen = 0;
    // An empty but non-null name is still a file part; uploadName() refuses it and the reply
    // reports it.
    m_partIsFile = !fileName.isNull();
    m_fileSize = 0;
    m_partStatus = 200;
    m_partMessage.clear();
    m_storeFile = -1;
    m_storeFilePath.clear();
    m_targetPath.clear();
    if (!m_partIsFile)
        return;

    const TransferRules::UploadName name = TransferRules::uploadName(fileName);
    m_uploadFileName = name.name;
    post(1, 0);
    // Refused parts count too, since the count comes before the name is checked: with a limit of
    // 100, the 101st file part gets 413 whatever became of the others.
    if (++m_fileParts > m_maxFiles) {
        failPart(413, QStringLiteral("too many files in one upload"));
        return;
    }
    if (!name.accepted()) {
        failPart(TransferRules::statusOf(name.refusal), TransferRules::messageOf(name.refusal));
        return;
    }
    m_targetPath = m_documents + QLatin1Char('/') + name.name;
    // Refuses early, before the content is written; the link in endPart() decides again, because
    // the name may be taken in the meantime.
    if (exists(m_targetPath)) {
        failPart(409, QStringLiteral("a file of that name exists"));
        return;
    }
    if (!QDir().mkpath(m_documents)) {
        Log::error(QStringLiteral("Could not create directory at path: %1").arg(m_documents));
        failPart(500, QStringLiteral("could not create the documents folder"));
        return;
    }
    // Staged in the same folder because a hard link cannot cross file systems.
    m_storeFilePath = m_documents + QLatin1Char('/') + TransferRules::newStagingName();
    m_storeFile = ::open(QFile::encodeName(m_storeFilePath).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_storeFile < 0) {
        Log::error(QStringLiteral("Could not create file at path: %1").arg(m_storeFilePath));
        // Cleared before failPart(), which would otherwise unlink a name that this part did not
        // create.
        m_storeFilePath.clear();
        failPart(500, QStringLiteral("could not create the file"));
        return;
    }
    Log::info(QStringLiteral("Saving file to %1").arg(m_targetPath));
}

void TransferHTTPConnection::failPart(int status, const QString &message)
{
    // The first failure is the one reported; later calls only clean up what is left.
    if (m_partStatus == 200) {
        m_partStatus = status;
        m_partMessage = message;
    }
    if (m_storeFile >= 0) {
        ::close(m_storeFile);
        m_storeFile = -1;
    }
    if (!m_storeFilePath.isEmpty()) {
        ::unlink(QFile::encodeName(m_storeFilePath).constData());
        m_storeFilePath.clear();
    }
}

void TransferHTTPConnection::endPart(bool complete, int failStatus, const QString &failMessage)
{
    if (!m_inPart)
        return;
    m_inPart = false;
    if (!m_partIsFile)
        return;
    // Closes and removes the staging file, so the storing step below is skipped and only the
    // result and the end event remain.
    if (!complete)
        failPart(failStatus ? failStatus : 400, failMessage.isEmpty() ? QStringLiteral("upload incomplete") : failMessage);
    if (m_storeFile >= 0) {
        // Closing can report a write error that came late, so the file gets its name only after a
        // clean close. The descriptor is given up either way and must not be closed again by
        // failPart().
        const bool closed = ::close(m_storeFile) == 0;
        m_storeFile = -1;
        if (!closed) {
            failPart(500, QStringLiteral("could not write the file"));
        } else {
            // A link never replaces an existing name, so a file that appeared meanwhile
            // (or the same name twice in one request) is kept.
            const QByteArray staging = QFile::encodeName(m_storeFilePath);
            const int linked = ::link(staging.constData(), QFile::encodeName(m_targetPath).constData());
            // Saved at once, because the unlink that follows may change errno.
            const int linkError = errno;
            ::unlink(staging.constData());
            m_storeFilePath.clear();
            if (linked != 0) {
                failPart(linkError == EEXIST ? 409 : 500, linkError == EEXIST ? QStringLiteral("a file of that name exists")
                                                                              : QStringLiteral("could not store the file"));
            }
        }
    }
    m_results << FileResult{m_uploadFileName, m_partStatus,
                            m_partStatus == 200 ? QStringLiteral("upload success") : m_partMessage};
    const bool stored = m_partStatus == 200;
    // A file that was not stored ends at the share it reached: 300 bytes of a 1000-byte body post
    // 30, marked as failed.
    post(3, stored ? 100 : TransferRules::percentOf(m_fileSize, m_contentLength.value_or(0)), !stored);
}

void TransferHTTPConnection::finish(bool bodyComplete)
{
    if (m_finished)
        return;
    // Takes effect once: after finish() or abort(), further calls of either do nothing. A cut body
    // ends the open part with 400, and replyStatus() answers at least an error even if the files
    // before it were stored.
    endPart(bodyComplete);
    m_bodyBroken = !bodyComplete;
    m_finished = true;
}

void TransferHTTPConnection::abort(const QString &why)
{
    if (m_finished)
        return;
    endPart(false, 400, why);
    m_finished = true;
}

void TransferHTTPConnection::post(qint64 status, qint64 percent, bool failed)
{
    if (m_sink)
        m_sink(Event{status, m_uploadFileName, percent, failed});
}

QStringList TransferHTTPConnection::storedPaths() const
{
    QStringList paths;
    // Rebuilds the path from folder and name just as beginPart() builds m_targetPath; the two have
    // to stay alike.
    for (const FileResult &result : m_results) {
        if (result.stored())
            paths << m_documents + QLatin1Char('/') + result.name;
    }
    return paths;
}

int TransferHTTPConnection::replyStatus() const
{
    if (m_oversize)
        return 413;
    // Results of 200, 409 and 415 answer 409, although the first file is stored and stays.
    for (const FileResult &result : m_results) {
        if (!result.stored())
            return result.status;
    }
    // A body whose parts held no file (another boundary, no file name) stored nothing.
    return m_results.isEmpty() || m_bodyBroken ? 400 : 200;
}

QByteArray TransferHTTPConnection::replyJson() const
{
    QJsonArray files;
    for (const FileResult &result : m_results) {
        files.append(QJsonObject{{QStringLiteral("name"), result.name},
                                 {QStringLiteral("code"), result.stored() ? 1 : -1},
                                 {QStringLiteral("msg"), result.msg}});
    }
    // Taken from replyStatus() so that the "code" in the body cannot disagree with the HTTP
    // status.
    const bool success = replyStatus() == 200;
    QString message = QStringLiteral("upload success");
    if (m_oversize)
        message = QStringLiteral("upload too large");
    else if (m_results.isEmpty())
        message = QStringLiteral("no file in the upload");
    else if (!success)
        message = QStringLiteral("upload failed");
    const QJsonObject reply{
        {QStringLiteral("code"), success ? 1 : -1}, {QStringLiteral("msg"), message}, {QStringLiteral("files"), files}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}
