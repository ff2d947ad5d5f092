#pragma once
// One chapter of a comic. `pathName` is the chapter's key: the last segment of its
// picture-list request and the row id of the chapter in its comic's chapter table.
// Stored chapter objects may hold further keys; the record reads only these three.

#include "comics/reader/records/ComicRecordForm.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class ComicsChaps : public ComicRecordForm<ComicsChaps> {
public:
    QString chapterTitle;
    QString pathName;
    qint64 serialId = 0;

    // The serial number as the positions and visits keep it.
    QString serialPath() const { return QString::number(serialId); }
};
