#pragma once
// A bookmark (table "Bookmark"): the start of a marked page as a character offset into
// its chapter text (a local text book: into the whole text, with 0 ids).

#include "data/store/DBRecord.h"

class Bookmark : public DBRecord {
public:
    qint64 bookId = 0;
    qint64 chapterId = 0;
    qint64 articleId = 0;
    qint64 pos = 0;
    // The first 30 characters of the page text.
    QString summary;
    // pos × 100 ÷ the marked page model's text length; 0 when that length is 0.
    float percent = 0;
    // Milliseconds since 1970 in whole seconds.
    qint64 createTime = 0;

    QString summary4Local() const;
    static const DBRecordClass &recordClass();
};
