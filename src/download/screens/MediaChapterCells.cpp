#include "download/screens/MediaChapterCells.h"

#include "audio/AlbumService.h"
#include "data/store/SandboxDirInfo.h"
#include "download/QKDownloadAudioManager.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/SelectionTick.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

// The platform's plain red, as a VIP chapter shows in every list.
const QColor kVipRed(255, 0, 0);
constexpr qreal kTickSize = SelectionTick::kSide;
constexpr qreal kTickLeft = SelectionTick::kLeft;

} // namespace

MediaChapterTableViewCell::MediaChapterTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(Qt::white);
    setSeparatorColor(Qt::transparent);
    textLabel()->hide();
    m_selectBtn = SelectionTick::make(contentView());
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AppFont::hyQiHei(14));
    m_titleLabel->setUserInteractionEnabled(false);
    m_statusLabel = new platform::Label(contentView());
    m_statusLabel->setFont(AppFont::hyQiHei(11));
    m_statusLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusLabel->setUserInteractionEnabled(false);
    // The progress bar lies over the row's foot line: the line would cut through its fill
    // and, beside its grey track, draw one line of twice the width.
    m_line = new platform::View(contentView());
    m_line->setBackgroundColor(Palette::tableSeparator);
    m_line->setUserInteractionEnabled(false);
    m_progressTrack = new platform::View(contentView());
    m_progressTrack->setBackgroundColor(QColor(225, 225, 225));
    m_progressTrack->setUserInteractionEnabled(false);
    m_progressFill = new platform::View(m_progressTrack);
    m_progressFill->setBackgroundColor(Palette::mediaOrange);
    prepareForReuse();
}

MediaChapterTableViewCell::~MediaChapterTableViewCell()
{
    m_downloadDispose.dispose();
}

void MediaChapterTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_downloadDispose.dispose();
    ++m_binding;
    m_bindingFinished = false;
    m_audio.reset();
    m_article.reset();
    m_currentVisist = false;
    m_titleLabel->setTextColor(Qt::black);
    m_statusLabel->setTextColor(Palette::textLight);
    m_statusLabel->setText(QString());
    m_selectBtn->setSelected(false);
    setDownloadProgress(0);
}

void MediaChapterTableViewCell::setTitle(const QString &title)
{
    m_titleLabel->setText(localText(title));
}

void MediaChapterTableViewCell::setDownloadedStatusText(const QString &text)
{
    m_titleLabel->setTextColor(Qt::black);
    m_statusLabel->setTextColor(Palette::textLight);
    m_statusLabel->setText(localText(text));
}

void MediaChapterTableViewCell::setVipStatusText(const QString &text)
{
    m_titleLabel->setTextColor(kVipRed);
    m_statusLabel->setTextColor(kVipRed);
    m_statusLabel->setText(localText(text));
}

void MediaChapterTableViewCell::setCurrentReadStatusText(const std::optional<QString> &text)
{
    m_titleLabel->setTextColor(Palette::mediaOrange);
    m_statusLabel->setTextColor(Palette::mediaOrange);
    if (text)
        m_statusLabel->setText(localText(*text));
}

void MediaChapterTableViewCell::setStatusText(const QString &text)
{
    m_statusLabel->setText(localText(text));
}

void MediaChapterTableViewCell::setEnableSelectMode(bool enable)
{
    m_selectBtn->setVisible(enable);
    m_titleInset = enable ? 40 : 20;
    layoutSubviews();
}

void MediaChapterTableViewCell::setDownloadSelected(bool selected)
{
    m_selectBtn->setSelected(selected);
}

bool MediaChapterTableViewCell::getDownloadSelect() const
{
    return m_selectBtn->isSelected();
}

void MediaChapterTableViewCell::setDownloadProgress(double progress)
{
    m_progress = progress;
    const bool showsProgress = progress > 0 && progress < 1;
    m_progressTrack->setVisible(showsProgress);
    // Under the bar the foot line shows nothing of its own.
    m_line->setVisible(!showsProgress);
    layoutSubviews();
}

bool MediaChapterTableViewCell::progressVisible() const
{
    return !m_progressTrack->isHidden();
}

QRectF MediaChapterTableViewCell::progressFrame() const
{
    return m_progressTrack->frame();
}

void MediaChapterTableViewCell::bindAudio(const Audio &audio)
{
    m_downloadDispose.dispose();
    const quint64 binding = ++m_binding;
    m_bindingFinished = false;
    m_audio = audio;
    setTitle(audio.chapterTitle);
    const std::optional<AlbumVisits> visit = AlbumService::sharedInstance().albumVisitsWithId(audio.albumId);
    if (visit && visit->chapterId == audio.chapterId) {
        m_currentVisist = true;
        setCurrentReadStatusText();
    }
    m_sizeText = SandboxDirInfo::stringForFileSize(quint64(qMax<qint64>(0, audio.fileSize)));
    if (audio.isDownloaded()) {
        setStatusText(QStringLiteral("%1 已缓存").arg(m_sizeText));
        return;
    }
    setStatusText(m_sizeText);
    const qint64 chapterId = audio.chapterId;
    const QPointer<MediaChapterTableViewCell> self(this);
    m_downloadDispose = QKDownloadAudioManager::sharedInstance().downloadSignal().subscribe(
        [self, chapterId, binding](const QVariantMap &info) {
            // Filtered before any work reaches the main thread.
            if (info.value(QStringLiteral("audio")).toMap().value(QStringLiteral("chapterId")).toLongLong() != chapterId)
                return;
            platform::Dispatch::mainAsync([self, info, binding] {
                if (self)
                    self->progressArrived(info, binding);
            });
        });
}

void MediaChapterTableViewCell::progressArrived(const QVariantMap &info, quint64 binding)
{
    if (binding != m_binding)
        return;
    const int code = info.value(QStringLiteral("code")).toInt();
    if (code == 1) {
        m_bindingFinished = true;
        setDownloadProgress(1);
        setStatusText(QStringLiteral("%1 已缓存").arg(m_sizeText));
        setDownloadSelected(true);
    } else if (code == 0 && !m_bindingFinished) {
        const double percent = info.value(QStringLiteral("percent")).toDouble();
        setStatusText(QString::asprintf("%.1f%%", percent * 100));
        setDownloadProgress(percent);
    }
}

void MediaChapterTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QRectF area = contentView()->bounds();
    m_selectBtn->setFrame({kTickLeft, (area.height() - kTickSize) / 2, kTickSize, kTickSize});
    const qreal statusWidth = 110;
    m_titleLabel->setFrame({m_titleInset, 0, qMax<qreal>(0, area.width() - m_titleInset - statusWidth - 20), area.height()});
    m_statusLabel->setFrame({area.width() - statusWidth - 15, 0, statusWidth, area.height()});
    const qreal line = hairline();
    m_line->setFrame({0, area.height() - line, area.width(), line});
    // The bar is one device pixel high, like the foot line it lies over.
    m_progressTrack->setFrame({0, area.height() - line, area.width(), line});
    m_progressFill->setFrame({0, 0, area.width() * qBound(0.0, m_progress, 1.0), line});
}

MediaChapterVolumeHeaderView::MediaChapterVolumeHeaderView(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewHeaderFooterView(reuseIdentifier, parent)
{
    setBackgroundColor(QColor(225, 225, 225));
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AppFont::hyQiHei(13));
    m_titleLabel->setTextColor(QColor(80, 80, 80));
    m_titleLabel->setUserInteractionEnabled(false);
    m_selectBtn = SelectionTick::make(contentView());
    m_tapRecognizer = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapSelfView(); }, this);
    addGestureRecognizer(m_tapRecognizer);
}

void MediaChapterVolumeHeaderView::prepareForReuse()
{
    setDownloadSelected(false);
    albumVolume.reset();
    chapter.reset();
}

void MediaChapterVolumeHeaderView::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void MediaChapterVolumeHeaderView::enableSelect(bool enable)
{
    m_selectBtn->setVisible(enable);
    m_titleInset = enable ? 30 : 10;
    layoutSubviews();
}

void MediaChapterVolumeHeaderView::setDownloadSelected(bool selected)
{
    m_selectBtn->setSelected(selected);
}

bool MediaChapterVolumeHeaderView::downloadSelected() const
{
    return m_selectBtn->isSelected();
}

void MediaChapterVolumeHeaderView::tapSelfView()
{
    if (m_delegate)
        m_delegate->tapMediaChapterVolumeHeaderView(this);
}

void MediaChapterVolumeHeaderView::layoutSubviews()
{
    const QRectF area = bounds();
    contentView()->setFrame(area);
    m_selectBtn->setFrame({kTickLeft, (area.height() - kTickSize) / 2, kTickSize, kTickSize});
    // With the tick in the rows' column the title starts where the rows' titles do, past
    // the tick; without it, at its own inset.
    const qreal titleX = m_selectBtn->isHidden() ? m_titleInset : m_titleInset + kTickLeft;
    m_titleLabel->setFrame({titleX, 0, qMax<qreal>(0, area.width() - titleX - 15), area.height()});
}
