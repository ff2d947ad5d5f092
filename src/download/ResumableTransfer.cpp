#include "download/ResumableTransfer.h"

#include "download/ResumeRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int kMaxRedirects = 5;
constexpr qint64 kRecordEvery = 1024 * 1024;

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// "bytes first-last/total": first and total (total -1 when "*").
bool parseContentRange(const QByteArray &value, qint64 &first, qint64 &total)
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
    if (!ok)
        return false;
    const QByteArray whole = range.mid(slash + 1);
    if (whole == "*") {
        total = -1;
        return true;
    }
    total = whole.toLongLong(&ok);
    return ok;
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
    // A record of another address, without a validator, or with fewer good bytes on
    // disk than it claims cannot be trusted: start again.
    if (record && record->url == m_request.url && !record->validator.isEmpty() && record->bytes > 0
        && QFileInfo(part).size() >= record->bytes) {
        QFile file(part);
        if (file.resize(record->bytes)) {
            m_resumeFrom = record->bytes;
            m_validator = record->validator;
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
    m_received = 0;
    m_reply = m_session.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ResumableTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ResumableTransfer::onFinished);
}

// Decides what the answer's body is for; false when it is not to be kept.
bool ResumableTransfer::takeHead()
{
    if (m_headTaken)
        return !m_failedHead;
    m_headTaken = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                              ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                              : -1;
    auto refuse = [this](const QString &why) {
        m_failedHead = true;
        m_headError = why;
        return false;
    };
    if (status >= 300 && status < 400)
        return refuse(QString());  // a redirect, handled at the end of the answer
    const QByteArray etag = m_reply->rawHeader("ETag");
    const QByteArray validator = !etag.isEmpty() ? etag : m_reply->rawHeader("Last-Modified");
    m_part = std::make_unique<QFile>(partPath(m_request.recordPath));
    if (status == 206 && m_resumeFrom > 0) {
        qint64 first = -1;
        qint64 total = -1;
        if (!parseContentRange(m_reply->rawHeader("Content-Range"), first, total) || first != m_resumeFrom)
            return refuse(QStringLiteral("unexpected range"));
        m_offset = m_resumeFrom;
        m_expected = total >= 0 ? total : (length >= 0 ? m_offset + length : -1);
        if (!m_part->open(QIODevice::WriteOnly | QIODevice::Append))
            return refuse(m_part->errorString());
    } else if (status == 200) {
        m_offset = 0;
        m_expected = length;
        m_validator = validator;
        if (!m_part->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return refuse(m_part->errorString());
    } else {
        return refuse(QStringLiteral("HTTP status %1").arg(status));
    }
    m_recordedAt = m_offset;
    return true;
}

void ResumableTransfer::onReadyRead()
{
    if (!m_reply || !takeHead()) {
        if (m_reply)
            m_reply->readAll();  // an error or redirect body goes nowhere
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
        onReadyRead();  // whatever is still buffered
    if (!m_reply)
        return;  // the write failed and ended the transfer
    dropReply();
    if (m_failedHead) {
        if (m_part)
            m_part->close();
        // The server cannot serve the stored range: those bytes are of no further use.
        if (status == 416 || m_headError == QLatin1String("unexpected range"))
            discardResumeData(m_request.recordPath);
        finish(Failed, m_headError.isEmpty() ? errorText : m_headError);
        return;
    }
    if (error != QNetworkReply::NoError) {
        keepResumeData();
        finish(Failed, errorText);
        return;
    }
    m_part->close();
    const qint64 size = QFileInfo(m_part->fileName()).size();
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
    QDir().mkpath(QFileInfo(m_request.finalPath).absolutePath());
    QFile::remove(m_request.finalPath);
    if (!QFile::rename(m_part->fileName(), m_request.finalPath)) {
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
    if (m_part && m_part->isOpen())
        m_part->close();
    const qint64 size = QFileInfo(partPath(m_request.recordPath)).size();
    if (m_validator.isEmpty() || size <= 0) {
        discardResumeData(m_request.recordPath);
        return;
    }
    ResumeRecord record{m_request.url, size, m_validator, m_expected};
    if (!record.write(m_request.recordPath))
        discardResumeData(m_request.recordPath);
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
