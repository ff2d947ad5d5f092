#pragma once
// Fetches a comic's chapter list and a chapter's picture list, stores them in the comic
// store and announces the outcome, and is the readers' one door to the stored lists and
// the reading positions.
//
// Notifications (default centre, this service as sender, posted on the main thread
// after the list is stored): kChaptersNotification {"comicId", "code", "msg"} and
// kPicturesNotification {"comicId", "pathName", "code", "msg"}; code 1 with msg "" on
// success, -1 with a message otherwise. Every request ends in exactly one of them: an
// answer whose list is missing, empty or holds nothing usable counts as a failure, so
// no screen waits for ever; a failure leaves the stored list as it was.
//
// A picture list is fetched once per chapter at a time: a second request while one is
// under way waits for the same answer. Chapter lists are fetched on every request.

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ComicsChaps;
class ComicsDetailModel;
class ComicsReadingRecord;

class ComicsContentService {
public:
    static const QString kChaptersNotification;
    static const QString kPicturesNotification;
    static const QString kEmptyChaptersMessage;
    static const QString kEmptyPicturesMessage;

    static ComicsContentService &sharedInstance();

    // Both return at once.
    void fetchComicChapterWithComicId(qint64 comicId);
    void fetchComicChapterPictureWithComicId(qint64 comicId, const QString &pathName);
    // Main thread.
    void doLoadComicsChapters(qint64 comicId);
    void doLoadChapterPictures(qint64 comicId, const QString &pathName);
    // The picture lists being fetched.
    int loadDirTaskCount() const;

    QList<std::shared_ptr<ComicsChaps>> chaptersWithComicId(qint64 comicId);
    std::optional<QStringList> chaptersPictureWithComicId(qint64 comicId, const QString &pathName);
    std::shared_ptr<ComicsReadingRecord> readingRecordWithComicId(const ComicsDetailModel &comic);
    void saveReadingRecordPos(qint64 picIndex, const QString &pathName, const QString &serialPath,
                              const ComicsDetailModel &comic);

private:
    ComicsContentService() = default;
    void post(const QString &name, qint64 comicId, const QString *pathName, int code, const QString &msg);

    mutable QMutex m_lock;
    QSet<QString> m_loadDirTasks; // "<comic>_<key>"
};
