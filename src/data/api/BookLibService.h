#pragma once
// Requests of the tablet author workspace and comment panels (my novels, a novel's
// information, cover, directory, chapters and volumes, its comments with pinning and
// deleting, long comments and their likes), and a small front to the common response
// cache for their first pages. Each request answers a cold signal (ApiSession).
//
// Parameters: a count is sent only when it is 1 or more and a text only when it is
// not empty, unless the operation says it is always sent; a missing text is left out.

#include "data/api/ApiSession.h"

#include <QByteArray>

class BookLibService {
public:
    static BookLibService &sharedInstance();

    QVariant getLocalObjectByKey(const QString &key) const;
    void delLocalObjectByKey(const QString &key);
    // A null object removes the entry.
    void setLocalObjectByKey(const QVariant &object, const QString &key);
    void setLocalObjectByKey(const QVariant &object, const QString &key, qint64 expirationMinutes);

    ApiSession::Signal getNovelDetailFromServer(qint64 novelId, const QString &fields, const QString &expand);
    // intro is always sent.
    ApiSession::Signal putNovelInfoToServer(qint64 novelId, bool allowDown, bool finish, const QString &intro);
    // One JPEG file part "cover", named "cover<novel id>.jpg".
    ApiSession::Signal putNovelCoverToServer(qint64 novelId, const QByteArray &imageData);
    // The author name is escaped as one path segment.
    ApiSession::Signal getMyNovelListByNameFromServer(const QString &authorName, qint64 curPage, qint64 pageCount,
                                                      const QString &fields, const QString &expand);
    ApiSession::Signal getShortCommedListFromServer(qint64 curPage, qint64 pageCount, qint64 novelId, const QString &type);
    ApiSession::Signal deleteShortCmtsToServer(qint64 cmtId);
    ApiSession::Signal getLongCommedListFromServer(qint64 curPage, qint64 pageCount, qint64 novelId, qint64 charlen,
                                                   const QString &sort, const QString &order);
    ApiSession::Signal getDirectoryListFromServer(qint64 novelId);
    // expand is always sent.
    ApiSession::Signal getChapterDetailFromServer(qint64 chapterId, const QString &expand);
    // title and content are always sent (a missing one as "").
    ApiSession::Signal putChapterDetailToServer(qint64 chapterId, const QString &title, const QString &content);
    ApiSession::Signal postChapterDetailToServer(qint64 volumeId, const QString &title, const QString &content);
    ApiSession::Signal putVolumeDetailToServer(qint64 volumeId, const QString &title);
    // Creates a volume of a novel (PUT on the collection).
    ApiSession::Signal postVolumeDetailToServer(qint64 novelId, const QString &title);
    ApiSession::Signal deleteCmtsStickToServer(qint64 cmtId);
    ApiSession::Signal putCmtsStickToServer(qint64 cmtId);
    ApiSession::Signal putLcmtsFavoriteToServer(qint64 lcmtId);

private:
    BookLibService() = default;
};
