#include "reader/engine/data/ReadingRecord.h"

const DBRecordClass &ReadingRecord::recordClass()
{
    static const DBRecordClass cls = DBRecordClass::of<ReadingRecord>(QStringLiteral("ReadingRecord"))
                                         .field("_id", &ReadingRecord::_id)
                                         .field("accountId", &ReadingRecord::accountId)
                                         .field("bookId", &ReadingRecord::bookId)
                                         .field("chapterId", &ReadingRecord::chapterId)
                                         .field("articleId", &ReadingRecord::articleId)
                                         .field("pos", &ReadingRecord::pos)
                                         .field("updateTime", &ReadingRecord::updateTime);
    return cls;
}
