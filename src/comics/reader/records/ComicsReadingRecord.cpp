#include "comics/reader/records/ComicsReadingRecord.h"

#include "comics/reader/records/ComicsRecordValues.h"

#include <QDateTime>

using namespace ComicsRecordValues;

std::shared_ptr<ComicsReadingRecord> ComicsReadingRecord::build(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap object = value.toMap();
    auto record = std::make_shared<ComicsReadingRecord>();
    record->accountId = integer(object, "accountId");
    record->comicsId = integer(object, "comicsId");
    record->pathName = text(object, "pathName");
    record->serialPath = text(object, "serialPath");
    record->picIndex = integer(object, "picIndex");
    record->lastVisitTime = integer(object, "lastVisitTime");
    return record;
}

QVariantMap ComicsReadingRecord::json() const
{
    QVariantMap object{{"accountId", accountId},
                       {"comicsId", comicsId},
                       {"picIndex", picIndex},
                       {"lastVisitTime", lastVisitTime}};
    putText(object, "pathName", pathName);
    putText(object, "serialPath", serialPath);
    return object;
}

qint64 ComicsReadingRecord::currentMillis()
{
    return QDateTime::currentSecsSinceEpoch() * 1000;
}
