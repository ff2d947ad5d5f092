#pragma once
// The reading position of the book being read: loaded (or created at the book's first
// chapter) when the reader opens, saved after every page turn. The record of the last
// book loaded is kept in memory and shared with every caller; it is written back before
// another book's record replaces it.
//
// An online book's cached record belongs to the account that loaded it: once another
// account (or nobody) is signed in, it is written back and that account's own record is
// looked up, so one account's position never moves another's. A local text book's
// record is one for whoever is signed in.
//
// Every change the service makes to the cached record (and one a caller makes in place
// and reports with `recordDidChange`) is sent on `recordChangeSignal`, so views of the
// position follow it.
//
// Used from the main thread.

#include "platform/reactive/Signal.h"

#include <QtGlobal>

#include <memory>

class Book;
class ReadingRecord;

class ReadingRecordService {
public:
    static ReadingRecordService &sharedInstance();

    // Never null.
    std::shared_ptr<ReadingRecord> loadReadingRecord(const Book &book);
    // A `chapterId` (volume) of 0 keeps the stored one.
    void savePos(qint64 pos, qint64 articleId, qint64 chapterId, const Book &book);
    void saveLocalPos(qint64 pos, const Book &book);
    // Writes the cached record, if any.
    void close();

    std::shared_ptr<ReadingRecord> readingRecord() const { return m_readingRecord; }

    // The cached record, each time its fields have changed.
    platform::reactive::Signal<std::shared_ptr<ReadingRecord>> recordChangeSignal() const { return m_recordChange.signal(); }
    // For a caller that changed the cached record's fields itself.
    void recordDidChange();

private:
    ReadingRecordService() = default;
    std::shared_ptr<ReadingRecord> m_readingRecord;
    platform::reactive::Subject<std::shared_ptr<ReadingRecord>> m_recordChange{
        QStringLiteral("ReadingRecordService recordChange")};
};
