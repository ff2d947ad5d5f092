// The phone detail page's action dialogs in the real window against the fixture
// service, signed in: the bounty (the chosen amount spent once, a large one asked about,
// a short balance refused), the monthly ticket (the message sent with it, the count
// reloaded, the card above the keyboard and back), the favourite chooser (the pockets
// loaded once, the novel filed, no pockets or a failed load said and closable) and the
// score (the score sent is the one shown). Each dialog leaves a PNG.

#include "AppWindowTestSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "FixtureActions.h"
#include "ScreenshotPath.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "detail/phone/NovelDetailActionFavViewController.h"
#include "detail/phone/NovelDetailActionPayCollectionViewCell.h"
#include "detail/phone/NovelDetailActionPayViewController.h"
#include "detail/phone/NovelDetailActionPocketTableViewCell.h"
#include "detail/phone/NovelDetailActionScoreViewController.h"
#include "detail/phone/NovelDetailActionTableViewCell.h"
#include "detail/phone/NovelDetailActionTicketViewController.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <QJsonObject>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using fixture::DetailAction;
using fixture::DetailActionFaults;

namespace {

// Drives the phone detail page through four dialogs and checks the outcome in three places: what
// the dialog shows, what the page's view model holds, and what the fixture server recorded.
// openDetail signs in and fills `page`, which model, openAction and addDiagnosis dereference, so
// it has to come before them; faults needs only the server and may be used earlier. A test then
// opens a dialog with openAction, taps it by window position, and waits for a tip or for the page
// to drop the dialog. Answers can be delayed or replaced through faults, which also counts the
// requests per action.
struct DetailDialogsWindow : AppWindowTest {
    NovelDetailPhoneViewController *page = nullptr;

    DetailActionFaults &faults() { return server.service().detailActions(); }
    NovelDetailViewModel *model() const { return page->novelDetailViewModel(); }

    // Signs in first, so the page and its dialogs load as a signed-in reader. A failed ASSERT here
    // ends only this helper, not the test that called it.
    void openDetail(qint64 novelId = 1001)
    {
        shelftest::signIn(server);
        AppService::toOpenNovelDetailWithNovelId(novelId, 0, QString());
        ASSERT_TRUE(waitFor([&] {
            // Assigned anew on each poll: `page` stays null while another controller is on top,
            // and the wait goes on until the view model has its novel too, since the dialogs work
            // on that novel.
            page = qobject_cast<NovelDetailPhoneViewController *>(AppService::rootController()->topViewController());
            return page && page->novelDetailViewModel()->novel();
        }));
        step(400ms);
    }

    // Taps the action row's button of `type` and answers the dialog it opened.
    template <class Dialog>
    Dialog *openAction(qint64 type)
    {
        NovelDetailActionTableViewCell *row = page->novelDetailActionTableViewCell();
        // The action types count from 1 and the row's items from 0, so type 3 taps item 2. A null
        // cell gives a null dialog, which the callers catch with ASSERT_NE.
        platform::CollectionViewCell *button = row->actionCollectionView()->cellForItemAtIndexPath(
            platform::IndexPath::forItem(int(type - 1), 0));
        if (!button)
            return nullptr;
        tap(centreOf(button));
        Dialog *dialog = nullptr;
        // The cast keeps a dialog of another type from being taken for the wanted one. If the wait
        // runs out, `dialog` is null and is returned so; the wait's own result is not needed.
        waitFor([&] { return (dialog = qobject_cast<Dialog *>(page->actionViewController())) != nullptr; });
        step(100ms);
        return dialog;
    }

    void tapButton(platform::Button *button)
    {
        // Taps a point in the window instead of calling the button, so whatever lies over the
        // button, such as a tip, takes the tap as it would from a finger. The short step leaves a
        // second tap time to land before a delayed answer.
        tap(centreOf(button));
        step(20ms);
    }

    // Lists the labels of the visible HUDs under the screen's view. A HUD without a label adds an
    // empty string, so the list is empty only when no HUD is visible at all.
    static QStringList tips(platform::ViewController *screen)
    {
        QStringList texts;
        for (platform::ProgressHUD *hud : screen->view()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible())
                texts << hud->labelText();
        return texts;
    }
    static bool busy(platform::ViewController *screen)
    {
        // A HUD that is visible but has no text is taken as the loading spinner; one with text is
        // a tip and does not count as busy.
        for (platform::ProgressHUD *hud : screen->view()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && hud->labelText().isEmpty())
                return true;
        return false;
    }
    // The centre of a pocket row once a finger there would touch it: the dialog slides in,
    // and a tap before the row is under the finger lands on the dimmed backdrop and closes it.
    QPointF pocketRow(NovelDetailActionFavViewController *dialog, int index)
    {
        // Stays at the origin if the row can't be touched in time. The EXPECT then records the
        // failure but lets the caller go on and tap there.
        QPointF at;
        EXPECT_TRUE(waitFor([&] {
            // The index path is written section first, then row, the reverse of forItem, which
            // takes the item first.
            QWidget *cell = dialog->pocketTable()->cellForRowAtIndexPath({0, index});
            if (!cell || !touchable(cell))
                return false;
            at = centreOf(cell);
            return true;
        }));
        return at;
    }
    // A dialog may close, and go, once its tip is up: then the tip is looked for over the
    // whole window.
    // The clock stands still meanwhile: the tip comes with the answer, and a clock run on
    // while a busy main queue has not shown it yet would close the dialog, the tip with it.
    bool waitForTip(platform::ViewController *screen, const QString &text)
    {
        // Becomes null when the dialog is destroyed, which can happen between two polls. A plain
        // pointer would then be read after its object had gone.
        const QPointer<platform::ViewController> alive(screen);
        return testsupport::waitUntil(
            [&] {
                // While the dialog lives only its own HUDs count, so the same text elsewhere in
                // the window can't satisfy the wait.
                if (alive)
                    return tips(alive).contains(text);
                for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
                    if (hud->isVisible() && hud->labelText() == text)
                        return true;
                return false;
            },
            15000);
    }
    // What a missing tip after a tap on a pocket row comes from: whether the tap reached
    // the row (the add went out), and what shows instead.
    std::string addDiagnosis()
    {
        // Runs only when the assertion it is streamed into has failed. "adds sent: 0" means the
        // tap missed the row; "adds sent: 1" with "(busy)" among the HUDs means the add went out
        // and something is still loading.
        QStringList shown;
        for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible())
                shown << (hud->labelText().isEmpty() ? QStringLiteral("(busy)") : hud->labelText());
        return QStringLiteral("adds sent: %1, pocketed: %2, dialog open: %3, HUDs: [%4]")
            .arg(faults().requestCount(DetailAction::AddToPocket))
            .arg(model()->pocketed())
            .arg(page->actionViewController() != nullptr)
            .arg(shown.join(QStringLiteral(", ")))
            .toStdString();
    }
    // A tip takes the taps on the dialog until it has faded out, so a test taps again only
    // once every HUD has gone.
    bool waitForTipsToGo(platform::ViewController *screen)
    {
        // tips also reports HUDs without a label, so this waits for a spinner to end as well as
        // for the texts to fade.
        return waitFor([&] { return tips(screen).isEmpty(); });
    }

    QVariantMap lastBody(const char *pathEnd)
    {
        // Overwritten by each matching POST, so the latest one wins. Only the end of the path is
        // compared: "/novels" finds "/pockets/302/novels". With no match the map stays empty and
        // its values read as 0 or empty text.
        QVariantMap body;
        for (const auto &request : server.http().requests())
            if (request.method == "POST" && request.path.endsWith(pathEnd))
                body = request.json().object().toVariantMap();
        return body;
    }

    void shoot(const QString &name) { EXPECT_TRUE(saveShot(shotPath(name))); }

    // A press and a lift at `fraction` of the rating row's width.
    void slideTo(StarRatingBase *stars, double fraction)
    {
        // Window position of the row's left edge plus a share of its width, at half its height. On
        // a row 200 wide, 0.85 lands 170 from the left edge.
        const QPointF at = stars->mapTo(delegate.window(), QPoint(0, 0))
                           + QPointF(stars->width() * fraction, stars->height() / 2.0);
        mouse(stars, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(stars, QEvent::MouseButtonRelease, at, Qt::NoButton);
        step(300ms);
    }
    static double shownScore(StarRatingBase *stars)
    {
        // The foreground view is as wide as the filled part of the row, so its share of the full
        // width, times ten, is the score. A foreground of 180 on a row of 200 reads as 9.
        return stars->starForegroundView()->frame().width() * 10 / stars->width();
    }
};

TEST_F(DetailDialogsWindow, ABountyOfTheChosenAmountIsSpentOnceAndTheDialogClosesItself)
{
    openDetail();
    auto *dialog = openAction<NovelDetailActionPayViewController>(NovelDetailAction::Bounty);
    ASSERT_NE(dialog, nullptr);
    const platform::AttributedString title = dialog->titleLabel()->attributedText().value_or(platform::AttributedString());
    EXPECT_EQ(title.string(), QStringLiteral("给本书打赏:100火券"));
    // The title has two colours: the first character is white and the last, which belongs to the
    // amount, is yellow.
    EXPECT_EQ(title.attributesAt(0).foregroundColor, QColor(Qt::white));
    EXPECT_EQ(title.attributesAt(title.length() - 1).foregroundColor, QColor::fromRgbF(1, 1, 0));
    ASSERT_TRUE(waitFor([&] { return dialog->moneyLabel()->text() == QStringLiteral("帐户余额：100火券"); }));
    auto *first = static_cast<NovelDetailActionPayCollectionViewCell *>(
        dialog->payCollectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
    ASSERT_NE(first, nullptr);
    // The first amount is already chosen when the dialog opens, which is why the title reads 100
    // before anything has been tapped.
    EXPECT_TRUE(first->isOn());
    shoot(QStringLiteral("detail_dialog_bounty_phone.png"));

    // Two quick taps while the first bounty is on its way spend once.
    faults().setDelay(DetailAction::Bounty, 600);
    tapButton(dialog->sureBtn());
    // The button goes off with the tap itself, while the answer is still held back. That is what
    // makes the second tap below do nothing.
    EXPECT_FALSE(dialog->sureBtn()->isEnabled());
    tapButton(dialog->sureBtn());
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("感谢您的鼓励支持")));
    EXPECT_EQ(faults().requestCount(DetailAction::Bounty), 1);
    // The account starts with 100 and the bounty costs 100. A second bounty getting through would
    // show in the request count above.
    EXPECT_EQ(server.service().balance(), 0);
    EXPECT_EQ(lastBody("/bonus").value("fireMoney").toLongLong(), 100);
    EXPECT_FALSE(dialog->sureBtn()->isEnabled()) << "nothing more to send while it closes";
    // The client's copy of the balance is separate from the server's checked above and follows
    // only once it has been loaded again, hence the wait.
    ASSERT_TRUE(waitFor([&] {
        const auto money = AccountService::currentAccountMoney();
        return money && money->fireMoneyRemain == 0;
    })) << "the balance reloads";
    step(2100ms);
    EXPECT_EQ(page->actionViewController(), nullptr);
    // The layer type goes back to 0 together with the controller; while a dialog is open it holds
    // that dialog's action type.
    EXPECT_EQ(page->actionLayerType(), 0);
}

TEST_F(DetailDialogsWindow, ALargeAmountIsSentAtOnceAndAShortBalanceIsRefused)
{
    openDetail();
    auto *dialog = openAction<NovelDetailActionPayViewController>(NovelDetailAction::Bounty);
    ASSERT_NE(dialog, nullptr);
    // Items count from 0, so item 4 is the fifth amount, 10000, and the view model keeps the same
    // index as its pay level.
    platform::CollectionViewCell *amount = dialog->payCollectionView()->cellForItemAtIndexPath(
        platform::IndexPath::forItem(4, 0));
    ASSERT_NE(amount, nullptr);
    mouse(amount, QEvent::MouseButtonPress, centreOf(amount), Qt::LeftButton);
    mouse(amount, QEvent::MouseButtonRelease, centreOf(amount), Qt::NoButton);
    step(50ms);
    EXPECT_EQ(model()->payLevel(), 4);
    EXPECT_EQ(dialog->titleLabel()->attributedText().value_or(platform::AttributedString()).string(),
              QStringLiteral("给本书打赏:10000火券"));

    tapButton(dialog->sureBtn());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty()) << "no question before a large bounty";
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("火券余额不足")));
    // The request does go out: the refusal comes from the service, since 10000 is more than the
    // balance of 100, and not from a check in the dialog.
    EXPECT_EQ(faults().requestCount(DetailAction::Bounty), 1);
    // After a refusal the button works again and the chosen level is kept, so the reader can pick
    // a smaller amount or try once more.
    EXPECT_TRUE(dialog->sureBtn()->isEnabled());
    EXPECT_EQ(page->actionViewController(), dialog) << "a refused bounty leaves the dialog open";
    EXPECT_EQ(model()->payLevel(), 4);
    EXPECT_EQ(server.service().balance(), 100);
}

TEST_F(DetailDialogsWindow, ThePendingCloseNeverClosesADialogOpenedMeanwhile)
{
    openDetail();
    auto *bounty = openAction<NovelDetailActionPayViewController>(NovelDetailAction::Bounty);
    ASSERT_NE(bounty, nullptr);
    tapButton(bounty->sureBtn());
    ASSERT_TRUE(waitForTip(bounty, QStringLiteral("感谢您的鼓励支持")));
    // The tip would take the tap meant for the close button, so it has to be gone first.
    ASSERT_TRUE(waitForTipsToGo(bounty));
    // Guards the test itself: had the close already run, closing by hand and opening the ticket
    // dialog would prove nothing about a late one.
    ASSERT_TRUE(bounty->isClosePending()) << "the close is still to come";
    tapButton(bounty->closeBtn());
    EXPECT_EQ(page->actionViewController(), nullptr);
    auto *ticket = openAction<NovelDetailActionTicketViewController>(NovelDetailAction::Ticket);
    ASSERT_NE(ticket, nullptr);
    // Gives the bounty's scheduled close time to come due while the ticket dialog is open. Both
    // the controller and the layer type must still be the ticket's afterwards.
    step(1500ms);
    EXPECT_EQ(page->actionViewController(), ticket);
    EXPECT_EQ(page->actionLayerType(), NovelDetailAction::Ticket);
}

TEST_F(DetailDialogsWindow, AMonthlyTicketCarriesTheMessageOnceAndTheCountReloads)
{
    openDetail();
    // The count is loaded before the dialog opens so that the dialog's line has the 3 to show from
    // the start.
    AccountService::sharedInstance().reloadTicket();
    ASSERT_TRUE(waitFor([] { return AccountService::sharedInstance().ticketCount() == 3; }));
    // Two counts move in opposite directions: the novel's votes, kept by the view model, go up by
    // one, and the account's remaining tickets go from 3 to 2.
    const qint64 ticketsBefore = model()->ticket();
    auto *dialog = openAction<NovelDetailActionTicketViewController>(NovelDetailAction::Ticket);
    ASSERT_NE(dialog, nullptr);
    const platform::AttributedString line = dialog->moneyLabel()->attributedText().value_or(platform::AttributedString());
    EXPECT_EQ(line.string(), QStringLiteral("您当前剩余的月票数为：3 张"));
    // Looks up the position of the digit in the line, so the check holds for the number alone and
    // does not depend on the length of the words before it.
    EXPECT_EQ(line.attributesAt(int(line.string().indexOf('3'))).foregroundColor, QColor::fromRgbF(1, 1, 0));
    EXPECT_EQ(dialog->msgTextView()->text(), QStringLiteral("好看！月票支持一下！"));
    // Selecting everything first makes the insert replace the ready-made message; otherwise the
    // new text would be added to it.
    dialog->msgTextView()->editor()->selectAll();
    dialog->msgTextView()->editor()->insertPlainText(QStringLiteral("文笔细腻，支持！"));
    shoot(QStringLiteral("detail_dialog_ticket_phone.png"));

    faults().setDelay(DetailAction::Ticket, 600);
    tapButton(dialog->sureBtn());
    tapButton(dialog->sureBtn());
    // Unlike the bounty, a vote shows no thanks in the dialog first, so the wait is for the
    // controller to go and not for a tip.
    ASSERT_TRUE(waitFor([&] { return page->actionViewController() == nullptr; })) << "a vote closes the dialog at once";
    EXPECT_EQ(faults().requestCount(DetailAction::Ticket), 1);
    const QVariantMap body = lastBody("/tickets");
    EXPECT_EQ(body.value("num").toLongLong(), 1);
    EXPECT_EQ(body.value("cmtBody").toString(), QStringLiteral("文笔细腻，支持！"));
    EXPECT_EQ(model()->ticket(), ticketsBefore + 1);
    ASSERT_TRUE(waitFor([] { return AccountService::sharedInstance().ticketCount() == 2; }));
}

TEST_F(DetailDialogsWindow, ARefusedVoteKeepsTheMessageAndTheButton)
{
    openDetail();
    faults().setAnswer(DetailAction::Ticket, DetailActionFaults::refusal(400, QStringLiteral("本月月票已用完")));
    auto *dialog = openAction<NovelDetailActionTicketViewController>(NovelDetailAction::Ticket);
    ASSERT_NE(dialog, nullptr);
    dialog->msgTextView()->setText(QString());
    tapButton(dialog->sureBtn());
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("本月月票已用完")));
    EXPECT_TRUE(dialog->sureBtn()->isEnabled());
    // The field is left as the reader had it, empty, and is not filled again with the ready-made
    // message.
    EXPECT_EQ(dialog->msgTextView()->text(), QString());
    EXPECT_EQ(lastBody("/tickets").value("cmtBody").toString(), QString()) << "an empty message is sent empty";
    EXPECT_EQ(page->actionViewController(), dialog);
}

TEST_F(DetailDialogsWindow, TheTicketCardRisesOverTheKeyboardAndComesBackDown)
{
    openDetail();
    auto *dialog = openAction<NovelDetailActionTicketViewController>(NovelDetailAction::Ticket);
    ASSERT_NE(dialog, nullptr);
    // Kept from before the keyboard comes, to check at the end that the card returns to exactly
    // this place.
    const qreal placeTop = dialog->mainView()->frame().top();
    // Qt gives keyboard focus only to widgets of the active window, and the keyboard here depends
    // on the message box having the focus.
    delegate.window()->activateWindow();
    tap(centreOf(dialog->msgTextView()));
    dialog->msgTextView()->becomeFirstResponder();
    step(50ms);
    ASSERT_TRUE(platform::Keyboard::isShown()) << "the focus in the message brings the keyboard";
    EXPECT_TRUE(dialog->keyboardOpen());
    // The keyboard covers the lowest 216 of the screen: on a screen 568 high its top edge is at
    // 352, and the card's bottom must be there, give or take 1.
    const qreal keyboardTop = platform::Screen::mainBounds().height() - 216;
    const qreal bottom = dialog->mainView()->mapTo(delegate.window(), QPoint(0, 0)).y() + dialog->mainView()->height();
    // A negative offset means the card has been moved up; 0, checked below, is its resting place.
    EXPECT_LT(dialog->hOffset(), 0);
    EXPECT_NEAR(bottom, keyboardTop, 1.0) << "the card's bottom meets the keyboard's top";
    shoot(QStringLiteral("detail_dialog_ticket_keyboard_phone.png"));

    dialog->msgTextView()->resignFirstResponder();
    // Moves the focus onto the dialog's own view, so that no text field holds it and the keyboard
    // can go.
    dialog->view()->setFocus();
    step(50ms);
    ASSERT_FALSE(platform::Keyboard::isShown());
    EXPECT_FALSE(dialog->keyboardOpen());
    EXPECT_EQ(dialog->hOffset(), 0);
    EXPECT_EQ(dialog->mainView()->frame().top(), placeTop);
}

TEST_F(DetailDialogsWindow, TheChooserLoadsThePocketsOnceAndFilesTheNovel)
{
    openDetail(1003);
    ASSERT_TRUE(model()->pocketList().isEmpty()) << "nothing stored before the first opening";
    auto *dialog = openAction<NovelDetailActionFavViewController>(NovelDetailAction::Favourite);
    ASSERT_NE(dialog, nullptr);
    // The rows arrive with the service's answer, after the dialog is already open.
    ASSERT_TRUE(waitFor([&] { return dialog->pocketTable()->numberOfRowsInSection(0) == 2; }));
    step(300ms);
    EXPECT_FALSE(busy(dialog));
    EXPECT_EQ(faults().requestCount(DetailAction::PocketList), 1);
    QStringList names;
    for (platform::TableViewCell *cell : dialog->pocketTable()->visibleCells())
        names << static_cast<NovelDetailActionPocketTableViewCell *>(cell)->pocketNameLabel()->text();
    EXPECT_EQ(names, (QStringList{"我的书架", "想读"}));
    // The list is as high as its two rows: no empty band above the button.
    EXPECT_EQ(dialog->pocketTable()->frame().height(), 2 * NovelDetailActionFavViewController::kRowHeight);
    // At most 10 between the end of the list and the close button, so a list of two rows also
    // pulls the button up.
    EXPECT_LE(dialog->closeBtn()->frame().top() - dialog->pocketTable()->frame().bottom(), 10);
    shoot(QStringLiteral("detail_dialog_pockets_phone.png"));
    tapButton(dialog->closeBtn());

    // Later openings show the list at once.
    dialog = openAction<NovelDetailActionFavViewController>(NovelDetailAction::Favourite);
    ASSERT_NE(dialog, nullptr);
    // Read without a wait, because the list comes from what the page kept. The request count below
    // stays at 1 for the same reason.
    EXPECT_EQ(dialog->pocketTable()->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(busy(dialog));
    EXPECT_EQ(faults().requestCount(DetailAction::PocketList), 1);

    faults().setDelay(DetailAction::AddToPocket, 600);
    // After the add the pockets are loaded again; their arrival leaves the tip up.
    int lists = 0;
    // Counts the lists delivered from here on. The wait further down asks for two of them before
    // it looks at the tip again.
    auto listed = model()->pocketListSignal().subscribe([&lists](const QList<Pocket> &) { ++lists; });
    // The position is found once and used for both taps. Looking it up again would wait in
    // between, and the second tap has to fall while the first add is still unanswered.
    const QPointF at = pocketRow(dialog, 1);
    tap(at);
    tap(at);
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("成功收藏到书架"))) << addDiagnosis();
    // waitUntil leaves the test clock alone, as waitForTip does. Running the clock here could fade
    // the tip that is checked next.
    ASSERT_TRUE(testsupport::waitUntil([&] { return lists >= 2; }, 15000));
    testsupport::spinEventLoop(50); // the tip stays within this time
    EXPECT_TRUE(tips(dialog).contains(QStringLiteral("成功收藏到书架")));
    // The subscriber writes to the local `lists`, so it is ended while that variable still exists.
    listed.dispose();
    EXPECT_EQ(faults().requestCount(DetailAction::AddToPocket), 1);
    bool filed = false;
    // The pocket is named in the path and the novel in the body. The second row, index 1, is
    // pocket 302, so this shows that the tapped row was the one filed into.
    for (const auto &request : server.http().requests())
        filed = filed || (request.method == "POST" && request.path == "/pockets/302/novels");
    EXPECT_TRUE(filed);
    EXPECT_EQ(lastBody("/novels").value("novelId").toLongLong(), 1003);
    EXPECT_TRUE(model()->pocketed());
    step(2100ms);
    EXPECT_EQ(page->actionViewController(), nullptr);
}

TEST_F(DetailDialogsWindow, AFailedAddLeavesTheListUsable)
{
    openDetail(1003);
    faults().setAnswer(DetailAction::AddToPocket, DetailActionFaults::refusal(404, QStringLiteral("分类不存在")));
    auto *dialog = openAction<NovelDetailActionFavViewController>(NovelDetailAction::Favourite);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->pocketTable()->numberOfRowsInSection(0) == 2; }));
    step(300ms);
    const auto rowAt = [&](int index) { return pocketRow(dialog, index); };
    tap(rowAt(0));
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("分类不存在")));
    EXPECT_EQ(page->actionViewController(), dialog);
    ASSERT_TRUE(waitForTipsToGo(dialog));
    // Takes the scripted refusal away, so the next add is answered by the fixture service in its
    // normal way.
    faults().setAnswer(DetailAction::AddToPocket, std::nullopt);
    tap(rowAt(1));
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("成功收藏到书架"))) << addDiagnosis();
    // The count includes the refused add: one for row 0 and one for row 1.
    EXPECT_EQ(faults().requestCount(DetailAction::AddToPocket), 2);
}

struct EmptyChooser : DetailDialogsWindow {
    // With the pocket list answered so, the chooser ends its HUD, says `expected` in the
    // list's place, and still closes.
    void check(const testsupport::ScriptedResponse &answer, const QString &expected, const QString &shot)
    {
        // Set before the page opens, so the scripted answer is in place for the first request for
        // the pockets, whenever that is made.
        faults().setAnswer(DetailAction::PocketList, answer);
        openDetail(1003);
        auto *dialog = openAction<NovelDetailActionFavViewController>(NovelDetailAction::Favourite);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(waitFor([&] { return dialog->emptyLabel()->isVisible(); }));
        step(300ms);
        // Compares only a part of the label, which leaves room for more words around the expected
        // message.
        EXPECT_TRUE(dialog->emptyLabel()->text().contains(expected)) << dialog->emptyLabel()->text().toStdString();
        EXPECT_FALSE(busy(dialog));
        EXPECT_EQ(dialog->pocketTable()->numberOfRowsInSection(0), 0);
        if (!shot.isEmpty())
            shoot(shot);
        tapButton(dialog->closeBtn());
        EXPECT_EQ(page->actionViewController(), nullptr);
    }
};

TEST_F(EmptyChooser, WithNoPocketsItSaysSo)
{
    // A successful answer with an empty list, in contrast to the failed one in the next test. Both
    // end in the same label and differ only in its text.
    check(testsupport::ScriptedResponse::envelope(200, QVariantList()), QStringLiteral("书架上还没有分类"),
          QStringLiteral("detail_dialog_pockets_empty_phone.png"));
}

TEST_F(EmptyChooser, AFailedLoadShowsTheServiceMessage)
{
    check(DetailActionFaults::refusal(500, QStringLiteral("服务器繁忙")), QStringLiteral("服务器繁忙"), QString());
}

TEST_F(DetailDialogsWindow, TheScoreSentIsTheScoreShown)
{
    openDetail();
    auto *dialog = openAction<NovelDetailActionScoreViewController>(NovelDetailAction::Score);
    ASSERT_NE(dialog, nullptr);
    QKStarRatingView *stars = dialog->mainStarView();
    // A new dialog starts at 6, and the verdict below the hearts matches that score before any
    // touch.
    EXPECT_NEAR(shownScore(stars), 6, 0.01);
    EXPECT_EQ(dialog->descLabel()->text(), QStringLiteral("一般，不妨一看"));

    slideTo(stars, 0.85);
    // A touch counts up to the next whole score: 0.85 of the width is 8.5 and gives 9, and 0.72
    // further down is 7.2 and gives 8. The hearts then show the whole score, not the place
    // touched.
    EXPECT_EQ(model()->score(), 9);
    EXPECT_NEAR(shownScore(stars), 9, 0.01);
    EXPECT_EQ(dialog->descLabel()->text(), QStringLiteral("很完美，绝对不容错过")) << "the phone's own verdict for 9";
    tapButton(dialog->closeBtn());

    // Reopened, the hearts show the score the page keeps, which is what confirm sends.
    dialog = openAction<NovelDetailActionScoreViewController>(NovelDetailAction::Score);
    ASSERT_NE(dialog, nullptr);
    stars = dialog->mainStarView();
    EXPECT_NEAR(shownScore(stars), 9, 0.01);
    slideTo(stars, 0.72);
    EXPECT_EQ(model()->score(), 8);
    EXPECT_EQ(dialog->descLabel()->text(), QStringLiteral("很好，公认的佳作"));
    shoot(QStringLiteral("detail_dialog_score_phone.png"));
    slideTo(stars, 0.0);
    EXPECT_EQ(model()->score(), 0) << "the left edge gives 0 on the phone";
    EXPECT_NEAR(shownScore(stars), 0, 0.01);
    EXPECT_EQ(dialog->descLabel()->text(), QStringLiteral("很差，完全是浪费时间"));
    // Puts the score back to 8, because the 0 just tried would not be sent at all.
    slideTo(stars, 0.72);
    faults().setDelay(DetailAction::Score, 600);
    tapButton(dialog->sureBtn());
    // A touch at 0.3 would make the score 3. While the request is out it must change nothing, or
    // the page would keep a score other than the one sent.
    slideTo(stars, 0.3);
    tapButton(dialog->sureBtn());
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("感谢您的参与")));
    EXPECT_EQ(faults().requestCount(DetailAction::Score), 1);
    EXPECT_EQ(lastBody("/points").value("point").toLongLong(), 8);
    EXPECT_EQ(model()->score(), 8) << "the score on its way stays";
    step(2100ms);
    EXPECT_EQ(page->actionViewController(), nullptr);
}

// The far left of the hearts gives 0, which the score request refuses before sending:
// the dialog stays open with the failure text.
TEST_F(DetailDialogsWindow, TheFarLeftOfTheHeartsGivesAScoreTheRequestRefuses)
{
    openDetail();
    auto *dialog = openAction<NovelDetailActionScoreViewController>(NovelDetailAction::Score);
    ASSERT_NE(dialog, nullptr);
    QKStarRatingView *stars = dialog->mainStarView();
    slideTo(stars, 0.0);
    EXPECT_NEAR(shownScore(stars), 0, 0.01);
    EXPECT_EQ(dialog->descLabel()->text(), QStringLiteral("很差，完全是浪费时间"));
    shoot(QStringLiteral("detail_dialog_score_zero_phone.png"));
    tapButton(dialog->sureBtn());
    ASSERT_TRUE(waitForTip(dialog, QStringLiteral("未知错误")));
    // The tip alone could also follow an answer from the service; a count of 0 shows that the
    // request was stopped on this side.
    EXPECT_EQ(faults().requestCount(DetailAction::Score), 0);
    testsupport::spinEventLoop(2500); // longer than a thanked dialog takes to close
    EXPECT_EQ(page->actionViewController(), dialog) << "a refused score leaves the dialog open";
}

} // namespace
