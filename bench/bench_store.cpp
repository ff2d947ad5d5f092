// Writing and reading back 10,000 records through the record mapping, next to the same
// work done with hand-written prepared statements on the same engine. The "Side by side"
// case times both in each iteration and reports mapping time / plain time as "ratio",
// over two seconds of pairs, so that a moment of another process's load weighs little.

#include "BenchRatio.h"
#include "data/store/DBRecord.h"
#include "data/store/DBService.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <vector>

namespace {

// Sets how many rows are written and also the count each side must read back, so a changed value
// needs no other edit.
constexpr int kRecords = 10000;

// One row of the Entry table, shared by both sides. The mapping finds its members through
// recordClass(), while runPlain copies them by hand.
struct Entry : DBRecord {
    qint64 bookId = 0;
    qint64 chapterId = 0;
    float csno = 0;
    float sno = 0;
    QString title;
    qint64 isVip = 0;
    qint64 charCount = 0;

    static const DBRecordClass &recordClass()
    {
        // Built on the first call and kept for the process. The names given here match the columns
        // of kSchema, and _id comes from DBRecord.
        static const DBRecordClass cls = DBRecordClass::of<Entry>(QStringLiteral("Entry"))
                                             .field("_id", &Entry::_id)
                                             .field("bookId", &Entry::bookId)
                                             .field("chapterId", &Entry::chapterId)
                                             .field("csno", &Entry::csno)
                                             .field("sno", &Entry::sno)
                                             .field("title", &Entry::title)
                                             .field("isVip", &Entry::isVip)
                                             .field("charCount", &Entry::charCount);
        return cls;
    }
};

// runPlain reads its columns back by position, so their order here must match the indexes it uses.
const char *const kSchema =
    "create table if not exists Entry (_id integer primary key, bookId bigint, chapterId bigint, csno float,"
    " sno float, title varchar(255), isVip bigint, charCount bigint);";

// Gives the same rows on each call and leaves _id unset. Row 1234, for example, gets bookId 1002,
// chapterId 24, csno 24, sno 34, isVip 0 and charCount 4234.
QList<Entry> makeEntries()
{
    QList<Entry> entries;
    entries.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        Entry e;
        e.bookId = 1000 + i / 500;
        e.chapterId = i / 50;
        e.csno = float(i / 50);
        e.sno = float(i % 50);
        e.title = QStringLiteral("第%1章 标题").arg(i);
        e.isVip = i % 3 == 0;
        e.charCount = 3000 + i;
        entries.append(e);
    }
    return entries;
}

// Returns the nanoseconds taken to write the records and read them back through DBService.
// Constructing the service comes before the clock starts.
qint64 runMapping(const QString &path, const QList<Entry> &source)
{
    QElapsedTimer timer;
    DBService db(QString::fromLatin1(kSchema), path);
    // A writable list for batchCreate. QList shares its data until one side is written to, so
    // source stays unchanged for the next iteration.
    QList<Entry> entries = source;
    timer.start();
    db.batchCreate(entries);
    const auto back = db.exeQueryForObjList<Entry>(QStringLiteral("select * from Entry"));
    const qint64 elapsed = timer.nsecsElapsed();
    if (!back || back->size() != kRecords)
        qFatal("record mapping lost records");
    return elapsed;
}

// Does the work of runMapping with one prepared insert and one prepared select. Opening the file
// and creating the table stay outside the timing, as does closing it.
qint64 runPlain(const QString &path, const QList<Entry> &source)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    // One transaction spans all the inserts. Without it SQLite would commit each row by itself,
    // and the disk would dominate the result.
    sqlite3_exec(db, "begin exclusive transaction", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into Entry (_id, bookId, chapterId, csno, sno, title, isVip, charCount)"
                       " values (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    qint64 id = 0;
    for (const Entry &e : source) {
        // Bind positions count from 1, and the ids run from 1 to 10,000.
        sqlite3_bind_int64(insert, 1, ++id);
        sqlite3_bind_int64(insert, 2, e.bookId);
        sqlite3_bind_int64(insert, 3, e.chapterId);
        sqlite3_bind_double(insert, 4, e.csno);
        sqlite3_bind_double(insert, 5, e.sno);
        // The length is in bytes, two per UTF-16 unit: the title of row 1234 has 9 units, so 18
        // bytes. SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text16(insert, 6, e.title.utf16(), int(e.title.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 7, e.isVip);
        sqlite3_bind_int64(insert, 8, e.charCount);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound again. Old bindings survive the
        // reset, but all eight are replaced in the next round.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr);

    std::vector<Entry> back;
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, "select * from Entry", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        Entry e;
        // Column positions count from 0, unlike the bind positions above.
        e._id = sqlite3_column_int64(select, 0);
        e.bookId = sqlite3_column_int64(select, 1);
        e.chapterId = sqlite3_column_int64(select, 2);
        e.csno = float(sqlite3_column_double(select, 3));
        e.sno = float(sqlite3_column_double(select, 4));
        // SQLite's text buffer lasts until the next step at most, so fromUtf16 copies it into the
        // QString. The byte count is halved to get UTF-16 units.
        e.title = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_text16(select, 5)),
                                     sqlite3_column_bytes16(select, 5) / 2);
        e.isVip = sqlite3_column_int64(select, 6);
        e.charCount = sqlite3_column_int64(select, 7);
        back.push_back(std::move(e));
    }
    sqlite3_finalize(select);
    const qint64 elapsed = timer.nsecsElapsed();
    sqlite3_close(db);
    if (back.size() != size_t(kRecords))
        qFatal("plain statements lost records");
    return elapsed;
}

// A new n gives a new file, so each run starts with an empty table. The files go when dir is
// destroyed.
QString freshFile(QTemporaryDir &dir, int n)
{
    return dir.filePath(QStringLiteral("bench-%1.db").arg(n));
}

void BM_RecordMapping10k(benchmark::State &state)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QList<Entry> source = makeEntries();
    QTemporaryDir dir;
    int n = 0;
    // Manual time is given in seconds, hence the division of nanoseconds by 1e9.
    for (auto _ : state)
        state.SetIterationTime(double(runMapping(freshFile(dir, ++n), source)) / 1e9);
}
BENCHMARK(BM_RecordMapping10k)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainStatements10k(benchmark::State &state)
{
    const QList<Entry> source = makeEntries();
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state)
        state.SetIterationTime(double(runPlain(freshFile(dir, ++n), source)) / 1e9);
}
BENCHMARK(BM_PlainStatements10k)->UseManualTime()->Unit(benchmark::kMillisecond);

// Carries the ratio from BM_SideBySide10k to main; it stays 0 when that case is filtered out.
double sideBySideRatio = 0;

void BM_SideBySide10k(benchmark::State &state)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QList<Entry> source = makeEntries();
    QTemporaryDir dir;
    int n = 0;
    double mapping = 0;
    double plain = 0;
    bool mappingFirst = true;
    for (auto _ : state) {
        // Each side goes first every other time: whichever follows the other's commit
        // meets a busier disk.
        qint64 m = 0;
        qint64 p = 0;
        if (mappingFirst) {
            m = runMapping(freshFile(dir, ++n), source);
            p = runPlain(freshFile(dir, ++n), source);
        } else {
            p = runPlain(freshFile(dir, ++n), source);
            m = runMapping(freshFile(dir, ++n), source);
        }
        mappingFirst = !mappingFirst;
        mapping += double(m);
        plain += double(p);
        // The iteration's time is the sum of both sides, so MinTime(2) below counts whole pairs.
        state.SetIterationTime(double(m + p) / 1e9);
    }
    // The totals become milliseconds, then kAvgIterations divides by the iterations: 90 ms over 3
    // pairs shows as 30. The ratio divides the totals, so 90 ms against 60 ms gives 1.5.
    state.counters["mapping_ms"] = benchmark::Counter(mapping / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["plain_ms"] = benchmark::Counter(plain / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? mapping / plain : 0;
    // The library may call this function several times with growing iteration counts; the last
    // call's value is the one main prints.
    sideBySideRatio = plain > 0 ? mapping / plain : 0;
}
BENCHMARK(BM_SideBySide10k)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    // The library appends "/manual_time" to the names of cases using UseManualTime, so these
    // strings must follow any renaming above.
    runPrintingRatios(
        &argc, argv,
        {{"10,000 records mapped and written", "BM_RecordMapping10k/manual_time", "BM_PlainStatements10k/manual_time"}});
    if (sideBySideRatio > 0)
        std::printf("10,000 records mapped and written, both in each iteration: %.2f x prepared SQLite\n", sideBySideRatio);
    return 0;
}
