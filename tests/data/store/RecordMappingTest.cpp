// Records written and read whole through their declared properties.

#include "StoreTestRecords.h"
#include "TestSupport.h"

#include "data/store/DBService.h"
#include "data/store/StoreFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test its own service on records.db with the two tables of sampleSchema. The tests
// count on finding the tables empty: the first one expects key 1 for the first record it creates.
class RecordMapping : public ::testing::Test {
protected:
    std::unique_ptr<DBService> db = std::make_unique<DBService>(
        sampleSchema(), QDir(store::sqliteRootDir()).filePath(QStringLiteral("records.db")));

    // Leaves the key at its starting value, which create and the batch calls take as a request to
    // draw one.
    Sample sample(const QString &title)
    {
        Sample s;
        s.title = title;
        return s;
    }

    // Reads the keys back in ascending order, so a test can compare them with a fixed list
    // whatever order the rows were written in.
    QList<qint64> storedIds()
    {
        QList<qint64> ids;
        const QVariantList stored = db->exeQueryForIntList(QStringLiteral("select _id from Sample order by _id")).value();
        for (const QVariant &id : stored)
            ids.append(id.toLongLong());
        return ids;
    }
};

} // namespace

TEST_F(RecordMapping, EveryDeclaredPropertyRoundTrips)
{
    Sample s;
    s.count32 = -123456;
    // 2 to the power 42 does not fit in 32 bits, so a narrowing on the way would show.
    s.bookId = qint64(1) << 42;
    s.sno = 2.5f;
    s.title = QString::fromUtf8("第一卷 \xF0\x9F\x93\x96 'quoted' 100% under_score");
    s.updated = QDateTime::currentDateTime();
    // The length is given because the data starts with a zero byte: 1 + 5 + 1 = 7. Without it the
    // array would end before the first byte.
    s.blob = QByteArray("\0bytes\xFF", 7);
    ASSERT_TRUE(db->create(s));
    EXPECT_EQ(s._id, 1);

    const std::optional<Sample> back = db->getObject<Sample>(1);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->count32, s.count32);
    EXPECT_EQ(back->bookId, s.bookId);
    EXPECT_EQ(back->sno, s.sno);
    EXPECT_EQ(back->title, s.title);
    EXPECT_EQ(back->updated.toSecsSinceEpoch(), s.updated.toSecsSinceEpoch());
    EXPECT_EQ(back->blob, s.blob);
}

TEST_F(RecordMapping, DatesAreStoredAsLocalWallClockText)
{
    Sample s;
    s.updated = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890));
    ASSERT_TRUE(db->create(s));
    // The 890 milliseconds are cut off, not rounded up to 05:06:08. Despite its name the query
    // call hands back the column's text here.
    EXPECT_EQ(db->exeQueryForIntList(QStringLiteral("select updated from Sample")).value(),
              QVariantList{QStringLiteral("2021-03-04 05:06:07")});
    EXPECT_EQ(db->getObject<Sample>(s._id)->updated, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));

    // Text that is not a date still lets the record be read; just the property becomes an invalid
    // QDateTime.
    ASSERT_TRUE(db->exeUpdate(QStringLiteral("update Sample set updated = 'yesterday'")));
    EXPECT_FALSE(db->getObject<Sample>(s._id)->updated.isValid());
}

TEST_F(RecordMapping, NewKeysFollowTheTableExtremes)
{
    const struct {
        const char *name;
        QList<qint64> existing;
        bool negative;
        qint64 expected;
    } cases[] = {
        {"empty, positive", {}, false, 1},    {"empty, negative", {}, true, -1},        {"highest 10", {3, 10}, false, 11},
        {"lowest -5", {-5, -2, 7}, true, -6}, {"positive keys only", {4, 9}, true, -1},
    };
    // A positive key is one above the highest, 10 giving 11. A negative key is one below the
    // lowest, -5 giving -6, but starts at -1 when there are only positive keys, as with 4 and 9.
    // An empty table gives 1 or -1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exeUpdate(QStringLiteral("delete from Sample")));
        for (qint64 id : c.existing)
            ASSERT_TRUE(db->exeUpdate(QStringLiteral("insert into Sample (_id) values (?)"), {id}));
        Sample s = sample(QStringLiteral("new"));
        ASSERT_TRUE(db->create(s, c.negative));
        EXPECT_EQ(s._id, c.expected);
        EXPECT_EQ(db->getObject<Sample>(c.expected)->title, QStringLiteral("new"));
    }
}

TEST_F(RecordMapping, AGivenKeyIsKeptWholeByEveryOperation)
{
    // The second key is 2^40 + 3; cut to 32 bits it would become 3 and name another row.
    for (const qint64 id : {qint64(735), (qint64(1) << 40) + 3}) {
        Sample s = sample(QStringLiteral("kept"));
        s._id = id;
        ASSERT_TRUE(db->create(s));
        EXPECT_EQ(s._id, id);
        s.title = QStringLiteral("changed");
        ASSERT_TRUE(db->update(s));
        EXPECT_EQ(db->getObject<Sample>(id)->title, QStringLiteral("changed"));
        ASSERT_TRUE(db->del(s));
        EXPECT_FALSE(db->getObject<Sample>(id).has_value());
    }
    EXPECT_TRUE(db->del<Sample>(999)); // no such row: still a success
}

TEST_F(RecordMapping, BatchCreateStepsFromOneDrawnKey)
{
    ASSERT_TRUE(db->exeUpdate(QStringLiteral("insert into Sample (_id) values (10)")));
    QList<Sample> batch{sample(QStringLiteral("a")), sample(QStringLiteral("b")), sample(QStringLiteral("c"))};
    // A record that brings its own key keeps it and uses up no step.
    batch[1]._id = 500;
    ASSERT_TRUE(db->batchCreate(batch));
    // The highest key 10 gives a drawn key of 11, and each record without a key steps before
    // taking one: 12, then 13. The drawn key itself is not used.
    EXPECT_EQ(batch[0]._id, 12);
    EXPECT_EQ(batch[1]._id, 500);
    EXPECT_EQ(batch[2]._id, 13);

    QList<Sample> negatives{sample(QStringLiteral("x")), sample(QStringLiteral("y"))};
    ASSERT_TRUE(db->batchCreateWithNegativeId(negatives));
    // No negative key is stored yet, so -1 is drawn and the steps give -2 and -3.
    EXPECT_EQ(negatives[0]._id, -2);
    EXPECT_EQ(negatives[1]._id, -3);

    QList<Sample> none;
    EXPECT_TRUE(db->batchCreate(none));
    EXPECT_EQ(storedIds(), (QList<qint64>{-3, -2, 10, 12, 13, 500}));
}

TEST_F(RecordMapping, AFailingBatchLeavesNothingBehind)
{
    ASSERT_TRUE(db->exeUpdate(QStringLiteral("insert into Sample (_id) values (7)")));
    QList<Sample> batch{sample(QStringLiteral("a")), sample(QStringLiteral("b")), sample(QStringLiteral("c"))};
    batch[1]._id = 7; // taken
    // The first record could be inserted by itself; the clash of the second takes it out again,
    // leaving just row 7.
    EXPECT_FALSE(db->batchCreate(batch));
    EXPECT_EQ(storedIds(), QList<qint64>{7});

    ASSERT_TRUE(db->exeUpdate(QStringLiteral("create unique index Sample_title on Sample (title)")));
    QList<Sample> stored{sample(QStringLiteral("p")), sample(QStringLiteral("q"))};
    ASSERT_TRUE(db->batchCreate(stored));
    // One of these titles alone would pass the unique index. The second breaks it after the first
    // row has been changed, so finding the old title p shows the rollback.
    stored[0].title = QStringLiteral("changed");
    stored[1].title = QStringLiteral("changed");
    EXPECT_FALSE(db->batchUpdate(stored));
    EXPECT_EQ(db->getObject<Sample>(stored[0]._id)->title, QStringLiteral("p"));
}

// Deleting old rows and writing their replacements stand or fall together.
TEST_F(RecordMapping, ATransactionKeepsAllItsWritesOrNone)
{
    ASSERT_TRUE(db->exeUpdate(QStringLiteral("insert into Sample (_id, bookId) values (5, 1), (6, 1), (7, 2)")));
    // Deletes the rows of book 1, then writes one record by itself and two as a batch, with
    // negative keys. With failLast the final record asks for key 7, which belongs to book 2 and is
    // still there.
    const auto replaceBookOne = [&](bool failLast) {
        return db->inTransaction([&](DBService::Transaction &t) {
            if (!t.exeUpdate(QStringLiteral("delete from Sample where bookId = ?"), {1}))
                return false;
            Sample first = sample(QStringLiteral("new"));
            first.bookId = 1;
            if (!t.create(first, true))
                return false;
            QList<Sample> rest{sample(QStringLiteral("a")), sample(QStringLiteral("b"))};
            if (failLast)
                rest[1]._id = 7; // taken
            // A failed write rolls back even when the work goes on to answer true.
            t.batchCreate(rest, true);
            return true;
        });
    };
    // The work answers true here, yet the transaction reports failure and rows 5 and 6 are back.
    EXPECT_FALSE(replaceBookOne(true));
    EXPECT_EQ(storedIds(), (QList<qint64>{5, 6, 7}));

    EXPECT_TRUE(replaceBookOne(false));
    // After the delete only 7 is left, so the single create takes -1. The batch then draws -2 and
    // steps to -3 and -4, which is why -2 is missing.
    EXPECT_EQ(storedIds(), (QList<qint64>{-4, -3, -1, 7}));

    EXPECT_FALSE(db->inTransaction(
        [](DBService::Transaction &t) { return t.exeUpdate(QStringLiteral("delete from Sample")) && false; }));
    EXPECT_EQ(storedIds(), (QList<qint64>{-4, -3, -1, 7}));
    // The work must not call the service: the call is refused, not a deadlock.
    EXPECT_FALSE(
        db->inTransaction([&](DBService::Transaction &) { return db->exeUpdate(QStringLiteral("delete from Sample")); }));
    EXPECT_EQ(storedIds().size(), 4);
}

TEST_F(RecordMapping, AnAbsentTextIsLeftOutOfAnInsertAndWrittenAsNullByAnUpdate)
{
    Sample s; // title is a null text
    ASSERT_TRUE(db->create(s));
    // The insert does not name the title column, so the schema's default fills it. The record in
    // memory is not refreshed and its title stays null, which the update below then writes.
    EXPECT_EQ(db->getObject<Sample>(s._id)->title, QStringLiteral("untitled"));
    ASSERT_TRUE(db->update(s));
    EXPECT_TRUE(db->getObject<Sample>(s._id)->title.isNull());
    EXPECT_EQ(db->exeQueryForInt(QStringLiteral("select count(*) from Sample where title is null")), 1);
}

TEST_F(RecordMapping, ColumnsHoldingAnotherKindAreConvertedAndNullsLeaveThePropertyAsItIs)
{
    // Rows written by other code than the mapping: values of other kinds (where the
    // column's affinity keeps them: a real in an integer column, a text in a blob
    // column), and NULLs.
    ASSERT_TRUE(db->exeUpdate(QStringLiteral("insert into Sample (_id, count32, bookId, sno, title, blob)"
                                             " values (1, '12', 3.75, '2.5', 42, 'text')")));
    ASSERT_TRUE(db->exeUpdate(QStringLiteral("insert into Sample (_id, count32, bookId, sno, title, updated, blob)"
                                             " values (2, null, null, null, null, null, null)")));
    // SQLite's column affinity has already turned '12' into 12, '2.5' into 2.5 and 42 into '42';
    // 3.75 and the blob's text are stored as given and are converted on reading.
    const QList<Sample> rows = db->exeQueryForObjList<Sample>(QStringLiteral("select * from Sample order by _id")).value();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].count32, 12);
    // The expected value comes from QVariant's own conversion, so the mapping has to round as
    // QVariant does.
    EXPECT_EQ(rows[0].bookId, QVariant(3.75).toLongLong());
    EXPECT_EQ(rows[0].sno, 2.5f);
    EXPECT_EQ(rows[0].title, QStringLiteral("42"));
    EXPECT_EQ(rows[0].blob, QByteArray("text"));
    const Sample untouched;
    EXPECT_EQ(rows[1]._id, 2);
    EXPECT_EQ(rows[1].count32, untouched.count32);
    EXPECT_EQ(rows[1].bookId, untouched.bookId);
    EXPECT_TRUE(rows[1].title.isNull());
    EXPECT_FALSE(rows[1].updated.isValid());
    EXPECT_TRUE(rows[1].blob.isNull());
}

TEST_F(RecordMapping, MembersThatAreNotDeclaredAreNeverStoredNorRead)
{
    Sample s = sample(QStringLiteral("t"));
    s.converting = true;
    s.ratio = 0.75;
    ASSERT_TRUE(db->create(s));
    const Sample back = db->getObject<Sample>(s._id).value();
    // Neither member is listed in Sample::recordClass(), so both come back with their initial
    // values.
    EXPECT_FALSE(back.converting);
    EXPECT_EQ(back.ratio, 0.0);
}

TEST_F(RecordMapping, QueriesGiveNoneEmptyOrRecordsInRowOrder)
{
    EXPECT_FALSE(db->getObject<Sample>(1).has_value());
    // No rows give an empty list, while a statement that fails, as on a missing table, gives no
    // value at all.
    const auto none = db->exeQueryForObjList<Sample>(QStringLiteral("select * from Sample"));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(db->exeQueryForObjList<Sample>(QStringLiteral("select * from Nowhere")).has_value());
    EXPECT_FALSE(db->exeQueryForObj<Sample>(QStringLiteral("select * from Nowhere")).has_value());

    QList<Sample> batch;
    for (const QString &text : awkwardTexts())
        batch.append(sample(text));
    ASSERT_TRUE(db->batchCreate(batch));
    // Keys drawn for a batch rise with its order, so sorting by _id lines the rows up with the
    // batch.
    const QList<Sample> all = db->exeQueryForObjList<Sample>(QStringLiteral("select * from Sample order by _id")).value();
    ASSERT_EQ(all.size(), batch.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].title, batch[i].title);

    // A query that leaves columns out leaves those properties as they start.
    const Sample partial = db->exeQueryForObj<Sample>(QStringLiteral("select _id, title from Sample where title = ?"),
                                                      {QStringLiteral("100% sure")})
                               .value();
    EXPECT_EQ(partial.title, QStringLiteral("100% sure"));
    EXPECT_EQ(partial.bookId, 0);
}

TEST_F(RecordMapping, UpdatingAKeyWithoutARowSucceedsAndChangesNothing)
{
    Sample s = sample(QStringLiteral("ghost"));
    s._id = 42;
    EXPECT_TRUE(db->update(s));
    EXPECT_EQ(db->exeQueryForInt(QStringLiteral("select count(*) from Sample")), 0);
}

TEST_F(RecordMapping, RecordsWithAccessorsMapLikeRecordsWithMembers)
{
    Note note;
    note.setText(QStringLiteral("a note"));
    note.setPos(qint64(1) << 35);
    ASSERT_TRUE(db->createWithNegativeId(note));
    // Note has its own table, still empty, so the first negative key is -1.
    EXPECT_EQ(note._id, -1);
    const Note back = db->getObject<Note>(-1).value();
    EXPECT_EQ(back.text(), QStringLiteral("a note"));
    EXPECT_EQ(back.pos(), qint64(1) << 35);
    EXPECT_EQ(DBService::getClassName<Note>(), QStringLiteral("Note"));
    const QList<ClassProperty> properties = DBService::getProperties<Note>();
    ASSERT_EQ(properties.size(), 3);
    EXPECT_EQ(properties[2].name(), QStringLiteral("pos"));
    EXPECT_EQ(properties[2].type(), QStringLiteral("long long"));
}

TEST_F(RecordMapping, RecordsPersistAcrossReopening)
{
    Sample s = sample(QStringLiteral("persisted"));
    ASSERT_TRUE(db->create(s));
    // Closes the first service before the second opens the same file. The schema runs again but
    // only creates tables that do not exist, so the row survives.
    db.reset();
    DBService reopened(sampleSchema(), QDir(store::sqliteRootDir()).filePath(QStringLiteral("records.db")));
    EXPECT_EQ(reopened.getObject<Sample>(s._id)->title, QStringLiteral("persisted"));
}
