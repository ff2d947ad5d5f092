// The object database's file, schema script and statement layer, on real files.

#include "LogCapture.h"
#include "StoreTestRecords.h"
#include "TestSupport.h"

#include "data/store/DBService.h"
#include "data/store/Database.h"
#include "data/store/DatabaseQueue.h"
#include "data/store/KeyValueService.h"
#include "data/store/StoreFolder.h"
#include "platform/Dispatch.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QString dbPath(const QString &name = QStringLiteral("test.db"))
{
    return QDir(store::sqliteRootDir()).filePath(name);
}

// A failed query gives an empty list here, the same as a database with no tables. A check that a
// name is missing therefore says something only when the database is known to be open.
QStringList tableNames(DBService &db)
{
    QStringList names;
    const auto rows = db.exeQueryForDicList(QStringLiteral("select name from sqlite_master where type = 'table'"),
                                            {QStringLiteral("name")});
    for (const QVariantMap &row : rows.value_or(QList<QVariantMap>{}))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

TEST(DBService, SharedInstanceCreatesTheDefaultFileFromTheSchemaResource)
{
    DBService &db = DBService::sharedInstance();
    // The addresses are compared: both accessors must give the one object, not two connections to
    // the same file.
    EXPECT_EQ(&db, &DBService::sharedDefaultInstance());
    ASSERT_TRUE(db.isOpen()) << db.openError().toStdString();
    EXPECT_TRUE(db.openError().isEmpty());
    EXPECT_EQ(db.dbPath(), platform::Sandbox::documentsPath() + QStringLiteral("/sqlite/Lintrove.Default.db"));
    EXPECT_TRUE(QFileInfo::exists(db.dbPath()));
    EXPECT_FALSE(db.encrypt());
    const QStringList tables = tableNames(db);
    for (const char *table : {"Chapter", "Article", "ArticleContent", "Bookmark", "ReadingRecord", "Setting", "Keyword"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(table))) << table;
}

TEST(DBService, SchemaRunsOnCreationAndNotAgainOnReopen)
{
    // The script counts its own runs: one adds a row, and "if not exists" lets a second run get as
    // far as its insert. A count of 2 would mean the reopening ran it again.
    const QString script = QStringLiteral("create table if not exists Runs (n integer); insert into Runs values (1);");
    {
        // The inner block closes this connection before the file is opened a second time.
        DBService db(script, dbPath());
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from Runs")), 1);
    }
    DBService reopened(script, dbPath());
    EXPECT_EQ(reopened.exeQueryForInt(QStringLiteral("select count(*) from Runs")), 1);
}

TEST(DBService, AGrownScriptAddsItsNewTableToAnExistingFileAndKeepsRows)
{
    const QString first = QStringLiteral("create table if not exists A (_id integer primary key, v text);");
    {
        DBService db(first, dbPath());
        ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into A (v) values (?)"), {QStringLiteral("kept")}));
    }
    // The longer script repeats the first statement, which must do nothing to the table already
    // there, and then adds B. The row inserted before shows that A was not made anew.
    DBService db(first + QStringLiteral("create table if not exists B (_id integer primary key);"), dbPath());
    EXPECT_TRUE(db.openError().isEmpty()) << db.openError().toStdString();
    EXPECT_TRUE(tableNames(db).contains(QStringLiteral("B")));
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from A where v = 'kept'")), 1);
}

TEST(DBService, AFailingScriptIsRolledBackWholeAndRetriedOnTheNextOpen)
{
    {
        // The first statement is valid and the second a syntax error, so A exists for a moment
        // inside the transaction and must be gone after it. The file itself opened, hence isOpen()
        // is true while openError() has text.
        DBService db(QStringLiteral("create table A (x integer); create table B (;"), dbPath());
        EXPECT_TRUE(db.isOpen());
        EXPECT_FALSE(db.openError().isEmpty());
        EXPECT_FALSE(tableNames(db).contains(QStringLiteral("A")));
    }
    // This is the same file as above. Had the failed script been noted as applied, or had it left
    // half its tables, this opening would show it.
    DBService fixed(QStringLiteral("create table if not exists A (x integer); create table if not exists B (y);"), dbPath());
    EXPECT_TRUE(fixed.openError().isEmpty());
    const QStringList tables = tableNames(fixed);
    EXPECT_TRUE(tables.contains(QStringLiteral("A")));
    EXPECT_TRUE(tables.contains(QStringLiteral("B")));
}

TEST(DBService, AFileThatIsNotADatabaseGivesAClearErrorAndIsLeftAlone)
{
    // The first file has no SQLite header at all. The second starts with the right 16 bytes and
    // goes on with 4080 bytes of noise, 4096 in all, so a look at the header text alone would
    // accept it. The length 16 is passed to keep the closing zero byte.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"text", QByteArray("these are my notes, not a database\n").repeated(200)},
        {"damaged header", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xAB')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dbPath(QString::fromLatin1(c.name) + QStringLiteral(".db"));
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        DBService db(sampleSchema(), path);
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(db.openError().contains(path));
        // SQLite words its refusal differently depending on what it finds wrong in the header, so
        // either message will do.
        EXPECT_TRUE(db.openError().contains(QStringLiteral("not a database"))
                    || db.openError().contains(QStringLiteral("unsupported file format")))
            << db.openError().toStdString();
        // A closed database still takes calls and answers with the failure value of each kind:
        // false for an update, 0 for a single number, no value for a list.
        EXPECT_FALSE(db.exeUpdate(QStringLiteral("create table X (y)")));
        EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select 7")), 0);
        EXPECT_FALSE(db.exeQueryForIntList(QStringLiteral("select 7")).has_value());
        // Comparing the bytes shows that neither the opening nor the refused statements wrote into
        // somebody's file.
        EXPECT_EQ(testsupport::readFile(path), c.bytes);
    }
}

// Both stores opened on a file another connection holds locked. The opening does not
// wait for the lock: it fails while the lock is still held, though the lock goes after
// four seconds and waiting would then have opened the file. Once the lock is gone the
// file opens.
TEST(DBService, AStoreOnALockedFileIsNotWaitedForAndSaysItKeepsNothing)
{
    // Each entry opens a temporary store, asks it and closes it again before returning, so the
    // second call further down starts with a new connection.
    const struct {
        const char *name;
        std::function<bool(const QString &)> opensForWriting;
    } cases[] = {
        {"object database", [](const QString &path) { return DBService(sampleSchema(), path).keepsWrites(); }},
        {"key-value store", [](const QString &path) { return KeyValueService(path).keepsWrites(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dbPath(QString::fromLatin1(c.name) + QStringLiteral(".db"));
        store::Database holder;
        ASSERT_TRUE(holder.open(path));
        // The table gives the file real content before it is locked, so the store meets an
        // existing database and not an empty file.
        ASSERT_TRUE(holder.executeUpdate(QStringLiteral("create table Other (x)")));
        ASSERT_TRUE(holder.beginExclusiveTransaction());
        QSemaphore opened;
        // The lock goes when the opening has returned, or after 4000 ms at the latest. An opening
        // that waits thus ends as well, but with `kept` true, which the test reports as a failure
        // instead of hanging.
        std::thread lock([&] {
            opened.tryAcquire(1, 4000);
            holder.rollback();
        });
        const bool kept = c.opensForWriting(path);
        opened.release();
        // The join makes sure the rollback is done before the file is opened again below.
        lock.join();
        EXPECT_FALSE(kept) << "the opening waited for the lock";
        // This shows that the lock alone was the reason for the refusal, since nothing else about
        // the file has changed.
        EXPECT_TRUE(c.opensForWriting(path));
    }
}

// A write-protected file keeps nothing written to it, and the store says so; the object
// database still opens it for reading.
TEST(DBService, AStoreOnAWriteProtectedFileSaysItKeepsNothing)
{
    const QString dbFile = dbPath(QStringLiteral("protected.db"));
    const QString kvFile = dbPath(QStringLiteral("protected-kv.db"));
    {
        // Both files are made and filled while they can still be written, and their connections
        // are closed at the end of the block, before the permissions change.
        DBService db(sampleSchema(), dbFile);
        ASSERT_TRUE(db.keepsWrites()) << db.openError().toStdString();
        KeyValueService kv(kvFile);
        ASSERT_TRUE(kv.putString(QStringLiteral("kept"), QStringLiteral("id")));
    }
    for (const QString &file : {dbFile, kvFile})
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    // The superuser may write whatever the permission bits say. The protection would then have no
    // effect, so the test is skipped.
    if (::access(QFile::encodeName(dbFile).constData(), W_OK) == 0)
        GTEST_SKIP() << "this user writes a write-protected file all the same";
    DBService db(sampleSchema(), dbFile);
    // Being open and keeping writes are separate answers: this store can be read, yet openError()
    // has text and keepsWrites() is false.
    EXPECT_TRUE(db.isOpen());
    EXPECT_FALSE(db.keepsWrites());
    EXPECT_TRUE(db.openError().contains(QStringLiteral("can only be read"))) << db.openError().toStdString();
    EXPECT_FALSE(KeyValueService(kvFile).keepsWrites());
}

TEST(DBService, AFolderAtTheDatabasePathCannotBeOpened)
{
    // A folder with the database's name stands where the file should be, so there is nothing
    // SQLite could open or create.
    QDir().mkpath(dbPath(QStringLiteral("folder.db")));
    DBService db(sampleSchema(), dbPath(QStringLiteral("folder.db")));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.openError().isEmpty());
}

TEST(DBService, AFailingUpdateReturnsFalseAndLeavesTheTableUnchanged)
{
    DBService db(sampleSchema(), dbPath());
    // This row takes _id 1, so the next insert with the same number breaks the key's uniqueness.
    ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Sample (_id, title) values (?, ?)"), {1, QStringLiteral("one")}));
    // The capture starts after the successful insert and before the failing ones, as the log text
    // is examined below.
    const LogCapture log;
    EXPECT_FALSE(db.exeUpdate(QStringLiteral("insert into Sample (_id, title) values (?, ?)"), {1, QStringLiteral("dup")}));
    EXPECT_FALSE(db.exeUpdate(QStringLiteral("insert into Missing (x) values (?)"), {1}));
    EXPECT_FALSE(db.exeUpdate(QStringLiteral("insert into Missing (x) values (2)")));
    // One error line each, naming the arguments only when there are some.
    const QString lines = LogCapture::text();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("=======update db error!! sql: insert into Sample (_id, title) values (?, ?), paramArray: ")));
    // Without arguments the line goes from the statement straight to the code. The 1 is SQLite's
    // general error, given here for a table that does not exist. The count of 1 rules out a second
    // line for the same failure.
    EXPECT_EQ(lines.count(QStringLiteral("=======update db error!! sql: insert into Missing (x) values (2), code:1, msg:")), 1)
        << lines.toStdString();
    // The one row left must still have its first title, so the refused duplicate neither added a
    // row nor replaced the old one.
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from Sample")), 1);
    EXPECT_EQ(db.exeQueryForIntList(QStringLiteral("select title from Sample")).value(),
              QVariantList{QStringLiteral("one")});
}

TEST(DBService, ParameterCountsComeFromTheStatementNotFromQuestionMarksInText)
{
    DBService db(sampleSchema(), dbPath());
    // A question mark inside quotes is text and not a parameter, so 'why?' adds nothing to the
    // count. The result -1 stands for a statement that cannot be prepared, here because its table
    // is missing, and is distinct from 0 for one without parameters.
    const struct {
        const char *sql;
        int count;
    } cases[] = {
        {"select * from Sample where title like ?", 1},
        {"select * from Sample", 0},
        {"select '?' from Sample", 0},
        {"select * from Sample where title = 'why?' and bookId = ?", 1},
        {"select * from Nowhere where x = ?", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db.paramCount(QString::fromLatin1(c.sql)), c.count) << c.sql;

    // There are two question marks here but one parameter. Counting characters would ask for two
    // arguments and refuse the 5.
    EXPECT_TRUE(db.doUpdateInQueue(QStringLiteral("insert into Sample (title, bookId) values ('what?', ?)"), 5));
    EXPECT_TRUE(db.doUpdateInQueue(QStringLiteral("insert into Sample (title) values ('no arguments?')")));
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select bookId from Sample where title = 'what?'")), 5);
    // A count that differs from the statement's is refused, not half-bound.
    EXPECT_FALSE(db.exeUpdate(QStringLiteral("insert into Sample (title) values (?)"), {}));
    EXPECT_FALSE(
        db.exeUpdate(QStringLiteral("insert into Sample (title) values (?)"), {QStringLiteral("a"), QStringLiteral("b")}));
    // The two rows come from the calls through doUpdateInQueue; the inserts with too few or too
    // many arguments added none.
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from Sample")), 2);
}

TEST(DBService, QueryHelpersGiveZeroEmptyOrNoneAsTheCaseMay)
{
    DBService db(sampleSchema(), dbPath());
    // On the empty table max() yields one row holding null, while the plain select below yields no
    // row. Both come out as 0, so a caller cannot tell them from a stored 0.
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select max(_id) as maxId from Sample")), 0);
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select _id from Sample")), 0);
    // The value 1099511627776 does not fit into 32 bits, so it would come back changed if it
    // passed through an int on the way in or out.
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select ?"), {qlonglong(1) << 40}), qlonglong(1) << 40);

    // An empty list means that the query ran and found nothing; a missing value means that it
    // failed. Callers that need the difference must look at has_value() first.
    const auto empty = db.exeQueryForIntList(QStringLiteral("select _id from Sample"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_FALSE(db.exeQueryForIntList(QStringLiteral("select nothing from Nowhere")).has_value());

    ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Sample (_id, bookId, title) values (4, 9, null)")));
    ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Sample (_id, bookId) values (5, null)")));
    // The null stays in the list as a null entry, so positions still match the rows: 9 for _id 4,
    // null for _id 5.
    const QVariantList ids = db.exeQueryForIntList(QStringLiteral("select bookId from Sample order by _id")).value();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[0].toLongLong(), 9);
    EXPECT_TRUE(ids[1].isNull());

    // The third name is not a column of the result. It is left out of the map, whereas a column
    // that is there but null keeps its entry with a null value.
    const auto rows = db.exeQueryForDicList(QStringLiteral("select _id, title from Sample order by _id"),
                                            {QStringLiteral("_id"), QStringLiteral("title"), QStringLiteral("absent")});
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).value(QStringLiteral("_id")).toLongLong(), 4);
    EXPECT_TRUE(rows->at(0).contains(QStringLiteral("title")));
    EXPECT_TRUE(rows->at(0).value(QStringLiteral("title")).isNull());
    EXPECT_FALSE(rows->at(0).contains(QStringLiteral("absent")));
}

TEST(DBService, ACallFromInsideAQueryCallbackIsRefusedInsteadOfHanging)
{
    DBService db(sampleSchema(), dbPath());
    // The starting values are the opposite of what is expected, so a callback that never ran, or
    // nested calls that never returned a result, could not pass for a refusal.
    bool nestedUpdate = true;
    qint64 nestedQuery = -1;
    bool sawResult = false;
    // The callback runs while the database is busy with the outer query. A nested call that waited
    // for its turn would wait for the very call it sits in, so it must come back at once with its
    // failure value.
    db.exeQuery(QStringLiteral("select 1"), {}, [&](store::ResultSet *rs) {
        sawResult = rs != nullptr;
        nestedUpdate = db.exeUpdate(QStringLiteral("insert into Sample (title) values ('nested')"));
        nestedQuery = db.exeQueryForInt(QStringLiteral("select 5"));
    });
    EXPECT_TRUE(sawResult);
    EXPECT_FALSE(nestedUpdate);
    EXPECT_EQ(nestedQuery, 0);
    // The count shows that the nested insert was dropped and not put off until later, and the last
    // query that the database works normally again after the refusals.
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from Sample")), 0);
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select 5")), 5);
}

TEST(DBService, AwkwardValuesRoundTripThroughBoundParameters)
{
    DBService db(sampleSchema(), dbPath());
    // Each text is bound once as the value to store and once as the value to search for. Exactly
    // one row has to match, so a text altered on the way in, or matching an earlier one, would be
    // noticed.
    for (const QString &text : awkwardTexts()) {
        ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Sample (title) values (?)"), {text}));
        const QVariantList back =
            db.exeQueryForIntList(QStringLiteral("select title from Sample where title = ?"), {text}).value();
        ASSERT_EQ(back.size(), 1) << text.toStdString();
        EXPECT_EQ(back[0].toString(), text);
    }
    // The table must still be there after the texts went through, as bound values are never read
    // as SQL.
    EXPECT_TRUE(tableNames(db).contains(QStringLiteral("Sample")));
    // The length 7 is given because the data starts with a zero byte, where a plain C string would
    // end: three bytes and then the four letters.
    const QByteArray blob("\0\x01\xFFzero", 7);
    ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Sample (_id, blob) values (100, ?)"), {blob}));
    // The result set is used only inside the callback that receives it. The ASSERT leaves just
    // this lambda, not the whole test.
    db.exeQuery(QStringLiteral("select blob from Sample where _id = 100"), {}, [&](store::ResultSet *rs) {
        ASSERT_TRUE(rs && rs->next());
        EXPECT_EQ(rs->dataValue(0), blob);
    });
}

TEST(DBService, TheEncryptedTwinTakesItsKeyFromTheSettingAndNeverLogsIt)
{
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    // The key has to be in the settings before the shared instance is asked for, as the instance
    // takes it from there and not from an argument.
    platform::UserDefaults::standard().setValue(DBService::encryptKeySetting(), key);
    QString path;
    {
        LogCapture log;
        DBService &db = DBService::sharedEncryptInstance();
        ASSERT_TRUE(db.isOpen()) << db.openError().toStdString();
        EXPECT_TRUE(db.encrypt());
        path = db.dbPath();
        EXPECT_TRUE(path.endsWith(QStringLiteral("/sqlite/Lintrove.Encrypt.db")));
        EXPECT_TRUE(tableNames(db).contains(QStringLiteral("Keyword")));
        ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Keyword (name) values (?)"), {QStringLiteral("secret words")}));
        // An empty log would pass the first check without proving anything, so the second makes
        // sure that something was logged at all.
        EXPECT_FALSE(LogCapture::text().contains(key));
        EXPECT_FALSE(LogCapture::text().isEmpty());
    }
    // The raw file must show neither the plain SQLite header nor the stored words, which an
    // unencrypted file would contain as they are.
    const QByteArray bytes = testsupport::readFile(path);
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("secret words"));

    // Another connection with the same key reads the row, so the file can be read by key and is
    // not just scrambled. The wrong key and the missing one must both be refused, and the last
    // comparison shows that these attempts left the file as it was.
    DBService sameKey(DBService::defaultInitSqls(), path, key);
    EXPECT_EQ(sameKey.exeQueryForInt(QStringLiteral("select count(*) from Keyword where name = 'secret words'")), 1);
    DBService wrongKey(DBService::defaultInitSqls(), path, QStringLiteral("not the key"));
    EXPECT_FALSE(wrongKey.isOpen());
    DBService noKey(DBService::defaultInitSqls(), path);
    EXPECT_FALSE(noKey.isOpen());
    EXPECT_EQ(testsupport::readFile(path), bytes);
}

TEST(DBService, ARefusedKeyLeavesNoConnectionBehind)
{
    // A connection closed with a statement still prepared would live on, its file and
    // its cipher state with it: every refused open would then keep one.
    const QString path = dbPath(QStringLiteral("keyed.db"));
    {
        store::Database keyed;
        ASSERT_TRUE(keyed.open(path, QByteArrayLiteral("the key")));
        ASSERT_TRUE(keyed.executeUpdate(QStringLiteral("create table T (x)")));
    }
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size();
    };
    const qsizetype before = openFiles();
    // Both kinds of refusal are tried five times, with a wrong key and with none. Something kept
    // by each refused open would add up to ten, which is hard to mistake for chance.
    for (const QByteArray &key : {QByteArrayLiteral("not the key"), QByteArray()}) {
        for (int i = 0; i < 5; ++i) {
            store::Database refused;
            EXPECT_FALSE(refused.open(path, key));
            // The object is asked while it still exists, so it is the failed open that must have
            // closed the connection, not the destructor.
            EXPECT_FALSE(refused.isOpen());
        }
    }
    EXPECT_EQ(openFiles(), before);
}

// A keyed file's cipher keeps per-thread state, so its work never leaves the queue's own
// worker, whoever asks; a plain file's work runs on the thread that asks and waits.
TEST(DBService, AKeyedFileIsWorkedOnOnlyByItsQueuesThreadAPlainOneByItsCaller)
{
    // `onCaller` says whether the work is expected on the asking thread (plain file) or on another
    // one (keyed file).
    struct Case {
        const char *file;
        QString key;
        bool onCaller;
    };
    for (const Case &c :
         {Case{"plain-threads.db", QString(), true}, Case{"keyed-threads.db", QStringLiteral("the key"), false}}) {
        SCOPED_TRACE(c.file);
        DBService db(sampleSchema(), dbPath(QString::fromLatin1(c.file)), c.key);
        ASSERT_TRUE(db.isOpen()) << db.openError().toStdString();
        // Each call writes only to its own slot, and slots start as null, so the ASSERT below
        // catches a callback that was never run.
        std::vector<QThread *> ranOn(3, nullptr);
        std::vector<QThread *> askedFrom(3, nullptr);
        const auto ask = [&](int i) {
            askedFrom[i] = QThread::currentThread();
            db.exeQuery(QStringLiteral("select count(*) from Sample"), {},
                        [&](store::ResultSet *) { ranOn[i] = QThread::currentThread(); });
        };
        // The test's thread asks, then a second thread, then the first again. The second is joined
        // before the third call, so the calls never overlap and the slots need no lock.
        ask(0);
        std::thread other(ask, 1);
        other.join();
        ask(2);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(ranOn[i], nullptr);
            // Only addresses are compared. The QThread object of the joined thread may be gone by
            // now and must not be used.
            EXPECT_EQ(ranOn[i] == askedFrom[i], c.onCaller) << i;
        }
        if (!c.onCaller) {
            // For the keyed file, differing from the caller is not enough: the three calls must
            // have run on one and the same thread.
            EXPECT_EQ(ranOn[1], ranOn[0]);
            EXPECT_EQ(ranOn[2], ranOn[0]);
        }
    }
}

TEST(DBService, TheEncryptedTwinStaysClosedWithoutAKeySetting)
{
    // No key is put into the settings here. The instance must then stay closed instead of falling
    // back to an unencrypted file, which is why the file must not even exist.
    DBService &db = DBService::sharedEncryptInstance();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.exeUpdate(QStringLiteral("create table X (y)")));
    EXPECT_FALSE(QFileInfo::exists(dbPath(QStringLiteral("Lintrove.Encrypt.db"))));
}

// The application quits while a pool job writes a store over a disk that stalls (the job
// stands in for a write whose sync does not come back; the test lets it go after 20 s).
// The store's close at the exit waits for it only a moment: the work goes on with the
// connection, and the journal keeps the file whole. Run in a process of its own, as the
// quit ends the application's main queue for good.
TEST(DBService, AWriteOverAStalledDiskHoldsTheStoresCloseAfterTheQuitOnlyAMoment)
{
    // Both kinds are tried because the work of a plain file runs on the job's own thread and that
    // of a keyed file on the queue's worker, so the close meets a different busy thread in each.
    for (const QString &key : {QString(), QStringLiteral("a key")}) {
        SCOPED_TRACE(key.isEmpty() ? "plain file" : "keyed file");
        // In this style the child process starts the test program afresh instead of carrying on
        // from a fork, which matters in a program with threads. The child's failed checks reach
        // the parent only through its exit code, so the block turns HasFailure() into 1 or 0. It
        // flushes its output by hand because _Exit does not.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                auto db = std::make_unique<DBService>(sampleSchema(), dbPath(QStringLiteral("stalled.db")), key);
                ASSERT_TRUE(db->keepsWrites()) << db->openError().toStdString();
                QSemaphore writing;
                QSemaphore disk;
                std::atomic<bool> synced{false};
                std::thread job([&] {
                    // The callback keeps the connection in use for as long as it runs. Releasing
                    // `writing` tells the main thread that the work has begun, so the close cannot
                    // come before it.
                    db->exeQuery(QStringLiteral("select 1"), {}, [&](store::ResultSet *) {
                        writing.release();
                        disk.tryAcquire(1, 20000);
                        // Set only after the wait for `disk` has ended. Finding it still false
                        // after the close proves that the close returned while the work was going
                        // on.
                        synced = true;
                    });
                });
                writing.acquire();
                platform::Dispatch::endMainQueue(std::chrono::milliseconds(50));
                db.reset();
                EXPECT_FALSE(synced) << "the store's close waited for the stalled disk";
                disk.release();
                job.join();
                const bool failed = ::testing::Test::HasFailure();
                std::fflush(stdout);
                std::fflush(stderr);
                std::_Exit(failed ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
    }
}

namespace {

// Holds `path` as another process would: with a write lock ("begin immediate") or a read
// transaction; released when it goes.
struct HeldStore {
    // A plain "begin" takes no lock in SQLite until something is read, so the read case also runs
    // a select and steps to its first row. Keeping that result open in `reading` keeps the read
    // transaction alive.
    HeldStore(const QString &path, bool writes)
    {
        EXPECT_TRUE(holder.open(path));
        if (writes) {
            EXPECT_TRUE(holder.executeUpdate(QStringLiteral("begin immediate transaction")));
        } else {
            EXPECT_TRUE(holder.executeUpdate(QStringLiteral("begin transaction")));
            reading = holder.executeQuery(QStringLiteral("select count(*) from sqlite_master"));
            EXPECT_TRUE(reading && reading->next());
        }
    }
    // The open result is let go before the transaction is rolled back, so no statement is still
    // running on the connection when the transaction ends.
    ~HeldStore()
    {
        reading.reset();
        holder.rollback();
    }
    // Declared before `reading` and therefore destroyed after it: the result set comes from this
    // connection and must not outlive it.
    store::Database holder;
    std::optional<store::ResultSet> reading;
};

// Turns the waits for other connections' locks off, as the launch does until its window.
struct NoLockWaits {
    // The setting belongs to the class and not to one connection, so it affects every database
    // opened meanwhile. The destructor sets it to true, whatever it was before.
    NoLockWaits() { store::Database::setWaitsForLocks(false); }
    ~NoLockWaits() { store::Database::setWaitsForLocks(true); }
};

} // namespace

// Another process holds a store's file with a write lock or a read transaction while the
// launch opens it: the launch does not wait. A file whose schema must still be applied
// says it keeps nothing at once; one already up to date opens, and its first write that
// is kept out says so, to the store and to the reporter, once.
TEST(DBService, AStoreAnotherProcessHoldsIsNotWaitedForAtTheLaunchAndItsTroubleIsReported)
{
    using namespace std::chrono_literals;
    // The reporter may be called from a thread other than the test's, so the list is filled and
    // read under the mutex.
    QStringList reported;
    QMutex reportedMutex;
    store::DatabaseQueue::setTroubleReporter([&](const QString &path, const QString &) {
        QMutexLocker lock(&reportedMutex);
        reported.append(QFileInfo(path).fileName());
    });
    for (const bool writes : {true, false}) {
        SCOPED_TRACE(writes ? "write lock" : "read transaction");
        reported.clear();
        // The flag becomes 1 or 0 in the name, for example fresh-1.db and fresh-0.db, so the
        // second round does not meet the files of the first.
        const QString fresh = dbPath(QStringLiteral("fresh-%1.db").arg(writes));
        const QString current = dbPath(QStringLiteral("current-%1.db").arg(writes));
        const QString keyValues = dbPath(QStringLiteral("kv-%1.db").arg(writes));
        {
            // The three files differ in what is left to do. The first has a foreign table but not
            // the schema, the second has the schema applied, and the third has an item stored. The
            // block's end closes these connections before the files are held.
            store::Database made;
            ASSERT_TRUE(made.open(fresh));
            ASSERT_TRUE(made.executeUpdate(QStringLiteral("create table Other (x)")));
            DBService db(sampleSchema(), current);
            ASSERT_TRUE(db.keepsWrites());
            KeyValueService kv(keyValues);
            ASSERT_TRUE(kv.putString(QStringLiteral("kept"), QStringLiteral("id")));
        }
        // Created after the files are set up and lasting to the end of the round, so the openings
        // and writes below run without waiting for locks.
        const NoLockWaits launch;
        // The lock goes after four seconds: an opening that waited for it would succeed.
        std::vector<std::unique_ptr<HeldStore>> held;
        for (const QString &path : {fresh, current, keyValues})
            held.push_back(std::make_unique<HeldStore>(path, writes));
        QSemaphore done;
        // Clearing the vector destroys the holders on this thread and so frees the three files,
        // either when the test is done or after 4000 ms.
        std::thread release([&] {
            done.tryAcquire(1, 4000);
            held.clear();
        });
        // The schema has to be written into this file, and either way of holding it prevents that,
        // so the expected answer is the same in both rounds.
        DBService freshDb(sampleSchema(), fresh);
        EXPECT_FALSE(freshDb.keepsWrites()) << "the schema waited for the lock";
        // Nothing needs to be written to open this one, so it must open without an error even
        // under a write lock. Only the insert after it can meet the lock.
        DBService currentDb(sampleSchema(), current);
        EXPECT_TRUE(currentDb.openError().isEmpty()) << currentDb.openError().toStdString();
        const bool written = currentDb.exeUpdate(QStringLiteral("insert into Note (text) values (1)"));
        KeyValueService kv(keyValues);
        const bool kvWritten = kv.putString(QStringLiteral("new"), QStringLiteral("id2"));
        // Released only after the openings and both writes, so that the files were still held
        // during them. The thread is joined before the checks that follow.
        done.release();
        release.join();
        // Both files keep their write-ahead log: another process's read transaction keeps
        // no write out of it, its write lock does.
        EXPECT_EQ(kvWritten, !writes) << "the write waited for the lock";
        EXPECT_EQ(kv.keepsWrites(), !writes);
        EXPECT_EQ(written, !writes) << "the write waited for the lock";
        EXPECT_EQ(currentDb.keepsWrites(), !writes);
        QMutexLocker lock(&reportedMutex);
        // Only the name of this file is counted, as the other stores may report too. Under the
        // write lock the failed insert must give exactly one report, under the read transaction
        // none.
        EXPECT_EQ(reported.count(QFileInfo(current).fileName()), writes ? 1 : 0) << qPrintable(reported.join(u','));
    }
    // The reporter refers to locals of this test, so it is taken off before they go out of scope.
    store::DatabaseQueue::setTroubleReporter({});
}

// A file damaged past its first page opens (the open reads only the catalogue), but every
// write finds it malformed: the store says it keeps nothing, and the reporter hears it.
TEST(DBService, AFileDamagedPastItsFirstPageSaysItKeepsNothingAtItsFirstWrite)
{
    const QString path = dbPath(QStringLiteral("damaged.db"));
    {
        DBService db(sampleSchema(), path);
        ASSERT_TRUE(db.keepsWrites());
        // 200 rows of 500 characters come to about 100000 bytes, well over the 32768 that the size
        // check below asks for, so there is plenty of file behind the first page.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(db.exeUpdate(QStringLiteral("insert into Note (text) values (?)"), {QString(500, QLatin1Char('x'))}));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    ASSERT_GT(size, 8 * 4096);
    // The first 4096 bytes stay as they are and the rest is overwritten in place. The size does
    // not change, so the file is not simply cut short, and the catalogue at its start can still be
    // read.
    file.seek(4096);
    file.write(QByteArray(int(size - 4096), '\xA5'));
    file.close();

    QStringList reported;
    store::DatabaseQueue::setTroubleReporter([&](const QString &at, const QString &) { reported.append(at); });
    DBService db(sampleSchema(), path);
    EXPECT_TRUE(db.isOpen());
    // Opening succeeded because it did not touch the damaged part. This write is the first to need
    // it, and its failure is what turns keepsWrites() to false.
    EXPECT_FALSE(db.exeUpdate(QStringLiteral("insert into Note (text) values (1)")));
    EXPECT_FALSE(db.keepsWrites());
    // The list must hold this path once: a single report for the failed write, and none from the
    // opening before it.
    EXPECT_EQ(reported, QStringList{path});
    store::DatabaseQueue::setTroubleReporter({});
}
