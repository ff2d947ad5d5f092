#pragma once
// The overlay each comic page mode shows over its whole view while its first picture
// loads: the tip "加载数据中......" above a progress bar the page mode feeds. When the
// load cannot end (a list that failed, a picture that does not come) the page mode turns
// it into a message with a retry button instead, so it never stays for ever.

#include "platform/ViewController.h"

#include <functional>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class ComicReaderLoadingViewController : public platform::ViewController {
    Q_OBJECT
public:
    ComicReaderLoadingViewController();

    platform::Label *tipLabel() const { return m_tipLabel; }
    platform::Button *retryButton() const { return m_retryButton; }
    double progress() const { return m_progress; }
    bool isShowingMessage() const { return m_showingMessage; }

    void changeProcessViewValue(double value);
    // The message in place of the tip, and a retry button that calls `retry`.
    void showMessage(const QString &message, std::function<void()> retry);
    // Back to the tip and the bar.
    void showLoading();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void layout();

    platform::Label *m_tipLabel = nullptr;
    platform::View *m_track = nullptr;
    platform::View *m_bar = nullptr;
    platform::Button *m_retryButton = nullptr;
    double m_progress = 0;
    bool m_showingMessage = false;
    std::function<void()> m_retry;
};
