// The screens with the longest texts and largest counts the service gives, and pictures
// that take a second to come: no label's text is cut through a line (it shows whole
// lines, the last ending in an ellipsis when text is left over), no two texts are drawn
// over each other, and every picture with a placeholder shows it until it arrives. One test
// per family of screens, phone and tablet; each leaves PNGs while the pictures load and
// once they are in.

#include "AppWindowTestSupport.h"

#include "ScreenShape.h"
#include "ScreenshotPath.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/screens/BookShelfListViewController.h"
#include "BookShelf/screens/BookShelfPageViewController.h"
#include "BookShelf/screens/BookShelfViewController.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MineViewController.h"
#include "audio/screens/AlbumListViewController.h"
#include "audio/screens/AudioPlayView.h"
#include "audio/screens/MediaDetailViewController.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comics/detail/screens/ComicsListViewController.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/NovelCmtViewController.h"
#include "comments/tablet/AddLongCommentViewController.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "comments/tablet/LongCommentDetailViewController.h"
#include "comments/tablet/ShortCommentDetailViewController.h"
#include "comments/tablet/SimpleCmtControllerHD.h"
#include "detail/kit/MediaDetailCells.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/bars/ZRCircleHeaderBarView.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryListViewController.h"
#include "library/phone/LibraryMetaPagerViewController.h"
#include "library/phone/LibraryMetaViewController.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibraryTypeViewController.h"
#include "library/phone/LibraryViewController.h"
#include "library/tablet/LibCategoryContentView.h"
#include "library/tablet/LibCommendContentView.h"
#include "library/tablet/LibRankingsContentView.h"
#include "library/tablet/LibViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "reader/menus/TopActionMenuView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/web/WebScreens.h"
#include "social/MessageViewController.h"
#include "social/MineMessageView.h"

using namespace std::chrono_literals;

namespace {

// The delay of a second keeps pictures on their way long enough for a screen to be looked at
// before they are in. The options are built in a function because the base class takes them in its
// constructor, before any member of the test exists.
fixture::FixtureOptions longTextsSlowPictures()
{
    fixture::FixtureOptions options;
    options.longTexts = true;
    options.pictureDelayMs = 1000;
    return options;
}

// A test brings a screen up, waits for its data and hands it to expectShape(), which looks at it
// while pictures load and again once they are in, leaving a PNG of each state. The tablet tests
// use the same checks and differ only in the idiom and in the ways to reach a screen.
struct LongTextsWindow : AppWindowTest {
    // Read in SetUp(), so a derived fixture has to set it in its constructor.
    platform::Idiom idiom = platform::Idiom::Phone;

    LongTextsWindow() : AppWindowTest(longTextsSlowPictures()) {}
    void SetUp() override
    {
        // Goes before the base class's SetUp(), so that what is brought up there already sees the
        // right form. gtest builds the whole object first, so a value set by a derived constructor
        // is in place by now.
        platform::Device::setIdiom(idiom);
        AppWindowTest::SetUp();
    }

    platform::Window *window() const { return delegate.window(); }
    // Signed in, the tab of `index` in front; the shelf once it shows its pockets' entries.
    void showTabSignedIn(int index)
    {
        signIn();
        AppService::changeRootViewControllerTo(index);
        // Only the shelf has a condition of its own to wait for, as its entries come from the
        // service after the tab is in front; for other tabs the step below has to do.
        if (index == AppService::kShelfTab) {
            ASSERT_TRUE(waitFor([&] { return shelfShowsItsPockets(); }));
        }
        step(800ms);
    }
    // Each step of the way may still be missing (another tab, no pager, another page), and each
    // then counts as not ready, so this can be polled from the moment the tab is changed.
    static bool shelfShowsItsPockets()
    {
        auto *shelf = qobject_cast<BookShelfViewController *>(RootViewController::sharedInstance().currentViewController());
        auto *grid = shelf && shelf->pageVC() ? qobject_cast<BookShelfListViewController *>(shelf->pageVC()->shownPage())
                                              : nullptr;
        if (!grid || !grid->bookShelfListViewModel()->hadLoadedOnline())
            return false;
        // The grid ends in the add-book cell.
        const qsizetype entries = grid->bookShelfListViewModel()->datalist().size();
        // With three entries the grid has to show four items. An empty shelf would show the
        // add-book cell alone, which the first condition turns down, and a count that does not
        // match means the grid has yet to reload.
        return entries > 0 && grid->collectionView()->numberOfItemsInSection(0) == entries + 1;
    }
    // The screen's name, the family and the form make up the file name, such as
    // storefront_longtexts_phone.png, so phone and tablet shots of one screen do not overwrite
    // each other.
    void shot(const QString &name)
    {
        const QString form = idiom == platform::Idiom::Tablet ? QStringLiteral("tablet") : QStringLiteral("phone");
        EXPECT_TRUE(saveShot(shotPath(name + QStringLiteral("_longtexts_") + form + QStringLiteral(".png"))));
    }
    // An empty list passes. Otherwise the message names the screen and the kind of fault and gives
    // each find a line of its own. It is not fatal, so one look at a screen reports all kinds of
    // faults together.
    static void expectNone(const QStringList &found, const char *what, const QString &screen)
    {
        EXPECT_TRUE(found.isEmpty()) << qPrintable(screen) << ", " << what << ":\n"
                                     << qPrintable(found.join(QLatin1Char('\n')));
    }
    void expectWholeTexts(const QString &screen)
    {
        expectNone(screenshape::cutLabels(window()), "cut texts", screen);
        expectNone(screenshape::overlappingLabels(window()), "texts over each other", screen);
        expectNone(screenshape::labelsOnOneLine(window()), "line feeds drawn as no break", screen);
        expectNone(screenshape::lostHairlines(window()), "hairlines not drawn", screen);
    }

    // The loading pictures that show nothing, but for the tablet store front's recommended
    // covers and banner covers and the comic list's covers: those stay empty until their
    // picture comes.
    static bool loadsWithoutPlaceholder(const QString &holders)
    {
        // The match is on class names inside the description of a picture's holders, so the
        // compiler will not notice when one of these classes is renamed: the string here has to
        // follow.
        return holders.contains(QLatin1String("LibCommendCollectionViewCell"))
               || holders.contains(QLatin1String("LibCommentCollectionReusableView"))
               || holders.contains(QLatin1String("ComicsListTableViewCell"));
    }
    QStringList blankPicturesWithPlaceholders() const
    {
        QStringList blank = screenshape::blankLoadingPictures(window());
        blank.removeIf(loadsWithoutPlaceholder);
        return blank;
    }
    // While the screen's pictures are on their way none of those shows nothing; the
    // screen's texts keep their shape before and after the pictures are in.
    enum Pictures { Pending, MayBeHeld };
    // Pending requires at least one picture to be on its way, for screens that must show their
    // loading state. MayBeHeld is for screens whose pictures may have been fetched already by an
    // earlier one: if none is loading, the first half is left out and only the finished screen is
    // checked.
    void expectShape(const QString &screen, Pictures pictures = Pending)
    {
        // Without this wait a screen that had not yet asked for its pictures would pass over the
        // loading checks unnoticed.
        if (pictures == Pending) {
            ASSERT_TRUE(waitFor([&] { return screenshape::loadingPictures(window()) > 0; })) << qPrintable(screen);
        }
        // The blank pictures are looked for first, before the other checks and the shot give a
        // picture time to arrive.
        if (screenshape::loadingPictures(window()) > 0) {
            expectNone(blankPicturesWithPlaceholders(), "blank pictures", screen);
            expectWholeTexts(screen);
            shot(screen + QStringLiteral("_loading"));
        }
        EXPECT_TRUE(waitFor([&] { return screenshape::loadingPictures(window()) == 0; })) << qPrintable(screen);
        // Time for the last picture to be drawn and the layout to come to rest. The texts are then
        // checked a second time, since an arriving picture may move them.
        step(300ms);
        expectWholeTexts(screen);
        shot(screen);
    }

    // The introduction row holds its text exactly, at the line spacing of 5 points: no band
    // above or below it.
    void expectIntroductionHeldExactly()
    {
        // Fails when no such row is found, as the loop would otherwise check nothing and pass.
        const QList<MediaDetailIntroduceTableViewCell *> rows = window()->findChildren<MediaDetailIntroduceTableViewCell *>();
        ASSERT_FALSE(rows.isEmpty());
        for (MediaDetailIntroduceTableViewCell *row : rows) {
            platform::Label *intro = row->introLabel();
            ASSERT_TRUE(intro->attributedText().has_value());
            // A missing spacing is read as 0 and so fails against 5.
            EXPECT_EQ(intro->attributedText()->attributesAt(0).lineSpacing.value_or(0), 5);
            // The text is measured at the width the label really has, so it wraps as it does on
            // the screen; the label's height may differ from the result by no more than one point.
            const qreal text = platform::TextMeasure::boundingSize(*intro->attributedText(), intro->width()).height();
            EXPECT_NEAR(intro->height(), text, 1.0);
        }
    }

    // The phone store front's recommend page.
    LibraryCommendPagerViewController *recommendPage() const
    {
        // Null while another tab is in front or the pager is still empty; callers assert on it
        // first.
        auto *root = qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
        return root ? qobject_cast<LibraryCommendPagerViewController *>(root->libVC()->viewControllers().value(0)) : nullptr;
    }
    // The recommend page's button of `kind` (0 轻小说, 1 有声, 2 漫画, 3 排行, 5 分类).
    void tapNavigationButton(int kind)
    {
        LibraryCommendPagerViewController *recommend = recommendPage();
        ASSERT_NE(recommend, nullptr);
        // Passes a way to find the cell and not the cell itself, because a reload may hand a cell
        // to another button. Nothing here checks that a page opened: callers wait for the page
        // they expect with waitForTop().
        tapFound([&] { return recommend->collectionView()->cellForItemAtIndexPath({0, kind}); });
        step(600ms);
    }
};

// The constructor body runs after the base constructors and before SetUp(), which is just in time
// for the idiom to be used.
struct TabletLongTextsWindow : LongTextsWindow {
    TabletLongTextsWindow() { idiom = platform::Idiom::Tablet; }
    LibViewController *root() const
    {
        return qobject_cast<LibViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    // The header's buttons and the root's pages share their index: openTab(2) brings up page(2).
    // The root is used without a check, so tests assert on it beforehand.
    void openTab(int index) { tap(centreOf(root()->circleHeaderBarView()->buttons().at(index))); }

    // The reader's comment panel, opened from its menu over novel 1002's first chapter.
    ReaderViewController *reader() const
    {
        return qobject_cast<ReaderViewController *>(AppService::rootController()->topViewController());
    }
    // reader(), menu() and commentPanel() build on each other, and each gives null until the one
    // before it is there. That makes them fit to be polled, and to be called again at any time
    // instead of keeping a pointer.
    ReaderMenuViewControllerHD *menu() const
    {
        return reader() ? qobject_cast<ReaderMenuViewControllerHD *>(reader()->menuVC()) : nullptr;
    }
    SimpleCmtControllerHD *commentPanel() const
    {
        return menu() ? qobject_cast<SimpleCmtControllerHD *>(menu()->simpleCmtVC()) : nullptr;
    }
    // The way in has a fixed order: the reader's push has to end, a tap in the middle of the page
    // brings up the menu, and the menu's comment button opens the panel. A tap sent too early
    // would meet a page still moving or a button not yet in place, hence the wait or step before
    // each.
    void openCommentPanel()
    {
        // Only the id and the name are filled in.
        auto novel = std::make_shared<Novel>();
        novel->novelId = 1002;
        novel->novelName = QStringLiteral("青石巷的猫");
        AppService::toReadNovel(novel, nullptr);
        ASSERT_TRUE(waitFor([&] { return reader() && !AppService::rootController()->isTransitioning(); }));
        step(500ms);
        tap(centreOf(reader()->view()));
        ASSERT_TRUE(waitFor([&] { return menu() != nullptr; }));
        step(300ms);
        tap(menu()->topActionMenuView()->commentBtn());
        ASSERT_TRUE(waitFor([&] { return commentPanel() != nullptr; }));
    }
    template <class Row>
    Row *firstRow(platform::TableView *table) const
    {
        // Rows that cannot be touched, such as one lying under a bar, are passed over. Null means
        // no row of that class is there yet, so the caller can go on polling.
        for (platform::TableViewCell *cell : table->visibleCells())
            if (auto *row = qobject_cast<Row *>(cell); row && touchable(row))
                return row;
        return nullptr;
    }
    // The panel a tap on `part` of the list's first row of its kind lays over the list,
    // looked at once it is there.
    template <class Row, class Part, class Panel>
    auto lookAtPanelOfFirstRow(platform::TableView *list, Part part, Panel panel, const QString &screen)
    {
        // The row is found afresh on each try, and `part` picks the widget inside it whose tap
        // opens the panel, such as the time label of a comment or the title of a review.
        tapFound([&]() -> QWidget * {
            Row *row = firstRow<Row>(list);
            return row ? part(row) : nullptr;
        });
        // Not a fatal assertion, because those need a function that returns void and this one
        // returns the panel. The caller gets null if it never came and has to assert on it.
        EXPECT_TRUE(waitFor([&] { return panel() != nullptr; })) << qPrintable(screen);
        step(800ms);
        // Without a panel the list beneath it would be checked and saved under the panel's name.
        if (panel())
            expectShape(screen, MayBeHeld);
        return panel();
    }
    // A popup's texts keep their shape with a whole comment of text in it.
    template <class Popup>
    void expectPopupShape(Popup *popup, const QString &screen)
    {
        step(500ms);
        // A thousand characters without a space or a line feed, so the text can only wrap between
        // characters and runs far past what the popup can show.
        popup->contentTextView()->setText(QString(1000, QChar(0x6D77)));
        step(300ms);
        expectWholeTexts(screen);
        shot(screen);
        // Closed with its cancel button, so the text is not sent. The popup may take a moment to
        // go: callers wait until its owner no longer holds it before they touch what lies beneath.
        tap(popup->cancelBtn());
    }
};

TEST_F(LongTextsWindow, TheStoreFrontAndANovelsPage)
{
    LibraryCommendPagerViewController *recommend = recommendPage();
    ASSERT_NE(recommend, nullptr);
    // The six items come with the service's answer; only then are there covers to wait for.
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(1) == 6; }));
    expectShape(QStringLiteral("storefront"));

    // A tile opens its novel's page: name, introduction, author and counts.
    tapFound([&]() -> QWidget * {
        // The tile is picked by its novel's id among the visible ones, so its place on the page
        // does not matter. While it is not there the finder returns null and is tried again.
        for (platform::CollectionViewCell *cell : recommend->collectionView()->visibleCells())
            if (auto *tile = dynamic_cast<CommendNovelCollectionViewCell *>(cell); tile && tile->novelId() == 1001)
                return tile;
        return nullptr;
    });
    auto *page = waitForTop<NovelDetailPhoneViewController>();
    ASSERT_NE(page, nullptr);
    // The page is on top before its novel has loaded, and an empty page would have no long texts
    // to check.
    ASSERT_TRUE(waitFor([&] { return page->novelDetailViewModel()->novel() != nullptr; }));
    step(500ms);
    // The novel's cover may be held already, as the store front has just shown it.
    expectShape(QStringLiteral("detail"), MayBeHeld);
    expectIntroductionHeldExactly();
}

TEST_F(LongTextsWindow, TheRankingsAndACategorysList)
{
    // The rankings show covers the store front has fetched already: once those are in,
    // the caches are cleared as the settings page clears them, so that the rankings'
    // covers are on their way again, on a fast machine or a slow one.
    ASSERT_TRUE(waitFor([&] { return screenshape::loadingPictures(window()) == 0; }));
    AppService::cleanCache();
    tapNavigationButton(3);
    auto *rankings = waitForTop<LibraryMetaViewController>();
    ASSERT_NE(rankings, nullptr);
    ASSERT_TRUE(waitFor([&] {
        auto *list = qobject_cast<LibraryListViewController *>(rankings->libVC()->viewControllers().value(0));
        return list && !list->collectionView()->visibleCells().isEmpty();
    }));
    expectShape(QStringLiteral("rankings"));

    // The navigation buttons are on the store front, so the rankings have to be left before the
    // next one can be tapped.
    tap(rankings->backButton());
    step(600ms);
    tapNavigationButton(5);
    auto *types = waitForTop<LibraryTypeViewController>();
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(waitFor([&] { return types->collectionView()->visibleCells().size() == 9; }));
    tapFound([&] { return types->collectionView()->cellForItemAtIndexPath({0, 0}); });
    auto *category = waitForTop<LibraryMetaViewController>();
    ASSERT_NE(category, nullptr);
    ASSERT_TRUE(waitFor([&] {
        auto *list = qobject_cast<LibraryListViewController *>(category->libVC()->viewControllers().value(0));
        return list && !list->collectionView()->visibleCells().isEmpty();
    }));
    // These covers may be in the cache by now, since the rankings loaded theirs after it was
    // cleared.
    expectShape(QStringLiteral("category_list"), MayBeHeld);
}

TEST_F(LongTextsWindow, TheComicListAndAComicsPage)
{
    tapNavigationButton(2);
    auto *list = waitForTop<ComicsListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) > 0; }));
    // A row's cover stays empty until its own picture comes.
    ASSERT_TRUE(waitFor([&] { return screenshape::loadingPictures(window()) > 0; }));
    // Proves that the comic list still belongs among the exceptions in loadsWithoutPlaceholder().
    // It is done before expectShape(), which would wait for the covers and leave none to find.
    const QStringList blank = screenshape::blankLoadingPictures(window());
    EXPECT_TRUE(std::any_of(blank.begin(), blank.end(), [](const QString &holders) {
        return holders.contains(QLatin1String("ComicsListTableViewCell"));
    })) << blank.join(QLatin1Char('\n')).toStdString();
    expectShape(QStringLiteral("comic_list"));

    tapFound([&] { return list->tableView()->cellForRowAtIndexPath({0, 0}); });
    auto *page = waitForTop<ComicsDetailViewController>();
    ASSERT_NE(page, nullptr);
    // The model is null until the service has answered, and the introduction row needs its text
    // before it can be measured.
    ASSERT_TRUE(waitFor([&] { return page->detailModel() != nullptr; }));
    step(300ms);
    expectShape(QStringLiteral("comic_detail"), MayBeHeld);
    expectIntroductionHeldExactly();
}

TEST_F(LongTextsWindow, TheAlbumListAndAnAlbumsPage)
{
    tapNavigationButton(1);
    auto *list = waitForTop<AlbumListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->qkTableView()->numberOfRowsInSection(0) > 0; }));
    expectShape(QStringLiteral("album_list"));

    tapFound([&] { return list->qkTableView()->cellForRowAtIndexPath({0, 0}); });
    auto *page = waitForTop<MediaDetailViewController>();
    ASSERT_NE(page, nullptr);
    // The page comes up first and gets its album later, so the optional is empty until the answer
    // is in.
    ASSERT_TRUE(waitFor([&] { return page->albumDetail().has_value(); }));
    step(300ms);
    expectShape(QStringLiteral("album_detail"), MayBeHeld);
}

TEST_F(LongTextsWindow, TheCommentsAndACommentOfAThousandCharacters)
{
    // Opened by name with its parameters, so the test does not depend on the way through a novel's
    // page. The comment's own page is pushed over this one below, and waitForTop() tells the two
    // apart by class.
    AppService::pushScreenNamed(
        HubScreenNames::novelComments, nullptr,
        {{QStringLiteral("novelId"), 1002}, {QStringLiteral("name"), QStringLiteral("书")}, {QStringLiteral("cmtType"), 0}});
    auto *comments = waitForTop<NovelCmtViewController>();
    ASSERT_NE(comments, nullptr);
    step(800ms);
    expectShape(QStringLiteral("comments"), MayBeHeld);

    AppService::pushScreenNamed(
        HubScreenNames::commentDetail, nullptr,
        {{QStringLiteral("novelId"), 1002}, {QStringLiteral("cmtId"), 9001}, {QStringLiteral("cmtType"), 0}});
    auto *detail = waitForTop<CmtDetailViewController>();
    ASSERT_NE(detail, nullptr);
    step(800ms);
    expectShape(QStringLiteral("comment_detail"), MayBeHeld);
}

TEST_F(LongTextsWindow, TheMinePageAndTheMessages)
{
    showTabSignedIn(AppService::kMineTab);
    auto *mine = qobject_cast<MineViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(mine, nullptr);
    expectShape(QStringLiteral("mine"), MayBeHeld);

    tapFound([&] { return mine->tableView()->cellForRowAtIndexPath({1, 0}); }); // 我的消息
    auto *messages = waitForTop<MessageViewController>();
    ASSERT_NE(messages, nullptr);
    step(800ms);
    expectShape(QStringLiteral("messages"), MayBeHeld);
}

TEST_F(LongTextsWindow, TheShelf)
{
    // Has already waited for the pockets' entries from the service, so no further condition is
    // needed here.
    showTabSignedIn(AppService::kShelfTab);
    expectShape(QStringLiteral("shelf"), MayBeHeld);
}

TEST_F(TabletLongTextsWindow, TheRecommendPageAndTheRankings)
{
    ASSERT_NE(root(), nullptr);
    auto *recommend = dynamic_cast<LibCommendContentView *>(root()->page(0));
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(1) == 6; }));
    expectShape(QStringLiteral("storefront"));

    openTab(2);
    auto *tops = dynamic_cast<LibTopsContentView *>(root()->page(2));
    ASSERT_NE(tops, nullptr);
    // The page exists before it has any rows, so its content has to be waited for after the tab is
    // opened.
    ASSERT_TRUE(waitFor([&] { return tops->collectionView()->numberOfItemsInSection(0) > 0; }));
    expectShape(QStringLiteral("rankings"), MayBeHeld);
}

TEST_F(TabletLongTextsWindow, TheCategoriesAndANovelsPage)
{
    ASSERT_NE(root(), nullptr);
    openTab(4);
    auto *categories = dynamic_cast<LibCategoryContentView *>(root()->page(4));
    ASSERT_NE(categories, nullptr);
    ASSERT_TRUE(waitFor([&] { return categories->categoryCollectionView()->numberOfItemsInSection(0) == 9; }));
    // The grid of categories gives way to the first one's list.
    const auto first = categories->categoryCollectionView()->collectionViewLayout()->layoutAttributesForItemAtIndexPath({0, 0});
    ASSERT_TRUE(first.has_value());
    tap(categories->categoryCollectionView()->mapTo(
        window(), (first->frame.center() - categories->categoryCollectionView()->contentOffset()).toPoint()));
    // Grid and list are two views of the same page, and no screen is pushed. The grid being hidden
    // shows that the tap was taken, the rows that the list was loaded.
    ASSERT_TRUE(waitFor([&] {
        return categories->categoryCollectionView()->isHidden() && categories->collectionView()->numberOfItemsInSection(0) > 0;
    }));
    expectShape(QStringLiteral("category_list"), MayBeHeld);

    AppService::toOpenNovelDetailWithNovelId(1001, 1, QString());
    step(800ms);
    expectShape(QStringLiteral("detail"), MayBeHeld);
}

TEST_F(TabletLongTextsWindow, TheMinePageAndTheMessagesPanel)
{
    showTabSignedIn(AppService::kMineTab);
    auto *mine = qobject_cast<MineMainViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(mine, nullptr);
    expectShape(QStringLiteral("mine"), MayBeHeld);

    tapFound([&] { return mine->tableView()->cellForRowAtIndexPath({0, 3}); }); // 我的消息
    // On the tablet the messages open as a panel inside the mine page, so the current panel is
    // polled, and its rows with it, where the phone test waits for a new top screen.
    ASSERT_TRUE(waitFor([&] {
        auto *panel = dynamic_cast<MineMessageView *>(mine->currentPanel());
        return panel && !panel->rows().isEmpty();
    }));
    step(800ms);
    expectShape(QStringLiteral("messages"), MayBeHeld);
}

TEST_F(TabletLongTextsWindow, TheShelf)
{
    showTabSignedIn(AppService::kShelfTab);
    expectShape(QStringLiteral("shelf"), MayBeHeld);
}

// The tablet has no comic pages (the hub opens none there) and no album list (only the
// phone's store front pushes it); the album page is the phone's one, opened by the hub.
TEST_F(TabletLongTextsWindow, AnAlbumsPage)
{
    AppService::toOpenAlbumWithNovelId(0, 5001, QString());
    auto *page = waitForTop<MediaDetailViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->albumDetail().has_value(); }));
    step(300ms);
    // The header is dark until the cover it blurs arrives.
    expectWholeTexts(QStringLiteral("album_detail"));
    // The loading state is checked and saved here by hand, before the wait for the background;
    // expectShape() afterwards deals with the rest of the page's pictures.
    shot(QStringLiteral("album_detail_loading"));
    ASSERT_TRUE(waitFor([&] { return !page->audioPlayView()->backgroundImageView()->image().isNull(); }));
    expectShape(QStringLiteral("album_detail"), MayBeHeld);
}

// The reader's comment panel: comments and reviews of a thousand characters, the panel
// of each laid over the list, and the popups that write a comment, a reply and a review.
TEST_F(TabletLongTextsWindow, TheCommentPanelsAndTheirPopups)
{
    // Signed in before the reader opens, as the test goes on to open the popups for writing.
    signIn();
    openCommentPanel();
    SimpleCmtControllerHD *comments = commentPanel();
    // The same table shows comments and reviews in turn; the class of its rows tells which of them
    // is there.
    platform::TableView *list = comments->tableView();
    ASSERT_TRUE(waitFor([&] { return firstRow<NovelDetailShortCmtTableViewCell>(list) != nullptr; }));
    step(300ms);
    expectShape(QStringLiteral("comment_panel"), MayBeHeld);

    ShortCommentDetailViewController *comment = lookAtPanelOfFirstRow<NovelDetailShortCmtTableViewCell>(
        list, [](auto *row) { return row->timeLabel(); }, [&] { return comments->shortCmtDetailVC(); },
        QStringLiteral("comment_detail_panel"));
    ASSERT_NE(comment, nullptr);
    tap(comment->replayBtn());
    ASSERT_TRUE(waitFor([&] { return comment->commentAddView() != nullptr; }));
    expectPopupShape(comment->commentAddView(), QStringLiteral("reply_popup"));
    // The popup lies over the comment's panel, so it has to be gone before the panel's close
    // button can be tapped, just as the panel has to be gone before the list's buttons are.
    ASSERT_TRUE(waitFor([&] { return comment->commentAddView() == nullptr; }));
    tap(comment->headViewColseBtn());
    ASSERT_TRUE(waitFor([&] { return comments->shortCmtDetailVC() == nullptr; }));

    tap(comments->rightCommentBtn());
    ASSERT_TRUE(waitFor([&] { return comments->addShortCmtVC() != nullptr; }));
    expectPopupShape(comments->addShortCmtVC(), QStringLiteral("comment_popup"));
    ASSERT_TRUE(waitFor([&] { return comments->addShortCmtVC() == nullptr; }));

    tap(comments->rightCommentSegment()->buttons().at(1));
    // The type changes with the tap, while the rows follow when the reviews are in. Waiting for a
    // row of the review class keeps the old comments from being taken for them.
    ASSERT_TRUE(
        waitFor([&] { return comments->commentType() == 1 && firstRow<NovelDetailLongCmtTableViewCell>(list) != nullptr; }));
    step(300ms);
    expectShape(QStringLiteral("review_list_panel"), MayBeHeld);
    LongCommentDetailViewController *review = lookAtPanelOfFirstRow<NovelDetailLongCmtTableViewCell>(
        list, [](auto *row) { return row->titleLabel(); }, [&] { return comments->longCmtDetailVC(); },
        QStringLiteral("review_panel"));
    ASSERT_NE(review, nullptr);
    tap(review->headViewColseBtn());
    ASSERT_TRUE(waitFor([&] { return comments->longCmtDetailVC() == nullptr; }));

    // The same button that opened the comment popup above; with the reviews in front it opens the
    // one for a review.
    tap(comments->rightCommentBtn());
    ASSERT_TRUE(waitFor([&] { return comments->addLongCmtVC() != nullptr; }));
    // expectPopupShape() fills only the content, so the title, which this popup alone is given, is
    // set beforehand.
    comments->addLongCmtVC()->titleTextField()->setText(QString(20, QChar(0x6D77)));
    expectPopupShape(comments->addLongCmtVC(), QStringLiteral("review_popup"));
    ASSERT_TRUE(waitFor([&] { return comments->addLongCmtVC() == nullptr; }));
}

} // namespace
