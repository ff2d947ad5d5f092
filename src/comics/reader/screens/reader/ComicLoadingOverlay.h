#pragma once
// What a comic page mode does with its loading overlay: shows it once over its whole
// view, feeds its progress, closes it a second after the picture is on disk, and turns
// it into a message with a retry when the load cannot end: a list that failed, no
// network for a picture that is not on the device, or a picture that has not come after
// kStalledChecks checks at the progress cap.

#include <QPointer>
#include <QString>

#include <functional>

namespace platform {
class ViewController;
}
class ComicReaderLoadingViewController;

class ComicLoadingOverlay {
public:
    static constexpr int kStalledChecks = 5;

    explicit ComicLoadingOverlay(platform::ViewController *host) : m_host(host) {}
    ~ComicLoadingOverlay();
    ComicLoadingOverlay(const ComicLoadingOverlay &) = delete;
    ComicLoadingOverlay &operator=(const ComicLoadingOverlay &) = delete;

    void show();
    void close();
    bool isShown() const { return !m_overlay.isNull(); }
    ComicReaderLoadingViewController *overlay() const { return m_overlay; }
    double value() const { return m_value; }
    // Raises the progress by 0.1 while it is below `cap`; counts the checks made at it.
    void creep(double cap);
    // The picture is there: 0.9 (or `last`), then gone a second later.
    void finish(double last);
    // Shows the message with its retry (once; a shown message stays until retried).
    void fail(const QString &message, std::function<void()> retry);
    bool isFailed() const;
    // Checks made at the cap without the picture.
    int stalledChecks() const { return m_stalled; }

private:
    QPointer<platform::ViewController> m_host;
    QPointer<ComicReaderLoadingViewController> m_overlay;
    double m_value = 0;
    int m_stalled = 0;
    bool m_closing = false;
};
