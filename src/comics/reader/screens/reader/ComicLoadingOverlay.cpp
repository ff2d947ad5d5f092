/*
 * Drives a loading screen laid over the host's view. show() puts up a fresh one and resets the
 * progress state; creep(), finish() and fail() then act on it and return early when there is none.
 * creep() notes when the bar stood at its cap, and isStalled() measures from that note.
 */
#include "comics/reader/screens/reader/ComicLoadingOverlay.h"

#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"
#include "platform/MainClock.h"
#include "platform/View.h"

#include <chrono>

ComicLoadingOverlay::~ComicLoadingOverlay() = default;

void ComicLoadingOverlay::show()
{
    close();
    if (!m_host)
        return;
    auto *overlay = new ComicReaderLoadingViewController;
    m_host->addChildViewController(overlay);
    m_host->view()->addSubview(overlay->view());
    overlay->view()->setFrame(m_host->view()->bounds());
    overlay->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    overlay->view()->raise();
    m_overlay = overlay;
    m_value = 0;
    m_capReachedAt = -1;
    m_closing = false;
}

void ComicLoadingOverlay::close()
{
    m_value = 0;
    if (!m_overlay)
        return;
    // The member is cleared before the teardown, so isShown() is already false while the view is
    // being removed.
    ComicReaderLoadingViewController *overlay = m_overlay;
    m_overlay = nullptr;
    if (overlay->isViewLoaded())
        overlay->view()->removeFromSuperview();
    overlay->removeFromParentViewController();
    overlay->deleteLater();
}

void ComicLoadingOverlay::creep(double cap)
{
    if (!m_overlay || m_closing)
        return;
    // The small tolerance absorbs rounding: eight steps of 0.1 add up to 0.7999999999999999, which
    // a plain comparison with a cap of 0.8 would push on to 0.9.
    if (m_value < cap - 1e-9) {
        m_value += 0.1;
        m_overlay->changeProcessViewValue(m_value);
        m_capReachedAt = -1;
    } else if (m_capReachedAt < 0) {
        m_capReachedAt = platform::MainClock::now();
    }
}

void ComicLoadingOverlay::finish(double last)
{
    if (!m_overlay || m_closing)
        return;
    m_closing = true;
    m_overlay->changeProcessViewValue(last);
    const QPointer<ComicReaderLoadingViewController> overlay = m_overlay;
    platform::MainClock::after(
        std::chrono::seconds(1),
        [this, overlay] {
            // A show() within that second replaces the overlay; the comparison keeps this late
            // call from closing the new one.
            if (overlay == m_overlay)
                close();
        },
        overlay);
    m_value = 0;
}

void ComicLoadingOverlay::fail(const QString &message, std::function<void()> retry)
{
    if (!m_overlay || m_closing || m_overlay->isShowingMessage())
        return;
    // Forgetting the time gives a retry its full wait again, counted from the next creep() at the
    // cap.
    m_capReachedAt = -1;
    m_overlay->showMessage(message, std::move(retry));
}

bool ComicLoadingOverlay::isFailed() const
{
    return m_overlay && m_overlay->isShowingMessage();
}

bool ComicLoadingOverlay::isStalled() const
{
    using namespace std::chrono;
    return m_capReachedAt >= 0
           && platform::MainClock::now() - m_capReachedAt >= duration_cast<nanoseconds>(seconds(kStallSeconds)).count();
}
