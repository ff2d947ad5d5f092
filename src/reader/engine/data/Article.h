#pragma once
// One chapter entry of a book (table "Article"); `_id` is the service's chapter id, or
// a negative key for an entry of a local text book. A book's entries are read in the
// order (csno, sno): the volume's order first, so the reading order runs across volumes.

#include "data/store/DBRecord.h"

class Article : public DBRecord {
public:
    qint64 bookId = 0;
    // The volume (Chapter) `_id`.
    qint64 chapterId = 0;
    // The volume's `sno`.
    float csno = 0;
    float sno = 0;
    QString title;
    // 1 once the text has been fetched and stored; kept across directory refreshes.
    qint64 isDownload = 0;
    qint64 waitDownload = 0;
    qint64 local = 0;
    // Local text book: UTF-16 offset of the heading line in the decoded file.
    qint64 pos = 0;
    qint64 isVip = 0;
    // Coupons the chapter still costs the user; 0 when nothing is due.
    qint64 needFireMoney = 0;
    qint64 charCount = 0;
    qint64 buy = 0;

    QString title4Local() const;
    static const DBRecordClass &recordClass();
};
