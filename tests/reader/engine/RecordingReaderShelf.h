/*
 * Stands in for the shelf in tests: calls that would change the shelf are appended to lists in
 * call order, and questions are answered from fields the test fills in beforehand. Nothing is
 * stored or sent.
 */
#pragma once
// A shelf for the reader's view models that records what they ask of it.

#include "reader/engine/ReaderShelf.h"

#include <QPair>
#include <QSet>

namespace readertest {

struct RecordingReaderShelf : ReaderShelf {
    QList<qint64> history;
    std::optional<QDateTime> viewTime;
    QList<QPair<qint64, qint64>> savedViews;
    QList<QPair<qint64, qint64>> sentBack;
    QSet<qint64> onShelf;
    QList<PocketSize> pockets;
    QList<QVariantList> storedPockets;

    void addNovelToHistory(qint64 novelId) override { history << novelId; }
    // The id is ignored, so one viewTime answers for every novel; left unset, it means no view is
    // known.
    std::optional<QDateTime> lastViewTime(qint64) override { return viewTime; }
    // The time is dropped, so a test can check which chapter was saved but not when.
    void saveNovelView(qint64 novelId, qint64 chapterId, const QDateTime &) override
    {
        savedViews << qMakePair(novelId, chapterId);
    }
    void sendbackNovelView(qint64 novelId, qint64 chapterId) override { sentBack << qMakePair(novelId, chapterId); }
    bool isNovelInShelf(qint64 novelId) override { return onShelf.contains(novelId); }
    QList<PocketSize> onlinePockets() override { return pockets; }
    void saveMyPocketNovels(const QVariantList &list) override { storedPockets << list; }
};

} // namespace readertest
