#pragma once
// A volume of a book (table "Chapter"); `_id` is the service's volume id, or a negative
// key for the single volume of a local text book. Volumes are read in `sno` order.

#include "data/store/DBRecord.h"

class Chapter : public DBRecord {
public:
    qint64 bookId = 0;
    float sno = 0;
    QString title;
    qint64 local = 0;
    qint64 pos = 0;

    QString title4Local() const;
    static const DBRecordClass &recordClass();
};
