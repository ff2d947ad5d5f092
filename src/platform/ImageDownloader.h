#pragma once
// The picture downloader: fetches the bytes at a web address for the picture caches.
// Pictures are public files on any host, so the downloader has a network session of
// its own: no cookies and no credentials of the content service ever go with them.
// Only http and https addresses are fetched; any other address (a local file, a
// resource) fails at once, so a chapter text cannot copy local files into a cache.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

class ImageDownloader {
public:
    // `error` is empty on success.
    using Completion = std::function<void(const QByteArray &data, const QString &error)>;

    static ImageDownloader &shared();

    // Starts the download from any thread; `completion` runs once, on the main thread.
    void download(const QUrl &url, bool highPriority, Completion completion);
    // The same with a "Referer" header on this one request (none when empty): nothing
    // set for one picture goes with another.
    void download(const QUrl &url, bool highPriority, const QByteArray &referer, Completion completion);

    // How long a transfer may go without progress before it fails; 60 s unless set.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    ImageDownloader() = default;
    int m_timeoutMs = 60000;
};

} // namespace platform
