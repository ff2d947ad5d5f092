#pragma once
// Operations around one novel: finding its record among the locally kept lists (the
// shelf, the download history, the reading history, in that order) and deleting what
// the reader stored for it.
//
// The three lists belong to the shelf, download and history stores, which install a
// reader of their list here when they are built. At a session end the chapter data of
// the shelf novels that are neither downloaded nor in the reading history is deleted;
// while any of the three lists is not installed nothing is deleted, since keeping data
// is safe and deleting a downloaded book is not. The first use of the service joins that
// rule to the account service's session end.

#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class Novel;

class NovelService {
public:
    using NovelList = std::function<QList<std::shared_ptr<Novel>>()>;

    // Also joins the session-end rule, once per process.
    static NovelService &sharedInstance();

    // The first record found on the shelf, in the download history or in the reading
    // history; null when none holds the novel. Nothing is fetched.
    static std::shared_ptr<Novel> loadNovel(qint64 novelId);
    static void clearNovelData(const Novel &novel);
    // Deletes the novel's volumes, chapter entries and texts and its picture folder: what
    // can be fetched again. Kept: its bookmarks and reading positions (the user's own,
    // found nowhere else), traditional-Chinese copies and list entries.
    static void clearCacheNovelDataByNovelId(qint64 novelId);

    // The lists' readers; an empty function uninstalls one.
    static void setShelfNovels(NovelList list);
    static void setDownloadedNovels(NovelList list);
    static void setHistoryNovels(NovelList list);

    // The ids of the downloaded novels; none while the download list is not installed,
    // in which case nothing may be cleared.
    static std::optional<QSet<qint64>> downloadedNovelIds();

    // The shelf novels to clear at a session end, in shelf order, each once; empty while
    // a list is not installed.
    static QList<qint64> novelIdsToClearAtSessionLoss();
    static void clearNovelDataAtSessionLoss();

private:
    NovelService();
};
