#include "download/screens/DownloadHDViewController.h"

#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "reader/engine/data/Book.h"
#include "shell/LocaleService.h"

namespace {
constexpr QSizeF kTipBox(320, 90);
constexpr qreal kTrackHeight = 6;
} // namespace

DownloadHDViewController *DownloadHDViewController::instanceWithArguments(const QVariantMap &arguments)
{
    const auto book = arguments.value(QStringLiteral("book")).value<std::shared_ptr<Book>>();
    if (!book || book->isLocal() || book->_id <= 0)
        return nullptr;
    auto *page = new DownloadHDViewController(book);
    page->setFromVC(qobject_cast<platform::ViewController *>(arguments.value(QStringLiteral("fromVC")).value<QObject *>()));
    return page;
}

DownloadHDViewController::DownloadHDViewController(std::shared_ptr<Book> book)
    : DownloadHDViewController(std::make_unique<NovelDownloadHDViewModel>(std::move(book)))
{
}

DownloadHDViewController::DownloadHDViewController(std::unique_ptr<NovelDownloadHDViewModel> model)
    : DownloadViewController(std::unique_ptr<NovelDownloadViewModel>(std::move(model)))
{
    m_runModel = static_cast<NovelDownloadHDViewModel *>(&viewModel());
    m_runModel->setRunListener(this);
}

DownloadHDViewController::~DownloadHDViewController()
{
    m_runModel->setRunListener(nullptr);
    // The tip may sit on the opener's view; it goes with the page.
    delete m_downloadTipsContainView.data();
    if (m_exitAlert)
        m_exitAlert->deleteLater();
}

platform::AlertView *DownloadHDViewController::exitAlert() const
{
    return m_exitAlert;
}

void DownloadHDViewController::viewDidLoad()
{
    m_downloadTipsContainView = new platform::View(view());
    m_downloadTipsContainView->setBackgroundColor(QColor(0, 0, 0, 60));
    // The tip covers the opener but takes no taps: the bar (inert during a run) and the
    // back button with its question stay within reach.
    m_downloadTipsContainView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tipBox = new platform::View(m_downloadTipsContainView);
    m_tipBox->setBackgroundColor(QColor(0, 0, 0, 200));
    m_tipBox->layer()->setCornerRadius(8);
    m_progressTrack = new platform::View(m_tipBox);
    m_progressTrack->setBackgroundColor(QColor(255, 255, 255, 80));
    m_downloadProgressView = new platform::View(m_progressTrack);
    m_downloadProgressView->setBackgroundColor(Palette::brandRed);
    m_downloadPercentLabel = new platform::Label(m_tipBox);
    m_downloadPercentLabel->setFont(AppFont::hyQiHei(15));
    m_downloadPercentLabel->setTextColor(Qt::white);
    m_downloadPercentLabel->setTextAlignment(Qt::AlignCenter);
    m_downloadTipsContainView->hide();
    DownloadViewController::viewDidLoad();
}

void DownloadHDViewController::viewDidLayoutSubviews()
{
    DownloadViewController::viewDidLayoutSubviews();
    layoutTipView();
}

void DownloadHDViewController::layoutTipView()
{
    if (!m_downloadTipsContainView)
        return;
    if (auto *host = qobject_cast<platform::View *>(m_downloadTipsContainView->parentWidget()))
        m_downloadTipsContainView->setFrame(host->bounds());
    const QRectF box = m_downloadTipsContainView->bounds();
    m_tipBox->setFrame(QRectF((box.width() - kTipBox.width()) / 2, (box.height() - kTipBox.height()) / 2, kTipBox.width(),
                              kTipBox.height()));
    m_downloadPercentLabel->setFrame(QRectF(10, 12, kTipBox.width() - 20, 40));
    m_progressTrack->setFrame(QRectF(20, 62, kTipBox.width() - 40, kTrackHeight));
    m_downloadProgressView->setFrame(
        QRectF(0, 0, m_progressTrack->bounds().width() * qBound(0.0, m_progress, 1.0), kTrackHeight));
}

void DownloadHDViewController::showDownloadTipView()
{
    view();
    if (isHosted()) {
        m_fromVC->view()->addSubview(m_downloadTipsContainView);
    }
    m_downloadTipsContainView->show();
    m_downloadTipsContainView->raise();
    layoutTipView();
}

void DownloadHDViewController::hideDownloadTipView()
{
    if (m_downloadTipsContainView)
        m_downloadTipsContainView->hide();
}

void DownloadHDViewController::downloadRunProgress(double progress, const QString &label)
{
    m_progress = progress;
    if (!m_downloadPercentLabel)
        return;
    m_downloadPercentLabel->setText(label);
    layoutTipView();
}

void DownloadHDViewController::downloadRunHostTip(const QString &text)
{
    if (isHosted())
        UIViewHudTips::hud_showNormalTips(m_fromVC->view(), text);
}

void DownloadHDViewController::tapAction()
{
    // A new run (or an attempt) replaces the tip a failed purchase left.
    if (!m_runModel->isDownloading() && !m_runModel->isBuying())
        DownloadViewController::tapAction();
}

void DownloadHDViewController::exitVC()
{
    if (!m_runModel->isDownloading()) {
        leave();
        return;
    }
    if (m_exitAlert)
        return;
    m_exitAlert = platform::AlertView::alert(QStringLiteral("O_O"), localText(QStringLiteral("正在下载离线内容，确定退出？")),
                                             localText(QStringLiteral("等等吧")), {localText(QStringLiteral("真的要离开"))});
    m_exitAlert->setTag(kExitAlertTag);
    const QPointer<DownloadHDViewController> self(this);
    m_exitAlert->setHandler([self](platform::AlertView *alert, int buttonIndex) {
        if (self && alert->tag() == kExitAlertTag && buttonIndex == 1)
            self->leave();
    });
    m_exitAlert->show();
}

void DownloadHDViewController::leave()
{
    if (isHosted()) {
        hideDownloadTipView();
        return;
    }
    DownloadViewController::exitVC();
}
