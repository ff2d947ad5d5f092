#pragma once
// The tablet twin of "选择章节", the download tab of the tablet directory panel: the
// same list and selection, but the chapters are downloaded by the page's own run, whose
// progress shows in a tip laid over the screen that opened the panel (its fromVC). While
// a run goes on, the bar ignores taps and leaving asks first; leaving the hosted page
// only hides the tip, and the run goes on.

#include "download/NovelDownloadHDViewModel.h"
#include "download/screens/DownloadViewController.h"

#include <QPointer>

namespace platform {
class AlertView;
}

class DownloadHDViewController : public DownloadViewController, public NovelDownloadHDViewModel::RunListener {
    Q_OBJECT
public:
    static constexpr int kExitAlertTag = 222;

    // The opener's arguments: "book" as on the phone, and "fromVC" (a QObject pointer to
    // the screen that opened the panel; absent: not hosted).
    static DownloadHDViewController *instanceWithArguments(const QVariantMap &arguments);
    explicit DownloadHDViewController(std::shared_ptr<Book> book);
    ~DownloadHDViewController() override;

    NovelDownloadHDViewModel &runModel() const { return *m_runModel; }
    platform::ViewController *fromVC() const { return m_fromVC; }
    void setFromVC(platform::ViewController *from) { m_fromVC = from; }
    bool isHosted() const { return m_fromVC != nullptr; }
    platform::View *downloadTipsContainView() const { return m_downloadTipsContainView; }
    platform::Label *downloadPercentLabel() const { return m_downloadPercentLabel; }
    // The question asked on leaving during a run; null when none is open.
    platform::AlertView *exitAlert() const;

    void tapAction() override;
    void exitVC() override;
    void showDownloadTipView();
    void hideDownloadTipView();

    void downloadRunShowTipView() override { showDownloadTipView(); }
    void downloadRunHideTipView() override { hideDownloadTipView(); }
    void downloadRunProgress(double progress, const QString &label) override;
    void downloadRunHostTip(const QString &text) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    explicit DownloadHDViewController(std::unique_ptr<NovelDownloadHDViewModel> model);
    void leave();
    void layoutTipView();

    NovelDownloadHDViewModel *m_runModel = nullptr;
    QPointer<platform::ViewController> m_fromVC;
    QPointer<platform::View> m_downloadTipsContainView;
    platform::View *m_tipBox = nullptr;
    platform::View *m_progressTrack = nullptr;
    platform::View *m_downloadProgressView = nullptr;
    platform::Label *m_downloadPercentLabel = nullptr;
    QPointer<platform::AlertView> m_exitAlert;
    double m_progress = 0;
};
