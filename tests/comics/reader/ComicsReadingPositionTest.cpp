// Reading positions per comic and account: one live record shared by its holders,
// written back before another comic or account takes its place, mirrored into the
// comic's visit, and reported at close only for a signed-in user.

#include "ComicsTestSupport.h"

#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsReadingRecordService.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/KeyValueService.h"

#include "FixtureComics.h"
#include "FixtureService.h"

#include <gtest/gtest.h>

using namespace comictest;

namespace {

ComicsReadingRecordService &positions()
{
    return ComicsReadingRecordService::sharedInstance();
}

// Only the id is filled in. It is the one part of the comic that the row key in storedRow is made
// from.
ComicsDetailModel comic(qint64 id)
{
    ComicsDetailModel c;
    c.comicId = id;
    return c;
}

// Reads the row straight from the key-value table, past the record the service holds, so it shows
// what was really written. The key is the comic, then the account: comic 12 read signed out is
// "12_0", comic 16 under account 42 is "16_42". The result can be null, so callers that are not
// sure of the row assert it first.
std::shared_ptr<ComicsReadingRecord> storedRow(qint64 comicId, qint64 accountId)
{
    return ComicsReadingRecord::build(KeyValueService::sharedInstance().getObjectById(
        QStringLiteral("%1_%2").arg(comicId).arg(accountId), ComicsReadingRecordService::kTable));
}

} // namespace

// All cases run in order over the same singletons, so each one uses comic ids of its own, from 10
// to 16. A new case that reused an id would start from the row an earlier one left.
TEST(ComicsReadingPosition, TheCasesOfOnePosition)
{
    ComicsService::sharedInstance();
    struct Case {
        const char *name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a comic never read starts at its first picture, stored",
         [] {
             // Loading alone must write the row. No save is called here, yet the row "10_0" is
             // expected below.
             const auto record = positions().loadReadingRecord(comic(10));
             EXPECT_EQ(record->picIndex, 0);
             // QString counts a null and an empty text as equal, so this check accepts either.
             EXPECT_EQ(record->pathName, QString(""));
             EXPECT_EQ(record->serialPath, QString(""));
             EXPECT_EQ(record->accountId, 0);
             ASSERT_TRUE(storedRow(10, 0));
             EXPECT_EQ(storedRow(10, 0)->pathName, QString(""));
         }},
        {"a comic the service lists as visited starts at that chapter",
         [] {
             // Only a visit is stored, no position, so the record has to take its chapter and
             // serial from the visit. A visit carries no picture index, which is why picIndex
             // stays 0.
             ComicsService::sharedInstance().saveComicVisits(
                 {QVariantMap{{"comicId", 11}, {"chapterPath", "c7"}, {"serialPath", "7"}}});
             const auto record = positions().loadReadingRecord(comic(11));
             EXPECT_EQ(record->pathName, QStringLiteral("c7"));
             EXPECT_EQ(record->serialPath, QStringLiteral("7"));
             EXPECT_EQ(record->picIndex, 0);
         }},
        {"another comic leaves the first one's row as it was saved",
         [] {
             positions().savePos(5, "c2", "2", comic(12));
             // Comic 13 takes the place of comic 12 as the held record, so picture 5 must already
             // be in the row "12_0" by then.
             positions().loadReadingRecord(comic(13));
             const auto a = storedRow(12, 0);
             ASSERT_TRUE(a);
             EXPECT_EQ(a->picIndex, 5);
             EXPECT_EQ(a->pathName, QStringLiteral("c2"));
             positions().savePos(9, "c4", "4", comic(13));
             // The second save may touch only "13_0". Had the held record kept its old comic, the
             // 9 would have landed in the row of comic 12.
             EXPECT_EQ(storedRow(12, 0)->picIndex, 5);
             EXPECT_EQ(storedRow(13, 0)->picIndex, 9);
         }},
        {"two holders share one record",
         [] {
             const auto first = ComicsContentService::sharedInstance().readingRecordWithComicId(comic(14));
             const auto second = positions().loadReadingRecord(comic(14));
             // The addresses are compared, not the contents: both services must hand out the same
             // object, or one holder would go on with an old position.
             EXPECT_EQ(first.get(), second.get());
             ComicsContentService::sharedInstance().saveReadingRecordPos(3, "c1", "1", comic(14));
             // The first holder sees the new values without loading again, so a save has to change
             // the held record in place instead of putting a new one there.
             EXPECT_EQ(first->picIndex, 3);
             EXPECT_EQ(first->pathName, QStringLiteral("c1"));
         }},
        {"a save becomes the comic's visit, at the same second",
         [] {
             positions().savePos(2, "c3", "3", comic(15));
             const auto visit = ComicsService::sharedInstance().comicVisitsWithId(15);
             ASSERT_TRUE(visit);
             EXPECT_EQ(visit->chapterPath, QStringLiteral("c3"));
             EXPECT_EQ(visit->serialPath, QStringLiteral("3"));
             // The visit is compared in seconds and the record in milliseconds, hence the factor:
             // 1765000000 s gives 1765000000000 ms. This is equal only because the record's time
             // is a whole second.
             EXPECT_EQ(visit->lastVisitTime.toSecsSinceEpoch() * 1000, positions().readingRecord()->lastVisitTime);
         }},
        {"signing in writes the held record under its own account, then reads the new one's",
         [] {
             positions().savePos(6, "c1", "1", comic(16));
             // The account changes while the record of account 0 is still held. The next load must
             // write it to "16_0", not to "16_42".
             signInLocally(42);
             const auto record = positions().loadReadingRecord(comic(16));
             EXPECT_EQ(record->accountId, 42);
             EXPECT_EQ(record->picIndex, 0);
             EXPECT_EQ(storedRow(16, 0)->picIndex, 6);
             positions().savePos(8, "c2", "2", comic(16));
             AccountService::lostAccountSessions();
             // Back on account 0, the load finds picture 6 again, while picture 8 stays behind in
             // the row of account 42.
             const auto signedOut = positions().loadReadingRecord(comic(16));
             EXPECT_EQ(signedOut->accountId, 0);
             EXPECT_EQ(signedOut->picIndex, 6);
             EXPECT_EQ(storedRow(16, 42)->picIndex, 8);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside a case returns from its lambda only, so the remaining cases still
        // run.
        c.run();
    }
}

TEST(ComicsReadingPosition, CloseReportsOnlyForASignedInUser)
{
    fixture::FixtureServer server;
    useFixture(server);
    positions().close(); // nothing held: nothing happens
    EXPECT_EQ(server.http().requestCount(), 0);

    // Saving works signed out as well: the position goes to "502_0", and only the report to the
    // service is left out at close.
    positions().savePos(4, "ch-02", "2", comic(502));
    positions().close();
    // That something does not happen cannot be waited for, so the event loop gets time in which a
    // wrongly sent request would show up.
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_EQ(requestsFor(server.http(), "PUT", "/user/comicvisits/502"), 0);
    EXPECT_EQ(storedRow(502, 0)->picIndex, 4);

    signIn(server);
    positions().savePos(1, "ch-01", "1", comic(502));
    positions().close();
    // The report is sent in the background, so the count is polled. It must be exactly 1, as the
    // signed-out close sent none.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsFor(server.http(), "PUT", "/user/comicvisits/502") == 1; }));
    EXPECT_EQ(positions().readingRecord()->pathName, QStringLiteral("ch-01")); // still held
    // Filled anew at each poll. It stays empty until the service has a visit for the comic, so it
    // is tested before its chapter is read.
    std::optional<QVariantMap> there;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        server.service().withComics([&there](fixture::ComicShelf &comics) { there = comics.visit(502); });
        return there && there->value("chapterPath").toString() == QLatin1String("ch-01");
    }));
}
