#include "reader/engine/data/NovelService.h"

#include "account/AccountService.h"
#include "data/store/DBService.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/PrefetchImageService.h"

#include <QMutex>
#include <QSet>

namespace {

struct Lists {
    QMutex mutex;
    NovelService::NovelList shelf;
    NovelService::NovelList downloaded;
    NovelService::NovelList history;
};

Lists &lists()
{
    static Lists instance;
    return instance;
}

// Copies of the installed readers, so a store's list is read outside the lock.
struct InstalledLists {
    NovelService::NovelList shelf;
    NovelService::NovelList downloaded;
    NovelService::NovelList history;
};

InstalledLists installedLists()
{
    Lists &all = lists();
    QMutexLocker lock(&all.mutex);
    return {all.shelf, all.downloaded, all.history};
}

void install(NovelService::NovelList Lists::*slot, NovelService::NovelList list)
{
    Lists &all = lists();
    QMutexLocker lock(&all.mutex);
    all.*slot = std::move(list);
}

std::shared_ptr<Novel> findIn(const NovelService::NovelList &list, qint64 novelId)
{
    if (!list)
        return nullptr;
    for (const std::shared_ptr<Novel> &novel : list())
        if (novel && novel->novelId == novelId)
            return novel;
    return nullptr;
}

QSet<qint64> idsOf(const NovelService::NovelList &list)
{
    QSet<qint64> ids;
    for (const std::shared_ptr<Novel> &novel : list())
        if (novel)
            ids.insert(novel->novelId);
    return ids;
}

template <class T>
void deleteRowsOf(qint64 novelId)
{
    DBService::sharedDefaultInstance().exeUpdate(
        QStringLiteral(" delete from %1 where bookId = ? ").arg(T::recordClass().name()), {qlonglong(novelId)});
}

} // namespace

NovelService &NovelService::sharedInstance()
{
    static NovelService service;
    return service;
}

NovelService::NovelService()
{
    // Before the account records go: the rule reads the shelf and the histories.
    AccountService::addSessionLossParticipant(AccountService::SessionLossStage::BeforeAccountRecords,
                                              &NovelService::clearNovelDataAtSessionLoss);
}

std::shared_ptr<Novel> NovelService::loadNovel(qint64 novelId)
{
    const InstalledLists installed = installedLists();
    for (const NovelList *list : {&installed.shelf, &installed.downloaded, &installed.history})
        if (std::shared_ptr<Novel> novel = findIn(*list, novelId))
            return novel;
    return nullptr;
}

void NovelService::clearNovelData(const Novel &novel)
{
    clearCacheNovelDataByNovelId(novel.novelId);
}

void NovelService::clearCacheNovelDataByNovelId(qint64 novelId)
{
    // Each table on its own: one that fails leaves its rows, the others still go.
    deleteRowsOf<Chapter>(novelId);
    deleteRowsOf<Article>(novelId);
    deleteRowsOf<ArticleContent>(novelId);
    PrefetchImageService::clearImagesAt(QString::number(novelId));
}

void NovelService::setShelfNovels(NovelList list)
{
    install(&Lists::shelf, std::move(list));
}

void NovelService::setDownloadedNovels(NovelList list)
{
    install(&Lists::downloaded, std::move(list));
}

void NovelService::setHistoryNovels(NovelList list)
{
    install(&Lists::history, std::move(list));
}

std::optional<QSet<qint64>> NovelService::downloadedNovelIds()
{
    const InstalledLists installed = installedLists();
    if (!installed.downloaded)
        return std::nullopt;
    return idsOf(installed.downloaded);
}

QList<qint64> NovelService::novelIdsToClearAtSessionLoss()
{
    const InstalledLists installed = installedLists();
    if (!installed.shelf || !installed.downloaded || !installed.history)
        return {};
    const QSet<qint64> kept = idsOf(installed.downloaded) | idsOf(installed.history);
    QList<qint64> cleared;
    for (const std::shared_ptr<Novel> &novel : installed.shelf()) {
        if (novel && !kept.contains(novel->novelId) && !cleared.contains(novel->novelId))
            cleared << novel->novelId;
    }
    return cleared;
}

void NovelService::clearNovelDataAtSessionLoss()
{
    for (qint64 novelId : novelIdsToClearAtSessionLoss())
        clearCacheNovelDataByNovelId(novelId);
}
