/*
 * Shows either a progress bar under a loading text or a message with a retry button. showMessage()
 * and showLoading() switch between the two by hiding one control and showing the other, while
 * changeProcessViewValue() stores the progress and lets layout() size the bar. A tap on retry
 * returns to the loading state and then runs the stored callback.
 */
#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"

#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace {
constexpr qreal kTrackWidth = 200;
constexpr qreal kTrackHeight = 4;
} // namespace

ComicReaderLoadingViewController::ComicReaderLoadingViewController() = default;

void ComicReaderLoadingViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(30, 30, 30));
    m_tipLabel = new platform::Label(view());
    m_tipLabel->setFont(AppFont::hyQiHei(17));
    m_tipLabel->setTextColor(Qt::white);
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setText(LocaleService::sharedInstance().localString(QStringLiteral("加载数据中......")));
    m_track = new platform::View(QRectF(), view());
    m_track->setBackgroundColor(QColor(90, 90, 90));
    m_bar = new platform::View(QRectF(), m_track);
    m_bar->setBackgroundColor(QColor(240, 160, 60));
    m_retryButton = new platform::Button(view());
    m_retryButton->setTitle(LocaleService::sharedInstance().localString(QStringLiteral("点击重试")));
    m_retryButton->setTitleColor(Qt::white);
    m_retryButton->setTitleFont(AppFont::hyQiHei(15));
    m_retryButton->layer()->setBorderColor(Qt::white);
    m_retryButton->layer()->setBorderWidth(1);
    m_retryButton->layer()->setCornerRadius(4);
    m_retryButton->setHidden(true);
    connect(m_retryButton, &platform::Button::touchUpInside, this, [this] {
        // The local copy keeps the callback alive while it runs, even if it leads to showMessage()
        // replacing the stored one. showLoading() comes first, so that a retry failing at once can
        // put its message up without having it wiped.
        if (const auto retry = m_retry) {
            showLoading();
            retry();
        }
    });
    layout();
}

void ComicReaderLoadingViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    layout();
}

void ComicReaderLoadingViewController::layout()
{
    // The progress may be set before the view has loaded; the value is kept, and the layout at the
    // end of viewDidLoad() shows it.
    if (!m_tipLabel)
        return;
    const QRectF bounds = view()->bounds();
    const qreal middle = bounds.height() / 2;
    m_tipLabel->setFrame(QRectF(20, middle - 70, bounds.width() - 40, 60));
    m_track->setFrame(QRectF((bounds.width() - kTrackWidth) / 2, middle, kTrackWidth, kTrackHeight));
    // The bar's width is the progress as a share of the track: 0.5 gives 100 of 200.
    m_bar->setFrame(QRectF(0, 0, kTrackWidth * m_progress, kTrackHeight));
    // The button starts at the same height as the track, which works because just one of the two
    // is visible at a time.
    m_retryButton->setFrame(QRectF((bounds.width() - 120) / 2, middle, 120, 36));
}

void ComicReaderLoadingViewController::changeProcessViewValue(double value)
{
    // Values outside 0 to 1 are clamped, so the bar cannot outgrow its track or get a negative
    // width.
    m_progress = std::clamp(value, 0.0, 1.0);
    layout();
}

void ComicReaderLoadingViewController::showMessage(const QString &message, std::function<void()> retry)
{
    // Called for its side effect: it loads the view if needed, so the label, track and button used
    // below exist.
    view();
    m_showingMessage = true;
    m_retry = std::move(retry);
    m_tipLabel->setText(message);
    m_track->setHidden(true);
    m_retryButton->setHidden(false);
}

void ComicReaderLoadingViewController::showLoading()
{
    view();
    // The stored progress is left alone, so the bar comes back at the width it had before the
    // message.
    m_showingMessage = false;
    m_tipLabel->setText(LocaleService::sharedInstance().localString(QStringLiteral("加载数据中......")));
    m_track->setHidden(false);
    m_retryButton->setHidden(true);
}
