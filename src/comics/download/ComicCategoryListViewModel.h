#pragma once
// The downloaded chapters of one comic: every stored chapter whose pictures are all on
// the device, or some of them with the rest waiting, or none yet but waiting, with each
// chapter's finished fraction from the picture queue's counts. Pause and continue switch
// the comic's downloads; the one-tap download queues every stored chapter whose picture
// list is stored and records the comic among the downloads at once, then queues each
// missing list as it arrives (ComicPictureListWaits), whether or not the page is still
// shown. Main thread.
//
// loadSignal ends every load and every chapter-list answer for this comic, so a pull
// always ends: {"code": 1} to redraw, {"code": -1, "msg"} when the list could not be had
// and nothing is stored for this comic.

#include "download/MediaCategoryListViewModel.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class ComicsChaps;
class ComicsDetailModel;
class DownloadHistoryService;
class QKDownloadComicManager;
namespace platform {
struct Notification;
}

class ComicCategoryListViewModel : public MediaCategoryListViewModel {
public:
    explicit ComicCategoryListViewModel(std::shared_ptr<ComicsDetailModel> comic);
    ComicCategoryListViewModel(std::shared_ptr<ComicsDetailModel> comic, QKDownloadComicManager &queue,
                               DownloadHistoryService &history);
    ~ComicCategoryListViewModel() override;

    const std::shared_ptr<ComicsDetailModel> &comic() const { return m_comic; }
    qint64 comicId() const;
    const QList<ComicsChaps> &volumeList() const { return m_volumeList; }
    // A one-tap download of this comic still waits for picture lists.
    bool downloadingAll() const;

    void initType(qint64 type) override;
    void load() override;
    void reload() override;
    void suspendDownload() override;
    void continueDownload() override;
    void clickDownloadAll() override;
    void selectAll() override;
    void downloadSelect() override;
    void countSelectSize() override;
    void changeOrderByType(bool isAsc);
    // d / (d + u) of the chapter's files on the device and pictures waiting; 0 without counts.
    double getPathDownloadPercent(const QString &pathName);

private:
    void loadChapterNotification(const platform::Notification &notification);
    void loadPictureNotification(const platform::Notification &notification);
    bool listed(const QString &pathName, const QSet<QString> &waitingChapters) const;
    // Puts the comic among the downloads.
    void recordInHistory();

    std::shared_ptr<ComicsDetailModel> m_comic;
    QKDownloadComicManager &m_queue;
    DownloadHistoryService &m_history;
    QList<ComicsChaps> m_volumeList;
    QVariantMap m_downloadInfoDict;
    QStringList m_selectChaps;    // chapter keys the one-tap download takes
    QSet<QString> m_pendingLists; // of those, the picture lists being fetched
    bool m_reversed = false;
};
