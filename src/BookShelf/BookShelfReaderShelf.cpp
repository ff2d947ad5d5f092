/*
 * Adapts the reader's shelf interface to the two shelf services. Opened novels go to the history
 * store; positions, membership and pockets go to the bookcase store. It keeps no state of its own,
 * so each call reads or writes the services directly.
 */
#include "BookShelf/BookShelfReaderShelf.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"

void BookShelfReaderShelf::install()
{
    // A function-local static gives the registered pointer an object that outlives this call.
    static BookShelfReaderShelf shelf;
    ReaderShelf::install(&shelf);
}

void BookShelfReaderShelf::addNovelToHistory(qint64 novelId)
{
    HistoryService::sharedInstance().addNovelId(novelId);
}

std::optional<QDateTime> BookShelfReaderShelf::lastViewTime(qint64 novelId)
{
    const std::shared_ptr<NovelViews> views = BookcaseService::sharedInstance().getNovelViews(novelId);
    // A row without a valid time reads the same as no row: the reader gets nullopt in both cases.
    if (!views || !views->lastViewTime.isValid())
        return std::nullopt;
    return views->lastViewTime;
}

void BookShelfReaderShelf::saveNovelView(qint64 novelId, qint64 chapterId, const QDateTime &at)
{
    BookcaseService::sharedInstance().saveNovelViewAt(novelId, chapterId, at);
}

void BookShelfReaderShelf::sendbackNovelView(qint64 novelId, qint64 chapterId)
{
    BookcaseService::sharedInstance().sendbackNovelViewChapter(novelId, chapterId);
}

bool BookShelfReaderShelf::isNovelInShelf(qint64 novelId)
{
    return BookcaseService::sharedInstance().getNovel(novelId) != nullptr;
}

QList<ReaderShelf::PocketSize> BookShelfReaderShelf::onlinePockets()
{
    QList<PocketSize> sizes;
    for (const Pocket &pocket : BookcaseService::sharedInstance().listOnlinePockets())
        sizes << PocketSize{pocket.pocketId, pocket.count};
    return sizes;
}

void BookShelfReaderShelf::saveMyPocketNovels(const QVariantList &pockets)
{
    BookcaseService::sharedInstance().saveMyPocketNovels(pockets);
}
