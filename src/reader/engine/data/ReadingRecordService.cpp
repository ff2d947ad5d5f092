#include "reader/engine/data/ReadingRecordService.h"

#include "account/AccountService.h"
#include "data/store/DBService.h"
#include "foundation/values/NSDateExtension.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/ReadingRecord.h"

namespace {

void pointAtFirstEntry(ReadingRecord &record, const Book &book)
{
    const std::optional<Article> first = ContentsService::sharedInstance().firstArticlesWithBook(book);
    record.chapterId = first ? first->chapterId : 0;
    record.articleId = first ? first->_id : 0;
}

} // namespace

ReadingRecordService &ReadingRecordService::sharedInstance()
{
    static ReadingRecordService service;
    return service;
}

std::shared_ptr<ReadingRecord> ReadingRecordService::loadReadingRecord(const Book &book)
{
    DBService &db = DBService::sharedDefaultInstance();
    if (m_readingRecord && m_readingRecord->bookId == book._id
        && (book.local != 0 || m_readingRecord->accountId == AccountService::currentAccountId())) {
        // Entries stored after the record was made complete it.
        if (book.local == 0 && m_readingRecord->articleId == 0) {
            pointAtFirstEntry(*m_readingRecord, book);
            recordDidChange();
        }
        return m_readingRecord;
    }
    if (m_readingRecord) {
        db.update(*m_readingRecord);
        m_readingRecord.reset();
    }
    if (std::optional<ReadingRecord> stored = ContentsService::sharedInstance().readingRecordWithBookId(book._id)) {
        m_readingRecord = std::make_shared<ReadingRecord>(*stored);
        return m_readingRecord;
    }
    auto record = std::make_shared<ReadingRecord>();
    record->bookId = book._id;
    if (book.local == 0)
        pointAtFirstEntry(*record, book);
    record->accountId = AccountService::currentAccountId();
    record->pos = 0;
    record->updateTime = NSDateExtension::currMillis();
    db.create(*record);
    m_readingRecord = record;
    return m_readingRecord;
}

void ReadingRecordService::savePos(qint64 pos, qint64 articleId, qint64 chapterId, const Book &book)
{
    const std::shared_ptr<ReadingRecord> record = loadReadingRecord(book);
    if (chapterId > 0)
        record->chapterId = chapterId;
    record->articleId = articleId;
    record->pos = pos;
    record->updateTime = NSDateExtension::currMillis();
    DBService::sharedDefaultInstance().update(*record);
    recordDidChange();
}

void ReadingRecordService::saveLocalPos(qint64 pos, const Book &book)
{
    const std::shared_ptr<ReadingRecord> record = loadReadingRecord(book);
    record->pos = pos;
    record->updateTime = NSDateExtension::currMillis();
    DBService::sharedDefaultInstance().update(*record);
    recordDidChange();
}

void ReadingRecordService::recordDidChange()
{
    if (m_readingRecord)
        m_recordChange.sendNext(m_readingRecord);
}

void ReadingRecordService::close()
{
    if (m_readingRecord)
        DBService::sharedDefaultInstance().update(*m_readingRecord);
}
