// The comic's chapter directory over the reader: its model over the comic store, the
// order toggle, the reload after a fetched list, storing the chosen chapter, and the
// height of the page's footer.

#include "../reader/screens/ComicReaderTestSupport.h"

#include "comics/menus/ComicDirectoryViewController.h"
#include "comics/menus/ComicDirectoryViewModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsReadingRecordService.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace comictest;
using namespace comicreadertest;

namespace {

// Runs the directory's model against chapters placed in the store, and the page's footer sum on
// its own. The model tests attach a Recorded to a fresh model, then load it, switch its order or
// post the chapters notification by hand, and compare the path names it shows. The store and the
// reading record are shared singletons that outlive a test, so the model tests each use a comic
// number of their own.
QStringList pathNames(const QVariantList &chapters)
{
    QStringList names;
    for (const QVariant &chapter : chapters)
        names << chapter.toMap().value(QStringLiteral("pathName")).toString();
    return names;
}

// Plays a fetched answer with the service as sender. It changes nothing in the store, so whatever
// chapters the model shows afterwards were stored before.
void postChapters(qint64 comicId, int code, const QString &msg = QString())
{
    platform::NotificationCenter::defaultCenter().post(
        ComicsContentService::kChaptersNotification, &ComicsContentService::sharedInstance(),
        {{QStringLiteral("comicId"), comicId}, {QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}});
}

// The subscriptions capture this object's address, so it must not be copied or moved. Declared
// after the model, it is disposed before the model goes.
struct Recorded {
    QList<ComicDirectoryViewModel::Reload> reloads;
    QList<int> remote;
    platform::reactive::Disposable a, b;
    explicit Recorded(ComicDirectoryViewModel &model)
    {
        a = model.reloadSignal().subscribe([this](const ComicDirectoryViewModel::Reload &r) { reloads << r; });
        b = model.reladFromRemoteSignal().subscribe([this](int v) { remote << v; });
    }
    ~Recorded()
    {
        a.dispose();
        b.dispose();
    }
};

} // namespace

TEST(ComicDirectoryModel, StoredChaptersLoadWithoutAFetchAndMarkTheLastVisit)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(980, 4, 5);
    // The comic's record is loaded first, then moved to picture 2 of chapter k3, which the model
    // must report as the current chapter.
    ComicsReadingRecordService::sharedInstance().loadReadingRecord(*comic(980));
    ComicsReadingRecordService::sharedInstance().savePos(2, key(2), QStringLiteral("3"), *comic(980));

    ComicDirectoryViewModel model(comic(980));
    Recorded seen(model);
    model.loadData();
    EXPECT_EQ(pathNames(model.chapterArray()), (QStringList{"k4", "k3", "k2", "k1"})) << "the stored order";
    EXPECT_FALSE(model.isAsc());
    EXPECT_EQ(model.curPathName(), QStringLiteral("k3"));
    EXPECT_TRUE(seen.remote.isEmpty());
    EXPECT_TRUE(seen.reloads.isEmpty());
}

TEST(ComicDirectoryModel, OrderReversesOnceAndAFetchedListBringsBackTheStoredOrder)
{
    storeComic(981, 3, 1);
    ComicDirectoryViewModel model(comic(981));
    Recorded seen(model);
    model.loadData();

    model.changeOrderByType(false);
    EXPECT_TRUE(seen.reloads.isEmpty()) << "the order it already has";
    // Turns k3, k2, k1 into k1, k2, k3. An order change reports status 201, while a reload from
    // the store reports 200.
    model.changeOrderByType(true);
    ASSERT_EQ(seen.reloads.size(), 1);
    EXPECT_EQ(seen.reloads.last().status, QStringLiteral("201"));
    EXPECT_EQ(pathNames(model.chapterArray()), (QStringList{"k1", "k2", "k3"}));

    // A list fetched for any comic reloads this one from the store, in stored order.
    postChapters(4242, 1);
    ASSERT_EQ(seen.reloads.size(), 2);
    EXPECT_EQ(seen.reloads.last().status, QStringLiteral("200"));
    EXPECT_EQ(pathNames(model.chapterArray()), (QStringList{"k3", "k2", "k1"}));
    EXPECT_FALSE(model.isAsc());
}

TEST(ComicDirectoryModel, NothingStoredFetchesAndEveryAnswerReloads)
{
    // Comic 982 is never stored, so loading finds nothing and asks for a fetch.
    ComicDirectoryViewModel model(comic(982));
    Recorded seen(model);
    fixture::FixtureServer server;
    useFixture(server);
    model.loadData();
    EXPECT_EQ(seen.remote, QList<int>{1});
    EXPECT_TRUE(model.chapterArray().isEmpty());

    const struct {
        qint64 comicId;
        int code;
        QString msg;
    } cases[] = {
        {982, -1, QStringLiteral("暂无章节")},
        {982, 1, QString()},
        {983, -1, QStringLiteral("网络错误")}, // another comic's answer reloads too
    };
    for (const auto &c : cases) {
        // The list keeps growing through the loop, so each answer is checked as exactly one more
        // entry. A failed answer reports 200 as well.
        const qsizetype before = seen.reloads.size();
        postChapters(c.comicId, c.code, c.msg);
        ASSERT_EQ(seen.reloads.size(), before + 1) << c.comicId << " " << c.code;
        EXPECT_EQ(seen.reloads.last().status, QStringLiteral("200"));
    }
}

TEST(ComicDirectoryModel, ChoosingStoresTheChaptersFirstPictureUnlessItIsCurrent)
{
    storeComic(984, 3, 4);
    ComicsReadingRecordService &records = ComicsReadingRecordService::sharedInstance();
    records.loadReadingRecord(*comic(984));
    records.savePos(3, key(0), QStringLiteral("1"), *comic(984));

    ComicDirectoryViewModel model(comic(984));
    model.loadData();
    // Without k1 as the current chapter, the next call would not reach the case that leaves the
    // record alone.
    ASSERT_EQ(model.curPathName(), key(0));
    model.saveVisitAndRecord(*chapter(0));
    EXPECT_EQ(records.readingRecord()->picIndex, 3) << "the current chapter keeps its place";

    // Moving to k3 starts at picture 0 and updates the model's current chapter without another
    // load.
    model.saveVisitAndRecord(*chapter(2));
    EXPECT_EQ(records.readingRecord()->pathName, key(2));
    EXPECT_EQ(records.readingRecord()->picIndex, 0);
    EXPECT_EQ(model.curPathName(), key(2));
}

TEST(ComicDirectoryPage, FooterFillsTheScreenBelowTheRows)
{
    // Only whole rows count: 9 chapters in 4 columns give 9 / 4 = 2 rows, so 667 - 194 = 473. No
    // chapters still count as one row, giving 533. With 200 chapters the rows outgrow the screen
    // and the height stops at 10 instead of going negative.
    const struct {
        qint64 count;
        int columns;
        qreal screen;
        qreal expected;
    } cases[] = {
        {9, 4, 667, 667 - (2 * 60 + 74)},
        {0, 4, 667, 667 - (1 * 60 + 74)},
        {3, 5, 667, 667 - 74}, // fewer chapters than a line count no whole row
        {200, 4, 667, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComicDirectoryViewController::sectionFooterHeight(c.count, c.columns, c.screen), c.expected) << c.count;
}
