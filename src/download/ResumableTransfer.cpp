#include "download/ResumableTransfer.h"

#include "data/store/RegularFile.h"
#include "download/ResumeRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxRedirects = 5;
constexpr qint64 kRecordEvery = 1024 * 1024;

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// "bytes first-last/total": first, last and total (total -1 when "*"); false unless
// first <= last < total.
bool parseContentRange(const QByteArray &value, qint64 &first, qint64 &last, qint64 &total)
{
    if (!value.startsWith("bytes "))
        return false;
    const QByteArray range = value.mid(6).trimmed();
    const int dash = range.indexOf('-');
    const int slash = range.indexOf('/');
    if (dash <= 0 || slash <= dash)
        return false;
    bool ok = false;
    first = range.left(dash).toLongLong(&ok);
    if (!ok || first < 0)
        return false;
    last = range.mid(dash + 1, slash - dash - 1).toLongLong(&ok);
    if (!ok || last < first)
        return false;
    const QByteArray whole = range.mid(slash + 1);
    if (whole == "*") {
        total = -1;
        return true;
    }
    total = whole.toLongLong(&ok);
    return ok && last < total;
}

// What names the version of an answer's body, as "If-Range" takes it: a strong ETag,
// else Last-Modified. A weak ETag vouches for no exact bytes, so it names none.
QByteArray bodyValidator(const QNetworkReply &reply)
{
    const QByteArray etag = reply.rawHeader("ETag");
    if (!etag.isEmpty() && !etag.startsWith("W/"))
        return etag;
    return reply.rawHeader("Last-Modified");
}

// The part file for writing, opened without following a link in its place.
std::unique_ptr<QFile> openPartFile(const QString &path, int flags, struct stat &info)
{
    const int fd = store::openRegularFile(path, flags, info);
    if (fd < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

} // namespace

ResumableTransfer::ResumableTransfer(QNetworkAccessManager &session, Request request, QObject *parent)
    : QObject(parent), m_session(session), m_request(std::move(request))
{
}

ResumableTransfer::~ResumableTransfer()
{
    dropReply();
}

void ResumableTransfer::discardResumeData(const QString &recordPath)
{
    QFile::remove(recordPath);
    QFile::remove(partPath(recordPath));
}

void ResumableTransfer::resume()
{
    if (m_state != State::Suspended)
        return;
    m_state = State::Running;
    m_resumeFrom = 0;
    m_validator.clear();
    m_expected = -1;
    m_redirects = 0;
    m_part.reset();
    const QUrl url(m_request.url, QUrl::StrictMode);
    if (!isWebUrl(url)) {
        finish(Failed, QStringLiteral("unsupported address"));
        return;
    }
    QDir().mkpath(QFileInfo(m_request.recordPath).absolutePath());
    const QString part = partPath(m_request.recordPath);
    const std::optional<ResumeRecord> record = ResumeRecord::read(m_request.recordPath);
    // A record of another address, without a (strong) validator, or with fewer good
    // bytes on disk than it claims cannot be trusted, nor can a part file that is no
    // regular file of its own (a link in its place is never followed): start again.
    if (record && record->url == m_request.url && !record->validator.isEmpty() && !record->validator.startsWith("W/")
        && record->bytes > 0) {
        struct stat info {};
        const int fd = store::openRegularFile(part, O_WRONLY, info);
        if (fd >= 0) {
            if (info.st_size >= record->bytes && ::ftruncate(fd, record->bytes) == 0) {
                m_resumeFrom = record->bytes;
                m_validator = record->validator;
                m_expected = record->total;
            }
            ::close(fd);
        }
    }
    if (m_resumeFrom == 0)
        discardResumeData(m_request.recordPath);
    send(url);
}

void ResumableTransfer::send(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    if (m_request.timeoutMs > 0)
        request.setTransferTimeout(m_request.timeoutMs);
    for (const auto &header : m_request.headers)
        request.setRawHeader(header.first, header.second);
    if (m_resumeFrom > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_resumeFrom) + '-');
        request.setRawHeader("If-Range", m_validator);
    }
    m_headTaken = false;
    m_failedHead = false;
    m_dropResumeData = false;
    m_headError.clear();
    m_received = 0;
    m_reply = m_session.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ResumableTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ResumableTransfer::onFinished);
}

// Decides what the answer's body is for; false when it is not to be kept.
//
// A resumed body is appended only when it continues the very bytes on disk: a 206 that
// starts where the part file ends, of the version asked for (its validator is the one
// "If-Range" named: a server may ignore "If-Range" and send part of another version) and
// of the whole length recorded. Any other 206 is never appended and the resume data
// goes with it: this transfer fails, and the next one starts from byte 0.
bool ResumableTransfer::takeHead()
{
    if (m_headTaken)
        return !m_failedHead;
    m_headTaken = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                              ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                              : -1;
    auto refuse = [this](const QString &why, bool dropResumeData = false) {
        m_failedHead = true;
        m_headError = why;
        m_dropResumeData = dropResumeData;
        return false;
    };
    if (status >= 300 && status < 400)
        return refuse(QString()); // a redirect, handled at the end of the answer
    const QByteArray validator = bodyValidator(*m_reply);
    const QString part = partPath(m_request.recordPath);
    struct stat info {};
    if (status == 206 && m_resumeFrom > 0) {
        qint64 first = -1;
        qint64 last = -1;
        qint64 total = -1;
        if (!parseContentRange(m_reply->rawHeader("Content-Range"), first, last, total) || first != m_resumeFrom
            || (length >= 0 && length != last - first + 1))
            return refuse(QStringLiteral("unexpected range"), true);
        if (validator != m_validator)
            return refuse(QStringLiteral("the range is of another version"), true);
        // The whole length recorded must be the one answered ("*" vouches for none).
        if (m_expected >= 0 && total != m_expected)
            return refuse(QStringLiteral("the range is of a file of another length"), true);
        m_part = openPartFile(part, O_WRONLY | O_APPEND, info);
        // The part file must still be the one whose end was asked for.
        if (!m_part || info.st_size != m_resumeFrom)
            return refuse(QStringLiteral("the part file changed"), true);
        m_offset = m_resumeFrom;
        m_expected = total >= 0 ? total : (length >= 0 ? m_offset + length : -1);
    } else if (status == 200) {
        m_offset = 0;
        m_expected = length;
        m_validator = validator;
        // A new file: whatever lies in its place goes (a link itself, never its target).
        QFile::remove(part);
        m_part = openPartFile(part, O_WRONLY | O_CREAT | O_EXCL, info);
        if (!m_part)
            return refuse(QStringLiteral("cannot create the part file"), true);
    } else {
        return refuse(QStringLiteral("HTTP status %1").arg(status));
    }
    m_recordedAt = m_offset;
    return true;
}

void ResumableTransfer::onReadyRead()
{
    if (!m_reply)
        return;
    if (!takeHead()) {
        if (m_dropResumeData) {
            // A body that can be neither appended nor stored: no use reading on.
            dropReply();
            discardResumeData(m_request.recordPath);
            finish(Failed, m_headError);
            return;
        }
        m_reply->readAll(); // an error or redirect body goes nowhere
        return;
    }
    const QByteArray data = m_reply->readAll();
    if (m_part->write(data) != data.size()) {
        const QString error = m_part->errorString();
        dropReply();
        keepResumeData();
        finish(Failed, error);
        return;
    }
    m_received += data.size();
    // Now and then the record follows the part file, so that even a process that ends
    // without warning resumes near where it stopped.
    if (!m_validator.isEmpty() && m_offset + m_received - m_recordedAt >= kRecordEvery && m_part->flush()) {
        m_recordedAt = m_offset + m_received;
        ResumeRecord{m_request.url, m_recordedAt, m_validator, m_expected}.write(m_request.recordPath);
    }
    Q_EMIT progress(m_offset + m_received, m_expected);
}

void ResumableTransfer::onFinished()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400) {
        const QUrl next = reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        dropReply();
        if (!isWebUrl(next) || ++m_redirects > kMaxRedirects) {
            finish(Failed, QStringLiteral("refused redirect"));
            return;
        }
        send(next);
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    if (status == 0) {
        // No answer at all (refused, reset, timed out): what is on disk stays good.
        dropReply();
        keepResumeData();
        finish(Failed, error != QNetworkReply::NoError ? errorText : QStringLiteral("no answer"));
        return;
    }
    if (takeHead())
        onReadyRead(); // whatever is still buffered
    if (!m_reply)
        return; // the write failed and ended the transfer
    dropReply();
    if (m_failedHead) {
        if (m_part)
            m_part->close();
        // The server cannot serve the stored range, or serves another body: those bytes
        // are of no further use.
        if (status == 416 || m_dropResumeData)
            discardResumeData(m_request.recordPath);
        finish(Failed, m_headError.isEmpty() ? errorText : m_headError);
        return;
    }
    if (error != QNetworkReply::NoError) {
        keepResumeData();
        finish(Failed, errorText);
        return;
    }
    // Measured through the file written, not through whatever its name leads to now.
    struct stat written {};
    if (!m_part->flush() || ::fstat(m_part->handle(), &written) != 0) {
        const QString writeError = m_part->errorString();
        keepResumeData();
        finish(Failed, writeError);
        return;
    }
    const qint64 size = written.st_size;
    if (m_expected >= 0 && size != m_expected) {
        // The network layer may end a body cut short by the server without an error:
        // the length tells. A short body is resumed later; a longer one is no file of
        // the promised length and goes.
        if (size < m_expected)
            keepResumeData();
        else
            discardResumeData(m_request.recordPath);
        finish(Failed, QStringLiteral("expected %1 bytes, received %2").arg(m_expected).arg(size));
        return;
    }
    m_part->close();
    // Only the file written goes into place: the part file's name must still lead to it.
    const QString part = partPath(m_request.recordPath);
    struct stat named {};
    if (::lstat(QFile::encodeName(part).constData(), &named) != 0 || !S_ISREG(named.st_mode)
        || named.st_dev != written.st_dev || named.st_ino != written.st_ino) {
        discardResumeData(m_request.recordPath);
        finish(Failed, QStringLiteral("the part file was replaced"));
        return;
    }
    QDir().mkpath(QFileInfo(m_request.finalPath).absolutePath());
    QFile::remove(m_request.finalPath);
    if (!QFile::rename(part, m_request.finalPath)) {
        finish(Failed, QStringLiteral("cannot move the file into place"));
        return;
    }
    QFile::remove(m_request.recordPath);
    finish(Done, {});
}

void ResumableTransfer::suspend()
{
    if (m_state != State::Running)
        return;
    dropReply();
    keepResumeData();
    m_state = State::Suspended;
}

void ResumableTransfer::cancel(bool keepData)
{
    if (m_state == State::Completed)
        return;
    dropReply();
    // A suspended transfer has kept its resume data already (or never touched any).
    if (!keepData)
        discardResumeData(m_request.recordPath);
    else if (m_state == State::Running)
        keepResumeData();
    finish(Cancelled, QStringLiteral("cancelled"));
}

// Records how far the part file got, when its body can be asked for again.
void ResumableTransfer::keepResumeData()
{
    const qint64 size = partSize();
    if (m_part && m_part->isOpen())
        m_part->close();
    if (m_validator.isEmpty() || size <= 0) {
        discardResumeData(m_request.recordPath);
        return;
    }
    ResumeRecord record{m_request.url, size, m_validator, m_expected};
    if (!record.write(m_request.recordPath))
        discardResumeData(m_request.recordPath);
}

// The bytes of the part file: through the open file while there is one, else of the
// regular file at its place (-1 for anything else there, a link included).
qint64 ResumableTransfer::partSize()
{
    struct stat info {};
    if (m_part && m_part->isOpen()) {
        m_part->flush();
        return ::fstat(m_part->handle(), &info) == 0 ? qint64(info.st_size) : -1;
    }
    const QByteArray path = QFile::encodeName(partPath(m_request.recordPath));
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) ? qint64(info.st_size) : -1;
}

void ResumableTransfer::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void ResumableTransfer::finish(int outcome, const QString &error)
{
    if (m_state == State::Completed)
        return;
    m_state = State::Completed;
    if (m_part && m_part->isOpen())
        m_part->close();
    Q_EMIT finished(outcome, error);
}
