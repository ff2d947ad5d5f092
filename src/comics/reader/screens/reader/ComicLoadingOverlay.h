#pragma once
// What a comic page mode does with its loading overlay: shows it once over its whole
// view, feeds its progress, closes it a second after the picture is on disk, and turns
// it into a message with a retry when the load cannot end: a list that failed, no
// network for a picture that is not on the device, or a picture that has not come
// kStallSeconds after the progress reached its cap.

#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"

#include <QPointer>
#include <QString>

#include <functional>

class ComicLoadingOverlay {
public:
    static constexpr int kStallSeconds = 10;

    explicit ComicLoadingOverlay(platform::ViewController *host) : m_host(host) {}
    ~ComicLoadingOverlay();
    ComicLoadingOverlay(const ComicLoadingOverlay &) = delete;
    ComicLoadingOverlay &operator=(const ComicLoadingOverlay &) = delete;

    void show();
    void close();
    bool isShown() const { return !m_overlay.isNull(); }
    ComicReaderLoadingViewController *overlay() const { return m_overlay; }
    double value() const { return m_value; }
    // Raises the progress by 0.1 while it is below `cap`; notes when it got there.
    void creep(double cap);
    // The picture is there: 0.9 (or `last`), then gone a second later.
    void finish(double last);
    // Shows the message with its retry (once; a shown message stays until retried).
    void fail(const QString &message, std::function<void()> retry);
    bool isFailed() const;
    // The progress has stood at its cap for kStallSeconds.
    bool isStalled() const;

private:
    QPointer<platform::ViewController> m_host;
    QPointer<ComicReaderLoadingViewController> m_overlay;
    double m_value = 0;
    qint64 m_capReachedAt = -1; // MainClock time
    bool m_closing = false;
};
