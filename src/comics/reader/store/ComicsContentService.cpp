/*
 * Loads chapter and picture lists from the service, filters out unusable entries, hands the rest
 * to the comic store and posts the outcome. Public fetches queue onto the main thread, where the
 * request is made; its answer ends in a success or a failure post. Picture requests also pass
 * through a locked set of running keys, which joins repeated requests for one chapter. The
 * remaining methods pass straight through to the stores.
 */
#include "comics/reader/store/ComicsContentService.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/store/ComicsReadingRecordService.h"
#include "comics/reader/store/ComicsService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

const QString ComicsContentService::kChaptersNotification = QStringLiteral(
    "ComicsContentsServiceFetchComicsChaptersNotification");
const QString ComicsContentService::kPicturesNotification = QStringLiteral(
    "ComicsContentsServiceFetchPictureContentsNotification");
const QString ComicsContentService::kEmptyChaptersMessage = QStringLiteral("暂无章节");
const QString ComicsContentService::kEmptyPicturesMessage = QStringLiteral("暂无图片");

namespace {

// The service's own message wins when the error carries a response with one. An absent response or
// an empty message falls back to the error's description.
QString failureText(const platform::reactive::Error &error)
{
    const std::optional<ApiResponse> response = NSErrorApiResponse::apiResponse(error);
    if (response && !response->msg.isEmpty())
        return response->msg;
    return error.localizedDescription();
}

// The chapter objects that name a chapter key; the rest cannot be read or stored.
QVariantList usableChapters(const QVariant &data)
{
    // Anything but a list, including no data at all, gives an empty result, which the caller
    // reports as a failure.
    QVariantList chapters;
    if (data.typeId() != QMetaType::QVariantList)
        return chapters;
    for (const QVariant &object : data.toList()) {
        const auto chapter = ComicsChaps::build(object);
        // The built chapter serves only as a test; the original object is passed on, with whatever
        // fields it came with.
        if (chapter && !chapter->pathName.isEmpty())
            chapters << object;
    }
    return chapters;
}

// Skipped entries close up: "a", "", 5, "b" gives "a", "b", so b moves from index 3 to 1. Picture
// positions count usable entries only. Addresses are kept untrimmed.
QStringList usablePictures(const QVariant &data)
{
    QStringList pictures;
    if (data.typeId() != QMetaType::QVariantList)
        return pictures;
    for (const QVariant &url : data.toList()) {
        if (url.typeId() == QMetaType::QString && !url.toString().trimmed().isEmpty())
            pictures << url.toString();
    }
    return pictures;
}

} // namespace

ComicsContentService &ComicsContentService::sharedInstance()
{
    static ComicsContentService service;
    return service;
}

// A null pathName leaves the entry out altogether, which is how chapter-list posts differ from
// picture posts. The text is copied into the map before this returns, so the pointer need not
// outlive the call.
void ComicsContentService::post(const QString &name, qint64 comicId, const QString *pathName, int code, const QString &msg)
{
    QVariantMap userInfo{{QStringLiteral("comicId"), comicId}, {QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}};
    if (pathName)
        userInfo.insert(QStringLiteral("pathName"), *pathName);
    // Queued, so a listener finds the list stored and never runs inside the write.
    platform::NotificationCenter::defaultCenter().postOnMain(name, this, userInfo);
}

void ComicsContentService::fetchComicChapterWithComicId(qint64 comicId)
{
    // Capturing this is sound because the only instance is the static one in sharedInstance.
    platform::Dispatch::mainAsync([this, comicId] { doLoadComicsChapters(comicId); });
}

void ComicsContentService::doLoadComicsChapters(qint64 comicId)
{
    // The count covers picture lists only; chapter fetches are not entered in the set.
    Log::info(QStringLiteral("------>>> load dir task count=%1").arg(loadDirTaskCount()));
    ComiscApiManager::loadComiscChapsWithId(comicId).subscribe(
        [this, comicId](const ApiResponse &response) {
            const QVariantList chapters = usableChapters(ApiEnvelope::data(response));
            if (chapters.isEmpty()) {
                post(kChaptersNotification, comicId, nullptr, -1, kEmptyChaptersMessage);
                return;
            }
            // Stored before the post, and reached only with at least one usable chapter, so an
            // empty answer cannot replace a stored list.
            ComicsService::sharedInstance().saveComcis(comicId, chapters);
            post(kChaptersNotification, comicId, nullptr, 1, QString(""));
        },
        [this, comicId](const platform::reactive::Error &error) {
            post(kChaptersNotification, comicId, nullptr, -1, failureText(error));
        });
}

void ComicsContentService::fetchComicChapterPictureWithComicId(qint64 comicId, const QString &pathName)
{
    platform::Dispatch::mainAsync([this, comicId, pathName] { doLoadChapterPictures(comicId, pathName); });
}

int ComicsContentService::loadDirTaskCount() const
{
    QMutexLocker lock(&m_lock);
    return static_cast<int>(m_loadDirTasks.size());
}

void ComicsContentService::doLoadChapterPictures(qint64 comicId, const QString &pathName)
{
    // Comic 12 with key "c3" gives "12_c3". The id has no underscore, so the first one always ends
    // it and two different pairs cannot give the same text. The key is filled in last, so a
    // percent sign inside it is not taken for a placeholder.
    const QString key = QStringLiteral("%1_%2").arg(comicId).arg(pathName);
    {
        QMutexLocker lock(&m_lock);
        if (m_loadDirTasks.contains(key))
            return; // the answer under way serves this caller too
        m_loadDirTasks.insert(key);
    }
    // loadDirTaskCount takes m_lock itself and the mutex is not recursive, so this call has to
    // stay outside the block above.
    Log::info(QStringLiteral("------>>> load dir task count=%1").arg(loadDirTaskCount()));
    // Both outcomes must call this. A key left behind would make each later request for the
    // chapter return early and wait for an answer that never comes.
    const auto finished = [this, key] {
        QMutexLocker lock(&m_lock);
        m_loadDirTasks.remove(key);
    };
    ComiscApiManager::loadComiscChappicsWithId(comicId, pathName)
        .subscribe(
            [this, comicId, pathName, finished](const ApiResponse &response) {
                // The key goes before the result is stored and posted, so a listener that asks
                // again on hearing the outcome starts a new fetch.
                finished();
                const QStringList pictures = usablePictures(ApiEnvelope::data(response));
                if (pictures.isEmpty()) {
                    post(kPicturesNotification, comicId, &pathName, -1, kEmptyPicturesMessage);
                    return;
                }
                ComicsService::sharedInstance().saveChapComicsPic(comicId, pathName, pictures);
                post(kPicturesNotification, comicId, &pathName, 1, QString(""));
            },
            [this, comicId, pathName, finished](const platform::reactive::Error &error) {
                finished();
                // Only the post is made here; the stored pictures are not touched, so a chapter
                // loaded earlier stays readable.
                post(kPicturesNotification, comicId, &pathName, -1, failureText(error));
            });
}

QList<std::shared_ptr<ComicsChaps>> ComicsContentService::chaptersWithComicId(qint64 comicId)
{
    return ComicsService::sharedInstance().comicsChaps(comicId);
}

std::optional<QStringList> ComicsContentService::chaptersPictureWithComicId(qint64 comicId, const QString &pathName)
{
    return ComicsService::sharedInstance().comicsChapPics(comicId, pathName);
}

std::shared_ptr<ComicsReadingRecord> ComicsContentService::readingRecordWithComicId(const ComicsDetailModel &comic)
{
    return ComicsReadingRecordService::sharedInstance().loadReadingRecord(comic);
}

void ComicsContentService::saveReadingRecordPos(qint64 picIndex, const QString &pathName, const QString &serialPath,
                                                const ComicsDetailModel &comic)
{
    ComicsReadingRecordService::sharedInstance().savePos(picIndex, pathName, serialPath, comic);
}
