// The key-value table store and the key-value service, on real files.

#include "StoreTestRecords.h"
#include "TestSupport.h"

#include "data/store/Database.h"
#include "data/store/KeyValueService.h"
#include "data/store/KeyValueTableStore.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "data/store/StoreFolder.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Asking for the root folder also creates it, so the database file can be made at the returned
// path. Calls with the default name give the same file, which lets a test open a second connection
// to the one the fixture uses.
QString kvPath(const QString &name = QStringLiteral("kv.db"))
{
    return QDir(store::sqliteRootDir()).filePath(name);
}

// A missing list and an empty one give the same result here, so tests that must tell them apart
// check has_value themselves.
QStringList itemIds(const std::optional<QList<KeyValueTableItem>> &items)
{
    QStringList ids;
    // value_or returns a list by value, and the loop keeps that temporary alive until it ends.
    for (const KeyValueTableItem &item : items.value_or(QList<KeyValueTableItem>{}))
        ids.append(item.itemId);
    return ids;
}

// Each test gets a service object of its own, but on the same path. The exact row counts below
// therefore need a sandbox without a kv.db from an earlier test.
class KeyValue : public ::testing::Test {
protected:
    KeyValueService kv{kvPath()};
};

} // namespace

// A bare text is refused as a top-level value, so putString wraps it in a list and getStringById
// takes it out again. getObjectById shows the stored form. A null text is refused and leaves no
// row.
TEST_F(KeyValue, TextsAreStoredAsOneElementListsAndReadBack)
{
    ASSERT_TRUE(kv.putString(QStringLiteral("abc"), QStringLiteral("s")));
    EXPECT_EQ(kv.getStringById(QStringLiteral("s")), QStringLiteral("abc"));
    EXPECT_EQ(kv.getObjectById(QStringLiteral("s")), QVariant(QVariantList{QStringLiteral("abc")}));
    EXPECT_FALSE(kv.putString(QString(), QStringLiteral("none")));
    EXPECT_FALSE(kv.getObjectById(QStringLiteral("none")).isValid());
    // The table used when a call names none.
    EXPECT_TRUE(kv.kvstore().isTableExists(QStringLiteral("df_kv")));
}

TEST_F(KeyValue, NumbersKeepTheirValueAndAMapIsNoNumber)
{
    // 1 << 53 is 9007199254740992, the end of the range in which a double holds every whole number
    // exactly, so it survives even if the JSON number passes through a double.
    const QVariantList numbers{QVariant(qlonglong(42)), QVariant(-7.25), QVariant(qlonglong(1) << 53), QVariant(true)};
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString id = QStringLiteral("n%1").arg(i);
        ASSERT_TRUE(kv.putNumber(numbers[i], id, QStringLiteral("numbers")));
        const QVariant back = kv.getNumberById(id, QStringLiteral("numbers"));
        // Comparing texts leaves the returned number type open but not the value. It also
        // separates true from 1, whose texts differ.
        EXPECT_EQ(back.toString(), numbers[i].toString()) << i;
    }
    // The typed getters answer a value of another shape with an invalid or null result and do not
    // try to convert it.
    ASSERT_TRUE(kv.putObject(QVariantMap{{QStringLiteral("a"), 1}}, QStringLiteral("map"), QStringLiteral("numbers")));
    EXPECT_FALSE(kv.getNumberById(QStringLiteral("map"), QStringLiteral("numbers")).isValid());
    EXPECT_TRUE(kv.getStringById(QStringLiteral("map"), QStringLiteral("numbers")).isNull());
}

// The same awkward texts serve as values and as ids, so the JSON encoding and the binding of ids
// are both exercised.
TEST_F(KeyValue, JsonValuesWithAwkwardTextsRoundTrip)
{
    QVariantList texts;
    for (const QString &text : awkwardTexts())
        texts.append(text);
    const QVariantMap value{{QStringLiteral("texts"), texts},
                            {QString::fromUtf8("键 \xF0\x9F\x98\x80"), QVariantMap{{QStringLiteral("n"), 3.5}}},
                            {QStringLiteral("null"), QVariant::fromValue(nullptr)},
                            {QStringLiteral("flag"), false}};
    for (const QString &id : awkwardTexts()) {
        ASSERT_TRUE(kv.putObject(value, id, QStringLiteral("json_values")));
        const QVariant back = kv.getObjectById(id, QStringLiteral("json_values"));
        EXPECT_EQ(back.toMap().value(QStringLiteral("texts")), QVariant(texts));
        EXPECT_EQ(back.toMap().value(QString::fromUtf8("键 \xF0\x9F\x98\x80")).toMap().value(QStringLiteral("n")).toDouble(),
                  3.5);
        // Looking up an absent key also yields a null variant, so the key has to be checked first
        // to prove that the null was stored and not dropped.
        EXPECT_TRUE(back.toMap().contains(QStringLiteral("null")));
        EXPECT_TRUE(back.toMap().value(QStringLiteral("null")).isNull());
    }
    // Holds only while the texts are distinct, since writing an id a second time moves it to the
    // end.
    EXPECT_EQ(itemIds(kv.getAllItemsFromTable(QStringLiteral("json_values"))), QStringList(awkwardTexts()));
}

// One rule for the caches and the key-value store: each value is kept by all three
// or refused by all three, never turned into a text or a null on the way.
TEST_F(KeyValue, TheCachesAndTheStoreAgreeOnWhatJsonHolds)
{
    // A variant holding nullptr is a JSON null and can be stored, while an invalid variant stands
    // for no value and is refused. The refused rows sit inside a map or a list, so the check has
    // to look into containers and not just at the outer value.
    const struct {
        const char *name;
        QVariant inner;
        bool storable;
    } cases[] = {
        {"text", QStringLiteral("书"), true},
        {"JSON null", QVariant::fromValue(nullptr), true},
        {"long", QVariant::fromValue(long(7)), true},
        {"large unsigned", QVariant(qulonglong(1) << 40), true},
        {"hash", QVariantHash{{QStringLiteral("k"), 1}}, true},
        {"date", QDateTime::currentDateTimeUtc(), false},
        {"bytes", QByteArray("raw"), false},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
        {"infinite float", std::numeric_limits<float>::infinity(), false},
        {"missing", QVariant(), false},
    };
    ObjectDiskCache cache(QDir(platform::Sandbox::cachesPath()).filePath(QStringLiteral("json-rule")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap map{{QStringLiteral("v"), c.inner}};
        const QString id = QString::fromLatin1(c.name);
        EXPECT_EQ(kv.putObject(map, id), c.storable);
        // A null string is how the converters report a refusal; the array form gets the bare value
        // in a list and not the map.
        EXPECT_EQ(!NSDictionaryQKCache::QK_jsonString(map).isNull(), c.storable);
        EXPECT_EQ(!NSArrayQKCache::QK_jsonString({c.inner}).isNull(), c.storable);
        // The outcome of this call is read from the entry's presence. Each case has an id of its
        // own, so an entry kept by an earlier case cannot pass for this one.
        cache.setObject(map, id);
        EXPECT_EQ(cache.hasObjectForKey(id), c.storable);
    }
}

// The first value is plain text, refused only because it stands at the top level; the others hold
// something JSON has no form for. The final count shows that a refused put leaves no row behind.
TEST_F(KeyValue, ValuesThatJsonCannotHoldAreNotWritten)
{
    const QVariant cases[] = {
        QVariant(QStringLiteral("top-level text")),
        QVariant(QVariantList{std::numeric_limits<double>::quiet_NaN()}),
        QVariant(QVariantList{std::numeric_limits<double>::infinity()}),
        QVariant(QVariantMap{{QStringLiteral("when"), QDateTime::currentDateTime()}}),
        QVariant(),
    };
    for (const QVariant &value : cases)
        EXPECT_FALSE(kv.putObject(value, QStringLiteral("bad")));
    EXPECT_EQ(kv.getCount(), 0u);
}

// Writing an existing id replaces its row, including the time, so createdTime is the time of the
// last write and not of the first.
TEST_F(KeyValue, ARewriteKeepsOneRowWithTheLaterValueAndTime)
{
    // One millisecond of slack on either side allows for rounding when the time is stored as a
    // number of seconds and turned back.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    ASSERT_TRUE(kv.putString(QStringLiteral("first"), QStringLiteral("id")));
    const QDateTime firstTime = kv.getKeyValueTableItemById(QStringLiteral("id"), QStringLiteral("df_kv"))->createdTime;
    // Without the pause both writes could fall into the same millisecond and the strict comparison
    // of the times below would fail.
    QThread::msleep(5);
    ASSERT_TRUE(kv.putString(QStringLiteral("second"), QStringLiteral("id")));
    const KeyValueTableItem item = kv.getKeyValueTableItemById(QStringLiteral("id"), QStringLiteral("df_kv")).value();
    EXPECT_EQ(kv.getCount(), 1u);
    EXPECT_EQ(item.itemObject, QVariant(QVariantList{QStringLiteral("second")}));
    EXPECT_GT(firstTime, before);
    EXPECT_GT(item.createdTime, firstTime);
    EXPECT_LE(item.createdTime, QDateTime::currentDateTime().addMSecs(1));
}

// The second write of "a" moves it from the first place to the last: a, b, c, a reads back as b,
// c, a.
TEST_F(KeyValue, AllItemsComeInTheOrderOfTheirLastWrite)
{
    for (const char *id : {"a", "b", "c", "a"})
        ASSERT_TRUE(kv.putString(QString::fromLatin1(id), QString::fromLatin1(id), QStringLiteral("history")));
    EXPECT_EQ(itemIds(kv.getAllItemsFromTable(QStringLiteral("history"))),
              (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    // An unused table with a valid name gives a list that is present but empty. No list at all is
    // the answer to an invalid name.
    const auto empty = kv.getAllItemsFromTable(QStringLiteral("never_used"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

// A batch is all or nothing: a failure at any point leaves the table with the rows it had before.
TEST_F(KeyValue, BatchWritesShareOneTimeAndFailWhole)
{
    const QVariantList values{QVariantList{1}, QVariantList{2}, QVariantList{3}};
    ASSERT_TRUE(
        kv.putObjects(values, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, QStringLiteral("batch")));
    const QList<KeyValueTableItem> items = kv.getAllItemsFromTable(QStringLiteral("batch")).value();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].createdTime, items[2].createdTime);

    // A null id fails the third statement; nothing of that batch stays.
    EXPECT_FALSE(kv.putObjects(values, {QStringLiteral("p"), QStringLiteral("q"), QString()}, QStringLiteral("batch")));
    // An unencodable value stops the batch before anything is written.
    EXPECT_FALSE(kv.putObjects({QVariantList{1}, QVariant(QStringLiteral("bare"))},
                               {QStringLiteral("r"), QStringLiteral("s")}, QStringLiteral("batch")));
    // More ids than values.
    EXPECT_FALSE(kv.putObjects({QVariantList{1}}, {QStringLiteral("t"), QStringLiteral("u")}, QStringLiteral("batch")));
    // Still x, y and z. Even p and q are gone, whose statements came before the failing one.
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("batch")), 3u);

    // Empty id lists are turned down before the table is created on demand, as the missing table
    // shows.
    EXPECT_FALSE(kv.putObjects(values, {}, QStringLiteral("untouched")));
    EXPECT_FALSE(kv.deleteObjectsByIdArray({}, QStringLiteral("untouched")));
    EXPECT_FALSE(kv.kvstore().isTableExists(QStringLiteral("untouched")));
}

// A table name cannot be bound as an SQL parameter and has to become part of the statement, so
// names are checked beforehand. The list covers a null name, blanks, quotes, statement text,
// SQLite's reserved prefix, a leading digit and letters outside ASCII.
TEST_F(KeyValue, InvalidTableNamesDoNothing)
{
    const QString names[] = {QString(),
                             QStringLiteral(""),
                             QStringLiteral("with space"),
                             QStringLiteral("x;drop table df_kv"),
                             QStringLiteral("quote\"d"),
                             QStringLiteral("sqlite_master"),
                             QStringLiteral("9starts_with_digit"),
                             QString::fromUtf8("表")};
    // This row is the witness. It uses the default table and the same id as the writes in the
    // loop, so a bad name that fell back to that table would overwrite "kept" with "v", count 1 or
    // drop the table.
    ASSERT_TRUE(kv.putString(QStringLiteral("kept"), QStringLiteral("k")));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(kv.putString(QStringLiteral("v"), QStringLiteral("k"), name));
        EXPECT_EQ(kv.getCountFromTable(name), 0u);
        EXPECT_FALSE(kv.getAllItemsFromTable(name).has_value());
        EXPECT_FALSE(kv.getObjectById(QStringLiteral("k"), name).isValid());
        EXPECT_FALSE(kv.kvstore().isTableExists(name));
        kv.clearTable(name);
    }
    EXPECT_EQ(kv.getStringById(QStringLiteral("k")), QStringLiteral("kept"));
}

// In the service even a read creates the table it names, and clearing drops the whole table and
// not just its rows.
TEST_F(KeyValue, ReadingAnUnusedTableCreatesItEmptyAndClearingDropsIt)
{
    EXPECT_TRUE(kv.getStringById(QStringLiteral("x"), QStringLiteral("fresh")).isNull());
    EXPECT_TRUE(kv.kvstore().isTableExists(QStringLiteral("fresh")));
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("fresh")), 0u);

    ASSERT_TRUE(kv.putString(QStringLiteral("v"), QStringLiteral("x"), QStringLiteral("fresh")));
    kv.clearTable(QStringLiteral("fresh"));
    // Must come before the count, which creates the table again, as the last check confirms.
    EXPECT_FALSE(kv.kvstore().isTableExists(QStringLiteral("fresh")));
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("fresh")), 0u);
    EXPECT_TRUE(kv.kvstore().isTableExists(QStringLiteral("fresh")));
}

// % and _ are wildcards in LIKE, and SQLite's LIKE ignores the case of ASCII letters by default.
// The ids are chosen so that a prefix used as a raw pattern would take too many: a% would also
// match ab, a_c and A%x. One id holds the prefix in the middle, and one continues with a character
// outside the basic plane.
TEST_F(KeyValue, PrefixDeletesTakeExactlyTheIdsThatStartWithThePrefix)
{
    const QStringList ids{QStringLiteral("a%1"),
                          QStringLiteral("a%2"),
                          QStringLiteral("ab"),
                          QStringLiteral("a_c"),
                          QStringLiteral("A%x"),
                          QStringLiteral("xa%"),
                          QString::fromUtf8("a%\xF0\x9F\x98\x80")};
    for (const QString &id : ids) {
        ASSERT_TRUE(kv.putString(id, id));
        ASSERT_TRUE(kv.putString(id, id, QStringLiteral("other")));
    }
    ASSERT_TRUE(kv.deleteObjectsByIdPrefix(QStringLiteral("a%")));
    EXPECT_EQ(itemIds(kv.getAllItems()),
              (QStringList{QStringLiteral("ab"), QStringLiteral("a_c"), QStringLiteral("A%x"), QStringLiteral("xa%")}));
    // As a wildcard the underscore would match the b of ab too, which has to stay.
    ASSERT_TRUE(kv.deleteObjectsByIdPrefix(QStringLiteral("a_")));
    EXPECT_EQ(itemIds(kv.getAllItems()), (QStringList{QStringLiteral("ab"), QStringLiteral("A%x"), QStringLiteral("xa%")}));
    // The same ids were written to a second table, which a delete on the default table must leave
    // complete.
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("other")), quint64(ids.size()));
}

// Spliced into the statement, the third id would close the list early and add a condition that is
// true for every row, so "survivor" would go as well. Bound as a value, it matches only itself.
TEST_F(KeyValue, IdListDeletesBindEveryId)
{
    const QStringList ids{QStringLiteral("plain"), QStringLiteral("it's"), QStringLiteral("x') or ('1'='1"),
                          QStringLiteral("survivor")};
    for (const QString &id : ids)
        ASSERT_TRUE(kv.putString(id, id));
    // An id without a row does not make the call fail.
    ASSERT_TRUE(
        kv.deleteObjectsByIdArray({QStringLiteral("it's"), QStringLiteral("x') or ('1'='1"), QStringLiteral("missing")}));
    EXPECT_EQ(itemIds(kv.getAllItems()), (QStringList{QStringLiteral("plain"), QStringLiteral("survivor")}));
    ASSERT_TRUE(kv.deleteObjectById(QStringLiteral("plain")));
    EXPECT_EQ(itemIds(kv.getAllItems()), QStringList{QStringLiteral("survivor")});
}

// Reading one id gives nothing for text that cannot be parsed, while the list keeps the row and
// hands out the raw text.
TEST_F(KeyValue, AStoredTextThatIsNotJsonReadsAsNoneAloneAndRawInTheList)
{
    ASSERT_TRUE(kv.putString(QStringLiteral("fine"), QStringLiteral("good")));
    {
        // A second connection plants the damaged row, as the service itself writes only valid
        // JSON. It relies on the put above having created the table, and the block ends the
        // connection before the service reads.
        store::Database raw;
        ASSERT_TRUE(raw.open(kvPath()));
        ASSERT_TRUE(
            raw.executeUpdate(QStringLiteral("insert into df_kv (id, json, createdTime) values ('bad', '{oops', 1.5)")));
    }
    EXPECT_FALSE(kv.getObjectById(QStringLiteral("bad")).isValid());
    const QList<KeyValueTableItem> items = kv.getAllItems().value();
    ASSERT_EQ(items.size(), 2);
    // The damaged row comes second although its time of 1.5 is far earlier than that of the first,
    // so the list follows the order of writing and not createdTime.
    EXPECT_EQ(items[1].itemObject, QVariant(QStringLiteral("{oops")));
    // The column holds seconds since the epoch with a fraction: 1.5 becomes 1500 milliseconds.
    EXPECT_EQ(items[1].createdTime.toMSecsSinceEpoch(), 1500);
}

// Both accessors must return the same object, so that the code using either one shares a single
// store.
TEST(KeyValueService, TheSharedStoreLivesInTheDatabaseFolderAndKeepsValuesAcrossReopening)
{
    KeyValueService &kv = KeyValueService::sharedInstance();
    EXPECT_EQ(&kv, &KeyValueService::sharedDefaultInstance());
    ASSERT_TRUE(kv.isOpen());
    ASSERT_TRUE(kv.putObject(QVariantMap{{QStringLiteral("name"), QStringLiteral("reader")}},
                             QStringLiteral("account.info.db.key")));
    const QString path = kvPath(QStringLiteral("Lintrove.KV.db"));
    EXPECT_TRUE(QFileInfo::exists(path));

    // The shared service is still open at this point. A separate object on the same path has to
    // get the value from the file.
    KeyValueService reopened(path);
    EXPECT_EQ(reopened.getObjectById(QStringLiteral("account.info.db.key")).toMap().value(QStringLiteral("name")),
              QStringLiteral("reader"));
}

// The setting has to be in place before the shared object is asked for. The next test expects the
// opposite state from the same accessor, so neither may see the setting, object or file of the
// other.
TEST(KeyValueService, TheEncryptedTwinIsKeyedFromTheSetting)
{
    const QString key = QStringLiteral("feedfacefeedfacefeedfacefeedfacefeedface");
    platform::UserDefaults::standard().setValue(KeyValueService::encryptKeySetting(), key);
    KeyValueService &kv = KeyValueService::sharedEncryptInstance();
    ASSERT_TRUE(kv.isOpen());
    ASSERT_TRUE(kv.putString(QStringLiteral("hidden value"), QStringLiteral("id")));
    const QString path = kvPath(QStringLiteral("Lintrove.KV.Encrypt.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An ordinary SQLite file starts with this text. Its absence, and that of the stored value,
    // shows that the pages on disk are encrypted.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("hidden value"));

    // Opening the same file without a key must end in a closed store with an error text, and not
    // in one that looks open and empty.
    KeyValueTableStore unkeyed(path);
    EXPECT_FALSE(unkeyed.isOpen());
    EXPECT_FALSE(unkeyed.openError().isEmpty());
    KeyValueService keyed(path, key);
    EXPECT_EQ(keyed.getStringById(QStringLiteral("id")), QStringLiteral("hidden value"));
}

// Without a key nothing may be written at all: falling back to an ordinary database would put the
// values on disk unencrypted. The last check therefore looks for the file itself.
TEST(KeyValueService, TheEncryptedTwinStaysClosedWithoutAKeySetting)
{
    KeyValueService &kv = KeyValueService::sharedEncryptInstance();
    EXPECT_FALSE(kv.isOpen());
    EXPECT_FALSE(kv.putString(QStringLiteral("v"), QStringLiteral("id")));
    EXPECT_FALSE(QFileInfo::exists(kvPath(QStringLiteral("Lintrove.KV.Encrypt.db"))));
}

TEST(KeyValueTableStore, AFileThatIsNotADatabaseIsReportedAndLeftAlone)
{
    const QString path = kvPath(QStringLiteral("notes.db"));
    // 2800 bytes, more than the 100 of an SQLite header, so the file is rejected for its content
    // and not for being short.
    const QByteArray bytes = QByteArray("plain words, not a database\n").repeated(100);
    {
        // The block closes the file, and so flushes it, before the store opens the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    KeyValueTableStore store(path);
    EXPECT_FALSE(store.isOpen());
    // SQLite does not read a file's header while opening it, so the error appears here only if the
    // store goes on to access the content before it reports itself open.
    EXPECT_TRUE(store.openError().contains(QStringLiteral("not a database"))) << store.openError().toStdString();
    EXPECT_FALSE(store.putObject(QVariantList{1}, QStringLiteral("id"), QStringLiteral("t")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

// The contrast to the service, which creates tables on demand: here a table must be created
// explicitly before a write. A read of a missing table still gives 0 or an empty list and leaves
// the table missing.
TEST(KeyValueTableStore, WithoutTableCreationAMissingTableReadsEmptyAndWritesFail)
{
    KeyValueTableStore store(kvPath());
    EXPECT_FALSE(store.putString(QStringLiteral("v"), QStringLiteral("id"), QStringLiteral("absent")));
    EXPECT_EQ(store.getCountFromTable(QStringLiteral("absent")), 0u);
    EXPECT_TRUE(store.getAllItemsFromTable(QStringLiteral("absent")).value().isEmpty());
    EXPECT_FALSE(store.isTableExists(QStringLiteral("absent")));
    ASSERT_TRUE(store.createTableWithName(QStringLiteral("Present")));
    // SQLite ignores the case of ASCII letters in table names, so the lookup has to do so as well.
    EXPECT_TRUE(store.isTableExists(QStringLiteral("present")));
    EXPECT_TRUE(store.putString(QStringLiteral("v"), QStringLiteral("id"), QStringLiteral("Present")));
    // At this level clearing deletes the rows and keeps the table. Removing the table takes
    // dropTable.
    ASSERT_TRUE(store.clearTable(QStringLiteral("Present")));
    EXPECT_EQ(store.getCountFromTable(QStringLiteral("Present")), 0u);
    EXPECT_TRUE(store.isTableExists(QStringLiteral("Present")));
    ASSERT_TRUE(store.dropTable(QStringLiteral("Present")));
    EXPECT_FALSE(store.isTableExists(QStringLiteral("Present")));
}

// The writer saves as fast as it can and is killed with no warning, most likely inside
// a commit: the file must open whole and hold the last save the writer saw return (or
// the one after it, committed before its line was printed).
TEST(KeyValueTableStore, ASaveThatReturnedSurvivesAKillMidWrite)
{
    const QString path = kvPath(QStringLiteral("killed.db"));
    QProcess writer;
    // KV_KILL_WRITER has to expand to a string literal with the program to start. The program gets
    // the database path as its only argument.
    writer.start(QStringLiteral(KV_KILL_WRITER), {path});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray printed;
    // Everything after the last newline is cut off and the last whole line is read: from "1", "2"
    // and an unfinished "30" the result is 2. Empty output gives 0, so the waiting loop starts
    // properly.
    const auto lastSaved = [&printed] {
        // A line cut short is not known to be saved yet.
        const QList<QByteArray> lines = printed.left(printed.lastIndexOf('\n')).split('\n');
        return lines.last().toLongLong();
    };
    // Ends once 300 saves are reported or when no output arrives for 30 seconds. The check after
    // the kill tells the two apart.
    while (lastSaved() < 300 && writer.waitForReadyRead(30000))
        printed += writer.readAllStandardOutput();
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished());
    // Lines printed before the kill may still be waiting in the pipe. Leaving them out would make
    // the number too low, and the upper bound at the end would fail.
    printed += writer.readAllStandardOutput();
    const qint64 saved = lastSaved();
    ASSERT_GE(saved, 300);

    {
        // The file is checked as a whole before the store touches it. The query is declared after
        // the database and so is destroyed before it, and the block ends both before the store
        // opens the file.
        store::Database db;
        ASSERT_TRUE(db.open(path));
        auto check = db.executeQuery(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(check && check->next());
        EXPECT_EQ(check->stringValue(0), QStringLiteral("ok"));
    }
    KeyValueTableStore store(path);
    const qint64 stored = store.getObjectById(QStringLiteral("501_0"), QStringLiteral("comics_Reading_Record"))
                              .toMap()
                              .value(QStringLiteral("picIndex"))
                              .toLongLong();
    // With 412 as the last reported save, the record may hold 412 or 413. A lower number would
    // mean that a save which had returned was lost.
    EXPECT_GE(stored, saved);
    EXPECT_LE(stored, saved + 1);
}
