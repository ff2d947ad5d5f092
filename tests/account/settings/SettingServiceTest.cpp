#include "account/settings/SettingService.h"

#include "data/store/DBService.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

SettingService &settings()
{
    return SettingService::sharedInstance();
}

qint64 rowCount(DBService &db, const QString &key)
{
    return db.exeQueryForInt(QStringLiteral("select count(*) from Setting where key = ?"), {key});
}

qint64 rowCount(const QString &key)
{
    return rowCount(DBService::sharedInstance(), key);
}

} // namespace

TEST(SettingService, KeyNeverWrittenReadsAsNothing)
{
    EXPECT_FALSE(settings().settingByKey(QStringLiteral("is.tc")).has_value());
    EXPECT_TRUE(settings().valueForKey(QStringLiteral("is.tc")).isNull());
    EXPECT_EQ(settings().integerForKey(QStringLiteral("is.tc")), 0);
    EXPECT_EQ(settings().longLongForKey(QStringLiteral("is.tc")), 0);
}

TEST(SettingService, NumbersAreKeptAsDecimalTextAndReadBackWithTheirTypes)
{
    settings().saveInteger(-3, QStringLiteral("ReadStyle3"));
    EXPECT_EQ(settings().valueForKey(QStringLiteral("ReadStyle3")), QStringLiteral("-3"));
    EXPECT_EQ(settings().integerForKey(QStringLiteral("ReadStyle3")), -3);

    const qint64 big = std::numeric_limits<qint64>::max();
    settings().saveLongLong(big, QStringLiteral("AdSpread.updatetime"));
    EXPECT_EQ(settings().valueForKey(QStringLiteral("AdSpread.updatetime")), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(settings().longLongForKey(QStringLiteral("AdSpread.updatetime")), big);

    settings().saveValue(QStringLiteral("token-äö"), QStringLiteral("notification_token"));
    EXPECT_EQ(settings().valueForKey(QStringLiteral("notification_token")), QStringLiteral("token-äö"));
}

TEST(SettingService, IntegerReadingOfStoredTexts)
{
    const struct {
        const char *text;
        qint64 value;
    } rows[] = {{"12abc", 12}, {"abc", 0}, {"  42", 42}, {"+7", 7},
                {"-0", 0},     {"", 0},    {"1.9", 1},   {"99999999999999999999", std::numeric_limits<qint64>::max()}};
    for (const auto &row : rows) {
        settings().saveValue(QString::fromUtf8(row.text), QStringLiteral("k"));
        EXPECT_EQ(settings().integerForKey(QStringLiteral("k")), row.value) << row.text;
        EXPECT_EQ(settings().longLongForKey(QStringLiteral("k")), row.value) << row.text;
    }
}

TEST(SettingService, SavingAgainChangesTheOneRowAndNullKeepsIt)
{
    settings().saveInteger(1, QStringLiteral("is.tc"));
    const auto first = settings().settingByKey(QStringLiteral("is.tc"));
    ASSERT_TRUE(first.has_value());
    settings().saveInteger(0, QStringLiteral("is.tc"));
    const auto second = settings().settingByKey(QStringLiteral("is.tc"));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->_id, first->_id);
    EXPECT_EQ(second->value, QStringLiteral("0"));
    EXPECT_EQ(rowCount(QStringLiteral("is.tc")), 1);

    settings().saveValue(QString(), QStringLiteral("is.tc"));
    EXPECT_TRUE(settings().valueForKey(QStringLiteral("is.tc")).isNull());
    EXPECT_EQ(settings().integerForKey(QStringLiteral("is.tc")), 0);
    ASSERT_TRUE(settings().settingByKey(QStringLiteral("is.tc")).has_value());
    EXPECT_FALSE(settings().settingByKey(QStringLiteral("is.tc"))->updateTime.isValid());
}

TEST(SettingService, RowsGetConsecutiveIdsAndCanBeRemoved)
{
    settings().saveInteger(1, QStringLiteral("show.in.pager.images"));
    settings().saveInteger(1, QStringLiteral("download.image.only.via.wifi"));
    const auto a = settings().settingByKey(QStringLiteral("show.in.pager.images"));
    const auto b = settings().settingByKey(QStringLiteral("download.image.only.via.wifi"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->_id, a->_id + 1);

    settings().removeSettingForKey(QStringLiteral("show.in.pager.images"));
    EXPECT_FALSE(settings().settingByKey(QStringLiteral("show.in.pager.images")));
    settings().removeSetting(*b);
    EXPECT_FALSE(settings().settingByKey(QStringLiteral("download.image.only.via.wifi")));
    settings().removeSettingForKey(QStringLiteral("never.there"));
}

// Writers on several threads race on one key: each write is one step, so exactly one
// row results and it holds one of the written values.
TEST(SettingService, ConcurrentWritersOfOneKeyLeaveOneRow)
{
    constexpr int Threads = 8;
    constexpr int Writes = 25;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < Writes; ++i)
                SettingService::sharedInstance().saveInteger(t * 1000 + i, QStringLiteral("race"));
        }));
    }
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        thread->wait();
    EXPECT_EQ(rowCount(QStringLiteral("race")), 1);
    EXPECT_EQ(settings().integerForKey(QStringLiteral("race")) % 1000, Writes - 1);
}

TEST(SettingService, ValuesSurviveARestart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lintrove.Default.db"));
    {
        DBService db(DBService::defaultInitSqls(), path);
        SettingService service(db);
        service.saveInteger(1, QStringLiteral("is.tc"));
        service.saveLongLong(1700000000123, QStringLiteral("AdSpread.updatetime"));
        service.saveValue(QStringLiteral("abc"), QStringLiteral("AdSpread.img"));
    }
    DBService db(DBService::defaultInitSqls(), path);
    SettingService service(db);
    EXPECT_EQ(service.integerForKey(QStringLiteral("is.tc")), 1);
    EXPECT_EQ(service.longLongForKey(QStringLiteral("AdSpread.updatetime")), 1700000000123);
    EXPECT_EQ(service.valueForKey(QStringLiteral("AdSpread.img")), QStringLiteral("abc"));
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from Setting")), 3);
}

// A file written by a store that looked the key up and wrote in two steps may hold a
// key twice; the first row is the one that was always read, and it is kept.
TEST(SettingService, DoubledRowsOfAnOlderFileFoldIntoTheFirst)
{
    QTemporaryDir dir;
    DBService db(DBService::defaultInitSqls(), dir.filePath(QStringLiteral("Lintrove.Default.db")));
    for (const auto &[id, value] : {std::pair{1, "1"}, {2, "0"}, {5, "0"}})
        ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Setting (_id, key, value) values (?, 'is.tc', ?)"),
                                 {id, QString::fromLatin1(value)}));
    ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Setting (_id, key, value) values (3, 'auto.login', '1')")));

    SettingService service(db);
    EXPECT_EQ(rowCount(db, QStringLiteral("is.tc")), 1);
    EXPECT_EQ(service.integerForKey(QStringLiteral("is.tc")), 1);
    EXPECT_EQ(service.settingByKey(QStringLiteral("is.tc"))->_id, 1);
    EXPECT_EQ(service.integerForKey(QStringLiteral("auto.login")), 1);

    service.saveInteger(0, QStringLiteral("is.tc"));
    EXPECT_EQ(rowCount(db, QStringLiteral("is.tc")), 1);
    service.saveInteger(1, QStringLiteral("recive.update.notification"));
    EXPECT_EQ(service.settingByKey(QStringLiteral("recive.update.notification"))->_id, 4);
}
