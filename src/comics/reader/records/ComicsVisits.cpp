#include "comics/reader/records/ComicsVisits.h"

#include "comics/reader/records/ComicsRecordValues.h"

using namespace ComicsRecordValues;

std::shared_ptr<ComicsVisits> ComicsVisits::build(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap object = value.toMap();
    auto visit = std::make_shared<ComicsVisits>();
    visit->accountId = integer(object, "accountId");
    visit->comicId = integer(object, "comicId");
    visit->chapterPath = text(object, "chapterPath");
    visit->serialPath = text(object, "serialPath");
    visit->lastVisitTime = serviceTime(object, "lastVisitTime");
    return visit;
}

QVariantMap ComicsVisits::json() const
{
    QVariantMap object{{"accountId", accountId}, {"comicId", comicId}};
    putText(object, "chapterPath", chapterPath);
    putText(object, "serialPath", serialPath);
    putDate(object, "lastVisitTime", lastVisitTime);
    return object;
}
