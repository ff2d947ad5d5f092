#include "reader/engine/NovelViewViewModel.h"

#include "foundation/values/NSDateExtension.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"

NovelViewViewModel::NovelViewViewModel(const Book &book) : m_book(book)
{
    reloadData();
}

void NovelViewViewModel::reloadData()
{
    m_readingRecord = ReadingRecordService::sharedInstance().loadReadingRecord(m_book);
    copyFromRecord();
}

void NovelViewViewModel::copyFromRecord()
{
    if (!m_readingRecord)
        return;
    m_bookId.setValue(m_readingRecord->bookId);
    m_articleId.setValue(m_readingRecord->articleId);
    m_pos.setValue(m_readingRecord->pos);
}

void NovelViewViewModel::savePosition(qint64 pos, qint64 articleId)
{
    if (!m_readingRecord)
        return;
    m_readingRecord->articleId = articleId;
    m_readingRecord->pos = pos;
    m_readingRecord->updateTime = NSDateExtension::currMillis();
    copyFromRecord();
    ReadingRecordService::sharedInstance().savePos(pos, articleId, 0, m_book);
}
