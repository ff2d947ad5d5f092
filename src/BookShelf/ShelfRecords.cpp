/*
 * Translates shelf records to and from variant maps through one constant field table per record
 * type, so reading and writing share the same keys. `NovelRecord` reads its table in two ways that
 * differ in the zone of times, while the other records go through the `ShelfRecordForm` template.
 * `MyNovel` answers from the reference that its `local` kind selects.
 */
#include "BookShelf/ShelfRecords.h"

#include "foundation/values/RecordTable.h"
#include "reader/engine/data/Book.h"

namespace {

using RecordFields::Integers;
using RecordFields::Texts;
using RecordFields::Truths;
using RecordTable::Place;
using RecordTable::Zoneless;

// Numbers and truths by QVariant's own conversion, texts only from texts.
constexpr RecordFields::Rules kShelfFields{Integers::Converted, Texts::TextOnly, Truths::Converted};

// Both reading and writing go through this table, so a new `Novel` member that must survive
// storage needs an entry here.
const RecordTable::Table<Novel> kNovelFields{
    kShelfFields,
    {{"authorId", &Novel::authorId},
     {"authorName", &Novel::authorName},
     {"charCount", &Novel::charCount},
     {"isFinish", &Novel::isFinish},
     {"lastUpdateTime", &Novel::lastUpdateTime, Place::Object, Zoneless::Service},
     {"markCount", &Novel::markCount},
     {"novelCover", &Novel::novelCover},
     {"novelId", &Novel::novelId},
     {"novelName", &Novel::novelName},
     // The point is read as a text even when it comes as a number.
     {"point", &Novel::point, Place::Object, Zoneless::Utc, Texts::AnyScalar},
     {"typeId", &Novel::typeId},
     {"viewTimes", &Novel::viewTimes},
     {"fav", &Novel::fav, Place::Expand},
     {"ticket", &Novel::ticket, Place::Expand},
     {"typeName", &Novel::typeName, Place::Expand},
     {"tags", &Novel::tags, Place::Expand},
     {"intro", &Novel::intro, Place::Expand},
     {"unlockHours", &Novel::unlockHours, Place::Expand},
     {"allowDown", &Novel::allowDown},
     {"autoOrder", &Novel::autoOrder},
     // Stored novels carry their own offset; the reading time is always local.
     {"readingTime", &Novel::readingTime}},
};

// Only declared: a record type without its own specialization fails to build instead of being read
// through an empty table.
template <class Record>
extern const RecordTable::Table<Record> kShelfRecordFields;

template <>
const RecordTable::Table<Pocket> kShelfRecordFields<Pocket>{
    kShelfFields,
    {{"pocketId", &Pocket::pocketId},
     {"accountId", &Pocket::accountId},
     {"createTime", &Pocket::createTime},
     {"name", &Pocket::name},
     {"count", &Pocket::count},
     {"typeId", &Pocket::typeId}},
};

// The view time is the one time in these three tables with the service's zone; the others fall
// back to UTC when a text names none.
template <>
const RecordTable::Table<NovelViews> kShelfRecordFields<NovelViews>{
    kShelfFields,
    {{"accountId", &NovelViews::accountId},
     {"novelId", &NovelViews::novelId},
     {"chapterId", &NovelViews::chapterId},
     {"lastViewTime", &NovelViews::lastViewTime, Place::Object, Zoneless::Service}},
};

template <>
const RecordTable::Table<LocalNovel> kShelfRecordFields<LocalNovel>{
    kShelfFields,
    {{"novelId", &LocalNovel::novelId},
     {"name", &LocalNovel::name},
     {"path", &LocalNovel::path},
     {"createTime", &LocalNovel::createTime},
     {"cover", &LocalNovel::cover},
     {"bytes", &LocalNovel::bytes},
     {"size", &LocalNovel::size},
     {"pos", &LocalNovel::pos},
     {"updateTime", &LocalNovel::updateTime}},
};

} // namespace

// Albums and comics leave `novel` null and so answer 0, which means this id cannot tell them
// apart. A local book's id comes back as stored, not negated as the reader keeps it.
qint64 MyNovel::getNovelId() const
{
    if (local == LocalText)
        return localNovel ? localNovel->novelId : 0;
    return novel ? novel->novelId : 0;
}

// Every kind except `LocalText` takes the novel branch, so an album or comic would pass a null
// novel on; check `local` first.
Book MyNovel::convert2Book() const
{
    return local == LocalText ? Book::bookWithLocalNovel(localNovel) : Book::bookWithNovel(novel);
}

Novel NovelRecord::build(const QVariantMap &object)
{
    return kNovelFields.read(object);
}

Novel NovelRecord::map(const QVariantMap &object)
{
    // The 0 replaces the table's zone for zoneless times: 2016-05-01T12:00:00 becomes 12:00 UTC
    // here, but 04:00 UTC through `build`.
    return kNovelFields.read(object, 0);
}

QVariantMap NovelRecord::json(const Novel &novel)
{
    return kNovelFields.write(novel);
}

template <class Record>
Record ShelfRecordForm<Record>::build(const QVariantMap &object)
{
    return kShelfRecordFields<Record>.read(object);
}

template <class Record>
QVariantMap ShelfRecordForm<Record>::json(const Record &record)
{
    return kShelfRecordFields<Record>.write(record);
}

// The member bodies are visible in this file alone, so a further record type needs a line here
// besides its table, or its callers fail to link.
template struct ShelfRecordForm<Pocket>;
template struct ShelfRecordForm<NovelViews>;
template struct ShelfRecordForm<LocalNovel>;
