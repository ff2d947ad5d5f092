#pragma once
// The picture downloader: fetches the bytes at a web address for the picture caches.
// Pictures are public files on any host, so the downloader has a network session of
// its own: no cookies and no credentials of the content service ever go with them.
// Only http and https addresses are fetched; any other address (a local file, a
// resource) fails at once, so a chapter text cannot copy local files into a cache.
// A server cannot hold the application's memory or a download for ever either: an
// answer declaring a body over the largest size fails before its body is read, one
// that declares none fails once its running count passes it, and every download has
// an overall deadline besides the timeout for a stalled transfer. A body shorter than
// the length its head stated fails (the network layer reports the closed connection).

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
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

    // How long a download may take from its start to its last byte, however steadily
    // the bytes come; 120 s unless set, 0 or less for none.
    void setDeadlineMs(int ms) { m_deadlineMs = ms; }
    // The largest body accepted, in bytes: far above any page a screen shows.
    static constexpr qint64 kDefaultMaximumBodySize = 32 * 1024 * 1024;
    void setMaximumBodySize(qint64 bytes) { m_maximumBodySize = bytes; }

    // The downloads asked for whose completion has not yet run.
    int running() const { return m_running; }

private:
    ImageDownloader() = default;
    std::atomic<int> m_timeoutMs{60000};
    std::atomic<int> m_deadlineMs{120000};
    std::atomic<qint64> m_maximumBodySize{kDefaultMaximumBodySize};
    std::atomic<int> m_running{0};
};

} // namespace platform
