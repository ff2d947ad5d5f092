#pragma once
// Shared pieces of the shelf tests: the device's time zone, service novel and pocket
// objects, and one row in each reader table for a book.

#include "FixtureServer.h"
#include "FixtureSignIn.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "BookShelf/ShelfRecords.h"
#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiContext.h"
#include "data/store/DBService.h"
#include "platform/Reachability.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <ctime>

namespace shelftest {

inline QList<qint64> idsOf(const QList<MyNovel> &entries)
{
    QList<qint64> ids;
    for (const MyNovel &e : entries)
        ids << e.getNovelId();
    return ids;
}

inline QList<qint64> idsOf(const QList<std::shared_ptr<Novel>> &novels)
{
    QList<qint64> ids;
    for (const auto &n : novels)
        ids << n->novelId;
    return ids;
}

// Each test case runs in its own process, so the zone holds for the whole case.
inline void setDeviceTimeZone(const char *zone)
{
    qputenv("TZ", zone);
    tzset();
}

using fixture::signIn;
using fixture::useFixture;

inline QVariantMap serviceNovel(qint64 id, const QString &updated = QStringLiteral("2016-05-01T12:00:00"))
{
    return {{"novelId", id},
            {"novelName", QStringLiteral("书%1").arg(id)},
            {"authorId", 7},
            {"lastUpdateTime", updated},
            {"isFinish", true},
            {"point", "9.1"},
            {"expand", QVariantMap{{"fav", 3},
                                   {"ticket", 4},
                                   {"typeName", QString::fromUtf8("玄幻")},
                                   {"tags", QVariantList{QVariantMap{{"tagName", "a"}}}},
                                   {"intro", "i"},
                                   {"unlockHours", 5}}}};
}

inline QVariantMap servicePocket(qint64 id, qint64 typeId, const QList<qint64> &novelIds, bool withExpand = true)
{
    QVariantMap pocket{{"pocketId", id},
                       {"accountId", 9},
                       {"name", QStringLiteral("P%1").arg(id)},
                       {"typeId", typeId},
                       {"createTime", "2026-06-01T10:00:00"}};
    if (withExpand) {
        QVariantList novels;
        for (qint64 n : novelIds)
            novels << serviceNovel(n);
        pocket.insert("expand", QVariantMap{{"novels", novels}, {"albums", QVariantList{}}, {"comics", QVariantList{}}});
    }
    return pocket;
}

// Two novel pockets holding four novels, as a pocket list's "data".
inline QVariantList twoPocketsOfFourNovels()
{
    return {servicePocket(301, 2, {1001, 1002}), servicePocket(302, 2, {1003, 1004})};
}

// An envelope whose status.httpCode is `httpCode` as it stands (a text, a fraction).
inline testsupport::ScriptedResponse envelopeCoded(const QVariant &httpCode, const QVariant &data)
{
    return testsupport::ScriptedResponse::json(
        QVariantMap{{"status", QVariantMap{{"httpCode", httpCode}, {"errorCode", 0}, {"msg", QString()}}}, {"data", data}});
}

// Pocket-list answers that arrive with HTTP 200 and still give no pockets: the service
// refused inside its envelope, its "data" is no list, or the list holds no pockets.
struct UnusablePockets {
    const char *what;
    testsupport::ScriptedResponse answer;
};

inline QList<UnusablePockets> unusablePocketAnswers()
{
    using testsupport::ScriptedResponse;
    return {{"an envelope of 500", ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("服务器错误"))},
            {"an envelope of 502", ScriptedResponse::envelope(502, QVariantList{}, 0, QStringLiteral("网关错误"))},
            {"data that is a map", ScriptedResponse::envelope(200, QVariantMap{{"pocketId", 301}})},
            {"data that is a text", ScriptedResponse::envelope(200, QStringLiteral("pockets"))},
            {"a list of numbers", ScriptedResponse::envelope(200, QVariantList{1, 2})},
            {"a list of an empty object", ScriptedResponse::envelope(200, QVariantList{QVariantMap{}})},
            {"a pocket without its id under the envelope \"200abc\"",
             envelopeCoded(QStringLiteral("200abc"), QVariantList{QVariantMap{{"expand", QVariantMap{}}}})},
            {"a pocket of id 0 beside a real one",
             ScriptedResponse::envelope(200, QVariantList{servicePocket(0, 2, {7}), servicePocket(301, 2, {1001})})}};
}

inline qint64 rowsOf(const char *table, qint64 bookId)
{
    return DBService::sharedDefaultInstance().exeQueryForInt(
        QStringLiteral("select count(*) from %1 where bookId = ?").arg(table), {bookId});
}

// A volume, a chapter entry, its text, a bookmark and a reading record.
inline void storeBookData(qint64 bookId)
{
    DBService &db = DBService::sharedDefaultInstance();
    Chapter volume;
    volume.bookId = bookId;
    ASSERT_TRUE(db.create(volume, false));
    Article entry;
    entry.bookId = bookId;
    entry.chapterId = volume._id;
    ASSERT_TRUE(db.create(entry, false));
    ArticleContent text;
    text._id = entry._id;
    text.bookId = bookId;
    text.content = QString::fromUtf8("正文");
    ASSERT_TRUE(db.create(text));
    Bookmark mark;
    mark.bookId = bookId;
    ASSERT_TRUE(db.create(mark));
    ReadingRecord record;
    record.bookId = bookId;
    ASSERT_TRUE(db.create(record));
}

inline bool hasChapters(qint64 bookId)
{
    return rowsOf("Article", bookId) + rowsOf("ArticleContent", bookId) + rowsOf("Chapter", bookId) > 0;
}

} // namespace shelftest
