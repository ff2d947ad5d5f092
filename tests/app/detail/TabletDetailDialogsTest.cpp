// The tablet detail page's action dialogs in the real window of the tablet form against
// the fixture service, shown as popups over the screen on top as the page shows them:
// the score (the score shown is sent; a new score and a changed one told apart), the
// bounty (the cached balance checked first, the balance's number coloured where the
// shown text has it, a paid bounty spending once) and the favourite dialog (the pockets
// loaded, the novel filed, cancel, no pockets said). Each leaves a PNG.

#include "AppWindowTestSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "FixtureActions.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "detail/tablet/NovelAddCollectViewController.h"
#include "detail/tablet/NovelBountyCollectionViewCell.h"
#include "detail/tablet/NovelBountyViewController.h"
#include "detail/tablet/NovelScroeViewController.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TableViewCell.h"
#include "shell/LocaleService.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>

using namespace std::chrono_literals;

namespace {

using fixture::DetailAction;
using fixture::DetailActionFaults;
namespace dialogpopup = UIViewControllerZRPopupViewController;

struct TabletDialogReports : NovelScroeViewControllerDelegate,
                             NovelBountyViewControllerDelegate,
                             NovelAddCollectViewControllerDelegate {
    QStringList calls;
    void novelScroeViewControllerDelegateBtnPress(qint64 code, bool isModify) override
    {
        calls << QStringLiteral("score %1 %2").arg(code).arg(isModify ? "modify" : "new");
    }
    void novelBountyViewControllerBtnPress(QObject *, qint64 fireMoney, qint64 buttonTag) override
    {
        calls << QStringLiteral("bounty %1 %2").arg(buttonTag).arg(fireMoney);
    }
    void novelAddCollectViewControllerDelegateCollect(qint64 code) override
    {
        calls << QStringLiteral("collect %1").arg(code);
    }
};

struct TabletDetailDialogs : AppWindowTest {
    TabletDialogReports reported;
    std::vector<std::unique_ptr<platform::ViewController>> dialogs;

    void SetUp() override
    {
        launch(platform::Idiom::Tablet);
        shelftest::signIn(server);
    }
    void TearDown() override
    {
        dialogs.clear();
        AppWindowTest::TearDown();
    }

    DetailActionFaults &faults() { return server.service().detailActions(); }

    template <class Dialog>
    Dialog *present(qint64 novelId = 1001)
    {
        auto *dialog = new Dialog;
        dialogs.emplace_back(dialog);
        dialog->setNovelId(novelId);
        dialog->setDelegate(&reported);
        dialogpopup::presentPopupViewController(nav()->topViewController(), dialog, dialogpopup::Fade);
        step(500ms);
        return dialog;
    }

    void slideTo(StarRatingBase *stars, double fraction)
    {
        const QPointF at(stars->width() * fraction, stars->height() / 2.0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, stars->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(stars, &event);
        }
        step(300ms);
    }
    static double shownScore(StarRatingBase *stars)
    {
        return stars->starForegroundView()->frame().width() * 10 / stars->width();
    }
    bool waitForCall(const QString &call)
    {
        return waitFor([&] { return reported.calls.contains(call); });
    }
    void tapItem(platform::CollectionView *grid, int item)
    {
        tap(grid->cellForItemAtIndexPath(platform::IndexPath::forItem(item, 0)));
    }
    // Two taps in quick succession where the widget is, as an impatient finger gives them.
    void tapTwice(QWidget *widget)
    {
        tap(widget);
        tap(centreOf(widget));
    }
};

TEST_F(TabletDetailDialogs, TheScoreDialogSendsTheScoreShownAndTellsANewScoreFromAChangedOne)
{
    auto *dialog = present<NovelScroeViewController>();
    ZRStarRatingView *stars = dialog->startRatingView();
    EXPECT_EQ(dialog->getScore(), 6);
    EXPECT_NEAR(shownScore(stars), 6, 0.01);
    EXPECT_EQ(dialog->startRatingTipLabel()->text(), QStringLiteral("一般，不妨一看"));
    shot(QStringLiteral("detail_dialog_score_tablet.png"));

    struct Case {
        double fraction;
        qint64 score;
        const char *verdict;
    };
    for (const Case &c :
         {Case{0.61, 6, "一般，不妨一看"}, Case{0.25, 3, "平庸之作，不看也罢"}, Case{0.0, 1, "很差，完全是浪费时间"},
          Case{0.9, 9, "很好，公认的佳作"}, Case{1.0, 10, "很完美，绝对不容错过"}}) {
        slideTo(stars, c.fraction);
        EXPECT_EQ(dialog->getScore(), c.score) << c.fraction;
        EXPECT_NEAR(shownScore(stars), double(c.score), 0.01) << c.fraction;
        EXPECT_EQ(dialog->startRatingTipLabel()->text(), QString::fromUtf8(c.verdict)) << c.fraction;
    }
    slideTo(stars, 0.8);
    faults().setDelay(DetailAction::Score, 500);
    tapTwice(dialog->sureBtn());
    ASSERT_TRUE(waitForCall(QStringLiteral("score 1 new")));
    EXPECT_EQ(faults().requestCount(DetailAction::Score), 1);

    // Scoring the novel again changes the earlier score.
    auto *again = present<NovelScroeViewController>();
    tap(again->sureBtn());
    ASSERT_TRUE(waitForCall(QStringLiteral("score 1 modify")));
    tap(again->cancelBtn());
    EXPECT_EQ(reported.calls.last(), QStringLiteral("score 2 new"));
}

// A refusal, or a score answered with another code, is told as it came, also in
// traditional Chinese; the dialog stays open and the page hears nothing.
TEST_F(TabletDetailDialogs, TheDialogsShowAFailureAsSentAndStayOpen)
{
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    struct Case {
        testsupport::ScriptedResponse answer;
        QString tip;
    };
    for (const Case &c : {Case{DetailActionFaults::refusal(400, QStringLiteral("评分失败")), QStringLiteral("评分失败")},
                          Case{testsupport::ScriptedResponse::envelope(204), QStringLiteral("204")}}) {
        SCOPED_TRACE(c.tip.toStdString());
        faults().setAnswer(DetailAction::Score, c.answer);
        auto *dialog = present<NovelScroeViewController>();
        tap(dialog->sureBtn());
        EXPECT_TRUE(showsTip(dialog, c.tip));
        EXPECT_TRUE(dialog->sureBtn()->isEnabled());
    }

    faults().setAnswer(DetailAction::PocketList, DetailActionFaults::refusal(500, QStringLiteral("读取失败")));
    EXPECT_TRUE(showsTip(present<NovelAddCollectViewController>(1003), QStringLiteral("读取失败")));

    AccountService::sharedInstance().reloadUserMoney();
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccountMoney() != nullptr; }));
    faults().setAnswer(DetailAction::Bounty, DetailActionFaults::refusal(400, QStringLiteral("打赏失败")));
    auto *bounty = present<NovelBountyViewController>();
    tapItem(bounty->collectionView(), 0);
    tap(bounty->sureBtn());
    EXPECT_TRUE(showsTip(bounty, QStringLiteral("打赏失败")));

    EXPECT_TRUE(reported.calls.isEmpty());
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
}

TEST_F(TabletDetailDialogs, TheBountyChecksTheCachedBalanceAndPaysOnce)
{
    AccountService::sharedInstance().reloadUserMoney();
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccountMoney() != nullptr; }));
    auto *dialog = present<NovelBountyViewController>();
    ASSERT_TRUE(waitFor([&] {
        return dialog->fireMoneyLabel()->attributedText().value_or(platform::AttributedString()).string()
               == QStringLiteral("账户余额：100 火劵");
    }));
    const platform::AttributedString line = dialog->fireMoneyLabel()->attributedText().value_or(platform::AttributedString());
    EXPECT_EQ(line.attributesAt(5).foregroundColor, QColor::fromRgbF(1, 1, 0));
    EXPECT_EQ(line.attributesAt(7).foregroundColor, QColor::fromRgbF(1, 1, 0));
    EXPECT_FALSE(line.attributesAt(8).foregroundColor.has_value()) << "the space after the number keeps the label's colour";
    EXPECT_FALSE(line.attributesAt(4).foregroundColor.has_value());

    tap(dialog->sureBtn());
    EXPECT_TRUE(showsTip(dialog, QStringLiteral("您还没选择要打赏的火劵")));
    tapItem(dialog->collectionView(), 1);
    EXPECT_EQ(dialog->selectFireMoney(), 500);
    tap(dialog->sureBtn());
    EXPECT_TRUE(showsTip(dialog, QStringLiteral("您当前没有足够的火劵,请先充值")));
    EXPECT_EQ(faults().requestCount(DetailAction::Bounty), 0);

    tapItem(dialog->collectionView(), 0);
    auto *chosen = static_cast<NovelBountyCollectionViewCell *>(
        dialog->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
    EXPECT_TRUE(chosen->isChosen());
    shot(QStringLiteral("detail_dialog_bounty_tablet.png"));
    tap(dialog->payBtn());
    EXPECT_EQ(reported.calls.last(), QStringLiteral("bounty 3 100")) << "recharge asked for; the dialog stays";
    faults().setDelay(DetailAction::Bounty, 500);
    tapTwice(dialog->sureBtn());
    ASSERT_TRUE(waitForCall(QStringLiteral("bounty 1 100")));
    EXPECT_EQ(faults().requestCount(DetailAction::Bounty), 1);
    EXPECT_EQ(server.service().balance(), 0);
    ASSERT_TRUE(waitFor([&] {
        return dialog->fireMoneyLabel()->attributedText().value_or(platform::AttributedString()).string()
               == QStringLiteral("账户余额：0 火劵");
    })) << "the reloaded balance reaches the line";
    tap(dialog->cancelBtn());
    EXPECT_EQ(reported.calls.last(), QStringLiteral("bounty 2 100"));
}

TEST_F(TabletDetailDialogs, TheBalanceNumberIsColouredWhereverTheTextPutsIt)
{
    auto *dialog = present<NovelBountyViewController>();
    for (const qint64 balance : {qint64(0), qint64(-5), qint64(123456789)}) {
        dialog->setfireCount(balance);
        const platform::AttributedString line = dialog->fireMoneyLabel()->attributedText().value_or(
            platform::AttributedString());
        const QString number = QString::number(std::max<qint64>(balance, 0));
        const int at = int(line.string().indexOf(number, 5));
        ASSERT_GE(at, 0) << line.string().toStdString();
        for (int i = 0; i < line.length(); ++i) {
            const bool inNumber = i >= at && i < at + number.size();
            EXPECT_EQ(line.attributesAt(i).foregroundColor.has_value(), inNumber) << balance << " at " << i;
        }
    }
}

TEST_F(TabletDetailDialogs, TheFavouriteDialogFilesTheNovelIntoTheTappedPocket)
{
    auto *dialog = present<NovelAddCollectViewController>(1003);
    ASSERT_TRUE(waitFor([&] { return dialog->tableView()->numberOfRowsInSection(0) == 2; }));
    step(200ms);
    EXPECT_EQ(faults().requestCount(DetailAction::PocketList), 1);
    shot(QStringLiteral("detail_dialog_pockets_tablet.png"));
    // Plain rows: each pocket's name in white at the row's own inset, on the dark card.
    QStringList names;
    for (platform::TableViewCell *cell : dialog->tableView()->visibleCells()) {
        names << cell->textLabel()->text();
        EXPECT_EQ(cell->textLabel()->textColor(), QColor(Qt::white));
        EXPECT_EQ(cell->textLabel()->font().pixelSize(), 15);
        EXPECT_EQ(cell->textLabel()->frame().left(), cell->layoutMargins().left());
        EXPECT_EQ(cell->backgroundColor().color().alpha(), 0);
    }
    EXPECT_EQ(names, (QStringList{"我的书架", "想读"}));
    faults().setAnswer(DetailAction::AddToPocket, DetailActionFaults::refusal(404, QStringLiteral("分类不存在")));
    tapRow(dialog->tableView(), 0, 0);
    EXPECT_TRUE(showsTip(dialog, QStringLiteral("分类不存在")));
    EXPECT_TRUE(reported.calls.isEmpty());
    faults().setAnswer(DetailAction::AddToPocket, std::nullopt);
    tapRow(dialog->tableView(), 0, 1);
    ASSERT_TRUE(waitForCall(QStringLiteral("collect 1")));
    EXPECT_EQ(reported.calls.count(QStringLiteral("collect 1")), 1);
    bool filed = false;
    for (const auto &request : server.http().requests())
        filed = filed || (request.method == "POST" && request.path == "/pockets/302/novels");
    EXPECT_TRUE(filed);

    // Stored pockets come at once, with no request.
    auto *second = present<NovelAddCollectViewController>(1003);
    // No request goes out meanwhile.
    testsupport::spinEventLoop(100);
    EXPECT_EQ(second->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(faults().requestCount(DetailAction::PocketList), 1);
    tap(second->cancelBtn());
    EXPECT_EQ(reported.calls.last(), QStringLiteral("collect 2"));
}

TEST_F(TabletDetailDialogs, WithNoPocketsTheFavouriteDialogShowsAnEmptyListAndNoText)
{
    faults().setAnswer(DetailAction::PocketList, testsupport::ScriptedResponse::envelope(200, QVariantList()));
    auto *dialog = present<NovelAddCollectViewController>(1003);
    ASSERT_TRUE(waitFor([&] { return faults().requestCount(DetailAction::PocketList) == 1; }));
    // The empty answer shows no row and no text in the time it takes to come.
    testsupport::spinEventLoop(300);
    step(300ms);
    EXPECT_EQ(dialog->tableView()->numberOfRowsInSection(0), 0);
    for (platform::Label *label : dialog->view()->findChildren<platform::Label *>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("分类")) && label != dialog->titleLabel())
            << label->text().toStdString();
    tap(dialog->cancelBtn());
    EXPECT_EQ(reported.calls, QStringList{QStringLiteral("collect 2")});
}

} // namespace
