#pragma once
// Chapters, directories, volumes and review applications of novels, and the signed-in
// author's own novels. Each operation answers a cold signal (ApiSession).

#include "data/api/BaseApiManager.h"

class NovelApiManager : public BaseApiManager, public ApiManagerProtocol {
public:
    static NovelApiManager &sharedInstance();

    // A chapter with its text and price (expand "content,needFireMoney").
    static ApiSession::Signal loadChapWithContent(qint64 chapId);
    // GET "/chaps/<id>"; `expand` is sent only when given.
    static ApiSession::Signal loadChaps(qint64 chapId, const QString &expand = {});
    static ApiSession::Signal loadNovelDir(qint64 novelId);
    static ApiSession::Signal loadNovelVolumes(qint64 novelId);
    static ApiSession::Signal loadVolumesChapter(qint64 volumeId);
    // The review application ("rejectReason"), and submitting the novel for review.
    static ApiSession::Signal loadNovelApplys(qint64 novelId);
    static ApiSession::Signal addNovelApplys(qint64 novelId);
    // A new novel of the signed-in author; the answer's data holds its "novelId". A
    // missing text is left out (the caller checks them first).
    static ApiSession::Signal addNovel(const QString &name, const QString &cover, const QString &intro, qint64 typeId);
    static ApiSession::Signal loadUserNovels();

private:
    NovelApiManager();
};
