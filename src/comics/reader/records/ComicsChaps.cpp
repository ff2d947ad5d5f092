#include "comics/reader/records/ComicsChaps.h"

#include "comics/reader/records/ComicsRecordValues.h"

using namespace ComicsRecordValues;

std::shared_ptr<ComicsChaps> ComicsChaps::build(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap object = value.toMap();
    auto chapter = std::make_shared<ComicsChaps>();
    chapter->chapterTitle = text(object, "chapterTitle");
    chapter->pathName = text(object, "pathName");
    chapter->serialId = integer(object, "serialId");
    return chapter;
}

QVariantMap ComicsChaps::json() const
{
    QVariantMap object{{"serialId", serialId}};
    putText(object, "chapterTitle", chapterTitle);
    putText(object, "pathName", pathName);
    return object;
}
