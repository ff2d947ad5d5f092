#pragma once
// The reading position in one comic for one account (0 signed out): the chapter key,
// its serial number as text and the picture index within the chapter. The time of the
// last save is in milliseconds since 1970, always whole seconds.

#include "comics/reader/records/ComicRecordForm.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class ComicsReadingRecord : public ComicRecordForm<ComicsReadingRecord> {
public:
    qint64 accountId = 0;
    qint64 comicsId = 0;
    QString pathName;   // empty or null while no chapter is known
    QString serialPath; // empty or null while no chapter is known
    qint64 picIndex = 0;
    qint64 lastVisitTime = 0;

    // Now, as whole seconds times 1000.
    static qint64 currentMillis();
};
