#include "comics/reader/records/ComicRecordForm.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/records/ComicsVisits.h"
#include "foundation/values/RecordTable.h"

namespace {

using RecordTable::Place;
using RecordTable::Written;
using RecordTable::Zoneless;

constexpr RecordFields::Rules kComicRecordRules{RecordFields::Integers::Lenient, RecordFields::Texts::TextOrNumber,
                                                RecordFields::Truths::Lenient};

template <class Record>
extern const RecordTable::Table<Record> kComicRecordFields;

// The expand fields are written only when the answer carried them: counts that read
// as 0 are left out again.
template <>
const RecordTable::Table<ComicsDetailModel> kComicRecordFields<ComicsDetailModel>{
    kComicRecordRules,
    {{"comicId", &ComicsDetailModel::comicId},
     {"comicName", &ComicsDetailModel::comicName},
     {"folderName", &ComicsDetailModel::folderName},
     {"typeId", &ComicsDetailModel::typeId},
     {"viewTimes", &ComicsDetailModel::viewTimes},
     {"point", &ComicsDetailModel::point},
     {"isFinished", &ComicsDetailModel::isFinished},
     {"comicCover", &ComicsDetailModel::comicCover},
     {"latestChapterTitle", &ComicsDetailModel::latestChapterTitle},
     {"lastUpdateTime", &ComicsDetailModel::lastUpdateTime, Place::Object, Zoneless::Service},
     {"authorId", &ComicsDetailModel::authorId},
     {"intro", &ComicsDetailModel::intro, Place::Expand},
     {"authorName", &ComicsDetailModel::authorName, Place::Expand},
     {"typeName", &ComicsDetailModel::typeName, Place::Expand},
     {.key = "markCount", .member = &ComicsDetailModel::markCount, .place = Place::Expand, .written = Written::UnlessZero},
     {.key = "fav", .member = &ComicsDetailModel::fav, .place = Place::Expand, .written = Written::UnlessZero},
     {"authorIntro", &ComicsDetailModel::authorIntro, Place::Expand},
     {"tags", &ComicsDetailModel::tags, Place::Expand},
     {"originalAuthor", &ComicsDetailModel::originalAuthor, Place::Expand}},
};

template <>
const RecordTable::Table<ComicsChaps> kComicRecordFields<ComicsChaps>{
    kComicRecordRules,
    {{"chapterTitle", &ComicsChaps::chapterTitle}, {"pathName", &ComicsChaps::pathName}, {"serialId", &ComicsChaps::serialId}},
};

template <>
const RecordTable::Table<ComicsVisits> kComicRecordFields<ComicsVisits>{
    kComicRecordRules,
    {{"accountId", &ComicsVisits::accountId},
     {"comicId", &ComicsVisits::comicId},
     {"chapterPath", &ComicsVisits::chapterPath},
     {"serialPath", &ComicsVisits::serialPath},
     {"lastVisitTime", &ComicsVisits::lastVisitTime, Place::Object, Zoneless::Service}},
};

template <>
const RecordTable::Table<ComicsReadingRecord> kComicRecordFields<ComicsReadingRecord>{
    kComicRecordRules,
    {{"accountId", &ComicsReadingRecord::accountId},
     {"comicsId", &ComicsReadingRecord::comicsId},
     {"pathName", &ComicsReadingRecord::pathName},
     {"serialPath", &ComicsReadingRecord::serialPath},
     {"picIndex", &ComicsReadingRecord::picIndex},
     {"lastVisitTime", &ComicsReadingRecord::lastVisitTime}},
};

} // namespace

template <class Record>
std::shared_ptr<Record> ComicRecordForm<Record>::build(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<Record>(kComicRecordFields<Record>.read(object.toMap()));
}

template <class Record>
QVariantMap ComicRecordForm<Record>::json() const
{
    return kComicRecordFields<Record>.write(static_cast<const Record &>(*this));
}

template class ComicRecordForm<ComicsDetailModel>;
template class ComicRecordForm<ComicsChaps>;
template class ComicRecordForm<ComicsVisits>;
template class ComicRecordForm<ComicsReadingRecord>;
