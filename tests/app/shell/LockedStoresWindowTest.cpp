// The launch over stores another process holds locked or writes: it does not wait for them,
// and the user is told, once, that what they do will not be kept.

#include "AppWindowTestSupport.h"

#include "data/store/DBService.h"
#include "data/store/Database.h"
#include "data/store/KeyValueService.h"
#include "data/store/StoreFolder.h"

#include <QDir>
#include <QSemaphore>

#include <thread>

namespace {

struct LockedStoresWindowTest : AppWindowTest {
    // The stores are locked before the application starts.
    void SetUp() override {}

    // Starts the application while both stores are held; the holds go after four seconds,
    // so a launch that waited for them would have its stores.
    void launchWhileHeld(store::Database &keyValues, store::Database &objects)
    {
        QSemaphore launched;
        std::thread locks([&] {
            launched.tryAcquire(1, 4000);
            keyValues.rollback();
            objects.rollback();
        });
        startApplication(QStringLiteral("CN"));
        launched.release();
        locks.join();
    }
};

} // namespace

TEST_F(LockedStoresWindowTest, TheLaunchDoesNotWaitForLockedStoresAndTellsTheUserOnce)
{
    using namespace std::chrono_literals;
    store::Database keyValues;
    store::Database objects;
    for (const auto &[holder, name] :
         {std::pair{&keyValues, "Lintrove.KV.db"}, std::pair{&objects, "Lintrove.Default.db"}}) {
        ASSERT_TRUE(holder->open(QDir(store::sqliteRootDir()).filePath(QLatin1String(name))));
        ASSERT_TRUE(holder->executeUpdate(QStringLiteral("create table Other (x)")));
        ASSERT_TRUE(holder->beginExclusiveTransaction());
    }
    launchWhileHeld(keyValues, objects);

    EXPECT_EQ(testsupport::hudTexts(delegate.window()), QStringList{QStringLiteral("数据出现异常")})
        << "the launch waited for the locked stores, or said nothing of them";
    step(300ms); // the tip has faded in
    shot(QStringLiteral("launch_with_locked_stores.png"), QStringLiteral("数据出现异常"));
    step(2s);
    EXPECT_TRUE(testsupport::hudTexts(delegate.window()).isEmpty());
    step(5s);
    EXPECT_TRUE(testsupport::hudTexts(delegate.window()).isEmpty()) << "told more than once";
}

// Another process holds the stores, which a former run made, with a write lock ("begin
// immediate"): they open, but what the launch writes to them is kept out. The launch does
// not wait for the lock, and the user is told once.
TEST_F(LockedStoresWindowTest, TheLaunchDoesNotWaitForStoresAnotherProcessWritesAndTellsTheUserOnce)
{
    using namespace std::chrono_literals;
    const QString keyValuesPath = QDir(store::sqliteRootDir()).filePath(QStringLiteral("Lintrove.KV.db"));
    const QString objectsPath = QDir(store::sqliteRootDir()).filePath(QStringLiteral("Lintrove.Default.db"));
    {
        DBService objects(DBService::defaultInitSqls(), objectsPath);
        ASSERT_TRUE(objects.keepsWrites());
        KeyValueService keyValues(keyValuesPath);
        ASSERT_TRUE(keyValues.keepsWrites());
    }
    store::Database keyValues;
    store::Database objects;
    for (const auto &[holder, path] : {std::pair{&keyValues, keyValuesPath}, std::pair{&objects, objectsPath}}) {
        ASSERT_TRUE(holder->open(path));
        ASSERT_TRUE(holder->executeUpdate(QStringLiteral("begin immediate transaction")));
    }
    launchWhileHeld(keyValues, objects);

    EXPECT_EQ(testsupport::hudTexts(delegate.window()), QStringList{QStringLiteral("数据出现异常")})
        << "the launch waited for the stores, or said nothing of them";
    step(2300ms);
    EXPECT_TRUE(testsupport::hudTexts(delegate.window()).isEmpty());
    step(5s);
    EXPECT_TRUE(testsupport::hudTexts(delegate.window()).isEmpty()) << "told more than once";
}
