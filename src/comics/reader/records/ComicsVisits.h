#pragma once
// The last visited chapter of a comic for one account (0 signed out), from the service's
// visit list or written on this device. "lastVisitTime" follows the service time rule
// of ComicRecordForm.

#include "comics/reader/records/ComicRecordForm.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class ComicsVisits : public ComicRecordForm<ComicsVisits> {
public:
    qint64 accountId = 0;
    qint64 comicId = 0;
    QString chapterPath;
    QString serialPath;
    QDateTime lastVisitTime;
};
