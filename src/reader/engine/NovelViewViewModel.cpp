#include "reader/engine/NovelViewViewModel.h"

#include "foundation/values/NSDateExtension.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"

#include <utility>

NovelViewViewModel::NovelViewViewModel(const Book &book) : m_book(book)
{
    // Set up before the record is loaded: whichever record this model holds is followed.
    m_following = ReadingRecordService::sharedInstance().recordChangeSignal().subscribe(
        [this](const std::shared_ptr<ReadingRecord> &record) {
            if (record == m_readingRecord)
                copyFromRecord();
        });
    reloadData();
}

NovelViewViewModel::~NovelViewViewModel()
{
    m_following.dispose();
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
    // A record saved through the service is heard twice (here and on its signal): only a
    // change is told.
    for (auto [property, value] :
         {std::pair{&m_bookId, m_readingRecord->bookId}, std::pair{&m_articleId, m_readingRecord->articleId},
          std::pair{&m_pos, m_readingRecord->pos}}) {
        if (property->value() != value)
            property->setValue(value);
    }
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
