#pragma once
// Chapters whose picture lists a one-tap download asked the service for. Each list that
// arrives is queued at once, whether or not the page that asked is still shown, so
// leaving the page never loses what the tap asked for; a list that fails is dropped
// without a word, as the tap skips chapters without a list. Main thread.

#include <QHash>
#include <QSet>
#include <QString>

class QKDownloadComicManager;
namespace platform {
struct Notification;
}

class ComicPictureListWaits {
public:
    static ComicPictureListWaits &sharedInstance();

    ComicPictureListWaits();
    ~ComicPictureListWaits();
    ComicPictureListWaits(const ComicPictureListWaits &) = delete;
    ComicPictureListWaits &operator=(const ComicPictureListWaits &) = delete;

    // Hands each chapter's pictures to `queue` once its list has arrived; the queue must
    // outlive the wait.
    void queueWhenListed(QKDownloadComicManager &queue, qint64 comicId, const QSet<QString> &pathNames);
    // Some list this comic's tap asked for has not arrived yet.
    bool isWaiting(qint64 comicId) const { return m_waits.contains(comicId); }

private:
    void listArrived(const platform::Notification &notification);

    struct Wait {
        QKDownloadComicManager *queue = nullptr;
        QSet<QString> pathNames;
    };
    QHash<qint64, Wait> m_waits;
};
