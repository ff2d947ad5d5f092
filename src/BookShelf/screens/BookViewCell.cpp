#include "BookShelf/screens/BookViewCell.h"

#include "audio/AlbumRecords.h"

#include "BookShelf/screens/ShelfLook.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "library/phone/NovelCoverLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "shell/LocaleService.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <chrono>

namespace {

constexpr qreal kTitleHeight = 24;
constexpr qreal kProgressBoxHeight = 28;
constexpr auto kDownloadPollInterval = std::chrono::seconds(1);

BookViewCell::DownloadProgressSource &progressSource()
{
    static BookViewCell::DownloadProgressSource source;
    return source;
}

// "37.5% (12)": the current file's progress and the files still queued.
QString queuedText(const BookViewCell::QueuedDownloads &queued)
{
    return QString::asprintf("%.1f%% (%d)", queued.percent * 100, queued.count);
}

platform::Label *makeTag(platform::View *parent, const QString &text, const QColor &colour)
{
    auto *tag = new platform::Label(parent);
    tag->setFont(ShelfLook::font(10));
    tag->setTextColor(Qt::white);
    tag->setTextAlignment(Qt::AlignCenter);
    tag->setBackgroundColor(colour);
    tag->setText(localText(text));
    return tag;
}

} // namespace

void BookViewCell::setDownloadProgressSource(DownloadProgressSource source)
{
    progressSource() = std::move(source);
}

BookViewCell::BookViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    m_defaultBookCover = platform::imageNamed(
        LocaleService::sharedInstance().imageLocalString(QStringLiteral("book_cover_def.png")));
    if (m_defaultBookCover.isNull())
        m_defaultBookCover = platform::imageNamed(QStringLiteral("book_cover_def.png"));
    m_selectOnImage = platform::imageNamed(QStringLiteral("book_selecton.png"));
    m_selectOffImage = platform::imageNamed(QStringLiteral("book_selectoff.png"));

    platform::View *content = contentView();
    m_bookCoverImageView = new platform::ImageView(content);
    m_bookCoverImageView->layer()->setBorderColor(Palette::popupHint);
    m_bookCoverImageView->layer()->setBorderWidth(hairline());
    m_bookTitleLabel = new platform::Label(content);
    m_bookTitleLabel->setFont(ShelfLook::font(13));
    m_bookTitleLabel->setTextColor(Palette::textDark);
    m_localTag = makeTag(content, QStringLiteral("本地"), QColor(60, 160, 90));
    m_audioTag = makeTag(content, QStringLiteral("有声"), QColor(150, 90, 200));
    m_commicTag = makeTag(content, QStringLiteral("漫画"), QColor(70, 130, 220));
    m_lastestTag = makeTag(content, QStringLiteral("更新"), QColor(235, 70, 60));
    m_addBookImageView = new platform::ImageView(platform::imageNamed(QStringLiteral("book_add.png")), content);
    m_grayView = new platform::View(content);
    m_selectImageView = new platform::ImageView(content);
    m_downloadContainerView = new platform::View(content);
    m_downloadContainerView->setBackgroundColor(QColor(0, 0, 0, 153));
    m_downloadProgressView = new platform::View(m_downloadContainerView);
    m_downloadProgressView->setBackgroundColor(QColor(255, 255, 255, 80));
    m_downloadProgressFill = new platform::View(m_downloadProgressView);
    m_downloadProgressFill->setBackgroundColor(ShelfLook::orange());
    m_downloadLabel = new platform::Label(m_downloadContainerView);
    m_downloadLabel->setFont(ShelfLook::font(11));
    m_downloadLabel->setTextColor(Qt::white);
    m_downloadLabel->setTextAlignment(Qt::AlignCenter);
    prepareForReuse();
}

BookViewCell::~BookViewCell() = default;

void BookViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal coverHeight = qMax(0.0, frame().height() - kTitleHeight - 5);
    contentView()->setFrame(bounds());
    m_bookCoverImageView->setFrame(QRectF(0, 0, w, coverHeight));
    m_addBookImageView->setFrame(QRectF(0, 0, w, coverHeight));
    m_grayView->setFrame(QRectF(0, 0, w, coverHeight));
    m_bookTitleLabel->setFrame(QRectF(0, coverHeight + 4, w, kTitleHeight - 4));
    for (platform::Label *tag : {m_localTag, m_audioTag, m_commicTag})
        tag->setFrame(QRectF(w - 30, 0, 30, 16));
    m_lastestTag->setFrame(QRectF(0, 0, 30, 16));
    m_selectImageView->setFrame(QRectF(w - 26, coverHeight - 26, 22, 22));
    m_downloadContainerView->setFrame(QRectF(0, coverHeight - kProgressBoxHeight, w, kProgressBoxHeight));
    m_downloadProgressView->setFrame(QRectF(4, 5, w - 8, 3));
    m_downloadProgressFill->setFrame(QRectF(0, 0, (w - 8) * m_downloadProgress, 3));
    m_downloadLabel->setFrame(QRectF(0, 10, w, kProgressBoxHeight - 10));
}

void BookViewCell::prepareForReuse()
{
    for (platform::View *view :
         {static_cast<platform::View *>(m_audioTag), static_cast<platform::View *>(m_commicTag),
          static_cast<platform::View *>(m_localTag), static_cast<platform::View *>(m_lastestTag),
          static_cast<platform::View *>(m_addBookImageView), m_grayView, static_cast<platform::View *>(m_selectImageView)})
        view->hide();
    m_grayView->setBackgroundColor(QColor(0, 0, 0, 153));
    m_selectImageView->setImage(m_selectOffImage);
    m_bookTitleLabel->setText(QString());
    // A cover still on its way belongs to the last entry.
    m_coverAddress.clear();
    CoverImageLoader::cancel(m_bookCoverImageView);
    m_bookCoverImageView->setImage(m_defaultBookCover);
    m_bookCoverImageView->show();
    m_bookTitleLabel->show();
    m_myNovel.reset();
    m_addBook = false;
    m_onEditor = false;
    m_selectedBook = false;
    m_downloadPoll.stop();
    showDownloadProgress(false, 0, QStringLiteral("0.0%"));
}

void BookViewCell::setToBookCell(const MyNovel &entry, bool editor, bool isNeedShowProcesss)
{
    m_myNovel = entry;
    QString title;
    QString cover;
    switch (entry.local) {
    case MyNovel::LocalText:
        m_localTag->show();
        if (entry.localNovel) {
            title = entry.localNovel->name;
            cover = entry.localNovel->cover;
        }
        break;
    case MyNovel::Album:
        m_localTag->hide();
        m_audioTag->show();
        m_commicTag->hide();
        if (entry.album) {
            title = entry.album->name;
            cover = entry.album->coverSmall;
        }
        break;
    case MyNovel::Comic:
        m_localTag->hide();
        m_audioTag->hide();
        m_commicTag->show();
        if (entry.comics) {
            title = entry.comics->comicName;
            cover = entry.comics->comicCover;
        }
        break;
    default:
        if (entry.novel) {
            title = entry.novel->novelName;
            cover = entry.novel->novelCover;
        }
        break;
    }
    m_bookTitleLabel->setText(localText(title));
    setCover(cover);
    m_onEditor = editor;
    if (editor) {
        m_localTag->hide();
        m_grayView->show();
        m_selectImageView->show();
    }
    if (!isNeedShowProcesss)
        return;
    if (entry.album)
        dealWithAlbumDownloadProgress();
    if (entry.novel)
        dealWithNovelDownloadProgress();
    if (entry.comics)
        dealWithComicDownloadProgress();
}

void BookViewCell::showDownloadProgress(bool shown, double percent, const QString &text)
{
    m_downloadContainerView->setVisible(shown);
    m_downloadProgress = std::clamp(percent, 0.0, 1.0);
    m_downloadLabel->setText(text);
    const qreal track = m_downloadProgressView->bounds().width();
    m_downloadProgressFill->setFrame(QRectF(0, 0, track * m_downloadProgress, m_downloadProgressView->bounds().height()));
    if (shown)
        m_downloadContainerView->raise();
}

void BookViewCell::followDownload(const std::function<bool()> &update)
{
    m_downloadPoll.stop();
    if (!update())
        return;
    // The timer belongs to the cell, so a tick after the cell has gone never runs.
    m_downloadPoll.start(kDownloadPollInterval, true, [this, update] {
        if (!update())
            m_downloadPoll.stop();
    });
}

void BookViewCell::followQueuedDownloads(const std::function<QueuedDownloads(qint64)> &source, qint64 id)
{
    if (!source)
        return;
    followDownload([this, source, id] {
        const QueuedDownloads queued = source(id);
        showDownloadProgress(queued.count > 0, queued.percent, queuedText(queued));
        return queued.count > 0;
    });
}

void BookViewCell::dealWithAlbumDownloadProgress()
{
    if (m_myNovel && m_myNovel->album)
        followQueuedDownloads(progressSource().album, m_myNovel->album->albumId);
}

void BookViewCell::dealWithComicDownloadProgress()
{
    if (m_myNovel && m_myNovel->comics)
        followQueuedDownloads(progressSource().comic, m_myNovel->comics->comicId);
}

void BookViewCell::dealWithNovelDownloadProgress()
{
    const auto source = progressSource().novel;
    if (!m_myNovel || !m_myNovel->novel || !source)
        return;
    const qint64 novelId = m_myNovel->novel->novelId;
    followDownload([this, source, novelId] {
        const double percent = source(novelId);
        const bool pending = percent < 1;
        showDownloadProgress(pending, percent, QString::asprintf("%.1f%%", percent * 100));
        return pending;
    });
}

void BookViewCell::setToAddBookCell()
{
    m_addBook = true;
    m_bookTitleLabel->hide();
    m_addBookImageView->show();
    m_bookCoverImageView->hide();
}

void BookViewCell::setBookSelected(bool selected)
{
    if (!m_onEditor)
        return;
    m_selectedBook = selected;
    m_grayView->setBackgroundColor(selected ? QColor(Qt::transparent) : QColor(0, 0, 0, 153));
    m_selectImageView->setImage(selected ? m_selectOnImage : m_selectOffImage);
}

void BookViewCell::setNewFlag(bool shown)
{
    if (m_onEditor)
        return;
    m_lastestTag->setVisible(shown);
}

void BookViewCell::showCover(const QImage &image, const QString &forAddress)
{
    if (m_coverAddress == forAddress && !image.isNull())
        m_bookCoverImageView->setImage(image);
}

void BookViewCell::setCover(const QString &address)
{
    if (!m_myNovel)
        return;
    const MyNovel &entry = *m_myNovel;
    if (entry.local == MyNovel::LocalText)
        return; // a local book always shows the default cover
    if (entry.local == MyNovel::Album) {
        showAlbumCover();
        return;
    }
    if (entry.local == MyNovel::Comic) {
        CoverImageLoader::load(m_bookCoverImageView, address, m_defaultBookCover);
        return;
    }
    if (!entry.novel || address.isEmpty())
        return;
    m_coverAddress.clear();
    NovelCoverLoader::load(m_bookCoverImageView, *entry.novel, CoverImageLoader::Options::uncached(m_defaultBookCover));
}

void BookViewCell::showAlbumCover()
{
    // The album's medium cover, from its copy in the album folder or fetched and kept there.
    if (!m_myNovel || !m_myNovel->album || m_myNovel->album->coverMedium.isEmpty())
        return;
    const Album album = *m_myNovel->album;
    CoverImageLoader::cancel(m_bookCoverImageView);
    m_coverAddress = album.coverMedium;
    const QSize pixels = CoverImageLoader::pixelsFor(m_bookCoverImageView);
    const QImage kept = album.coverMediumImage(pixels);
    if (!kept.isNull()) {
        m_bookCoverImageView->setImage(kept);
        return;
    }
    QPointer<BookViewCell> self(this);
    const QString address = album.coverMedium;
    album.getCoverMediumCompleted(
        [self, address](const QImage &image, const QByteArray &, const QString &) {
            if (self)
                self->showCover(image, address);
        },
        pixels);
}
