#pragma once
// The one cell of the shelf grid: one shelf entry as a cover with its title under it, a
// mark of its kind (local text book, album, comic), the new-update badge, in edit mode a
// veil with the selection mark, and on the downloads page the progress of the entry's
// pending download; or, switched to its add-book form, the last cell of the favourites
// grid. The grid page decides what it shows.
//
// An online novel's cover is kept as a file in the novel's folder of the picture cache,
// named by the digest of the cover's address, and read from there once it is kept; a
// reused cell never shows the picture its last entry was waiting for.
//
// Download progress is read from the download queues once a second on the main clock,
// while the entry has something left to download; the queues live above the shelf and
// install what the cell reads (setDownloadProgressSource).

#include "BookShelf/ShelfRecords.h"
#include "platform/CollectionView.h"

#include "platform/ClockTimer.h"

#include <QImage>

#include <functional>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class BookViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("BookCellIndentifier");
    // The phone's item at scale 1; the grid multiplies it by its ratio.
    static constexpr qreal kPhoneWidth = 92;
    static constexpr qreal kPhoneHeight = 151;
    static constexpr qreal kTabletWidth = 136;
    static constexpr qreal kTabletHeight = 210;

    // What the download queues hold for one album or comic: the files still queued, and
    // the progress (0 to 1) of the file being fetched now when it is one of them, else 0.
    struct QueuedDownloads {
        int count = 0;
        double percent = 0;
    };
    struct DownloadProgressSource {
        std::function<QueuedDownloads(qint64 albumId)> album;
        std::function<QueuedDownloads(qint64 comicId)> comic;
        // Fetched over queued chapters of the novel's download task; 1 with nothing to fetch.
        std::function<double(qint64 novelId)> novel;
    };
    static void setDownloadProgressSource(DownloadProgressSource source);

    explicit BookViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~BookViewCell() override;

    void setToBookCell(const MyNovel &entry, bool editor, bool isNeedShowProcesss);
    void setToAddBookCell();
    // Edit mode only.
    void setBookSelected(bool selected);
    // Outside edit mode only.
    void setNewFlag(bool shown);
    void setCover(const QString &address);
    // Show the entry's download progress and follow it while there is some.
    void dealWithAlbumDownloadProgress();
    void dealWithComicDownloadProgress();
    void dealWithNovelDownloadProgress();

    const std::optional<MyNovel> &myNovel() const { return m_myNovel; }
    bool isAddBookCell() const { return m_addBook; }
    bool onEditor() const { return m_onEditor; }
    bool selectedBook() const { return m_selectedBook; }

    platform::ImageView *bookCoverImageView() const { return m_bookCoverImageView; }
    platform::Label *bookTitleLabel() const { return m_bookTitleLabel; }
    platform::Label *localTagView() const { return m_localTag; }
    platform::Label *audioTagView() const { return m_audioTag; }
    platform::Label *lastestTagView() const { return m_lastestTag; }
    platform::View *grayView() const { return m_grayView; }
    platform::View *downloadContainerView() const { return m_downloadContainerView; }
    platform::Label *downloadLabel() const { return m_downloadLabel; }
    // The progress the bar shows, 0 to 1.
    double downloadProgress() const { return m_downloadProgress; }
    bool isFollowingDownload() const { return m_downloadPoll.isActive(); }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void showCover(const QImage &image, const QString &forAddress);
    void showAlbumCover();
    // Shows the progress, or hides the box and ends the poll when `shown` is false.
    void showDownloadProgress(bool shown, double percent, const QString &text);
    // Runs `update` now and then every second until it answers false.
    void followDownload(const std::function<bool()> &update);
    // Follows an album's or a comic's files on its queue.
    void followQueuedDownloads(const std::function<QueuedDownloads(qint64)> &source, qint64 id);

    std::optional<MyNovel> m_myNovel;
    bool m_addBook = false;
    bool m_onEditor = false;
    bool m_selectedBook = false;
    // The album cover being fetched; an answer for another address is dropped.
    QString m_coverAddress;
    QImage m_defaultBookCover;
    QImage m_selectOnImage;
    QImage m_selectOffImage;
    platform::ImageView *m_bookCoverImageView;
    platform::Label *m_bookTitleLabel;
    platform::Label *m_localTag;
    platform::Label *m_audioTag;
    platform::Label *m_commicTag;
    platform::Label *m_lastestTag;
    platform::ImageView *m_addBookImageView;
    platform::View *m_grayView;
    platform::ImageView *m_selectImageView;
    platform::View *m_downloadContainerView;
    platform::View *m_downloadProgressView;
    platform::View *m_downloadProgressFill;
    platform::Label *m_downloadLabel;
    double m_downloadProgress = 0;
    platform::ClockTimer m_downloadPoll;
};
