#include "BookShelf/ShelfRecords.h"

#include "foundation/values/RecordFields.h"
#include "reader/engine/data/Book.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

constexpr int kServiceOffset = 8 * 3600;

using RecordFields::Integers;
using RecordFields::Texts;
using RecordFields::Truths;

// Numbers and truths by QVariant's own conversion, texts only from texts.
constexpr RecordFields::Rules kShelfFields{Integers::Converted, Texts::TextOnly, Truths::Converted};

QDateTime date(const QVariantMap &object, const QString &key, int zonelessOffset)
{
    return ShelfTime::parse(kShelfFields.text(object, key), zonelessOffset);
}

using ShelfJson::putDate;
using ShelfJson::putText;

Novel mapNovel(const QVariantMap &object, int zonelessOffset)
{
    Novel novel;
    novel.authorId = kShelfFields.integer(object, "authorId");
    novel.authorName = kShelfFields.text(object, "authorName");
    novel.charCount = kShelfFields.integer(object, "charCount");
    novel.isFinish = kShelfFields.boolean(object, "isFinish");
    novel.lastUpdateTime = date(object, "lastUpdateTime", zonelessOffset);
    novel.markCount = kShelfFields.integer(object, "markCount");
    novel.novelCover = kShelfFields.text(object, "novelCover");
    novel.novelId = kShelfFields.integer(object, "novelId");
    novel.novelName = kShelfFields.text(object, "novelName");
    // The point is read as a text even when it comes as a number.
    novel.point = RecordFields::text(object.value("point"), Texts::AnyScalar);
    novel.typeId = kShelfFields.integer(object, "typeId");
    novel.viewTimes = kShelfFields.integer(object, "viewTimes");
    const QVariantMap expand = object.value("expand").toMap();
    novel.fav = kShelfFields.integer(expand, "fav");
    novel.ticket = kShelfFields.integer(expand, "ticket");
    novel.typeName = kShelfFields.text(expand, "typeName");
    novel.tags = expand.value("tags").toList();
    novel.intro = kShelfFields.text(expand, "intro");
    novel.unlockHours = kShelfFields.integer(expand, "unlockHours");
    novel.allowDown = kShelfFields.boolean(object, "allowDown");
    novel.autoOrder = kShelfFields.boolean(object, "autoOrder");
    // Stored novels carry their own offset; the reading time is always local.
    novel.readingTime = date(object, "readingTime", 0);
    return novel;
}

} // namespace

MyNovel MyNovel::withNovel(std::shared_ptr<Novel> novel)
{
    MyNovel entry;
    entry.local = Online;
    entry.novel = std::move(novel);
    return entry;
}

MyNovel MyNovel::withLocalNovel(std::shared_ptr<LocalNovel> localNovel)
{
    MyNovel entry;
    entry.local = LocalText;
    entry.localNovel = std::move(localNovel);
    return entry;
}

MyNovel MyNovel::withAlbum(std::shared_ptr<::Album> album)
{
    MyNovel entry;
    entry.local = Album;
    entry.album = std::move(album);
    return entry;
}

MyNovel MyNovel::withComics(std::shared_ptr<ComicsDetailModel> comics)
{
    MyNovel entry;
    entry.local = Comic;
    entry.comics = std::move(comics);
    return entry;
}

qint64 MyNovel::getNovelId() const
{
    if (local == LocalText)
        return localNovel ? localNovel->novelId : 0;
    return novel ? novel->novelId : 0;
}

Book MyNovel::convert2Book() const
{
    return local == LocalText ? Book::bookWithLocalNovel(localNovel) : Book::bookWithNovel(novel);
}

QString ShelfTime::format(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
           + QStringLiteral("%1%2%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void ShelfJson::putText(QVariantMap &object, const QString &key, const QString &value)
{
    if (!value.isNull())
        object.insert(key, value);
}

void ShelfJson::putDate(QVariantMap &object, const QString &key, const QDateTime &value)
{
    if (value.isValid())
        object.insert(key, ShelfTime::format(value));
}

QDateTime ShelfTime::parse(const QString &text, int zonelessOffsetSeconds)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.\d+)?(?:(Z)|([+-])(\d{2}):?(\d{2}))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    int offset = zonelessOffsetSeconds;
    if (!match.captured(2).isEmpty())
        offset = 0;
    else if (!match.captured(3).isEmpty()) {
        const int minutes = match.captured(5).toInt();
        if (minutes >= 60)
            return {};  // "+0860" is no offset, not nine hours
        offset = (match.captured(4).toInt() * 3600 + minutes * 60) * (match.captured(3) == QLatin1String("-") ? -1 : 1);
    }
    QDateTime date = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (!date.isValid())
        return {};
    date.setTimeZone(QTimeZone(offset));
    return date;
}

Novel NovelRecord::build(const QVariantMap &object)
{
    return mapNovel(object, kServiceOffset);
}

Novel NovelRecord::map(const QVariantMap &object)
{
    return mapNovel(object, 0);
}

QVariantMap NovelRecord::json(const Novel &novel)
{
    QVariantMap object{{"authorId", novel.authorId},   {"charCount", novel.charCount}, {"isFinish", novel.isFinish},
                       {"markCount", novel.markCount}, {"novelId", novel.novelId},     {"typeId", novel.typeId},
                       {"viewTimes", novel.viewTimes}, {"allowDown", novel.allowDown}, {"autoOrder", novel.autoOrder}};
    putText(object, "authorName", novel.authorName);
    putDate(object, "lastUpdateTime", novel.lastUpdateTime);
    putText(object, "novelCover", novel.novelCover);
    putText(object, "novelName", novel.novelName);
    putText(object, "point", novel.point);
    putDate(object, "readingTime", novel.readingTime);
    QVariantMap expand{{"fav", novel.fav}, {"ticket", novel.ticket}, {"unlockHours", novel.unlockHours},
                       {"tags", novel.tags}};
    putText(expand, "typeName", novel.typeName);
    putText(expand, "intro", novel.intro);
    object.insert("expand", expand);
    return object;
}

Pocket PocketRecord::build(const QVariantMap &object)
{
    Pocket pocket;
    pocket.pocketId = kShelfFields.integer(object, "pocketId");
    pocket.accountId = kShelfFields.integer(object, "accountId");
    pocket.createTime = date(object, "createTime", 0);
    pocket.name = kShelfFields.text(object, "name");
    pocket.count = kShelfFields.integer(object, "count");
    pocket.typeId = kShelfFields.integer(object, "typeId");
    return pocket;
}

QVariantMap PocketRecord::json(const Pocket &pocket)
{
    QVariantMap object{{"pocketId", pocket.pocketId}, {"accountId", pocket.accountId}, {"count", pocket.count},
                       {"typeId", pocket.typeId}};
    putDate(object, "createTime", pocket.createTime);
    putText(object, "name", pocket.name);
    return object;
}

NovelViews NovelViewsRecord::build(const QVariantMap &object)
{
    NovelViews views;
    views.accountId = kShelfFields.integer(object, "accountId");
    views.novelId = kShelfFields.integer(object, "novelId");
    views.chapterId = kShelfFields.integer(object, "chapterId");
    views.lastViewTime = date(object, "lastViewTime", kServiceOffset);
    return views;
}

QVariantMap NovelViewsRecord::json(const NovelViews &views)
{
    QVariantMap object{{"accountId", views.accountId}, {"novelId", views.novelId}, {"chapterId", views.chapterId}};
    putDate(object, "lastViewTime", views.lastViewTime);
    return object;
}

LocalNovel LocalNovelRecord::build(const QVariantMap &object)
{
    LocalNovel novel;
    novel.novelId = kShelfFields.integer(object, "novelId");
    novel.name = kShelfFields.text(object, "name");
    novel.path = kShelfFields.text(object, "path");
    novel.createTime = date(object, "createTime", 0);
    novel.cover = kShelfFields.text(object, "cover");
    novel.bytes = kShelfFields.integer(object, "bytes");
    novel.size = kShelfFields.text(object, "size");
    novel.pos = kShelfFields.integer(object, "pos");
    novel.updateTime = date(object, "updateTime", 0);
    return novel;
}

QVariantMap LocalNovelRecord::json(const LocalNovel &novel)
{
    QVariantMap object{{"novelId", novel.novelId}, {"bytes", novel.bytes}, {"pos", novel.pos}};
    putText(object, "name", novel.name);
    putText(object, "path", novel.path);
    putDate(object, "createTime", novel.createTime);
    putText(object, "cover", novel.cover);
    putText(object, "size", novel.size);
    putDate(object, "updateTime", novel.updateTime);
    return object;
}
