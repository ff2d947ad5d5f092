// The novel download pages' logic against the fixture service: picking chapters,
// volumes and everything (each chapter held once), the VIP price, buying then
// downloading, a short balance or no sign-in leaving the VIP chapters out, the 3 s poll
// on the replaceable clock, and the tablet's own run with its progress.

#include "../BookShelf/ShelfTestSupport.h"

#include "account/AccountMoney.h"
#include "download/DownloadHistoryService.h"
#include "download/NovelDownloadHDViewModel.h"
#include "download/NovelDownloadViewModel.h"
#include "download/QKDownloadNovelTask.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace novelpagetest {

constexpr qint64 kNovel = 1001; // volume 11: 101..103 free; volume 12: 104 (30), 105 (20) VIP
// The 1001 in this path repeats kNovel, so the two change together. The scripted refusals, the
// purchase count and the search through recorded requests compare against this one value.
const QByteArray kBuyPath = "/novels/1001/orderedchaps";

QList<qint64> idsOf(const QList<Article> &articles)
{
    QList<qint64> ids;
    for (const Article &article : articles)
        ids.append(article._id);
    return ids;
}

// Reads the chapter store rather than a model, so a wait on it sees the download's real result.
// Ids come back in the store's order, and several tests compare the list with an ordered one such
// as 101, 102, 103.
QList<qint64> storedChapters()
{
    QList<qint64> ids;
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(kNovel))
        if (article.isDownload != 0)
            ids.append(article._id);
    return ids;
}

// One recorder stands behind both listener interfaces. The tablet tests attach it twice, through
// setListener and setRunListener, and the other tests attach the first alone, so the run fields
// keep their initial values there.
struct Recorded : NovelDownloadViewModel::Listener, NovelDownloadHDViewModel::RunListener {
    QStringList tips;
    QStringList huds;
    int reloads = 0;
    // Holds the latest state and not a count, which lets a test tell a tip still showing after a
    // failure from one hidden at the run's end.
    bool tipViewShown = false;
    // Labels and progress values are appended together, so the same index in both lists belongs to
    // one progress call.
    QStringList labels;
    QList<double> progress;
    QStringList hostTips;

    void downloadModelShowTip(NovelDownloadViewModel::Tip, const QString &text) override { tips << text; }
    void downloadModelShowHud(const QString &text) override { huds << text; }
    void downloadModelHideHud() override {}
    void downloadModelReload() override { ++reloads; }
    void downloadModelPriceChanged() override {}
    void downloadModelFinishRefresh() override {}
    void downloadRunShowTipView() override { tipViewShown = true; }
    void downloadRunHideTipView() override { tipViewShown = false; }
    void downloadRunProgress(double value, const QString &label) override
    {
        progress << value;
        labels << label;
    }
    void downloadRunHostTip(const QString &text) override { hostTips << text; }
};

struct NovelDownloadPage : ::testing::Test {
    // The clock, the server and the recorder belong to the fixture, while the models are locals of
    // the test bodies. A model is therefore destroyed first, and the plain pointer it holds to the
    // recorder stays valid for its whole life.
    platform::ManualClock clock;
    fixture::FixtureServer server;
    Recorded seen;

    std::shared_ptr<Book> book()
    {
        auto novel = std::make_shared<Novel>();
        novel->novelId = kNovel;
        novel->novelName = QStringLiteral("星海拾光录");
        return std::make_shared<Book>(Book::bookWithNovel(novel));
    }
    // Moves the manual clock 20 ms before each check of the condition, so work timed by that clock
    // can proceed while the test waits. The wait itself thus uses up poll time; a test that
    // measures the poll has to wait without this helper.
    bool waitFor(const std::function<bool()> &condition, int ms = 10000)
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(20ms);
                return condition();
            },
            ms);
    }
    // Serves both the phone and the tablet model. The listener is attached before start so that
    // early callbacks are recorded. The checks are EXPECT because googletest's ASSERT macros
    // return without a value and cannot be used in a function that returns one; the model comes
    // back even when a check fails.
    template <class Model>
    std::unique_ptr<Model> loaded()
    {
        auto model = std::make_unique<Model>(book());
        model->setListener(&seen);
        model->start();
        EXPECT_TRUE(waitFor([&] { return !model->isLoadingOnline(); }));
        EXPECT_EQ(model->volumeList().size(), 2);
        return model;
    }
    // Saves the balance on the device's side, which the model compares with the price. The fixture
    // service keeps a balance of its own, read through server.service().balance().
    void setBalance(qint64 remain)
    {
        AccountMoney money;
        money.fireMoneyRemain = remain;
        AccountService::saveAccountMoney(money);
    }
    int purchases()
    {
        int count = 0;
        // The comparison yields 0 or 1, so the sum is the number of purchase requests sent,
        // whether or not they were granted.
        for (const auto &request : server.http().requests())
            count += request.method == "POST" && request.path == kBuyPath;
        return count;
    }
};

TEST_F(NovelDownloadPage, AVolumeAfterOneOfItsChaptersHoldsEachChapterOnceAndClearsThemAll)
{
    shelftest::useFixture(server);
    auto model = loaded<NovelDownloadViewModel>();
    // No sign-in was made in this test, so isVip and the buying title do not depend on one.
    ASSERT_TRUE(model->isVip());
    EXPECT_EQ(model->actionTitle(), QStringLiteral("购 买"));
    const ::Chapter second = model->volumeList().at(1);
    const QList<Article> vip = model->chaptersOfVolume(second._id);
    ASSERT_EQ(idsOf(vip), (QList<qint64>{104, 105}));

    model->tapChapter(vip.at(0));
    EXPECT_EQ(model->totolePrice(), 30);
    // Chapter 104 is already picked at 30. The volume adds 105 at 20, giving 50; counting 104
    // again would give 80.
    model->tapVolume(second);
    EXPECT_EQ(idsOf(model->selectCellList()), (QList<qint64>{104, 105}));
    EXPECT_EQ(model->totolePrice(), 50) << "a chapter picked alone is not priced twice";
    EXPECT_EQ(model->priceText(), QStringLiteral("需50火劵"));
    EXPECT_EQ(idsOf(model->chaptersToBuy()), (QList<qint64>{104, 105}));

    // Clearing the volume takes the chapter picked alone with it.
    model->tapVolume(second);
    EXPECT_TRUE(model->selectCellList().isEmpty());
    EXPECT_FALSE(model->isVolumeSelected(second._id));
    EXPECT_EQ(model->totolePrice(), 0);

    // Everything, then nothing; a reload drops the selection but keeps the control's state.
    model->tapSelectAll();
    EXPECT_EQ(idsOf(model->selectCellList()), (QList<qint64>{101, 102, 103, 104, 105}));
    EXPECT_EQ(model->selectAllTitle(), QStringLiteral("反选"));
    EXPECT_EQ(model->selectAllGlyph(), QChar(0xF1DB));
    model->reloadCategoryData();
    EXPECT_TRUE(model->selectCellList().isEmpty());
    EXPECT_EQ(model->selectAllTitle(), QStringLiteral("反选"));
    // The control still reads as everything chosen after the reload, so this tap takes the
    // clearing branch although the selection is already empty. That is why the title returns to
    // its first text and nothing gets picked.
    model->tapSelectAll();
    EXPECT_TRUE(model->selectCellList().isEmpty());
    EXPECT_EQ(model->selectAllTitle(), QStringLiteral("全选"));
}

TEST_F(NovelDownloadPage, AVolumesTickFollowsItsChaptersPickedOneByOne)
{
    shelftest::useFixture(server);
    // The directory's arrival stores the first two chapters: their rows show ticked and
    // take no tap.
    auto model = loaded<NovelDownloadViewModel>();
    ASSERT_TRUE(waitFor([] { return storedChapters() == QList<qint64>{101, 102}; }));
    // Reads the rows again now that the store holds 101 and 102; rows read before that would not
    // show them as downloaded.
    model->reloadCategoryData();
    const ::Chapter first = model->volumeList().at(0);
    const ::Chapter second = model->volumeList().at(1);
    // Looks the chapter up again at each tap, so the row passed in carries the model's present
    // state. An unknown id gives a default Article.
    const auto chapter = [&](qint64 id) {
        for (const Article &article : model->allChapsList())
            if (article._id == id)
                return article;
        return Article();
    };

    // Each tap, and whether each volume then reads as chosen.
    struct Step {
        qint64 tapped;
        bool firstChosen;
        bool secondChosen;
    };
    // The steps build on one another. With 101 and 102 stored, 103 alone completes the first
    // volume. The last taps drop and restore 103 and 105, which leaves 103, 104 and 105 picked and
    // a price of 0 + 30 + 20 = 50.
    const Step steps[] = {
        {104, false, false}, {105, false, true},                     // every chapter picked
        {103, true, true},                                           // the stored ones count as shown ticked
        {101, true, true},                                           // a stored row takes no tap
        {103, false, true},  {103, true, true},  {105, true, false}, // one chapter dropped
        {105, true, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.tapped);
        model->tapChapter(chapter(step.tapped));
        EXPECT_EQ(model->isVolumeSelected(first._id), step.firstChosen);
        EXPECT_EQ(model->isVolumeSelected(second._id), step.secondChosen);
    }
    EXPECT_EQ(model->totolePrice(), 50);

    // The volume's own tap then clears what shows chosen.
    model->tapVolume(second);
    EXPECT_FALSE(model->isVolumeSelected(second._id));
    // Chapter 103 belongs to the other volume and survives the clearing; being free, it leaves the
    // price at 0.
    EXPECT_EQ(idsOf(model->selectCellList()), QList<qint64>{103});
    EXPECT_EQ(model->totolePrice(), 0);
}

TEST_F(NovelDownloadPage, AnEmptySelectionOrALoadingDirectoryStartsNothing)
{
    shelftest::useFixture(server);
    // Built by hand because loaded() returns after the directory has arrived, and this test needs
    // the time before that.
    auto model = std::make_unique<NovelDownloadViewModel>(book());
    model->setListener(&seen);
    model->start();
    ASSERT_TRUE(model->isLoadingOnline());
    model->tapAction();
    EXPECT_TRUE(seen.tips.isEmpty()) << "inert while the directory loads, without a tip";
    ASSERT_TRUE(waitFor([&] { return !model->isLoadingOnline(); }));
    model->tapAction();
    // Compares the whole list, so it also shows that the earlier tap left no late tip behind.
    EXPECT_EQ(seen.tips, QStringList{QStringLiteral("请选择要下载的章节")});
    EXPECT_FALSE(DownloadHistoryService::sharedInstance().getNovel(kNovel));
}

TEST_F(NovelDownloadPage, BuysThenDownloadsEverythingAndPollsEveryThreeSeconds)
{
    shelftest::signIn(server);
    setBalance(100);
    auto model = loaded<NovelDownloadViewModel>();
    model->tapSelectAll();
    model->tapAction();
    // Checked straight after the tap with no wait: the message and the history entry below must be
    // there before the purchase is answered. QList::value gives an empty string for an index out
    // of range, so an empty list fails the check without crashing.
    EXPECT_EQ(seen.huds.value(seen.huds.size() - 1), QStringLiteral("正在购买 VIP 内容，请稍候"));
    EXPECT_TRUE(DownloadHistoryService::sharedInstance().getNovel(kNovel));
    ASSERT_TRUE(waitFor([&] { return model->isPolling(); }));
    EXPECT_TRUE(seen.tips.contains(QStringLiteral("已经添加到后台下载任务列表.")));
    EXPECT_TRUE(server.service().hasBought(104));
    EXPECT_TRUE(server.service().hasBought(105));
    EXPECT_EQ(server.service().balance(), 50);
    const auto &request = server.http().requests();
    auto buy = std::find_if(request.cbegin(), request.cend(), [](const auto &r) { return r.path == kBuyPath; });
    ASSERT_NE(buy, request.cend());
    EXPECT_TRUE(buy->body.contains("chapIds")) << buy->body.constData();
    EXPECT_LT(buy->body.indexOf("104"), buy->body.indexOf("105")) << buy->body.constData();

    // The poll re-reads the list only on its ticks, and ends once the task has finished.
    ASSERT_TRUE(testsupport::waitUntil([] { return storedChapters().size() == 5; }, 10000));
    // The wait above leaves the manual clock alone, unlike waitFor. The poll may have used a 20 ms
    // step already, so 2900 ms still falls short of 3000, and 200 ms more passes exactly one tick.
    const int before = seen.reloads;
    clock.advance(2900ms);
    EXPECT_EQ(seen.reloads, before);
    clock.advance(200ms);
    EXPECT_EQ(seen.reloads, before + 1);
    // That single tick both refreshes the list and finds the task finished, so no second one is
    // due.
    EXPECT_FALSE(model->isPolling());
    EXPECT_EQ(model->chaptersOfVolume(model->volumeList().at(1)._id).at(0).isDownload, 1);
}

TEST_F(NovelDownloadPage, TheChaptersHandedOverAreThoseChosenWhenThePurchaseWasSent)
{
    shelftest::signIn(server);
    setBalance(100);
    auto model = loaded<NovelDownloadViewModel>();
    model->tapVolume(model->volumeList().at(1));
    // The 300 ms delay keeps the order unanswered while the reload below empties the selection.
    // The chapters handed over must then come from what was kept at the tap, since the live
    // selection has nothing left.
    server.http().route("POST", kBuyPath, testsupport::ScriptedResponse::envelope(200, QVariantMap{}).withDelay(300));
    model->tapAction();
    // A reload (a poll tick, an appearance) drops the selection while the order is away.
    model->reloadCategoryData();
    ASSERT_TRUE(model->selectCellList().isEmpty());
    ASSERT_TRUE(waitFor([&] { return model->task() != nullptr; }));
    EXPECT_TRUE(model->isPolling());
    EXPECT_TRUE(waitFor([] { return storedChapters().size() == 2; }));
}

// One refusal: the label for failure messages, the server's scripted answer, and the tip the
// reader should see.
struct RefusedPurchase {
    const char *name;
    testsupport::ScriptedResponse answer;
    QString tip;
};

TEST_F(NovelDownloadPage, APurchaseCountsOnlyWhenItsEnvelopeSaysSo)
{
    // The first two answers carry a message, which becomes the tip word for word. The last has an
    // empty one, so the model's own text is expected.
    const RefusedPurchase cases[] = {
        {"envelope 205", testsupport::ScriptedResponse::envelope(205, QVariantMap{}, 0, QStringLiteral("稍后再试")),
         QStringLiteral("稍后再试")},
        {"envelope 400", testsupport::ScriptedResponse::envelope(400, {}, 400, QStringLiteral("余额不足，请充值")),
         QStringLiteral("余额不足，请充值")},
        {"no message", testsupport::ScriptedResponse::envelope(500, {}, 500, QString(), 500),
         QStringLiteral("购买失败，请稍后再试")},
    };
    shelftest::signIn(server);
    setBalance(100);
    auto model = loaded<NovelDownloadViewModel>();
    for (const RefusedPurchase &refused : cases) {
        SCOPED_TRACE(refused.name);
        // The recorder is shared by the cases, and the check below compares the complete list of
        // tips.
        seen.tips.clear();
        server.http().route("POST", kBuyPath, refused.answer);
        // A refusal keeps 104 and 105 selected. Without this reload the next case's tap on the
        // volume would clear them, and there would be nothing to buy.
        model->reloadCategoryData();
        model->tapVolume(model->volumeList().at(1));
        model->tapAction();
        ASSERT_TRUE(waitFor([&] { return !model->isBuying(); }));
        EXPECT_EQ(seen.tips, QStringList{refused.tip});
        EXPECT_EQ(idsOf(model->selectCellList()), (QList<qint64>{104, 105})) << "the selection stays";
        EXPECT_EQ(model->task(), nullptr) << "nothing is handed over";
    }
}

TEST_F(NovelDownloadPage, AShortBalanceOrNoSignInLeavesTheVipChaptersOut)
{
    shelftest::signIn(server);
    // One less than the 50 that chapters 104 and 105 cost together.
    setBalance(49);
    auto model = loaded<NovelDownloadViewModel>();
    model->tapSelectAll();
    model->tapAction();
    EXPECT_EQ(seen.tips.value(0), QStringLiteral("火券不足，只下载非VIP章节"));
    EXPECT_EQ(idsOf(model->selectCellList()), (QList<qint64>{101, 102, 103}));
    EXPECT_FALSE(model->isVolumeSelected(model->volumeList().at(1)._id)) << "its chapters were left out";
    EXPECT_TRUE(model->isVolumeSelected(model->volumeList().at(0)._id));
    EXPECT_EQ(purchases(), 0);
    ASSERT_TRUE(waitFor([] { return storedChapters().size() == 3; }));
    EXPECT_EQ(storedChapters(), (QList<qint64>{101, 102, 103}));

    // A balance equal to the price is enough.
    setBalance(50);
    // Starts from an empty selection, so the tap below picks just the VIP volume.
    model->reloadCategoryData();
    model->tapVolume(model->volumeList().at(1));
    model->tapAction();
    // The earlier action sent no order, so a count of one belongs to this tap.
    EXPECT_TRUE(waitFor([&] { return purchases() == 1 && !model->isBuying(); }));
}

TEST_F(NovelDownloadPage, SignedOutTheVipChaptersAreLeftOut)
{
    shelftest::useFixture(server);
    // Far more than the price of 50, so the missing sign-in is what leaves the chapters out, and
    // the tip must say so.
    setBalance(1000);
    auto model = loaded<NovelDownloadViewModel>();
    model->tapSelectAll();
    model->tapAction();
    EXPECT_EQ(seen.tips.value(0), QStringLiteral("没登录，只下载非VIP章节"));
    EXPECT_EQ(purchases(), 0);
    EXPECT_TRUE(waitFor([] { return storedChapters() == QList<qint64>{101, 102, 103}; }));
}

TEST_F(NovelDownloadPage, TheTabletRunCountsOnlyItsOwnRequestsAndEnds)
{
    shelftest::useFixture(server);
    // Chapter 101 fails. Its answers, and then those of 102, are held back: the run's first
    // request is still out when a stranger's answer comes, and the run is seen with one
    // chapter done. The reader's preloading of the first two chapters, started by the
    // directory's answer, asks for the same two and is held alike.
    server.http().route("GET", "/Chaps/101", testsupport::ScriptedResponse::envelope(500, {}, 500, {}, 500));
    const auto hold101 = std::make_shared<std::atomic_bool>(true);
    const auto hold102 = std::make_shared<std::atomic_bool>(true);
    // Installed before the model loads, because the preloading asks for 101 and 102 as soon as the
    // directory arrives. The flags are captured by shared pointer, so they live as long as the
    // server keeps this callback.
    server.http().setHold([hold101, hold102](const testsupport::RecordedRequest &request) {
        return (request.path == "/Chaps/101" && hold101->load()) || (request.path == "/Chaps/102" && hold102->load());
    });
    auto model = loaded<NovelDownloadHDViewModel>();
    model->setRunListener(&seen);
    model->tapVolume(model->volumeList().at(0));
    model->tapAction();
    EXPECT_TRUE(model->isDownloading());
    EXPECT_TRUE(seen.tipViewShown);
    EXPECT_EQ(model->totoleArticle(), 3);
    // Three chapters are in the run but one request is out: they are asked for one at a time,
    // which is why holding 101 stops the whole run.
    EXPECT_EQ(model->downloadingCount(), 1);
    // The reader's answer for a chapter of this novel that the run did not ask for.
    platform::NotificationCenter::defaultCenter().post(
        ContentsService::kFetchArticleContentsNotification, nullptr,
        {{QStringLiteral("bookid"), kNovel}, {QStringLiteral("artid"), 103}, {QStringLiteral("code"), 1}});
    // Chapter 103 is among the run's three, yet its turn has not come. Matching on the novel alone
    // would count it here and push the later percentage off.
    EXPECT_EQ(model->finishArticle(), 0);
    EXPECT_EQ(model->downloadingCount(), 1);
    // Bar taps are ignored while the run goes on.
    model->tapSelectAll();
    EXPECT_FALSE(model->allSelected());

    hold101->store(false);
    // A failed chapter counts as finished too; otherwise the run could not get past 101. One of
    // three is 33.3, shown as 33%.
    ASSERT_TRUE(waitFor([&] { return model->finishArticle() == 1; }));
    EXPECT_EQ(model->progressLabel(), QStringLiteral("33%")) << "one of three finished";
    EXPECT_EQ(seen.tips.size(), 1) << "the failed chapter's message";
    hold102->store(false);
    ASSERT_TRUE(waitFor([&] { return !model->isDownloading(); }));
    EXPECT_FALSE(seen.tipViewShown);
    EXPECT_EQ(model->finishArticle(), 3);
    EXPECT_EQ(model->downloadingCount(), 0);
    // Three finished but two stored: the finished count measures progress, not success.
    EXPECT_EQ(storedChapters(), (QList<qint64>{102, 103}));
    EXPECT_TRUE(model->selectCellList().isEmpty()) << "the run's end reloads the list";
    // Taps work again.
    model->tapSelectAll();
    EXPECT_TRUE(model->allSelected());
}

TEST_F(NovelDownloadPage, TheTabletBuysFirstAndAskForTheDirectoryAfterwards)
{
    shelftest::signIn(server);
    setBalance(100);
    auto model = loaded<NovelDownloadHDViewModel>();
    model->setRunListener(&seen);
    model->tapVolume(model->volumeList().at(1));
    model->tapAction();
    EXPECT_TRUE(model->hasBuyVip());
    // Skips the first label and takes the next two, which must be recorded during the tap itself.
    // On a shorter list mid returns what there is, so the comparison fails cleanly.
    EXPECT_EQ(seen.labels.mid(1, 2), (QStringList{QStringLiteral("5%"), QStringLiteral("正在购买 VIP 内容，请稍候")}));
    ASSERT_TRUE(waitFor([&] { return !model->isDownloading(); }));
    EXPECT_TRUE(seen.labels.contains(QStringLiteral("正在支付，请稍候")));
    EXPECT_TRUE(storedChapters().contains(104));
    EXPECT_TRUE(storedChapters().contains(105));
    EXPECT_TRUE(model->isLoadingOnline()) << "the bought chapters' directory is asked for again";
    // The new directory has to arrive before the volume is tapped, as the check below relies on
    // the chapters then being known as bought.
    ASSERT_TRUE(waitFor([&] { return !model->isLoadingOnline(); }));
    model->tapVolume(model->volumeList().at(1));
    EXPECT_TRUE(model->chaptersToBuy().isEmpty()) << "bought chapters are not bought again";
}

TEST_F(NovelDownloadPage, ARefusedTabletPurchaseEndsTheRunWithItsMessageOnTheTip)
{
    shelftest::signIn(server);
    setBalance(100);
    server.http().route("POST", kBuyPath,
                        testsupport::ScriptedResponse::envelope(400, {}, 400, QStringLiteral("余额不足，请充值")));
    auto model = loaded<NovelDownloadHDViewModel>();
    model->setRunListener(&seen);
    model->tapSelectAll();
    model->tapAction();
    ASSERT_TRUE(waitFor([&] { return !model->isDownloading(); }));
    // On the tablet the refusal takes the place of the percentage in the progress label, with the
    // bar filled to 1.0.
    EXPECT_EQ(model->progressLabel(), QStringLiteral("余额不足，请充值"));
    EXPECT_DOUBLE_EQ(model->progress(), 1.0);
    EXPECT_TRUE(seen.tipViewShown) << "the tip stays with the failure";
    EXPECT_FALSE(storedChapters().contains(104));
    EXPECT_FALSE(storedChapters().contains(105));
    // A run that completes reloads the list and empties the selection; a refused purchase skips
    // that, so the five chapters remain picked.
    EXPECT_EQ(model->selectCellList().size(), 5) << "the selection stays";
}

} // namespace novelpagetest
