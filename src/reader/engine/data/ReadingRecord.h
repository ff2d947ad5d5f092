#pragma once
// The reading position of one book (table "ReadingRecord"): volume, chapter and the
// character offset into the chapter's display text (a local text book: into the whole
// text, with `articleId` 0). An online book has one record per account; a local text
// book's record is shared by whoever is signed in.

#include "data/store/DBRecord.h"

class ReadingRecord : public DBRecord {
public:
    // The account signed in when the record was created; 0 when signed out.
    qint64 accountId = 0;
    qint64 bookId = 0;
    qint64 chapterId = 0;
    qint64 articleId = 0;
    qint64 pos = 0;
    // Milliseconds since 1970 in whole seconds.
    qint64 updateTime = 0;

    static const DBRecordClass &recordClass();
};
