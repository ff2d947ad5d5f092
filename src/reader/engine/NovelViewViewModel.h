#pragma once
// The reading position of one book as a view model: the book's record (the one
// ReadingRecordService keeps, shared with the reader) and its book, chapter and offset
// as observable values, which follow every change of that record: this model's loads
// and saves, and the reader's or anyone's through the service.
// No screen shows it yet. Main thread.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"
#include "reader/engine/data/Book.h"

#include <memory>

class ReadingRecord;

class NovelViewViewModel {
public:
    explicit NovelViewViewModel(const Book &book);
    ~NovelViewViewModel();
    NovelViewViewModel(const NovelViewViewModel &) = delete;
    NovelViewViewModel &operator=(const NovelViewViewModel &) = delete;

    const Book &book() const { return m_book; }
    const std::shared_ptr<ReadingRecord> &readingRecord() const { return m_readingRecord; }
    const platform::reactive::Property<qint64> &bookId() const { return m_bookId; }
    const platform::reactive::Property<qint64> &articleId() const { return m_articleId; }
    const platform::reactive::Property<qint64> &pos() const { return m_pos; }

    // Loads the book's record (created at its first chapter when none is stored).
    void reloadData();
    // Moves the position to `pos` in chapter `articleId` and stores it; the volume stays.
    void savePosition(qint64 pos, qint64 articleId);

private:
    void copyFromRecord();

    Book m_book;
    std::shared_ptr<ReadingRecord> m_readingRecord;
    platform::reactive::Property<qint64> m_bookId{0, QStringLiteral("bookId")};
    platform::reactive::Property<qint64> m_articleId{0, QStringLiteral("articleId")};
    platform::reactive::Property<qint64> m_pos{0, QStringLiteral("pos")};
    platform::reactive::Disposable m_following;
};
