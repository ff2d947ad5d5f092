#pragma once
// What the reader needs of the bookshelf, which builds on the reader and so cannot be
// called from here directly: the reading history, the shelf's reading positions and its
// online pockets. The shelf installs its implementation when it is built; until then
// (and in tests that do not care) the reader works without a shelf: nothing is recorded,
// no position is known and no novel is on it.
//
// Main thread.

#include <QDateTime>
#include <QList>
#include <QVariantList>

#include <optional>

class ReaderShelf {
public:
    struct PocketSize {
        qint64 pocketId = 0;
        qint64 count = 0;
    };

    virtual ~ReaderShelf() = default;

    // The novel was opened now (the reading history).
    virtual void addNovelToHistory(qint64 novelId) { Q_UNUSED(novelId) }
    // When the signed-in user last read the novel, as the shelf keeps it.
    virtual std::optional<QDateTime> lastViewTime(qint64 novelId)
    {
        Q_UNUSED(novelId)
        return std::nullopt;
    }
    // Keeps the shelf's reading position of an online novel.
    virtual void saveNovelView(qint64 novelId, qint64 chapterId, const QDateTime &at)
    {
        Q_UNUSED(novelId)
        Q_UNUSED(chapterId)
        Q_UNUSED(at)
    }
    // Tells the service which chapter of the novel the user reads.
    virtual void sendbackNovelView(qint64 novelId, qint64 chapterId)
    {
        Q_UNUSED(novelId)
        Q_UNUSED(chapterId)
    }
    virtual bool isNovelInShelf(qint64 novelId)
    {
        Q_UNUSED(novelId)
        return false;
    }
    // The user's online pockets in their stored order.
    virtual QList<PocketSize> onlinePockets() { return {}; }
    // Replaces the local copy of the pockets by the "data" of a pocket-list answer.
    virtual void saveMyPocketNovels(const QVariantList &pockets) { Q_UNUSED(pockets) }

    // The installed shelf, or one that knows nothing.
    static ReaderShelf &installed();
    // Not owned; it must outlive every reader. Null uninstalls.
    static void install(ReaderShelf *shelf);
};
