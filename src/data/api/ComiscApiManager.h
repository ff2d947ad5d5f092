#pragma once
// The comic endpoints: lists, details, chapters and their pictures, pockets, favourites
// and scores, comments and the reading positions. Each operation answers a cold signal
// (ApiSession). Paging operations always send "page" and "size"; a missing text
// argument is left out. The pocket operations pass through the session-loss step.
// Comment counts (HEAD) come in the header "X-Total-Count".
//
// Its twin for albums is AudioApiManager.

#include "data/api/ApiManagerEndpoints.h"
#include "data/api/BaseApiManager.h"

class ComiscApiManager : public BaseApiManager {
public:
    static ComiscApiManager &sharedInstance();

    // `filter` defaults to "latest"; `expand` is sent only when given.
    static ApiSession::Signal loadComicsFilter(const QString &filter, const QString &expand, qint64 size, qint64 page);
    static ApiSession::Signal loadComicsData(const QString &expand, qint64 size, qint64 page);
    static ApiSession::Signal loadComiscWithId(qint64 comicId, const QString &expand = {});
    static ApiSession::Signal loadComiscSerials();
    static ApiSession::Signal loadComiscChapsWithId(qint64 comicId, const QString &expand = {});
    // The pictures of one chapter; the path name is escaped as one path segment.
    static ApiSession::Signal loadComiscChappicsWithId(qint64 comicId, const QString &pathName);
    static ApiSession::Signal addComics(qint64 comicId, qint64 pocketId);
    static ApiSession::Signal removeComics(qint64 comicId, qint64 pocketId);
    static ApiSession::Signal removeComicsInAllPocket(qint64 comicId);
    static ApiSession::Signal addFavs4Comics(qint64 comicId);
    static ApiSession::Signal addPoint4Comics(qint64 comicId, qint64 point);
    // The comments (ApiManagerEndpoints' comment operations); `type` is "normal" or
    // "stick" (pinned comments).
    static constexpr ApiManagerEndpoints::Comments kComments{"/comics", "comiccmts"};
    static constexpr ApiManagerEndpoints::CommentList loadComicsCmtsWith{kComments};
    static constexpr ApiManagerEndpoints::CommentCount loadComicsCmtsCountWith{kComments};
    static constexpr ApiManagerEndpoints::CommentAdd addComicsCmt{kComments};
    static constexpr ApiManagerEndpoints::ReplyList loadComicsCmtReplysWith{kComments};
    static constexpr ApiManagerEndpoints::ReplyAdd addComicsCmtReply{kComments};
    static constexpr ApiManagerEndpoints::CommentDetail loadComicsCmtsDetailWith{kComments};
    static ApiSession::Signal loadComicsAuthorsWith(qint64 authorId);
    static ApiSession::Signal loadComicvisits();
    static ApiSession::Signal loadComicvisitsWithId(qint64 comicId);
    // The reading position: a chapter's serial id and path name.
    static ApiSession::Signal visitComic(qint64 comicId, const QVariant &serialId, const QString &chapterPath);

private:
    ComiscApiManager();
};
