#include "comics/reader/records/ComicsReadingRecord.h"

#include <QDateTime>

qint64 ComicsReadingRecord::currentMillis()
{
    return QDateTime::currentSecsSinceEpoch() * 1000;
}
