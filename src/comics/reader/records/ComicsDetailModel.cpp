#include "comics/reader/records/ComicsDetailModel.h"

#include "comics/reader/records/ComicsRecordValues.h"

using namespace ComicsRecordValues;

std::shared_ptr<ComicsDetailModel> ComicsDetailModel::build(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap object = value.toMap();
    auto comic = std::make_shared<ComicsDetailModel>();
    comic->comicId = integer(object, "comicId");
    comic->comicName = text(object, "comicName");
    comic->folderName = text(object, "folderName");
    comic->typeId = integer(object, "typeId");
    comic->viewTimes = integer(object, "viewTimes");
    comic->point = integer(object, "point");
    comic->isFinished = boolean(object, "isFinished");
    comic->comicCover = text(object, "comicCover");
    comic->latestChapterTitle = text(object, "latestChapterTitle");
    comic->lastUpdateTime = serviceTime(object, "lastUpdateTime");
    comic->authorId = integer(object, "authorId");
    const QVariantMap expand = object.value("expand").toMap();
    comic->intro = text(expand, "intro");
    comic->authorName = text(expand, "authorName");
    comic->typeName = text(expand, "typeName");
    comic->markCount = integer(expand, "markCount");
    comic->fav = integer(expand, "fav");
    comic->authorIntro = text(expand, "authorIntro");
    comic->tags = list(expand, "tags");
    comic->originalAuthor = text(expand, "originalAuthor");
    return comic;
}

QVariantMap ComicsDetailModel::json() const
{
    QVariantMap object{{"comicId", comicId},     {"typeId", typeId},         {"viewTimes", viewTimes},
                       {"point", point},         {"isFinished", isFinished}, {"authorId", authorId}};
    putText(object, "comicName", comicName);
    putText(object, "folderName", folderName);
    putText(object, "comicCover", comicCover);
    putText(object, "latestChapterTitle", latestChapterTitle);
    putDate(object, "lastUpdateTime", lastUpdateTime);

    QVariantMap expand;
    putText(expand, "intro", intro);
    putText(expand, "authorName", authorName);
    putText(expand, "typeName", typeName);
    // Counts the answer did not carry read as 0, and 0 is left out again.
    if (markCount != 0)
        expand.insert("markCount", markCount);
    if (fav != 0)
        expand.insert("fav", fav);
    putText(expand, "authorIntro", authorIntro);
    if (tags)
        expand.insert("tags", *tags);
    putText(expand, "originalAuthor", originalAuthor);
    if (!expand.isEmpty())
        object.insert("expand", expand);
    return object;
}
