// The channel pages, the category page and search in the real window against the
// fixture service: the recommend page's buttons open them, tabs and swipes keep in
// step, a short list asks once for the page after it, a category opens its lists, and
// search runs from the history to the results (phone, and the novel search on a
// tablet). Leaves PNGs of a channel list, the category page and both search pages.

#include "app/AppDelegate.h"

#include "AppWindowTestSupport.h"
#include "FixtureServer.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "data/api/ApiContext.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "foundation/widgets/ZRStarRatingView.h"
#include "library/phone/LibraryCommendNavCollectionViewCell.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryListViewController.h"
#include "library/phone/LibraryListViewModel.h"
#include "library/phone/LibraryMetaPagerViewController.h"
#include "library/phone/LibraryMetaViewController.h"
#include "library/phone/LibraryMetaViewModel.h"
#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibraryTypeCollectionViewCell.h"
#include "library/phone/LibraryTypeViewController.h"
#include "library/phone/LibraryViewController.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/search/KeywordService.h"
#include "library/search/SearchPhoneViewController.h"
#include "library/search/SearchViewController.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "platform/AlertView.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/Reachability.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace channelswindowtest {

// The manual clock drives the app's timers while the fixture server answers its requests, so a
// test moves on either with step(), which only passes clock time, or with waitFor(), which polls
// until a reply has reached the screen. Call launch() first in each test: until then the app has
// neither its service address nor a window. Members are destroyed in reverse order, so the
// delegate goes before the server and the clock it was run with.
struct ChannelsWindow : ::testing::Test {
    platform::ManualClock clock;
    fixture::FixtureServer server;
    AppDelegate delegate;
    // The ids the detail opener was called with, in order. Tests compare the whole list, so a
    // novel opened twice by one tap fails as surely as a wrong one.
    QList<qint64> detailOpened;

    // Not done in SetUp(), because the tablet test has to set the device idiom before the app
    // starts.
    void launch()
    {
        // The address and the network status are set before the app starts, so that whatever it
        // asks for while launching already goes to the fixture service.
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
        // Takes the place of the real detail page: it notes the id and returns a bare controller
        // to be pushed, so a tap on a novel still grows the navigation stack without loading a
        // detail page. It captures this fixture, and each launch() puts its own in place.
        AppService::openers().novelDetail = [this](qint64 novelId, qint64, const QString &) {
            detailOpened << novelId;
            return new platform::ViewController;
        };
        step(50ms);
    }

    void step(std::chrono::milliseconds by) { clock.advance(by); }
    // Every icon shown draws its glyph, from the icon font, and no two hairlines are drawn
    // as one: checked on every shot and where every test ends.
    void expectIconsDrawn()
    {
        const QStringList faults = screenshape::faultyIconTexts(delegate.window());
        EXPECT_TRUE(faults.isEmpty()) << "icon texts:\n" << qPrintable(faults.join(QLatin1Char('\n')));
    }
    // Lets the screen settle first, then checks icons and hairlines, then writes the file. The
    // checks are not fatal, so a faulty screen still leaves its picture. The result only says
    // whether the file was saved; callers wrap it in EXPECT_TRUE.
    bool saveShot(const QString &path)
    {
        QString why;
        EXPECT_TRUE(windowtest::settle(clock, delegate.window(), {}, &why)) << "the screen never settled: " << qPrintable(why);
        expectIconsDrawn();
        windowtest::expectHairlinesApart(delegate.window());
        return delegate.window()->saveScreenshot(path);
    }
    // Runs after a failed test too, even one that stopped in launch(), so the window may not exist
    // yet.
    void TearDown() override
    {
        if (delegate.window()) {
            expectIconsDrawn();
            windowtest::expectHairlinesApart(delegate.window());
        }
    }
    // Each poll moves the clock by 20 ms before it tries the condition, so animations and delayed
    // work go on while a reply is awaited. The condition may run many times: it has to be
    // repeatable, and pointers it stores should be found anew on each run. Returns false when the
    // limit passes without success.
    bool waitFor(const std::function<bool()> &condition)
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(20ms);
                return condition();
            },
            15000);
    }
    // The navigation stack must not be empty, which holds once the root page is up. topAs() gives
    // null when the top page is of another class, so tests assert on it before using it.
    platform::ViewController *top() const { return AppService::rootController()->viewControllers().last(); }
    template <class Page>
    Page *topAs() const
    {
        return qobject_cast<Page *>(top());
    }

    // Sends the event straight to the target, with no hit test on the way: the caller chooses the
    // widget and gives the point in window coordinates, which are mapped to the widget's own here.
    // `buttons` is what is held after the event, so a release passes NoButton and a move passes
    // LeftButton.
    void mouse(QWidget *target, QEvent::Type type, QPointF windowPoint, Qt::MouseButtons buttons)
    {
        const QPointF local = target->mapFrom(delegate.window(), windowPoint.toPoint());
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    QWidget *widgetAt(QPointF windowPoint) const
    {
        // childAt() gives null where no child lies under the point; the window itself then takes
        // the event.
        QWidget *w = delegate.window()->childAt(windowPoint.toPoint());
        return w ? w : delegate.window();
    }
    void tap(QPointF at)
    {
        // Found once, before the press, so the release goes to the same widget even if the press
        // changes what lies under the point, as Qt's own mouse grab would have it.
        QWidget *target = widgetAt(at);
        mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
        step(20ms);
    }
    // Waits until the widget can really be touched, as it may still be sliding in or be covered.
    // If it never can, the failure names the class of the widget lying there instead, and the tap
    // is sent all the same.
    void tap(QWidget *widget)
    {
        EXPECT_TRUE(waitFor([&] { return windowtest::touchable(delegate.window(), widget); }))
            << "a tap there would touch " << widgetAt(centreOf(widget))->metaObject()->className();
        tap(centreOf(widget));
    }
    // Six moves, 16 ms apart, all sent to the widget under the starting point. From x 330 to x 20
    // each step is -310 / 6, about -51.7, so the moves pass 278.3, 226.7 and so on to 20. The
    // spacing gives the drag a duration on the manual clock, and the 500 ms after the release let
    // the page come to rest.
    void swipe(QPointF from, QPointF to)
    {
        QWidget *target = widgetAt(from);
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i) {
            mouse(target, QEvent::MouseMove, from + (to - from) * i / 6, Qt::LeftButton);
            step(16ms);
        }
        mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
        step(500ms);
    }
    QPointF centreOf(QWidget *widget) const { return widget->mapTo(delegate.window(), widget->rect().center()); }
    // A tap on the field, which takes the keyboard.
    void focus(platform::TextField *field)
    {
        tap(field);
        // Asks for the keyboard outright, so the field has it whether or not the tap gave it.
        field->becomeFirstResponder();
        step(20ms);
    }
    // Chinese arrives whole, as from an input method.
    static void type(platform::TextField *field, const QString &text)
    {
        // Each character is an edit of its own: 岚川 changes the text twice, first to 岚, then to 岚川.
        // A QChar is one UTF-16 unit, so the text has to stay within the characters that fit in
        // one.
        for (const QChar c : text)
            field->lineEdit()->insert(QString(c));
    }
    // Lets the push slide in.
    void settle() { step(600ms); }

    // The recommend page's navigation button of `kind` (0 轻小说 … 3 排行, 5 分类).
    void tapNavigationButton(int kind)
    {
        // Works only from the phone's store front with the recommend page in front. value(0) gives
        // null for an empty list, so a page that is not there yet ends in the assertions and not
        // in a crash. The function returns void because gtest's fatal assertions need that.
        auto *root = qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
        ASSERT_NE(root, nullptr);
        auto *recommend = qobject_cast<LibraryCommendPagerViewController *>(root->libVC()->viewControllers().value(0));
        ASSERT_NE(recommend, nullptr);
        // The page shows its cached buttons, then the service's: a reload may hand a cell
        // to another button, so the cell is looked up again right before the tap.
        QWidget *button = nullptr;
        ASSERT_TRUE(waitFor([&] {
            button = recommend->collectionView()->cellForItemAtIndexPath({0, kind});
            return button && windowtest::touchable(delegate.window(), button);
        }));
        // Taps the point and not the widget: the widget overload would wait again, and the clock
        // it moves could let a reload hand the cell to another button.
        tap(centreOf(button));
        settle();
        // More than one controller means that a page was pushed, so the stack must hold only the
        // root when this is called.
        ASSERT_TRUE(waitFor([&] { return AppService::rootController()->viewControllers().size() > 1; }))
            << "the button opened no page";
    }

    // The pager's first controller is the page in front. It changes with each swipe or tab, so a
    // result kept by the caller is good only for comparing.
    static LibraryListViewController *shownList(LibraryMetaViewController *meta)
    {
        return qobject_cast<LibraryListViewController *>(meta->libVC()->viewControllers().value(0));
    }
    bool listShows(LibraryMetaViewController *meta, quint64 listType, int rows)
    {
        // Looks the list up again on each poll, since a swipe or a tab tap replaces it. The type
        // keeps the previous channel's list from passing, the exact row count waits for the reply,
        // and the visible cells show that the rows have been laid out as well as loaded.
        return waitFor([&] {
            LibraryListViewController *list = shownList(meta);
            return list && list->libraryListType() == listType && list->collectionView()->numberOfItemsInSection(0) == rows
                   && !list->collectionView()->visibleCells().isEmpty();
        });
    }
    // Requests of the path whose query holds every one of the parts.
    int requestsFor(const QString &path, const QStringList &queryParts = {})
    {
        // Counts from the start of the server. Parts are looked for in the raw query, in no order,
        // so an encoded value must be given in its encoded form; with no parts, every request of
        // the path counts.
        int count = 0;
        for (const auto &request : server.http().requests()) {
            const QString query = QString::fromUtf8(request.rawQuery);
            count += request.path == path.toUtf8()
                     && std::all_of(queryParts.begin(), queryParts.end(),
                                    [&](const QString &part) { return query.contains(part); });
        }
        return count;
    }
};

// The first three tabs stand for the list types 3, 4 and 5. The row counts differ from tab to tab
// (4, 6 and 2), so a list left over from another channel cannot be taken for the new one.
TEST_F(ChannelsWindow, TheRankingsOpenTheirTabsAndSwipesKeepThemInStep)
{
    launch();
    tapNavigationButton(3);
    auto *meta = topAs<LibraryMetaViewController>();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->typeTitleLabel()->text(), QStringLiteral("排行"));
    EXPECT_EQ(meta->nav()->buttons().size(), 6);
    // The fixture's four novels that are not Japanese light novels.
    ASSERT_TRUE(listShows(meta, 3, 4));
    EXPECT_TRUE(platform::Analytics::shared().pageEvents().contains(QStringLiteral("begin:排行")));
    step(600ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("channel_list_phone.png"))));

    // A swipe to the left shows the next channel and moves the tab.
    swipe(QPointF(330, 400), QPointF(20, 400));
    ASSERT_TRUE(listShows(meta, 4, 6));
    // Waited for separately, because the tab may follow a moment after the list has changed.
    ASSERT_TRUE(waitFor([&] { return meta->nav()->selectBtnIndex() == 1; }));
    EXPECT_EQ(meta->libraryMetaViewModel()->channelIndex(), 1);

    // A tab tap shows its channel at once; the selected tab changes nothing.
    tap(meta->nav()->buttons().at(2));
    ASSERT_TRUE(listShows(meta, 5, 2));
    // Kept to compare identity: a second tap on the selected tab must leave this very controller
    // in place, not a fresh one with the same type and rows.
    LibraryListViewController *shown = shownList(meta);
    tap(meta->nav()->buttons().at(2));
    step(100ms);
    EXPECT_EQ(shownList(meta), shown);

    // Rankings have one page: the short list asks for nothing more.
    step(300ms);
    // Pages count from zero, so page=1 would be the second one. The clock is moved on before the
    // count, to give such a request the chance to go out.
    EXPECT_EQ(requestsFor(QStringLiteral("/ranks/week/novels"), {QStringLiteral("page=1")}), 0);

    // Back to the store front.
    tap(meta->backButton());
    settle();
    // Both are needed: the store front has to be the current tab, and no pushed page may be left
    // above it.
    EXPECT_NE(qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController()), nullptr);
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 1);
}

TEST_F(ChannelsWindow, AShortNewestListAsksOnceForTheNextPageAndARowOpensItsNovel)
{
    launch();
    tapNavigationButton(0);
    auto *meta = topAs<LibraryMetaViewController>();
    ASSERT_NE(meta, nullptr);
    ASSERT_TRUE(listShows(meta, 1, 6));
    LibraryListViewController *list = shownList(meta);
    // Fewer than seven rows: the page after is asked for, comes back empty, and ends it.
    ASSERT_TRUE(waitFor([&] { return list->libraryListViewModel()->loadedAll(); }));
    // Counted twice with 300 ms between: the first count shows that the second page was asked for,
    // the other that the empty answer ended the loading and did not set off another request.
    EXPECT_EQ(requestsFor(QStringLiteral("/novels"), {QStringLiteral("page=1")}), 1);
    step(300ms);
    EXPECT_EQ(requestsFor(QStringLiteral("/novels"), {QStringLiteral("page=1")}), 1);

    // No page before the first channel.
    swipe(QPointF(40, 400), QPointF(330, 400));
    // The same controller is still in front, so the swipe neither changed the channel nor rebuilt
    // the page.
    EXPECT_EQ(shownList(meta), list);

    auto *row = dynamic_cast<LibraryNovelCollectionViewCell *>(list->collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    tap(row);
    // The expected id comes from the row itself, so the check does not depend on the order of the
    // fixture's novels.
    EXPECT_EQ(detailOpened, QList<qint64>{row->novelId()});
}

TEST_F(ChannelsWindow, TheCategoryPageOpensACategorysLists)
{
    launch();
    tapNavigationButton(5);
    auto *types = topAs<LibraryTypeViewController>();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->typeTitleLabel()->text(), QStringLiteral("分类"));
    ASSERT_TRUE(waitFor([&] { return types->collectionView()->visibleCells().size() == 9; }));
    // Items 0 and 2 are the two ends of the first row when three fit, which the comparison of
    // their y below relies on.
    auto *first = dynamic_cast<LibraryTypeCollectionViewCell *>(types->collectionView()->cellForItemAtIndexPath({0, 0}));
    auto *third = dynamic_cast<LibraryTypeCollectionViewCell *>(types->collectionView()->cellForItemAtIndexPath({0, 2}));
    ASSERT_TRUE(first && third);
    // Three to a row.
    EXPECT_EQ(first->frame().y(), third->frame().y());
    EXPECT_FALSE(first->typeImageView()->image().isNull());
    step(300ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("category_phone.png"))));

    tap(first);
    settle();
    auto *meta = topAs<LibraryMetaViewController>();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->typeTitleLabel()->text(), QStringLiteral("奇幻"));
    // The category's id has to travel from the tapped cell to the page's model and on into the
    // query: type id 1 here, then tid=1 in the single first-page request below. listShows() comes
    // before that count, so the request has been answered by then.
    EXPECT_EQ(meta->libraryMetaViewModel()->typeId(), 1);
    ASSERT_TRUE(listShows(meta, 12, 1));
    EXPECT_EQ(requestsFor(QStringLiteral("/novels"), {QStringLiteral("tid=1"), QStringLiteral("page=0")}), 1);
    EXPECT_TRUE(platform::Analytics::shared().pageEvents().contains(QStringLiteral("begin:奇幻")));
}

// Walks the search page through its states: History on focus, Suggestions while typing, Results on
// Return, History again when the field is emptied, and Initial once the history is cleared. Each
// wait must pass before the next step, and the keyword store has to be empty at the start, as the
// first check expects no rows.
TEST_F(ChannelsWindow, SearchRunsFromTheHistoryToTheResults)
{
    launch();
    auto *root = qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(root, nullptr);
    tap(root->searchButton());
    settle();
    auto *search = topAs<SearchPhoneViewController>();
    ASSERT_NE(search, nullptr);

    // Focusing an empty field with no history: an empty list, no clear button.
    focus(search->searchTextField());
    ASSERT_TRUE(waitFor([&] { return search->searchStatus() == SearchViewModel::History; }));
    EXPECT_EQ(search->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(search->clearHisBtn()->isHidden());

    type(search->searchTextField(), QStringLiteral("岚川"));
    // The state alone is not enough: the rows come with the service's answer, so both are waited
    // for.
    ASSERT_TRUE(waitFor([&] {
        return search->searchStatus() == SearchViewModel::Suggestions && search->tableView()->numberOfRowsInSection(0) == 1;
    }));
    QTest::keyClick(search->searchTextField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        return search->searchStatus() == SearchViewModel::Results && search->collectionView()->visibleCells().size() == 2;
    }));
    // One table serves history and suggestions; the results have a collection view of their own,
    // which takes its place.
    EXPECT_TRUE(search->tableView()->isHidden());
    // A cell shows the default cover until its own arrives. Waiting for the last of them keeps
    // placeholders out of the picture saved next. The cast relies on every result being a
    // LibraryNovelCollectionViewCell.
    ASSERT_TRUE(waitFor([&] {
        for (platform::CollectionViewCell *cell : search->collectionView()->visibleCells())
            if (static_cast<LibraryNovelCollectionViewCell *>(cell)->novelCoverImage()->image()
                == StoreFrontStyle::defaultCover())
                return false;
        return true;
    }));
    step(600ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("search_results_phone.png"))));

    auto *novel = dynamic_cast<LibraryNovelCollectionViewCell *>(search->collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(novel, nullptr);
    tap(novel);
    EXPECT_EQ(detailOpened, QList<qint64>{novel->novelId()});
    settle();
    // Popped without animation, so the search page is back in front with its text still in the
    // field.
    AppService::rootController()->popViewController(false);
    step(100ms);

    // Emptying the field shows the history with the keyword just searched.
    search->searchTextField()->lineEdit()->clear();
    ASSERT_TRUE(waitFor([&] { return search->searchStatus() == SearchViewModel::History; }));
    // One row only: the keyword is stored when it is searched, and the partial text on the way to
    // it leaves nothing behind.
    ASSERT_EQ(search->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(search->clearHisBtn()->isHidden());
    step(300ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("search_history_phone.png"))));

    // Clearing asks first; cancelling keeps it, confirming empties it.
    tap(search->clearHisBtn());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    // Button 0 cancels and button 1 confirms. The keywords are read from the store and not from
    // the table, so the check covers what is kept as well as what is shown. Finding exactly one
    // alert again below also proves that the first one closed.
    tap(platform::AlertView::visibleAlerts().first()->buttonAtIndex(0));
    EXPECT_EQ(KeywordService::listKeywordFromDB().size(), 1);
    tap(search->clearHisBtn());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    tap(platform::AlertView::visibleAlerts().first()->buttonAtIndex(1));
    EXPECT_TRUE(KeywordService::listKeywordFromDB().isEmpty());
    // With nothing left to list, the page goes back to Initial and not to an empty History.
    EXPECT_EQ(search->searchStatus(), SearchViewModel::Initial);
    EXPECT_TRUE(search->clearHisBtn()->isHidden());

    tap(search->cancelBtn());
    settle();
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 1);
}

TEST_F(ChannelsWindow, TheTabletNovelSearchShowsTwoResultsToARow)
{
    // Set before launch(), so that the app comes up in its tablet form from the start.
    platform::Device::setIdiom(platform::Idiom::Tablet);
    launch();
    // Written straight to the store before the page opens, so the history has its one row without
    // a search having been run first.
    KeywordService::addKeywordToDBNamed(QStringLiteral("岚川"));
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::novelSearchPage));
    settle();
    auto *search = topAs<SearchViewController>();
    ASSERT_NE(search, nullptr);
    focus(search->searchTextField());
    ASSERT_TRUE(waitFor([&] {
        return search->searchStatus() == SearchViewModel::History && search->tableView()->numberOfRowsInSection(0) == 1;
    }));
    // A history row searches that keyword.
    tap(search->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(waitFor([&] { return search->searchStatus() == SearchViewModel::Results; }));
    // The author's two novels, side by side.
    ASSERT_TRUE(waitFor([&] { return search->collectionView()->visibleCells().size() == 2; }));
    // The store front's novel card: cover, name, stars, "分类:" and the tags.
    auto *left = dynamic_cast<LibNewestCollectionViewCell *>(search->collectionView()->cellForItemAtIndexPath({0, 0}));
    auto *right = dynamic_cast<LibNewestCollectionViewCell *>(search->collectionView()->cellForItemAtIndexPath({0, 1}));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->frame().y(), right->frame().y());
    // The expected size comes from the page's own rule for the current screen width, so the check
    // holds on any width the device reports.
    EXPECT_EQ(left->frame().size(), SearchViewController::itemSizeFor(true, platform::Device::screenSize().width()));
    // Each label is compared with the item the card itself holds, which keeps the fixture's texts
    // out of the test. The type name is asserted first, for with an empty one the bare prefix 分类:
    // would match; the tags are checked for emptiness for the same reason.
    for (LibNewestCollectionViewCell *card : {left, right}) {
        const QVariantMap item = card->item();
        const QVariantMap expand = item.value(QStringLiteral("expand")).toMap();
        ASSERT_FALSE(expand.value(QStringLiteral("typeName")).toString().isEmpty());
        EXPECT_EQ(card->nameLabel()->text(), item.value(QStringLiteral("novelName")).toString());
        EXPECT_EQ(card->categoryLabel()->text(),
                  QStringLiteral("分类:") + expand.value(QStringLiteral("typeName")).toString());
        EXPECT_EQ(card->tagLabel()->text(),
                  LibNewestCollectionViewCell::tagsText(expand.value(QStringLiteral("tags")).toList()));
        EXPECT_FALSE(card->tagLabel()->text().isEmpty());
        EXPECT_TRUE(card->starView()->isVisible());
    }
    ASSERT_TRUE(waitFor([&] {
        return left->coverImageView()->image() != LibNewestCollectionViewCell::placeholder()
               && right->coverImageView()->image() != LibNewestCollectionViewCell::placeholder();
    }));
    step(600ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("search_results_tablet.png"))));

    const qint64 leftNovel = left->item().value(QStringLiteral("novelId")).toLongLong();
    tap(left);
    ASSERT_EQ(detailOpened, QList<qint64>{leftNovel});
    settle();
    // The root, the search page and the bare controller that the detail opener returned.
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 3);
}

} // namespace channelswindowtest
