#pragma once
// The shelf as the reader sees it: the reading history, the shelf's reading positions
// and its online pockets, over `HistoryService` and `BookcaseService`. The composition
// root installs it when the shelf's stores start.

#include "reader/engine/ReaderShelf.h"

class BookShelfReaderShelf : public ReaderShelf {
public:
    // The one instance, installed as the reader's shelf.
    static void install();

    void addNovelToHistory(qint64 novelId) override;
    std::optional<QDateTime> lastViewTime(qint64 novelId) override;
    void saveNovelView(qint64 novelId, qint64 chapterId, const QDateTime &at) override;
    void sendbackNovelView(qint64 novelId, qint64 chapterId) override;
    bool isNovelInShelf(qint64 novelId) override;
    QList<PocketSize> onlinePockets() override;
    void saveMyPocketNovels(const QVariantList &pockets) override;
};
