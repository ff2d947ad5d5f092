// The shelf tab in the real window against the fixture service, driven by taps: a TXT
// book dropped into Documents/ shows on the shelf and opens in the reader at the position
// it was left at; pockets are chosen from the strip, created, renamed and deleted on the
// pocket page; entries are selected and taken off the shelf in edit mode; a history row
// opens its book; the downloads page shows the cache bar, and the percentage of a
// download started on a detail page rises there chapter by chapter. Leaves PNGs of the shelf on
// both forms, the strip, the edit bar, the menu, the pocket page, the cache bar and the
// history page.

#include "AppWindowTestSupport.h"

#include "FixtureAudio.h"
#include "FixtureService.h"
#include "ScreenshotPath.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/HistoryService.h"
#include "BookShelf/screens/BookShelfListViewController.h"
#include "BookShelf/screens/BookShelfMenuItemView.h"
#include "BookShelf/screens/BookShelfNoLoginTipViewController.h"
#include "BookShelf/screens/BookShelfPageViewController.h"
#include "BookShelf/screens/BookShelfPocketTagView.h"
#include "BookShelf/screens/BookShelfTypeEditViewController.h"
#include "BookShelf/screens/BookShelfViewController.h"
#include "BookShelf/screens/BookTypeViewCell.h"
#include "BookShelf/screens/BookViewCell.h"
#include "BookShelf/screens/HistoryViewController.h"
#include "BookShelf/screens/ReadRecordHistoryViewController.h"
#include "BookShelf/screens/ShelfBottomBars.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/screens/LoginViewController.h"
#include "account/settings/SettingService.h"
#include "audio/screens/MediaDetailViewController.h"
#include "comics/download/ComicCategoryListViewController.h"
#include "comics/download/ComicCategoryListViewModel.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "download/DownloadHistoryService.h"
#include "download/NovelDownloadViewModel.h"
#include "download/screens/DownloadViewController.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Hairline.h"
#include "library/tablet/LibViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/Sandbox.h"
#include "platform/Screen.h"
#include "platform/TableRowDeletion.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "reader/menus/ChapterTableViewCell.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"

#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;

namespace shelfwindowtest {

// Drives the running app through taps and swipes at window coordinates, then checks what the
// widgets show, what the view models and services hold, and what the fixture server recorded.
// ShelfWindow sets the device form before the base fixture starts and supplies lookups that return
// null until their target exists, so waitFor can poll them. TabletShelfWindow changes just the
// form, while ReadRecordPanel starts from the base fixture with helpers for the store front's
// panel. The usual order is to script the server or drop a file, sign in, open the shelf, wait for
// the tags or titles a step needs, and then tap. Widgets are looked up anew after a reload, since
// a reload may replace them.
const QString kBookFile = QStringLiteral("山居笔记.txt");
// The shelf titles a dropped book with its whole file name, ".txt" included, so the title searched
// for in the grid is the file name itself.
const QString kBookName = kBookFile;

// A book of a few pages: two chapters of plain lines.
QByteArray bookText()
{
    QString text;
    // Two headings and 2 x 120 lines make 242 lines in all. The reader test turns three pages and
    // still has to stand on a text page, so the book must stay well longer than that.
    for (int chapter = 1; chapter <= 2; ++chapter) {
        text += QStringLiteral("第%1章 山中\n").arg(chapter);
        // The day number runs from 1 to 120 in each chapter, so the lines within a chapter differ
        // from one another.
        for (int line = 0; line < 120; ++line)
            text += QStringLiteral("　　山中的第%1天，雨落在瓦上，像有人在远处轻轻地翻书。\n").arg(line + 1);
    }
    return text.toUtf8();
}

// Holds the device form and the helpers that the shelf tests share. The lookups return null
// instead of failing, which lets a test poll them in waitFor; the helpers that act on the window
// record a failure themselves when their target is missing.
struct ShelfWindow : AppWindowTest {
    // A member and not a constant, because a derived fixture changes it in its constructor, which
    // googletest runs before SetUp reads it.
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override
    {
        // Comes before the base SetUp, so whatever that builds already finds the chosen form.
        platform::Device::setIdiom(idiom);
        AppWindowTest::SetUp();
    }

    // The names sent so far in renames of the pocket at `path`, in order.
    QStringList renamesSentTo(const QByteArray &path)
    {
        // Picks the PUT requests out of the server's log, comparing the path without regard to
        // case, and reads "name" from each JSON body. A body without a name adds an empty string,
        // so the size of the list is also the number of renames sent.
        QStringList names;
        for (const auto &request : server.http().requests())
            if (request.method == "PUT" && request.path.compare(path, Qt::CaseInsensitive) == 0)
                names << request.json().object().value("name").toString();
        return names;
    }

    static QKNavigationController *nav() { return AppService::rootController(); }
    static platform::ViewController *top() { return nav()->topViewController(); }
    template <class T>
    T *waitForTop()
    {
        T *screen = nullptr;
        // The cast is repeated on each poll, so a screen that arrives late is still found. Waiting
        // for the transition as well matters because a tap during the slide could land on a moving
        // screen. The wait's result is not checked here: with another kind of screen on top the
        // answer is null, and the caller asserts on it.
        waitFor([&] {
            screen = qobject_cast<T *>(top());
            return screen && !nav()->isTransitioning();
        });
        step(300ms);
        return screen;
    }

    void dropBook()
    {
        // The file goes straight into the app's documents folder, and QFile closes it when this
        // function ends, which writes out what is buffered. The tests call this before they open
        // the shelf.
        QFile file(platform::Sandbox::documentsPath() + QStringLiteral("/") + kBookFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bookText());
    }
    void tapWidget(QWidget *widget)
    {
        // An ASSERT leaves just this helper, not the test that called it. A missing or hidden
        // widget is therefore reported here and gets no tap, while the test runs on to its next
        // check.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        tap(centreOf(widget));
        // Gives the app a moment to handle the tap, so that checks right after it can look at
        // immediate effects without a waitFor.
        step(50ms);
    }
    // The shelf's animations settle first; the covers on their way land before the shot.
    void shot(const QString &name, const QString &tip = {})
    {
        step(400ms);
        AppWindowTest::shot(name, tip);
    }

    BookShelfViewController *shelf() const
    {
        // The cast gives null while another tab is shown, which makes this usable as the condition
        // for "the shelf has come". Tests call it again each time instead of keeping the pointer.
        return qobject_cast<BookShelfViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    // Taps the shelf's tab and waits for the shelf.
    BookShelfViewController *openShelf()
    {
        TabViewController *shown = RootViewController::sharedInstance().currentViewController();
        EXPECT_NE(shown, nullptr);
        // An ASSERT needs a function that returns void, so here the failure is recorded with
        // EXPECT and null is returned by hand. Callers wrap the call in ASSERT_NE to stop there.
        if (!shown)
            return nullptr;
        // The tap goes to the tab bar belonging to the tab shown at the moment, whichever that is;
        // the bar of a hidden tab could not be tapped.
        tapWidget(shown->tabView()->button(AppService::kShelfTab));
        EXPECT_TRUE(waitFor([&] { return shelf() != nullptr; }));
        step(300ms);
        return shelf();
    }
    BookShelfListViewController *page() const
    {
        // Null both without a shelf and when the page shown is of another type. The pager is asked
        // on each call, so after a change to the downloads page the same helper reads that page's
        // grid.
        return shelf() ? qobject_cast<BookShelfListViewController *>(shelf()->pageVC()->shownPage()) : nullptr;
    }
    // The titles of the grid's cells in item order (the add-book cell as "+").
    QStringList gridTitles() const
    {
        QStringList titles;
        BookShelfListViewController *grid = page();
        if (!grid)
            return titles;
        for (int item = 0; item < grid->collectionView()->numberOfItemsInSection(0); ++item) {
            // An item for which the grid has no cell at the moment is listed as "?". The list
            // therefore keeps one entry per item, and a comparison with an exact list of titles
            // fails instead of quietly passing over the gap.
            BookViewCell *cell = grid->cellAt(item);
            titles << (!cell                   ? QStringLiteral("?")
                       : cell->isAddBookCell() ? QStringLiteral("+")
                                               : cell->bookTitleLabel()->text());
        }
        return titles;
    }
    BookViewCell *cellTitled(const QString &title) const
    {
        BookShelfListViewController *grid = page();
        for (int item = 0; grid && item < grid->collectionView()->numberOfItemsInSection(0); ++item) {
            BookViewCell *cell = grid->cellAt(item);
            // The add-book cell and items without a cell are passed over, and the first match
            // wins. A null answer can thus mean that the book is gone or just that its item has no
            // cell now; where a test proves a removal it compares gridTitles instead.
            if (cell && !cell->isAddBookCell() && cell->bookTitleLabel()->text() == title)
                return cell;
        }
        return nullptr;
    }
    BookShelfPocketTagButton *tagNamed(const QString &name) const
    {
        // The shelf or its strip may not exist yet, and the tests poll this from waitFor until the
        // pockets have arrived from the service.
        if (!shelf() || !shelf()->pocketTagView())
            return nullptr;
        for (BookShelfPocketTagButton *button : shelf()->pocketTagView()->tagButtons())
            if (button->name() == name)
                return button;
        return nullptr;
    }
    // Swipes the strip to bring the tag into view, then taps it.
    void tapTag(const QString &name)
    {
        BookShelfPocketTagView *strip = shelf()->pocketTagView();
        ASSERT_NE(tagNamed(name), nullptr);
        // The strip's rectangle is taken in window coordinates, the same ones centreOf gives, so
        // the two can be compared directly.
        const QRectF shown(strip->mapTo(delegate.window(), QPoint(0, 0)), strip->size());
        const QPointF middle = shown.center();
        // Tries at most three swipes and stops once the tag's centre lies inside the strip. The
        // tag is looked up again on each round, because its position changes with the scrolling.
        for (int i = 0; i < 3 && !shown.contains(centreOf(tagNamed(name))); ++i) {
            // A finger drawn sideways across the strip, over the tags.
            const QPointF by(centreOf(tagNamed(name)).x() > shown.right() ? 120 : -120, 0);
            // For a tag beyond the right edge the offset is +120, so the finger runs from 120
            // right of the middle to 120 left of it, a drag of 240 points that pulls later tags
            // into view. For a tag on the left the offset is -120 and the drag is reversed.
            swipe(middle + by, middle - by);
            // Lets the strip come to rest before the tag's centre is measured again; a position
            // read while it still glides would be out of date by the time of the tap.
            step(800ms);
        }
        tapWidget(tagNamed(name));
    }
    int requestsTo(const char *method, const QString &path)
    {
        int count = 0;
        // Adds 1 for each logged request whose method and path both match, the path without regard
        // to case. Nothing here clears the log, so the counts run over the whole test: a second
        // deletion of the same path would give 2.
        for (const auto &request : server.http().requests())
            count += request.method == method && QString::fromUtf8(request.path).compare(path, Qt::CaseInsensitive) == 0;
        return count;
    }
    // The tips have gone, so they take no taps.
    void waitForNoHud(QWidget *host)
    {
        EXPECT_TRUE(waitFor([&] { return platform::ProgressHUD::allHUDsForView(host).isEmpty(); }));
    }
    void openMenuRow(int row)
    {
        tapWidget(shelf()->navRightBtn());
        // The menu view exists once the popover is up, so its appearance is the sign that the rows
        // can be measured.
        ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfMenuItemView() != nullptr; }));
        step(100ms);
        platform::TableView *table = shelf()->bookShelfMenuItemView()->tableView();
        const QRectF rect = table->rectForRowAtIndexPath({0, row});
        // The row's rectangle is in the table's content coordinates. Taking off the scroll offset
        // gives the place inside the visible table, which is then mapped to the window: a row
        // centred at 75 in a table scrolled by 10 is tapped at 65.
        tap(table->mapTo(delegate.window(), (rect.center() - table->contentOffset()).toPoint()));
        step(50ms);
    }

    // Signed in, the shelf shown with its pockets, then the pocket page from the menu.
    BookShelfTypeEditViewController *openPocketPageSignedIn()
    {
        signIn();
        // The tag "想读" comes from the service, so seeing it proves that the pocket list has been
        // loaded before the pocket page is opened. If it does not come, null goes back and the
        // caller's ASSERT ends the test.
        if (!openShelf() || !waitFor([&] { return tagNamed(QStringLiteral("想读")) != nullptr; }))
            return nullptr;
        openMenuRow(1);
        return waitForTop<BookShelfTypeEditViewController>();
    }

    ReaderViewController *reader() const { return qobject_cast<ReaderViewController *>(top()); }
    bool readerShowsText() const
    {
        ReaderViewController *screen = reader();
        // The reader counts as ready in stages: it is the top screen, the slide has ended and its
        // pager exists. After that the first page shown must have finished loading and hold text,
        // not another kind of page.
        if (!screen || nav()->isTransitioning() || !screen->pagerVC())
            return false;
        // The pager is handled here as a view controller, and its page list is reached by a cast
        // across to the PageTurnMode interface that it also implements.
        const QList<SinglePagerViewController *> pages = dynamic_cast<PageTurnMode *>(screen->pagerVC())->shownPages();
        return !pages.isEmpty() && !pages.first()->singlePagerVieModel().isLoading
               && pages.first()->singlePagerVieModel().contentType == SinglePagerVieModel::TextPage;
    }
    // Needs the reader on top with its book loaded, so the tests call it after readerShowsText has
    // held. The position comes from the reading record, not from the page drawn.
    qint64 readingPosition() const { return reader()->readerViewModel()->contentViewModel().readingRecord()->pos; }
    QPointF nextZone() const
    {
        const QSizeF size = reader()->view()->bounds().size();
        // Nine tenths across and half way down, where a tap turns forward. On a view of 375 by 667
        // points that is (337.5, 333.5) before it is mapped to the window.
        return reader()->view()->mapTo(delegate.window(), QPointF(size.width() * 0.9, size.height() * 0.5));
    }
    void leaveReader()
    {
        // Leaves through the view model, so the test does not depend on opening the reader's menu
        // first. The wait then covers the slide back, without which the next tap could still meet
        // the reader.
        reader()->readerViewModel()->exitReaderViewControllerAndCheckedPocket(false);
        ASSERT_TRUE(waitFor([&] { return !reader() && !nav()->isTransitioning(); }));
        step(300ms);
    }
};

// Reads one position twice: once before leaving the reader and once after opening the same shelf
// cell again. Saving and restoring are thereby checked together, from outside.
TEST_F(ShelfWindow, ADroppedTextBookOpensInTheReaderAtItsSavedPosition)
{
    dropBook();
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    // The pockets of the service and the dropped book, the add-book cell last.
    ASSERT_TRUE(waitFor([&] { return gridTitles().contains(kBookName) && gridTitles().contains(QStringLiteral("月下花笺")); }));
    {
        // With the albums the grid runs past the screen: the add-book cell is at its end.
        platform::CollectionView *list = page()->collectionView();
        // The furthest offset is the content height less the visible height, so 900 points of
        // content in a 500 point list gives 400. qMax keeps it at 0 when the content is shorter
        // than the list.
        list->setContentOffset(QPointF(0, qMax<qreal>(0, list->contentSize().height() - list->bounds().height())));
        step(50ms);
        EXPECT_EQ(gridTitles().last(), QStringLiteral("+"));
        // Back to the top, because the lookups that follow need the dropped book's cell to be
        // present.
        list->setContentOffset(QPointF(0, 0));
        step(50ms);
    }
    EXPECT_TRUE(cellTitled(kBookName)->localTagView()->isVisible());
    // With the pocket strip shown, the pages start lower by exactly its height. The tablet test
    // expects 0 here, where there is no strip.
    EXPECT_EQ(shelf()->containerOffset(), BookShelfViewController::kPocketStripHeight);
    shot(QStringLiteral("shelf_phone.png"));

    tapWidget(cellTitled(kBookName));
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_TRUE(reader()->book().local);
    for (int turn = 0; turn < 3; ++turn) {
        tap(nextZone());
        // Long enough for one page turn to finish, so that the three taps count as three separate
        // turns.
        step(700ms);
    }
    const qint64 left = readingPosition();
    // Guards the comparison further down: if the turns had not moved the position, a book reopened
    // at its start would pass as well.
    EXPECT_GT(left, 0);
    leaveReader();
    ASSERT_NE(shelf(), nullptr);

    tapWidget(cellTitled(kBookName));
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_EQ(readingPosition(), left);
    const SinglePagerVieModel &shown =
        dynamic_cast<PageTurnMode *>(reader()->pagerVC())->shownPages().first()->singlePagerVieModel();
    // The page must contain the saved position, with its start included and its end excluded. A
    // page with range 600 to 800 would hold positions 600 to 799. This checks the text drawn,
    // beyond the number kept in the record.
    EXPECT_LE(qint64(shown.range.location), left);
    EXPECT_LT(left, qint64(shown.range.end()));
}

TEST_F(ShelfWindow, TheStripChoosesAPocketAndEditModeTakesEntriesOffTheShelf)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    // Waits for the tag and for a title as well, because the strip and the grid are filled from
    // separate data and the test needs both before it taps.
    ASSERT_TRUE(
        waitFor([&] { return tagNamed(QStringLiteral("想读")) && gridTitles().contains(QStringLiteral("星海拾光录")); }));
    tapTag(QStringLiteral("想读"));
    ASSERT_TRUE(waitFor([&] {
        // The exact list is compared, so this holds only after the grid has been narrowed to the
        // pocket; a check for the one title would already pass under "全部".
        return gridTitles() == QStringList({QStringLiteral("月下花笺"), QStringLiteral("+")});
    })) << gridTitles().join(QStringLiteral(",")).toStdString();
    EXPECT_TRUE(tagNamed(QStringLiteral("想读"))->isSelected());
    EXPECT_FALSE(tagNamed(QStringLiteral("全部"))->isSelected());
    shot(QStringLiteral("shelf_pocket_strip_phone.png"));

    // The menu's "整理收藏": edit mode with the select-all and delete bar.
    openMenuRow(0);
    // No waitFor here: edit mode has to be on within the short pause that follows the tap on the
    // menu row.
    ASSERT_EQ(shelf()->bookShelfViewModel()->operationMode(), BookShelfViewModel::Edit);
    ASSERT_NE(shelf()->selectBottomView(), nullptr);
    EXPECT_FALSE(shelf()->tabView()->isVisible());
    EXPECT_FALSE(shelf()->topMenuView()->isVisible());
    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("月下花笺")})) << "no add-book cell in edit mode";
    tapWidget(cellTitled(QStringLiteral("月下花笺")));
    EXPECT_TRUE(cellTitled(QStringLiteral("月下花笺"))->selectedBook());
    shot(QStringLiteral("shelf_edit_bar_phone.png"));

    tapWidget(shelf()->selectBottomView()->deleteButton());
    // Button 1 is the confirming answer of the question; button 0 cancels, as the pocket page
    // tests use it.
    tapAlertButton(1);
    // 1006 is the id of "月下花笺" at the fixture service. Exactly one request is expected, so a
    // deletion sent twice fails too.
    ASSERT_TRUE(waitFor([&] { return requestsTo("DELETE", QStringLiteral("/user/pockets/novels/1006")) == 1; }));
    // Back in normal mode, and the shelf reloaded without the novel.
    ASSERT_TRUE(waitFor([&] {
        // The mode and the grid are awaited in one condition, since the request is logged before
        // its answer has reached the shelf and the reload is later still.
        return shelf()->bookShelfViewModel()->operationMode() == BookShelfViewModel::Normal
               && gridTitles() == QStringList({QStringLiteral("+")});
    }));
    EXPECT_EQ(shelf()->selectBottomView(), nullptr);
    EXPECT_TRUE(shelf()->tabView()->isVisible());
    // The pocket alone being empty would not show that the novel left the shelf, so the whole list
    // is read as well.
    tapTag(QStringLiteral("全部"));
    ASSERT_TRUE(waitFor([&] { return gridTitles().contains(QStringLiteral("星海拾光录")); }));
    EXPECT_FALSE(gridTitles().contains(QStringLiteral("月下花笺")));
}

TEST_F(ShelfWindow, AFailedRemovalTellsWhyAndTheNovelStaysOnTheShelf)
{
    signIn();
    // The refusal is scripted for this one path before the shelf is opened. The rest of the
    // service answers as usual, so the later reload still finds the novel in its pocket.
    server.http().route("DELETE", "/user/pockets/novels/1006",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("移除失败，请稍后再试"), 500));
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(
        waitFor([&] { return tagNamed(QStringLiteral("想读")) && gridTitles().contains(QStringLiteral("星海拾光录")); }));
    tapTag(QStringLiteral("想读"));
    ASSERT_TRUE(waitFor([&] { return gridTitles() == QStringList({QStringLiteral("月下花笺"), QStringLiteral("+")}); }));

    openMenuRow(0);
    tapWidget(cellTitled(QStringLiteral("月下花笺")));
    tapWidget(shelf()->selectBottomView()->deleteButton());
    tapAlertButton(1);
    ASSERT_TRUE(waitFor([&] { return hudTexts(page()->view()).contains(QStringLiteral("移除失败，请稍后再试")); }));
    EXPECT_EQ(requestsTo("DELETE", QStringLiteral("/user/pockets/novels/1006")), 1);
    // A refused removal ends edit mode just as a successful one does. The difference shows in the
    // grid, which keeps the novel, and in the tip.
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->operationMode() == BookShelfViewModel::Normal; }));
    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("月下花笺"), QStringLiteral("+")}));
    // If the novel stayed in this list, the next removal would send it along again.
    EXPECT_TRUE(page()->bookShelfListViewModel()->removeNovelList().isEmpty()) << "not queued again";
    shot(QStringLiteral("shelf_removal_failed_phone.png"), QStringLiteral("移除失败，请稍后再试"));
    // A request that should not happen can be shown absent only by giving it time. After two more
    // seconds the count must still be 1 and the grid unchanged.
    step(2s);
    EXPECT_EQ(requestsTo("DELETE", QStringLiteral("/user/pockets/novels/1006")), 1) << "not sent again";
    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("月下花笺"), QStringLiteral("+")}));
}

// What the service says of a failed removal shows as it came, also to a reader of
// traditional Chinese: the interface converts its own texts, not the service's.
TEST_F(ShelfWindow, AFailedRemovalShowsTheServicesWordsAsTheyCame)
{
    signIn();
    server.http().route("DELETE", "/user/pockets/novels/1006",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("移除失败，请稍后再试"), 500));
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return tagNamed(QStringLiteral("想读")) != nullptr; }));
    tapTag(QStringLiteral("想读"));
    ASSERT_TRUE(waitFor([&] { return cellTitled(QStringLiteral("月下花笺")) != nullptr; }));
    openMenuRow(0);
    tapWidget(cellTitled(QStringLiteral("月下花笺")));
    tapWidget(shelf()->selectBottomView()->deleteButton());
    // The switch to traditional Chinese comes after the taps on the shelf and just before the
    // confirmation. The titles are thus found and selected under the usual setting, and the
    // refusal is shown under the new one.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    tapAlertButton(1);
    // The result is kept in a variable instead of being asserted at once. The setting and the
    // locale live in shared instances, so leaving the test here would hand traditional Chinese on
    // to whatever runs next.
    const bool shown = waitFor([&] { return hudTexts(page()->view()).contains(QStringLiteral("移除失败，请稍后再试")); });
    // Taken before the locale is switched back, so a failure message lists the texts as they stood
    // during the check.
    const QStringList texts = hudTexts(page()->view());
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    EXPECT_TRUE(shown) << texts.join(QStringLiteral(" | ")).toStdString();
}

// The menu opened again while it shows is a new menu in a new popover.
TEST_F(ShelfWindow, TheMenuOpenedAgainWhileShownIsBuiltAnew)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    shelf()->showListMenu();
    // A QPointer turns null when its object is destroyed, so it can tell later whether the first
    // menu was really deleted or just hidden. A plain pointer would keep its old value.
    QPointer<BookShelfMenuItemView> first = shelf()->bookShelfMenuItemView();
    ASSERT_NE(first, nullptr);
    shelf()->showListMenu();
    // Gives the first popover time to go away before the check that its menu has been destroyed.
    step(100ms);
    ASSERT_NE(shelf()->bookShelfMenuItemView(), nullptr);
    ASSERT_NE(shelf()->popover(), nullptr);
    EXPECT_TRUE(shelf()->bookShelfMenuItemView()->isVisible());
    EXPECT_EQ(shelf()->bookShelfMenuItemView()->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(first.isNull()) << "the first menu went with its popover";
    shelf()->popover()->dismiss();
    step(100ms);
    // After the dismissal the shelf must have dropped its references to the menu and the popover;
    // openMenuRow relies on this, since it takes a menu that is present for one that is open.
    EXPECT_EQ(shelf()->bookShelfMenuItemView(), nullptr);
    EXPECT_EQ(shelf()->popover(), nullptr);
}

// The album and comic pockets are fixed rows: a tap on their names starts no renaming, so
// "保存" sends nothing for them.
TEST_F(ShelfWindow, TheAlbumAndComicPocketsAreNotRenamed)
{
    BookShelfTypeEditViewController *pocketPage = openPocketPageSignedIn();
    ASSERT_NE(pocketPage, nullptr);
    platform::TableView *table = pocketPage->tableView();
    int fixedMedia = 0;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        BookTypeViewCell *cell = pocketPage->cellAt(row);
        // Passes over rows without a pocket, pockets of type 2 and ids below 2. What is left must
        // be the two fixed media pockets, which the count after the loop confirms; without that
        // count a list with no such rows would pass unchecked.
        if (!cell || !cell->pocket() || cell->pocket()->typeId == 2 || cell->pocket()->pocketId < 2)
            continue;
        ++fixedMedia;
        // Copied by value, so the request path and the messages still refer to this pocket after
        // the tap on "保存", whatever that does to the cell.
        const Pocket pocket = *cell->pocket();
        ASSERT_TRUE(cell->nomarlTypeNameLabel()->isVisible()) << pocket.name.toStdString();
        tapWidget(cell->nomarlTypeNameLabel());
        step(200ms);
        EXPECT_FALSE(cell->isTyping()) << pocket.name.toStdString();
        EXPECT_FALSE(cell->deleteBtn()->isVisible()) << pocket.name.toStdString();
        tapWidget(pocketPage->navRightBtn());
        // The pause gives a wrong rename time to reach the server before its absence is checked.
        step(500ms);
        EXPECT_EQ(requestsTo("PUT", QStringLiteral("/user/Pockets/%1").arg(pocket.pocketId)), 0) << pocket.name.toStdString();
    }
    EXPECT_EQ(fixedMedia, 2) << "the album and the comic pocket";
}

TEST_F(ShelfWindow, PocketsAreCreatedRenamedAndDeletedOnThePocketPage)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return tagNamed(QStringLiteral("想读")) != nullptr; }));
    tapWidget(shelf()->navRightBtn());
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfMenuItemView() != nullptr; }));
    shot(QStringLiteral("shelf_menu_phone.png"));
    // While the menu is open, a tap at the button's place counts as one outside the popover and
    // closes it. Waiting for the popover to go is needed, because openMenuRow starts by opening
    // the menu itself.
    tapWidget(shelf()->navRightBtn());
    ASSERT_TRUE(waitFor([&] { return shelf()->popover() == nullptr; })) << "a tap outside closes the menu";
    openMenuRow(1);
    BookShelfTypeEditViewController *pocketPage = waitForTop<BookShelfTypeEditViewController>();
    ASSERT_NE(pocketPage, nullptr);
    // "全部", the album and the comic pocket (a phone lists them), "本地上传", the two novel
    // pockets of the service, then the add row.
    platform::TableView *table = pocketPage->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 7);
    // Rows count from 0, so the last of seven is row 6. The index is used just until the pocket is
    // created, after which one more row stands before the add row.
    const int addRow = 6;
    EXPECT_EQ(pocketPage->headTypeCountLabel()->text(), QStringLiteral("分类数量：4/6"));

    // Searches again on each call, because the list is reloaded after a save or a deletion and a
    // cell may then belong to another pocket. Null for a missing name lets the same lookup wait
    // for a row to come or to go.
    const auto rowNamed = [&](const QString &name) -> BookTypeViewCell * {
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            BookTypeViewCell *cell = pocketPage->cellAt(row);
            if (cell && cell->pocket() && cell->pocket()->name == name)
                return cell;
        }
        return nullptr;
    };
    // Replaces the text in the line edit directly, without key presses. The field has to be
    // visible, so a row that was not tapped into editing first fails here.
    const auto typeInto = [&](BookTypeViewCell *cell, const QString &text) {
        platform::TextField *field = cell->typeNameTextField();
        ASSERT_TRUE(field->isVisible());
        field->lineEdit()->clear();
        field->lineEdit()->insert(text);
    };

    // An empty name sends nothing: the list is read again and the edit dropped, without a tip.
    int listReads = 0;
    // Subscribed before the tap on "保存", so the reading it sets off cannot be missed. The counter
    // is a local variable, and disposing of the subscription ends its use before the test goes on
    // to other saves.
    const platform::reactive::Disposable reads =
        shelf()->bookShelfViewModel()->getBookShelfPocketTypeViewModel()->reloadPocketTypeListSignal().subscribe(
            [&](const QVariant &) { ++listReads; });
    tapWidget(pocketPage->cellAt(addRow)->nomarlTypeNameLabel());
    ASSERT_TRUE(pocketPage->cellAt(addRow)->isTyping());
    typeInto(pocketPage->cellAt(addRow), QString());
    tapWidget(pocketPage->navRightBtn());
    step(300ms);
    // Exactly one reading: none would mean that the save did nothing, and two that the list was
    // asked for needlessly.
    EXPECT_EQ(listReads, 1);
    EXPECT_FALSE(pocketPage->cellAt(addRow)->isTyping());
    EXPECT_TRUE(pocketPage->cellAt(addRow)->nomarlTypeNameLabel()->isVisible());
    EXPECT_EQ(pocketPage->cellAt(addRow)->nomarlTypeNameLabel()->text(), QStringLiteral("+ 新建分类"));
    EXPECT_TRUE(hudTexts(pocketPage->view()).isEmpty()) << qPrintable(hudTexts(pocketPage->view()).join(u','));
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/user/Pockets")), 0);
    reads.dispose();

    // Create: the name is sent as typed, blanks and all (what the service keeps is its
    // own affair), and the new pocket shows after the shelf reload.
    const QString typed = QStringLiteral(" 周末读 ");
    tapWidget(pocketPage->cellAt(addRow)->nomarlTypeNameLabel());
    typeInto(pocketPage->cellAt(addRow), typed);
    tapWidget(pocketPage->navRightBtn());
    // The row appears without the blanks around the name, as the fixture service returns it, while
    // the request is checked below against the text as typed. A change that trims the name in the
    // app would pass here and fail there.
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("周末读")) != nullptr; }));
    ASSERT_EQ(requestsTo("POST", QStringLiteral("/user/Pockets")), 1);
    for (const auto &request : server.http().requests()) {
        // The log also holds the other requests of the test. As the count above is 1, the body is
        // compared exactly once.
        if (request.method == "POST" && request.path.compare("/user/Pockets", Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(request.json().object().value("name").toString(), typed);
        }
    }
    // One more than the 4/6 read when the page opened.
    EXPECT_EQ(pocketPage->headTypeCountLabel()->text(), QStringLiteral("分类数量：5/6"));
    // A tapped fixed row offers nothing and keeps its white: the rows show no selection.
    // The list settles back down once the keyboard has gone.
    step(400ms);
    tapRow(table, 0, 0);
    step(300ms);
    // NoBrush means that no background is set on the row's content, so a lasting selection colour
    // would show up here.
    EXPECT_EQ(pocketPage->cellAt(0)->contentView()->backgroundColor().style(), Qt::NoBrush);
    shot(QStringLiteral("shelf_pocket_page_phone.png"));

    // Rename.
    BookTypeViewCell *created = rowNamed(QStringLiteral("周末读"));
    tapWidget(created->typeNameLabel()->parentWidget());
    typeInto(created, QStringLiteral("周末再读"));
    tapWidget(pocketPage->navRightBtn());
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("周末再读")) != nullptr; }));
    // The old name must be gone as well; otherwise the rename would have added a pocket instead of
    // changing one.
    EXPECT_EQ(rowNamed(QStringLiteral("周末读")), nullptr);

    // Delete, after the question.
    tapWidget(rowNamed(QStringLiteral("周末再读"))->deleteBtn());
    tapAlertButton(1);
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("周末再读")) == nullptr; }));
    // Seven rows at first, one added and one deleted, so seven again, the add row included.
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);

    // The strip follows the pocket list.
    nav()->popViewController(true);
    ASSERT_TRUE(waitFor([&] { return shelf() && !nav()->isTransitioning(); }));
    EXPECT_EQ(tagNamed(QStringLiteral("周末再读")), nullptr);
    EXPECT_NE(tagNamed(QStringLiteral("想读")), nullptr);
}

TEST_F(ShelfWindow, SavingAfterADeletionThatDidNotHappenSendsTheRowsNameAgain)
{
    BookShelfTypeEditViewController *pocketPage = openPocketPageSignedIn();
    ASSERT_NE(pocketPage, nullptr);
    platform::TableView *table = pocketPage->tableView();
    EXPECT_EQ(table->sectionHeaderHeight(), hairline());
    EXPECT_EQ(table->sectionFooterHeight(), hairline());
    // Finds the row by its name on each call. The list is read again after a save, so a pointer
    // kept from before might no longer be the cell of this pocket.
    const auto wanted = [&]() -> BookTypeViewCell * {
        for (int i = 0; i < table->numberOfRowsInSection(0); ++i) {
            BookTypeViewCell *cell = pocketPage->cellAt(i);
            if (cell && cell->pocket() && cell->pocket()->name == QStringLiteral("想读"))
                return cell;
        }
        return nullptr;
    };
    ASSERT_NE(wanted(), nullptr);
    // The id is taken while the row is known to be there; the path built from it then serves for
    // counting the renames and for refusing the deletion.
    const qint64 pocketId = wanted()->pocket()->pocketId;
    const QByteArray path = "/user/Pockets/" + QByteArray::number(pocketId);
    const auto puts = [&] { return renamesSentTo(path); };

    // The renames wait until the page has been seen saying so.
    const auto held = std::make_shared<std::atomic_bool>(true);
    // While the flag is true, PUT requests wait at the server. The lambda holds a shared pointer,
    // so the flag lives as long as the hold itself, and being atomic it can be read on one thread
    // while the test sets it on another.
    server.http().setHold([held](const testsupport::RecordedRequest &r) { return r.method == "PUT" && held->load(); });
    server.http().route("DELETE", path,
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("分类不能删除"), 500));

    // The question answered "取消", or "确定" and the service refusing; then "保存": the
    // rename goes with the unchanged name.
    struct Case {
        // The name appears in failure traces, the button is the answer tapped in the question, and
        // an empty refusal means that no deletion is sent and so no tip is expected.
        const char *name;
        int button;
        QString refusal;
    };
    const Case cases[] = {{"cancelled", 0, {}}, {"refused", 1, QStringLiteral("分类不能删除")}};
    QStringList sent;
    // A saved rename reloads the shelf and then reads the list again, which ends the edit.
    int listReads = 0;
    const platform::reactive::Disposable reads =
        shelf()->bookShelfViewModel()->getBookShelfPocketTypeViewModel()->reloadPocketTypeListSignal().subscribe(
            [&](const QVariant &) { ++listReads; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs one more reading than were counted before it; comparing with a fixed
        // number would be met in the second round by the first round's reading.
        const int readsBefore = listReads;
        // The flag was cleared at the end of the round before, so it is set again, or the second
        // rename could finish before its "正在提交..." tip is seen.
        held->store(true);
        tapWidget(wanted()->deleteBtn());
        tapAlertButton(c.button);
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(showsTip(pocketPage, c.refusal));
            // Counted over the whole test: the cancelled round sent none, so the refused one
            // brings the count to 1.
            EXPECT_EQ(requestsTo("DELETE", QString::fromLatin1(path)), 1);
            ASSERT_NE(wanted(), nullptr) << "the row stays";
            // The refusal tip has to be gone before "保存" is tapped, since tips take taps while
            // they show.
            ASSERT_TRUE(waitFor([&] { return hudTexts(pocketPage->view()).isEmpty(); }));
        }
        tapWidget(pocketPage->navRightBtn());
        EXPECT_TRUE(showsTip(pocketPage, QStringLiteral("正在提交...")));
        held->store(false);
        sent << QStringLiteral("想读");
        // The expected list grows by one name per round, so after the second it is "想读" twice.
        // Comparing the complete list also catches an extra rename or a changed name.
        ASSERT_TRUE(waitFor([&] { return puts().size() == sent.size(); }));
        EXPECT_EQ(puts(), sent);
        // Three things end a round: the list was read again, the tips have gone and the row is
        // back. Starting the next round sooner could tap a row that is about to be redrawn.
        ASSERT_TRUE(waitFor(
            [&] { return listReads > readsBefore && hudTexts(pocketPage->view()).isEmpty() && wanted() != nullptr; }));
    }
    reads.dispose();
    shot(QStringLiteral("shelf_pocket_page_saved_again_phone.png"));
}

TEST_F(ShelfWindow, ALowRowBeingNamedRisesAboveTheKeyboardAndTheListReturnsAfter)
{
    BookShelfTypeEditViewController *pocketPage = openPocketPageSignedIn();
    ASSERT_NE(pocketPage, nullptr);
    platform::TableView *table = pocketPage->tableView();
    // "全部", the album and comic pockets, "本地上传", "我的书架", then "想读" in row 5.
    BookTypeViewCell *wanted = pocketPage->cellAt(5);
    ASSERT_TRUE(wanted && wanted->pocket() && wanted->pocket()->name == QStringLiteral("想读"));

    tapWidget(wanted->typeNameLabel()->parentWidget());
    ASSERT_TRUE(wanted->isTyping());
    step(600ms);
    // Rows are 50 points high, so row 5 starts at 250. An offset of 250 - 100 = 150 puts it 100
    // points below the table's top, clear of the keyboard.
    EXPECT_EQ(table->contentOffset().y(), 5 * 50 - 100);
    shot(QStringLiteral("shelf_pocket_page_typing_phone.png"));

    // Ends the naming without a save, so the return to the top is checked apart from any reload.
    tapWidget(wanted->cancleBtn());
    step(600ms);
    EXPECT_FALSE(wanted->isTyping());
    EXPECT_EQ(table->contentOffset().y(), 0) << "the first row back at the top";
}

// The leftmost column of a widget's picture that holds ink darker than the page.
int leftmostInk(QWidget *widget)
{
    const QImage picture = widget->grab().toImage();
    // Goes column by column from the left and from top to bottom within each, so the first dark
    // pixel found lies in the leftmost inked column. qGray gives 0 for black and 255 for white;
    // the limit of 200 leaves out white and pale greys. A picture with no dark pixel gives -1.
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 200)
                return x;
    return -1;
}

TEST_F(ShelfWindow, ARowNamedEmptyStaysTheEditedRowSoTheNextSaveSendsItsName)
{
    BookShelfTypeEditViewController *pocketPage = openPocketPageSignedIn();
    ASSERT_NE(pocketPage, nullptr);
    platform::TableView *table = pocketPage->tableView();
    // "全部", the album and comic pockets, "本地上传", "我的书架", then "想读" in row 5.
    BookTypeViewCell *wanted = pocketPage->cellAt(5);
    ASSERT_TRUE(wanted && wanted->pocket() && wanted->pocket()->name == QStringLiteral("想读"));
    const QByteArray path = "/user/Pockets/" + QByteArray::number(wanted->pocket()->pocketId);
    const auto puts = [&] { return renamesSentTo(path); };
    const auto held = std::make_shared<std::atomic_bool>(true);
    // Renames wait at the server while the flag is true, so the tip for the running save can be
    // seen before the answer takes it away.
    server.http().setHold([held](const testsupport::RecordedRequest &r) { return r.method == "PUT" && held->load(); });

    // The name does not move when its row turns into the field.
    const int shownInk = leftmostInk(wanted);
    tapWidget(wanted->typeNameLabel()->parentWidget());
    ASSERT_TRUE(wanted->isTyping());
    step(600ms);
    // One pixel of difference is allowed, as a label and a text field may draw the same letters
    // with slightly different edges.
    EXPECT_NEAR(leftmostInk(wanted), shownInk, 1);
    EXPECT_EQ(table->contentOffset().y(), 5 * 50 - 100);

    // Emptied and saved: nothing goes, the redrawn row drops the edit and gives up the
    // keyboard, and the list settles back down with its counts in view.
    wanted->typeNameTextField()->lineEdit()->clear();
    tapWidget(pocketPage->navRightBtn());
    step(600ms);
    EXPECT_TRUE(puts().isEmpty());
    BookTypeViewCell *redrawn = pocketPage->cellAt(5);
    // The same pointer means that the redraw reused the cell. The test relies on this, since the
    // edit state being checked is kept by the cell.
    ASSERT_EQ(redrawn, wanted) << "the row keeps its cell";
    ASSERT_TRUE(redrawn->pocket());
    EXPECT_FALSE(redrawn->isTyping());
    // The label shows the name, three spaces and the fill of the pocket, so a count of 3 reads "想读
    // 3 / 60". The field holds the bare name, which is what a rename sends.
    EXPECT_EQ(redrawn->typeNameLabel()->text(), QStringLiteral("想读   %1 / 60").arg(redrawn->pocket()->count));
    EXPECT_FALSE(platform::Keyboard::isShown());
    EXPECT_EQ(table->contentOffset().y(), 0);
    EXPECT_TRUE(pocketPage->headTypeCountLabel()->isVisible());

    // The row is still the edited one: "保存" sends the name its field holds again.
    tapWidget(pocketPage->navRightBtn());
    EXPECT_TRUE(showsTip(pocketPage, QStringLiteral("正在提交...")));
    held->store(false);
    // The wait is for one rename in the whole test: the emptied save before it must not have added
    // one.
    ASSERT_TRUE(waitFor([&] { return puts().size() == 1; }));
    EXPECT_EQ(puts(), QStringList{QStringLiteral("想读")});
    ASSERT_TRUE(waitFor([&] { return hudTexts(pocketPage->view()).isEmpty(); }));
}

TEST_F(ShelfWindow, NamingASecondRowDropsWhatWasTypedInTheFirst)
{
    BookShelfTypeEditViewController *pocketPage = openPocketPageSignedIn();
    ASSERT_NE(pocketPage, nullptr);
    // "我的书架" in row 4, "想读" in row 5.
    BookTypeViewCell *first = pocketPage->cellAt(4);
    BookTypeViewCell *second = pocketPage->cellAt(5);
    ASSERT_TRUE(first && first->pocket() && second && second->pocket());
    // Remembered with its count, so the label can be compared as a whole after the half-typed name
    // is dropped.
    const QString firstShown = first->typeNameLabel()->text();

    tapWidget(first->typeNameLabel()->parentWidget());
    ASSERT_TRUE(first->isTyping());
    first->typeNameTextField()->lineEdit()->clear();
    first->typeNameTextField()->lineEdit()->insert(QStringLiteral("改了一半"));
    // The first row is neither saved nor cancelled; tapping the second alone has to end its edit.
    tapWidget(second->typeNameLabel()->parentWidget());
    step(300ms);

    EXPECT_FALSE(first->isTyping());
    EXPECT_EQ(first->typeNameLabel()->text(), firstShown);
    // The dropped text must leave the field as well as the label, or it could come back when this
    // row is named the next time.
    EXPECT_TRUE(first->typeNameTextField()->text().isEmpty());
    ASSERT_TRUE(second->isTyping());
    // The second field starts with the pocket's plain name, without the count that its label
    // shows.
    EXPECT_EQ(second->typeNameTextField()->text(), second->pocket()->name);
    EXPECT_TRUE(second->typeNameTextField()->isFirstResponder()) << "the keyboard stays with the row being named";
    EXPECT_TRUE(platform::Keyboard::isShown());
}

TEST_F(ShelfWindow, AHistoryRowOpensItsBook)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return cellTitled(QStringLiteral("星海拾光录")) != nullptr; }));
    // The history entry is made by actually reading the book, not by writing to the history
    // service, so the test covers the way from the reader to the history page.
    tapWidget(cellTitled(QStringLiteral("星海拾光录")));
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_EQ(reader()->book().novelId, 1001);
    leaveReader();

    tapWidget(shelf()->navLeftBtn());
    HistoryViewController *history = waitForTop<HistoryViewController>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->titleLabel()->text(), QStringLiteral("我的阅读记录"));
    // The rows appear after the page itself, so the first cell is awaited before its texts are
    // read.
    ASSERT_TRUE(waitFor([&] { return history->cellAt(0) != nullptr; }));
    EXPECT_EQ(history->cellAt(0)->novelName()->text(), QStringLiteral("星海拾光录"));
    shot(QStringLiteral("shelf_history_phone.png"));

    // "全选" with nothing selected yet, "删除" without a selection asks for one.
    tapWidget(history->editoBtn());
    step(600ms);
    EXPECT_TRUE(history->onEditor());
    // The selection mark stands 12 points square before the cover.
    EXPECT_EQ(history->cellAt(0)->seleteImage()->frame().size(), QSizeF(12, 12));
    EXPECT_TRUE(history->cellAt(0)->seleteImage()->isVisible());
    shot(QStringLiteral("shelf_history_editing_phone.png"));
    // The bar has two halves, "全选" on the left and "删除" on the right. Three quarters of the width
    // falls in the middle of the right half, at about 281 on a bar 375 wide.
    tap(history->containerView()->mapTo(delegate.window(), QPoint(int(history->containerView()->width() * 0.75), 20)));
    EXPECT_TRUE(waitFor([&] { return hudTexts(history->view()).contains(QStringLiteral("请选择要删除的小说")); }));
    // The tip lies over the page and would take the tap on the edit button that follows.
    waitForNoHud(history->view());
    tapWidget(history->editoBtn());
    step(600ms);
    EXPECT_FALSE(history->onEditor());

    tapWidget(history->cellAt(0));
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_EQ(reader()->book().novelId, 1001);
}

TEST_F(ShelfWindow, TheHistoryPageTurnsAPhoneLeftInLandscapeBackToPortrait)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    QWidget *window = delegate.window();
    UIDeviceOrientation::setLandscape(true, window);
    // The turn has arrived once the window is wider than it is high. Opening the history page
    // earlier could let the test pass without the phone ever having been in landscape.
    ASSERT_TRUE(waitFor([&] { return window->width() > window->height(); }));
    step(300ms);
    tapWidget(shelf()->navLeftBtn());
    ASSERT_NE(waitForTop<HistoryViewController>(), nullptr);
    EXPECT_TRUE(waitFor([&] {
        // The reported orientation and the real window size are checked together, because either
        // could change without the other. 375 by 667 is the upright phone.
        return platform::Screen::statusBarOrientation() == platform::Screen::Portrait && window->size() == QSize(375, 667);
    }));
    // The orientation is static state of Screen and outlives the window, so it is put back to
    // Unknown for the tests that follow.
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

// A shelf page coming on screen turns a phone left in landscape back upright; the shelf
// follows each change of shape.
TEST_F(ShelfWindow, AShelfPageTurnsAPhoneLeftInLandscapeBackToPortrait)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    EXPECT_EQ(shelf()->interfaceOrientation(), platform::Screen::Portrait);
    QWidget *window = delegate.window();
    UIDeviceOrientation::setLandscape(true, window);
    ASSERT_TRUE(waitFor([&] { return window->width() > window->height(); }));
    step(300ms);
    EXPECT_EQ(shelf()->interfaceOrientation(), platform::Screen::LandscapeLeft);
    // Shows that the turn to portrait further down comes from the change of page, not from the
    // shelf merely being visible.
    EXPECT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::LandscapeLeft) << "nothing turned it yet";

    ZRSegmentView *segment = shelf()->topMenuView();
    // Three quarters across the segment hits its second half, the downloads page: on a segment 200
    // wide and 30 high the tap lands at (150, 15). The other tests that change to the downloads
    // page use the same point.
    tap(segment->mapTo(window, QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    EXPECT_TRUE(waitFor([&] {
        return platform::Screen::statusBarOrientation() == platform::Screen::Portrait && window->size() == QSize(375, 667);
    }));
    step(300ms);
    EXPECT_EQ(shelf()->interfaceOrientation(), platform::Screen::Portrait);
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

// Edit mode hides the segment, so the page changes by swiping only, which ends edit mode.
TEST_F(ShelfWindow, SwipingToTheOtherPageEndsEditMode)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return tagNamed(QStringLiteral("想读")) != nullptr; }));
    openMenuRow(0);
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->operationMode() == BookShelfViewModel::Edit; }));
    step(300ms);
    EXPECT_FALSE(shelf()->topMenuView()->isVisible());
    EXPECT_FALSE(shelf()->navLeftBtn()->isVisible());
    EXPECT_TRUE(shelf()->navTitleLabel()->isVisible());

    QWidget *grid = page()->collectionView();
    // The grid's centre in window coordinates. The swipe runs from 120 points right of it to 120
    // left, a pull of 240 points that brings in the page on the right.
    const QPointF middle = QRectF(grid->mapTo(delegate.window(), QPoint(0, 0)), grid->size()).center();
    swipe(middle + QPointF(120, 0), middle - QPointF(120, 0));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    // Checked without a further wait, so edit mode must already be over when the channel has
    // changed.
    EXPECT_EQ(shelf()->bookShelfViewModel()->operationMode(), BookShelfViewModel::Normal);
    step(500ms);
    EXPECT_TRUE(shelf()->topMenuView()->isVisible());
    EXPECT_TRUE(shelf()->navLeftBtn()->isVisible());
    EXPECT_FALSE(shelf()->navTitleLabel()->isVisible());
    EXPECT_EQ(shelf()->navRightBtn()->title(), QStringLiteral("编辑"));
    EXPECT_EQ(shelf()->selectBottomView(), nullptr);
    EXPECT_NE(shelf()->clickDownloadAllView(), nullptr);
    // The segment was hidden and not tapped during the swipe, so it has to follow the page by
    // itself; index 1 is the downloads page.
    EXPECT_EQ(shelf()->topMenuView()->selectBtnIndex(), 1);
}

TEST_F(ShelfWindow, TheDownloadsPageShowsTheCacheBarInPlaceOfTheTabBar)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    ZRSegmentView *segment = shelf()->topMenuView();
    ASSERT_NE(segment, nullptr);
    tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    step(300ms);
    ASSERT_NE(shelf()->clickDownloadAllView(), nullptr);
    EXPECT_TRUE(shelf()->clickDownloadAllView()->isVisible());
    EXPECT_FALSE(shelf()->tabView()->isVisible());
    EXPECT_EQ(shelf()->navRightBtn()->title(), QStringLiteral("编辑"));
    ASSERT_TRUE(waitFor([&] { return tagNamed(QStringLiteral("小说")) != nullptr; }));
    shot(QStringLiteral("shelf_cache_bar_phone.png"));

    // On this page the right button switches edit mode directly, with no menu between. The cache
    // bar gives way to the selection bar, and a second tap brings it back.
    tapWidget(shelf()->navRightBtn());
    EXPECT_EQ(shelf()->clickDownloadAllView(), nullptr);
    ASSERT_NE(shelf()->selectBottomView(), nullptr);
    tapWidget(shelf()->navRightBtn());
    EXPECT_NE(shelf()->clickDownloadAllView(), nullptr);
}

TEST_F(ShelfWindow, TheDownloadsPageListsTheHistoryItsBarCachesTheNewestAndEditModeDeletes)
{
    signIn();
    Novel novel;
    novel.novelId = 1001;
    novel.novelName = QStringLiteral("星海拾光录");
    // Written to the history service directly and before the shelf opens, so the downloads page
    // has an entry without a real download having run.
    DownloadHistoryService::sharedInstance().addNovel(novel);
    ASSERT_NE(openShelf(), nullptr);
    ZRSegmentView *segment = shelf()->topMenuView();
    tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    ASSERT_TRUE(waitFor([&] { return gridTitles().contains(QStringLiteral("星海拾光录")); }))
        << gridTitles().join(QStringLiteral(",")).toStdString();

    // The bar queues every stored chapter not yet downloaded; with none stored the
    // directory comes first.
    ASSERT_NE(shelf()->clickDownloadAllView(), nullptr);
    tapWidget(shelf()->clickDownloadAllView());
    // One chapter with a download mark is enough to show that the bar started its work. The
    // directory may have to arrive first, so the stored chapters are read again on each poll.
    ASSERT_TRUE(waitFor([&] {
        for (const Article &article : ContentsService::sharedInstance().articlesWithBook(1001))
            if (article.isDownload != 0)
                return true;
        return false;
    }));
    shot(QStringLiteral("shelf_downloads_phone.png"));

    step(2s); // the tip goes
    tapWidget(shelf()->navRightBtn());
    ASSERT_NE(shelf()->selectBottomView(), nullptr);
    ASSERT_TRUE(waitFor([&] { return cellTitled(QStringLiteral("星海拾光录")) != nullptr; }));
    tapWidget(cellTitled(QStringLiteral("星海拾光录")));
    tapWidget(shelf()->selectBottomView()->deleteButton());
    tapAlertButton(1);
    ASSERT_TRUE(waitFor([&] { return !gridTitles().contains(QStringLiteral("星海拾光录")); }));
    // The deletion must reach stored data and not just the grid: the history entry is gone, and
    // chapters still stored have lost their download mark.
    EXPECT_FALSE(DownloadHistoryService::sharedInstance().getNovel(1001));
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(1001))
        EXPECT_EQ(article.isDownload, 0);
}

TEST_F(ShelfWindow, ADownloadStartedOnTheDetailPageRisesOnTheShelfCellUntilItEnds)
{
    // The chapter texts wait until the test lets each through, so every step of the
    // download can be seen on the shelf.
    auto answeredUpTo = std::make_shared<std::atomic<qint64>>(0);
    // A request is held while its chapter number is above the limit. With the limit at 101,
    // chapter 101 goes through and 102 waits. A tail that is not a number converts to 0 and is not
    // held, since the limit starts at 0. The shared atomic lets the server read the limit while
    // the test raises it.
    server.http().setHold([answeredUpTo](const testsupport::RecordedRequest &request) {
        const QString path = request.decodedPath().toLower();
        const QString prefix = QStringLiteral("/chaps/");
        return path.startsWith(prefix) && path.mid(prefix.size()).toLongLong() > answeredUpTo->load();
    });
    signIn();

    // "缓存下载" on the novel's page, the free first volume (chapters 101 to 103) picked.
    AppService::toOpenNovelDetailWithNovelId(1001, 0, QString());
    NovelDetailPhoneViewController *detail = nullptr;
    // The detail page must have its novel loaded as well as being on top, because the cache button
    // acts on that novel.
    ASSERT_TRUE(waitFor([&] {
        detail = qobject_cast<NovelDetailPhoneViewController *>(top());
        return detail && detail->novelDetailViewModel()->novel() && !nav()->isTransitioning();
    }));
    step(300ms);
    tapFound([&]() -> QWidget * { return detail->novelInfoTableViewCell()->mainCacheButton(); });
    DownloadViewController *download = nullptr;
    VolumeHeaderView *firstVolume = nullptr;
    ASSERT_TRUE(waitFor([&] {
        download = qobject_cast<DownloadViewController *>(top());
        if (!download || nav()->isTransitioning() || download->viewModel().isLoadingOnline())
            return false;
        // The volume headers are found as children of the table and told apart by id, 11 being the
        // first volume. Hidden ones are passed over, since they could not be tapped.
        for (VolumeHeaderView *header : download->tableView()->findChildren<VolumeHeaderView *>())
            if (header->isVisible() && header->chapter()._id == 11)
                firstVolume = header;
        return firstVolume != nullptr;
    }));
    step(300ms);
    tapWidget(firstVolume);
    // One tap on the header selects all three chapters of the volume, 101 to 103, which is where
    // the thirds in the percentages below come from.
    ASSERT_EQ(download->viewModel().selectCellList().size(), 3);
    tapWidget(download->actionButton());
    ASSERT_TRUE(waitFor([&] { return download->viewModel().isPolling(); }));

    // Back to the shelf's downloads page.
    // The tip that the download was queued takes taps until it has gone.
    tap(static_cast<QWidget *>(download->navLeftBtn()));
    ASSERT_TRUE(waitFor([&] { return top() == detail && !nav()->isTransitioning(); }));
    tap(static_cast<QWidget *>(detail->backButton()));
    // A stack of one screen means that only the root with its tabs is left, so the tab bar can be
    // tapped.
    ASSERT_TRUE(waitFor([&] { return nav()->viewControllers().size() == 1 && !nav()->isTransitioning(); }));
    ASSERT_NE(openShelf(), nullptr);
    ZRSegmentView *segment = shelf()->topMenuView();
    tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    const QString title = QStringLiteral("星海拾光录");
    // An absent cell and a hidden progress box both give an empty string, which equals none of the
    // expected percentages. The cell is looked up on each call, as the grid may rebuild it.
    auto progress = [&]() -> QString {
        BookViewCell *cell = cellTitled(title);
        return cell && cell->downloadContainerView()->isVisible() ? cell->downloadLabel()->text() : QString();
    };
    ASSERT_TRUE(waitFor([&] { return progress() == QStringLiteral("0.0%"); })) << progress().toStdString();
    shot(QStringLiteral("shelf_download_start_phone.png"));

    // Each chapter let through raises the cell's percentage on its next poll.
    for (const auto &[chapter, shown] : {std::pair<qint64, const char *>{101, "33.3%"}, {102, "66.7%"}}) {
        // Raising the limit lets exactly one more chapter through. After 101 one of three is done,
        // 33.3%, and after 102 two of three, 66.7%.
        answeredUpTo->store(chapter);
        ASSERT_TRUE(waitFor([&] { return progress() == QLatin1String(shown); }))
            << "after chapter " << chapter << ": " << progress().toStdString();
        // The number behind the label is compared too: (101 - 100) / 3 = 0.333 and (102 - 100) / 3
        // = 0.667, with room for rounding.
        EXPECT_NEAR(cellTitled(title)->downloadProgress(), (chapter - 100) / 3.0, 0.001);
    }
    shot(QStringLiteral("shelf_download_rising_phone.png"));

    // The last one ends the download: the box goes and the cell stops asking.
    answeredUpTo->store(103);
    // The box has to be hidden and the polling to have stopped; a hidden box alone would not show
    // that the cell has given up asking.
    ASSERT_TRUE(waitFor([&] {
        BookViewCell *cell = cellTitled(title);
        return cell && !cell->downloadContainerView()->isVisible() && !cell->isFollowingDownload();
    }));
    QList<qint64> stored;
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(1001))
        if (article.isDownload != 0)
            stored << article._id;
    // The complete list is compared, so a chapter from outside the chosen volume would fail the
    // test as much as a missing one.
    EXPECT_EQ(stored, (QList<qint64>{101, 102, 103}));
    shot(QStringLiteral("shelf_download_done_phone.png"));
}

TEST_F(ShelfWindow, ADownloadedComicOpensItsDownloadedChapters)
{
    signIn();
    // The model is built from a map as the service would deliver it, and the result is tested
    // before it is dereferenced.
    auto comic = ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}});
    ASSERT_TRUE(comic);
    DownloadHistoryService::sharedInstance().addComic(*comic);
    ASSERT_NE(openShelf(), nullptr);
    ZRSegmentView *segment = shelf()->topMenuView();
    tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    ASSERT_TRUE(waitFor([&] { return cellTitled(QStringLiteral("星河列车")) != nullptr; }))
        << gridTitles().join(QStringLiteral(",")).toStdString();
    tapWidget(cellTitled(QStringLiteral("星河列车")));
    auto *chapters = waitForTop<ComicCategoryListViewController>();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters->navTitleLabel()->text(), QStringLiteral("星河列车"));
    // The title could match by chance of text, so the id shows that the screen was opened for the
    // tapped comic.
    EXPECT_EQ(chapters->viewModel()->comicId(), 501);
}

// Repeats the set-up and helpers of ShelfWindow on the tablet form. The constructor runs before
// SetUp, which reads the form, so setting it here is early enough.
struct TabletShelfWindow : ShelfWindow {
    TabletShelfWindow() { idiom = platform::Idiom::Tablet; }
};

TEST_F(TabletShelfWindow, TheShelfOnTheTablet)
{
    dropBook();
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return gridTitles().contains(kBookName) && gridTitles().contains(QStringLiteral("剑歌行")); }));
    shot(QStringLiteral("shelf_tablet.png"));
    // No strip and no cache bar on the tablet's downloads page.
    ZRSegmentView *segment = shelf()->topMenuView();
    tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    step(300ms);
    // These checks mirror the phone's: there the cache bar takes the place of the tab bar and the
    // strip pushes the pages down, while here the tab bar stays and the offset is 0.
    EXPECT_EQ(shelf()->clickDownloadAllView(), nullptr);
    EXPECT_EQ(shelf()->containerOffset(), 0);
    EXPECT_TRUE(shelf()->tabView()->isVisible());
}

// Signed out, the prompt over the favourites opens the login form as a form sheet: a card
// in the middle of the dimmed shelf, which takes no taps meanwhile.
TEST_F(TabletShelfWindow, ThePromptOpensTheLoginFormAsASheetOverTheDimmedShelf)
{
    // There is no signIn in this test, since the prompt belongs to the signed-out shelf.
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return page() && page()->noLoginTipViewController(); }));
    tapWidget(page()->noLoginTipViewController()->loginButton());
    platform::NavigationController *sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = qobject_cast<platform::NavigationController *>(nav()->presentedViewController());
        return sheet != nullptr;
    }));
    auto *form = qobject_cast<LoginViewController *>(sheet->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(sheet->modalPresentationStyle(), platform::ViewController::ModalPresentationStyle::FormSheet);
    step(400ms);
    // The sheet of 540 by 620 stands in the middle of a window of 1024 by 768: (1024 - 540) / 2 =
    // 242 and (768 - 620) / 2 = 74.
    EXPECT_EQ(QRect(sheet->view()->mapTo(delegate.window(), QPoint()), sheet->view()->size()), QRect(242, 74, 540, 620));
    shot(QStringLiteral("shelf_login_sheet_tablet.png"));

    // The shelf's tab bar lies under the shade: a tap there changes nothing.
    TabViewController *tabs = RootViewController::sharedInstance().currentViewController();
    QWidget *storeTab = tabs->tabView()->button(AppService::kStoreFrontTab);
    // Sends a raw tap at the button's place, because the point is what lies on top there. The tab
    // must not change and the sheet must stay.
    tap(centreOf(storeTab));
    step(300ms);
    EXPECT_EQ(nav()->presentedViewController(), sheet);
    EXPECT_NE(shelf(), nullptr) << "the shelf stays the tab shown";

    tapWidget(form->cancelButton());
    ASSERT_TRUE(waitFor([] { return nav()->presentedViewController() == nullptr; }));
    step(400ms);
    EXPECT_TRUE(touchable(storeTab)) << "the shade went with the sheet";
}

TEST_F(ShelfWindow, TheAlbumPocketListsItsAlbumsAndATapOpensTheAlbumPage)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    // The albums come first under "全部", with their mark.
    ASSERT_TRUE(
        waitFor([&] { return tagNamed(QStringLiteral("有声")) && gridTitles().contains(QStringLiteral("星海拾光录")); }));
    // Just the first two titles are compared, as the novels and the local books follow them under
    // "全部".
    EXPECT_EQ(gridTitles().mid(0, 2), (QStringList{QStringLiteral("雾港来信"), QStringLiteral("夜行列车")}));
    EXPECT_TRUE(cellTitled(QStringLiteral("雾港来信"))->audioTagView()->isVisible());
    // Opening the shelf asks once for the visits to albums; a second request would mean that the
    // list was loaded twice.
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/user/albumvisits")), 1);
    shot(QStringLiteral("shelf_albums_phone.png"));

    tapTag(QStringLiteral("有声"));
    ASSERT_TRUE(waitFor([&] {
        return gridTitles() == QStringList({QStringLiteral("雾港来信"), QStringLiteral("夜行列车"), QStringLiteral("+")});
    })) << gridTitles().join(QStringLiteral(",")).toStdString();
    shot(QStringLiteral("shelf_album_pocket_phone.png"));

    tapWidget(cellTitled(QStringLiteral("雾港来信")));
    MediaDetailViewController *album = nullptr;
    ASSERT_TRUE(waitFor([&] {
        album = dynamic_cast<MediaDetailViewController *>(top());
        // The screen is on top before its data has come, so the loaded album detail is awaited
        // too, ahead of the picture.
        return album && !nav()->isTransitioning() && album->albumDetail().has_value();
    }));
    EXPECT_EQ(album->albumId(), 5001);
    shot(QStringLiteral("shelf_album_opened_phone.png"));
}

TEST_F(ShelfWindow, AnAlbumTakenOffTheShelfLeavesTheServicesPocket)
{
    signIn();
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_TRUE(waitFor([&] { return tagNamed(QStringLiteral("有声")) != nullptr; }));
    tapTag(QStringLiteral("有声"));
    ASSERT_TRUE(waitFor([&] { return cellTitled(QStringLiteral("夜行列车")) != nullptr; }));
    openMenuRow(0);
    ASSERT_EQ(shelf()->bookShelfViewModel()->operationMode(), BookShelfViewModel::Edit);
    tapWidget(cellTitled(QStringLiteral("夜行列车")));
    EXPECT_TRUE(cellTitled(QStringLiteral("夜行列车"))->selectedBook());
    tapWidget(shelf()->selectBottomView()->deleteButton());
    tapAlertButton(1);
    // The path names the pocket and the album, 391 and 5002, so the album is taken out of this one
    // pocket.
    ASSERT_TRUE(waitFor([&] { return requestsTo("DELETE", QStringLiteral("/pockets/391/albums/5002")) == 1; }));
    ASSERT_TRUE(waitFor([&] {
        return shelf()->bookShelfViewModel()->operationMode() == BookShelfViewModel::Normal
               && gridTitles() == QStringList({QStringLiteral("雾港来信"), QStringLiteral("+")});
    })) << gridTitles().join(QStringLiteral(",")).toStdString();
    // Reads the fixture service's own list, which shows that the removal took effect there and was
    // not just hidden in the grid.
    EXPECT_EQ(server.service().audio().pocketAlbumIds(), QList<qint64>{5001});
    shot(QStringLiteral("shelf_album_removed_phone.png"));
}

// The tablet store front's reading-history panel: opened from the store front's left
// button, rows with their disclosure mark, a swiped row left open while its question is
// asked, deletions and the close button.
struct ReadRecordPanel : AppWindowTest {
    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        AppWindowTest::SetUp();
    }
    static LibViewController *storeFront()
    {
        // Null unless the store front is the tab shown. No tab is tapped in this fixture, so it
        // relies on the app starting there.
        return qobject_cast<LibViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    static ReadRecordHistoryViewController *panel()
    {
        // The panel is searched for among the store front's children, so null stands for "not
        // open", both before the button is tapped and after the panel has been closed.
        return storeFront() ? storeFront()->findChild<ReadRecordHistoryViewController *>() : nullptr;
    }
    // Adds a history entry with a chosen time, so a test can fix the order and the date of its
    // rows. The cover address points at the fixture server, from which the row then loads its
    // picture.
    void read(qint64 novelId, const QString &name, const QDateTime &when)
    {
        Novel novel;
        novel.novelId = novelId;
        novel.novelName = name;
        novel.novelCover = server.baseUrl().toString() + QStringLiteral("/covers/%1.png").arg(novelId);
        novel.typeName = QStringLiteral("玄幻");
        novel.readingTime = when;
        HistoryService::sharedInstance().addNovel(novel);
    }
    HistoryTableViewCell *row(int index) const
    {
        return qobject_cast<HistoryTableViewCell *>(panel()->tableView()->cellForRowAtIndexPath({0, index}));
    }
    // The left edge of the row's content within the table: 0 for a closed row, negative by the
    // width of the delete button for an open one.
    qreal contentLeft(int index) const { return row(index)->contentView()->mapTo(panel()->tableView(), QPoint()).x(); }
    void swipeRow(int index)
    {
        const QRectF rect = panel()->tableView()->rectForRowAtIndexPath({0, index});
        // The row's rectangle is mapped without taking off a scroll offset, so this holds while
        // the list stands at its top, as it does with the two rows used here.
        const QPointF centre = panel()->tableView()->mapTo(delegate.window(), rect.center().toPoint());
        // A drag of 300 points to the left across the row's centre uncovers its delete button.
        swipe(centre + QPointF(150, 0), centre - QPointF(150, 0));
    }
};

TEST_F(ReadRecordPanel, ListsTheHistoryAndDeletesARowOnlyOnceTheQuestionIsAnswered)
{
    const QDateTime now = QDateTime::currentDateTime();
    read(1004, QStringLiteral("剑歌行"), now.addDays(-3));
    read(1001, QStringLiteral("星海拾光录"), now);
    ASSERT_NE(storeFront(), nullptr);
    tap(storeFront()->navLeftBtn());
    ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
    step(300ms);
    EXPECT_EQ(panel()->titleLabel()->text(), QStringLiteral("阅读记录"));
    ASSERT_EQ(panel()->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(row(0)->novelName()->text(), QStringLiteral("星海拾光录")) << "newest first";
    // The date is formatted from the same moment that was stored, so a run around midnight still
    // agrees. For the fifth of March the text is "03-05阅读".
    EXPECT_EQ(row(0)->novelTime()->text(), now.toString(QStringLiteral("MM-dd")) + QStringLiteral("阅读"));
    for (int index : {0, 1}) {
        HistoryTableViewCell *cell = row(index);
        ASSERT_TRUE(cell->disclosure()->isVisible()) << index;
        EXPECT_EQ(cell->disclosure()->text(), QStringLiteral("›"));
        // The mark stands at the row's right end, clear of the texts.
        const QRect mark(cell->disclosure()->mapTo(cell, QPoint()), cell->disclosure()->size());
        EXPECT_GE(mark.right(), cell->width() - 30);
        // The name's right edge must not pass the mark's left edge, with both measured in the
        // cell's own coordinates.
        EXPECT_LE(cell->novelName()->mapTo(cell, QPoint()).x() + cell->novelName()->width(), mark.left());
    }
    // Each row shows its book's own cover once it has come, not the stand-in.
    const QImage standIn = platform::imageNamed(QStringLiteral("book_cover_def.png"));
    // Covers load after the rows are shown, so the picture is awaited until it differs from the
    // default cover.
    for (int index : {0, 1})
        EXPECT_TRUE(waitFor([&] { return row(index)->noveCover()->image() != standIn; })) << index;
    shot(QStringLiteral("read_record_panel_tablet.png"));

    // The swiped row stays open while the question is asked; "取消" closes it at once.
    swipeRow(1);
    platform::Button *remove = panel()->rowDeletion()->deleteButtonForRowAtIndexPath({0, 1});
    ASSERT_NE(remove, nullptr);
    tap(remove);
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    // Half a second is enough for a row that wrongly closes to have moved, which makes the offset
    // check after it meaningful.
    step(500ms);
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(), QStringLiteral("确定删除?"));
    EXPECT_EQ(contentLeft(1), -platform::TableRowDeletion::deleteButtonWidth);
    shot(QStringLiteral("read_record_panel_asking_tablet.png"));
    tapAlertButton(0);
    // Read directly after the answer, with no wait, so the row must not close by a slow animation.
    EXPECT_EQ(contentLeft(1), 0);
    EXPECT_EQ(panel()->rowDeletion()->deleteButtonForRowAtIndexPath({0, 1}), nullptr);
    EXPECT_EQ(panel()->tableView()->numberOfRowsInSection(0), 2);

    // "确定" deletes the row and its history entry.
    swipeRow(1);
    // Asked for again, as the earlier button went away when the row closed and the old pointer
    // must not be used.
    remove = panel()->rowDeletion()->deleteButtonForRowAtIndexPath({0, 1});
    ASSERT_NE(remove, nullptr);
    tap(remove);
    tapAlertButton(1);
    ASSERT_EQ(panel()->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(HistoryService::sharedInstance().listHistory().size(), 1);
    // The novel left is the one read last, so the deletion hit row 1 and not merely some row.
    EXPECT_EQ(HistoryService::sharedInstance().listHistory().first()->novelId, 1001);

    // "清除记录" asks too; "取消" keeps the list, "确定" empties it.
    tap(panel()->clearRecordBtn());
    tapAlertButton(0);
    EXPECT_EQ(panel()->tableView()->numberOfRowsInSection(0), 1);
    tap(panel()->clearRecordBtn());
    tapAlertButton(1);
    EXPECT_EQ(panel()->tableView()->numberOfRowsInSection(0), 0);
    // The table and the stored history are both checked; an emptied table alone would fill again
    // the next time the panel opens.
    EXPECT_TRUE(HistoryService::sharedInstance().listHistory().isEmpty());

    // The close button has the store front take the panel away.
    tap(panel()->headViewColseBtn());
    ASSERT_TRUE(waitFor([] { return panel() == nullptr; }));
}

} // namespace shelfwindowtest
