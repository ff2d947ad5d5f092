#include "platform/ImageDownloader.h"

#include "platform/Dispatch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

QNetworkAccessManager &network()
{
    // Made and used on the main thread only.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return *manager;
}

} // namespace

ImageDownloader &ImageDownloader::shared()
{
    static ImageDownloader downloader;
    return downloader;
}

void ImageDownloader::download(const QUrl &url, bool highPriority, Completion completion)
{
    download(url, highPriority, QByteArray(), std::move(completion));
}

void ImageDownloader::download(const QUrl &url, bool highPriority, const QByteArray &referer, Completion completion)
{
    const int timeoutMs = m_timeoutMs;
    const int deadlineMs = m_deadlineMs;
    const qint64 maximumBody = m_maximumBodySize;
    ++m_running;
    completion = [this, completion = std::move(completion)](const QByteArray &data, const QString &error) {
        completion(data, error);
        --m_running;
    };
    Dispatch::mainAsync([url, highPriority, referer, timeoutMs, deadlineMs, maximumBody, completion = std::move(completion)] {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            completion({}, QStringLiteral("not a web address: %1").arg(url.toString()));
            return;
        }
        QNetworkRequest request(url);
        request.setPriority(highPriority ? QNetworkRequest::HighPriority : QNetworkRequest::NormalPriority);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        if (!referer.isEmpty())
            request.setRawHeader("Referer", referer);
        QNetworkReply *reply = network().get(request);
        // Why the download was cut short; the reply's own error says only "aborted".
        auto stopped = std::make_shared<QString>();
        auto stop = [reply, stopped](const QString &why) {
            if (!stopped->isEmpty())
                return;
            *stopped = why;
            reply->abort();
        };
        const QString tooLarge = QStringLiteral("the picture is larger than %1 bytes").arg(maximumBody);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maximumBody, stop, tooLarge] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maximumBody)
                stop(tooLarge);
        });
        // Counted as the bytes come: progress signals are rationed, and a fast server
        // could pour a great deal into the reply between two of them.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maximumBody, stop, tooLarge] {
            if (reply->bytesAvailable() > maximumBody)
                stop(tooLarge);
        });
        if (deadlineMs > 0)
            QTimer::singleShot(deadlineMs, reply, [stop] { stop(QStringLiteral("the picture took too long")); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, stopped, completion] {
            reply->deleteLater();
            if (!stopped->isEmpty()) {
                completion({}, *stopped);
                return;
            }
            if (reply->error() != QNetworkReply::NoError) {
                completion({}, reply->errorString());
                return;
            }
            completion(reply->readAll(), {});
        });
    });
}

} // namespace platform
