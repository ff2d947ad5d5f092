#include "platform/ImageDownloader.h"

#include "platform/Dispatch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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
    Dispatch::mainAsync([url, highPriority, referer, timeoutMs, completion = std::move(completion)] {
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
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completion] {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                completion({}, reply->errorString());
                return;
            }
            completion(reply->readAll(), {});
        });
    });
}

} // namespace platform
