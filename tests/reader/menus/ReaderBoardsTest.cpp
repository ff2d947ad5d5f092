// The settings boards, the chapter directory, the bookmarks and the tablet menu against
// the reader's real settings and the fixture service: each board stores its setting and
// the reader follows; one font-size range from the board to the layout; the directory
// marks only stored texts as cached; ids and offsets beyond 32 bits; the tablet panel
// shows the novel as the device stores it, or the reader's own book when nothing does.

#include "PageTurnModesFixture.h"

#include "TestSupport.h"

#include "account/settings/SettingService.h"
#include "data/store/DBService.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/widgets/MenuSlider.h"
#include "foundation/widgets/QKSegmenView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/menus/BookmarkList.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/BrightnessViewHD.h"
#include "reader/menus/ChapterDirectory.h"
#include "reader/menus/ColorMenuView.h"
#include "reader/menus/DirViewController.h"
#include "reader/menus/FlipTypeMenuView.h"
#include "reader/menus/FontMenuView.h"
#include "reader/menus/OtherReadModelMenuView.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "shell/AppConfig.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

namespace readerboardstest {

using readertest::kAlley;

// Settings and styles are shared instances, so a change made in one test is not undone when its
// local objects go. Tests that switch night mode or the language therefore put it back themselves.
class ReaderBoards : public readertest::PageTurnModesFixture {
protected:
    Configurationer &settings() const { return Configurationer::sharedInstance(); }
    ReaderStyleService &styles() const { return ReaderStyleService::sharedInstance(); }
    // Calls the board's segment handler directly instead of sending a touch. The index both picks
    // the item and is reported as the chosen one, so it must lie within the board's items.
    void tapItem(SegmentBoard &board, quint64 index)
    {
        board.segment()->ItemStateChanged(board.segment()->items()[int(index)], qint64(index), true);
    }
};

TEST_F(ReaderBoards, TheFontBoardStoresStepsUpTo24AndTheLayoutStopsAt22)
{
    open(bookOf(kAlley, QStringLiteral("小巷")));
    FontMenuView board(QRectF(0, 0, 300, 40));
    board.resetReaderViewModel(reader);
    struct Case {
        double from;
        FontMenuView::Item item;
        double expected;
    };
    // A step is 0.5 and is clamped at both ends: top - 0.5 goes to top, and top stays where it is.
    // Reset gives 18 whatever the size was.
    const double top = ReaderStyleService::maximumStoredFontSize;
    const double bottom = ReaderStyleService::minimumFontSize;
    for (const Case &c : {Case{top - 0.5, FontMenuView::Larger, top}, Case{top, FontMenuView::Larger, top},
                          Case{22, FontMenuView::Larger, 22.5}, Case{bottom + 0.5, FontMenuView::Smaller, bottom},
                          Case{bottom, FontMenuView::Smaller, bottom}, Case{20, FontMenuView::Reset, 18},
                          Case{16, FontMenuView::Larger, 16.5}}) {
        // Each case sets its own starting size, so the cases do not depend on each other. From 22
        // a step up stores 22.5, yet the layout size stays at 22; from 16 both become 16.5.
        settings().setFontSize(c.from);
        tapItem(board, c.item);
        EXPECT_DOUBLE_EQ(settings().fontSize().value(), c.expected) << c.from;
        EXPECT_DOUBLE_EQ(styles().floatForReaderStyle(ReaderStyleService::FontSize), c.expected) << c.from;
        // The pages are laid out at 22 at the most.
        EXPECT_DOUBLE_EQ(styles().fontSize(), qMin(c.expected, ReaderStyleService::maximumFontSize)) << c.from;
    }
}

TEST_F(ReaderBoards, ThePageTurnBoardMarksTheStoredTypeStoresChoicesAndStartsAutoReading)
{
    // Stored types and item positions differ: types 2 and 3 sit at items 3 and 4, and no type in
    // this list selects item 2. Values outside 0 to 3, such as 4, 5 or -3, fall back to item 0.
    for (const auto &[type, item] : QList<std::pair<qint64, quint64>>{{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 0}, {5, 0}, {-3, 0}})
        EXPECT_EQ(FlipTypeMenuView(type).segment()->selectedIndex(), item) << type;

    open(bookOf(kAlley, QStringLiteral("小巷")));
    settings().changePagerFlipTypt(ReaderViewModel::PageCurl);
    FlipTypeMenuView board(settings().pagerFlipType().value(), QRectF(0, 0, 300, 40));
    board.resetReaderViewModel(reader);
    tapItem(board, FlipTypeMenuView::UpDown);
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::PagerFlipType), 2);
    tapItem(board, FlipTypeMenuView::NoAnimation);
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::PagerFlipType), 3);
    // Auto reading is a state of the reader and not a stored type, so the setting keeps the 3 from
    // the tap before while the reader changes mode.
    tapItem(board, FlipTypeMenuView::AutoRead);
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::PagerFlipType), 3);
    EXPECT_TRUE(reader->isAutoFlipMode());

    // This board never gets resetReaderViewModel, which the boards above need before a tap has any
    // effect.
    FlipTypeMenuView unbound(0);
    tapItem(unbound, FlipTypeMenuView::LeftRight);
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::PagerFlipType), 3) << "no reader, no change";
}

TEST_F(ReaderBoards, TheBrightnessBoardRepairsItsStoredValueAndStoresMovesUnderTheCurrentMode)
{
    QList<double> overlay;
    // Builds a new board on each call, because the stored value is read and repaired when a board
    // is created. The levels it sends to the overlay are collected in the list, which must outlive
    // the boards.
    const auto board = [&] {
        return std::make_unique<BrightnessViewHD>(settings(), styles(), QRectF(0, 0, 300, 44), nullptr,
                                                  [&overlay](double level) { overlay << level; });
    };
    settings().changeNightMode(0);
    // 1.5 is above the range, and merely opening the board must write 0.95 back to the store.
    styles().saveReaderStyle(ReaderStyleService::DayBrightness, 1.5f);
    auto day = board();
    EXPECT_FLOAT_EQ(styles().floatForReaderStyle(ReaderStyleService::DayBrightness), 0.95f);
    // The setting is stored as a float, and 0.95f read as a double is about 0.00000001 off 0.95,
    // so an exact comparison would fail here.
    EXPECT_NEAR(day->slider()->value(), 0.95, 1e-6);
    EXPECT_TRUE(overlay.isEmpty()) << "opening does not touch the overlay";
    day->slider()->setValue(0.5);
    // The handler is called by hand after the value is set. Exactly one overlay level is expected
    // for the pair, so a setValue that also notified would show up as a second entry.
    day->sliderValueChanged(day->slider());
    ASSERT_EQ(overlay.size(), 1);
    EXPECT_DOUBLE_EQ(overlay.last(), 0.5);
    EXPECT_FLOAT_EQ(styles().floatForReaderStyle(ReaderStyleService::DayBrightness), 0.5f);

    settings().changeNightMode(1);
    auto night = board();
    // With 0 under the night key the slider stands at kMinimum, but the stored value still reads
    // 0: the lower limit applies to what is shown, not to what is stored by opening.
    EXPECT_FLOAT_EQ(styles().floatForReaderStyle(ReaderStyleService::NightBrightness), 0);
    EXPECT_DOUBLE_EQ(night->slider()->value(), BrightnessViewHD::kMinimum);
    // The day board moved after the switch stores under the night key.
    day->slider()->setValue(0.3);
    // Releasing the slider stores the value too. The mode is looked up at that moment and not when
    // the board was built, so 0.3 lands under the night key and the day's 0.5 survives.
    day->sliderDragUp(day->slider());
    EXPECT_FLOAT_EQ(styles().floatForReaderStyle(ReaderStyleService::NightBrightness), 0.3f);
    EXPECT_FLOAT_EQ(styles().floatForReaderStyle(ReaderStyleService::DayBrightness), 0.5f);
    settings().changeNightMode(0);
}

TEST_F(ReaderBoards, TheOtherModesStartFromTheSettingsAndStoreEachSwitch)
{
    open(bookOf(kAlley, QStringLiteral("小巷")));
    SettingService &store = SettingService::sharedInstance();
    settings().changePageByVolumeKeyMode(1);
    // The board draws on two stores: the volume key mode comes from the settings, the traditional
    // switch from SettingService. A stored 2 counts as on, and switching it off below writes 0.
    store.saveInteger(2, OtherReadModelMenuView::kTraditionalKey);
    OtherReadModelMenuView board(settings(), styles(), store, QRectF(0, 0, 300, 40));
    board.resetReaderViewModel(reader);
    EXPECT_TRUE(board.volumePageModelView()->isSelected());
    EXPECT_FALSE(board.leftModelView()->isSelected());
    EXPECT_TRUE(board.traditionalModelView()->isSelected());
    EXPECT_EQ(board.volumePageModelView()->iconLabel()->textColor(), QColor(255, 127, 0));

    QStringList events;
    // Only the address of this variable is used, as the identity under which the observer is added
    // and later removed.
    int key = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&key, QStringLiteral("changeLanguage"),
                                                              [&](const platform::Notification &) { events << "language"; });
    auto watch = reader->reloadSignal().subscribe([&](const ReaderViewModel::Empty &) { events << "reload"; });

    // The board opened with this mode at 1, so one tap turns it to 0. Both the stored style and
    // the observable setting are checked, as they must not drift apart.
    board.volumePageModelView()->selectButton()->sendTouchUpInside();
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::PageByVolumeKey), 0);
    EXPECT_EQ(settings().pageByVolumeKeyModel().value(), 0);
    board.leftModelView()->selectButton()->sendTouchUpInside();
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::LeftHandMode), 1);
    EXPECT_FALSE(events.contains("language"));
    // Emptied so that the order check further down sees only what the traditional switch causes,
    // not reloads from the two taps before.
    events.clear();
    board.traditionalModelView()->selectButton()->sendTouchUpInside();
    EXPECT_EQ(store.integerForKey(OtherReadModelMenuView::kTraditionalKey), 0);
    // Every listener of the language change has run before the board's own reload.
    ASSERT_TRUE(events.contains("language"));
    // Compares the last reload with the first language event, so an earlier reload does no harm:
    // reload, language, reload gives 2 against 1. With no reload at all the left side is -1 and
    // the check fails.
    EXPECT_GT(events.lastIndexOf("reload"), events.indexOf("language"));
    EXPECT_FALSE(settings().isTC().value());
    // Both callbacks hold a reference to the local event list, so they are detached before it goes
    // out of scope.
    watch.dispose();
    platform::NotificationCenter::defaultCenter().removeObserver(&key);
}

TEST_F(ReaderBoards, AColourSwatchRingsAndChangesTheThemeExceptAtNight)
{
    const QList<ReaderColor> themes = AppConfig::sharedInstance().readerColors();
    // The test taps the swatch at index 2, so fewer than three themes would make the lookups below
    // run past the end.
    ASSERT_GE(themes.size(), 3);
    settings().changeNightMode(0);
    ColorMenuView board(settings(), themes, QRectF(0, 0, 300, 40));
    ASSERT_EQ(board.swatches().size(), themes.size());
    // Swatches are 44 apart with the first centred at x 22, so index 1 sits at 66. The y of 20 is
    // half the board's height of 40.
    EXPECT_EQ(board.swatches()[1]->frame().center(), QPointF(22 + 44, 20));
    // No swatch is ringed on opening, not even the one of the theme in use; the ring appears with
    // a tap.
    for (BackgroundColorCell *swatch : board.swatches())
        EXPECT_FALSE(swatch->isSelected());
    board.swatches()[2]->handleTap();
    EXPECT_TRUE(board.swatches()[2]->isSelected());
    EXPECT_EQ(settings().readerColor().value()._id(), themes[2]._id());
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::DayReaderColor), themes[2]._id());

    settings().changeNightMode(1);
    // At night the ring still moves to the tapped swatch, but the theme stored for the day stays
    // that of swatch 2.
    board.swatches()[1]->handleTap();
    EXPECT_TRUE(board.swatches()[1]->isSelected());
    EXPECT_FALSE(board.swatches()[2]->isSelected());
    EXPECT_EQ(styles().integerForReaderStyle(ReaderStyleService::DayReaderColor), themes[2]._id());
    settings().changeNightMode(0);

    ColorMenuViewHD tablet(settings(), themes, QRectF(0, 0, 300, 50));
    EXPECT_EQ(tablet.s2View()->frame().height(), 50);
    // On the tablet board the centre is at y 22 although the board is 50 high, so unlike the phone
    // board it is not centred on half the height.
    EXPECT_EQ(tablet.swatches()[0]->frame().center(), QPointF(22, 22));
}

TEST_F(ReaderBoards, OnlyAStoredTextMarksAChapterCachedNeverBeingCurrent)
{
    Article chapter;
    struct Case {
        qint64 isDownload, isVip, needFireMoney;
        bool current;
        QString text;
        QColor colour;
    };
    const QString cached = QStringLiteral("已缓存");
    const QColor orange(255, 137, 48);
    // The title colour is decided in order: orange for the current chapter, else red for a VIP
    // one, else black. The text is independent of being current. The VIP text needs needFireMoney
    // as well as isVip, so {0, 1, 0} is red with no text, while the stored {1, 1, 0} shows the
    // cached mark.
    for (const Case &c : {Case{0, 0, 0, false, QString(), Qt::black}, Case{1, 0, 0, false, cached, Qt::black},
                          Case{0, 0, 0, true, QString(), orange}, Case{1, 0, 0, true, cached, orange},
                          Case{0, 1, 5, false, QStringLiteral("VIP"), Qt::red}, Case{0, 1, 0, false, QString(), Qt::red},
                          Case{1, 1, 0, false, cached, Qt::red}, Case{0, 1, 5, true, QStringLiteral("VIP"), orange}}) {
        // One Article is reused for all cases, so all three fields are set each time; a skipped
        // one would keep the value of the case before.
        chapter.isDownload = c.isDownload;
        chapter.isVip = c.isVip;
        chapter.needFireMoney = c.needFireMoney;
        const ChapterDirectory::RowLook look = ChapterDirectory::rowLook(chapter, c.current);
        EXPECT_EQ(look.statusText, c.text) << c.isDownload << c.isVip << c.needFireMoney << c.current;
        EXPECT_EQ(look.title, c.colour) << c.isDownload << c.isVip << c.needFireMoney << c.current;
    }
    // In traditional Chinese the mark is converted, but not on a paid VIP chapter.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    // Saving the switch is not enough: the bundle is reloaded after each change, here to turn
    // conversion on and at the end to turn it off for later tests.
    LocaleService::sharedInstance().reloadBundle();
    chapter.isDownload = 1;
    chapter.isVip = 0;
    EXPECT_EQ(ChapterDirectory::rowLook(chapter, false).statusText, QStringLiteral("已緩存"));
    chapter.isVip = 1;
    chapter.needFireMoney = 0;
    EXPECT_EQ(ChapterDirectory::rowLook(chapter, false).statusText, cached);
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
}

TEST_F(ReaderBoards, TheDirectoryListsStoredVolumesAndATapStoresTheChapterStart)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201});
    DBService &db = DBService::sharedDefaultInstance();
    // A volume row to which no chapter belongs. It is in the database but must not appear among
    // the directory's sections.
    Chapter empty;
    empty._id = 99001;
    empty.bookId = book._id;
    empty.sno = 999;
    empty.title = QStringLiteral("空卷");
    ASSERT_TRUE(db.create(empty));
    // Puts the reader in chapter 202 at offset 120. That is how the directory knows its current
    // chapter, so it must be saved before the load below.
    ReadingRecordService::sharedInstance().savePos(120, 202, 0, book);

    const ChapterDirectory directory = ChapterDirectory::load(book);
    for (const ChapterDirectory::Volume &volume : directory.volumes)
        EXPECT_FALSE(volume.chapters.isEmpty()) << "a volume without chapters is no section";
    const Article *current = directory.chapterAt(directory.current);
    // An assertion that stops the test, because current is dereferenced from here on.
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->_id, 202);

    // The chapter being read keeps its place; another starts at its top.
    ChapterDirectory::choose(book, *current);
    EXPECT_EQ(ReadingRecordService::sharedInstance().loadReadingRecord(book)->pos, 120);
    // Chapter 201 is not the one being read, so choosing it replaces the record's chapter and sets
    // the offset from 120 to 0.
    ChapterDirectory::choose(book, *ContentsService::sharedInstance().articleWithId(201));
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(book);
    EXPECT_EQ(record->articleId, 201);
    EXPECT_EQ(record->pos, 0);
}

TEST_F(ReaderBoards, DirectoryNoticesAndBookmarkOffsetsKeepTheirHigh32Bits)
{
    // A book id that 32 bits would cut to the id of another.
    constexpr qint64 kWide = (qint64(1) << 32) + kAlley;
    Book book = bookOf(kWide, QStringLiteral("远方"));
    // The caller owns the controller that instance() returns, and the test deletes it once the
    // notices are checked.
    DirViewController *list = DirViewController::instance();
    list->setBook(std::make_shared<Book>(book));
    list->view();
    list->beginAppearanceTransition(true, false);
    list->endAppearanceTransition();
    const auto post = [](qint64 id) {
        platform::NotificationCenter::defaultCenter().post(ContentsService::kFetchBookChaptersNotification, nullptr,
                                                           {{QStringLiteral("bookid"), id}, {QStringLiteral("code"), 1}});
    };
    // The other book's notice goes first: once the flag is true, a wrongly accepted answer could
    // no longer be told from the right one.
    post(kAlley);
    EXPECT_FALSE(list->hasLoadOnlineChapter()) << "another book's answer";
    post(kWide);
    EXPECT_TRUE(list->hasLoadOnlineChapter());
    delete list;

    Bookmark mark;
    mark.bookId = kWide;
    // Each value is chosen to change if cut to a signed 32-bit integer: this one would become 1,
    // the articleId below 2, and the pos of 2147483655 would turn negative, to -2147483641.
    mark.chapterId = (qint64(1) << 33) + 1;
    mark.articleId = (qint64(1) << 34) + 2;
    mark.pos = (qint64(1) << 31) + 7;
    mark.summary = QStringLiteral("短");
    mark.percent = 12.5f;
    ASSERT_TRUE(DBService::sharedDefaultInstance().create(mark));
    const QList<BookmarkRow> rows = BookmarkList::load(book);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].pos, mark.pos);
    EXPECT_EQ(rows[0].articleId, mark.articleId);
    // The percentage is printed with two decimals, and the summary gets its dots even when it is a
    // single character long.
    EXPECT_EQ(rows[0].percentText(), QStringLiteral("[12.50%]"));
    EXPECT_EQ(rows[0].summaryText(), QStringLiteral("短..."));
    // Choosing a bookmark moves the book's reading record, so the wide values have to survive a
    // second trip through storage code.
    BookmarkList::choose(book, rows[0]);
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(book);
    EXPECT_EQ(record->pos, mark.pos);
    EXPECT_EQ(record->articleId, mark.articleId);
    EXPECT_TRUE(BookmarkList::remove(rows[0].bookmarkId));
    EXPECT_TRUE(BookmarkList::load(book).isEmpty());
}

TEST_F(ReaderBoards, TheTabletPanelShowsTheReadersOwnLocalBookWithoutDetail)
{
    auto localNovel = std::make_shared<LocalNovel>();
    localNovel->novelId = 7;
    localNovel->name = QStringLiteral("本地书");
    open(Book::bookWithLocalNovel(localNovel));
    ReaderMenuViewControllerHD menu(reader);
    menu.view()->setFrame(QRectF(0, 0, 768, 1024));
    // The frame is set before the appearance calls, since the bar and board positions checked next
    // are worked out from a height of 1024.
    menu.beginAppearanceTransition(true, false);
    menu.endAppearanceTransition();
    EXPECT_TRUE(menu.bottomActionMenuBar()->bookDetailBtn()->isHidden());
    EXPECT_EQ(menu.bottomActionMenuBar()->frame().height(), 64);
    // The board sits directly on the bar, which is 64 high: its top is 1024 - 64 - 103 = 857 and
    // its bottom 960.
    EXPECT_EQ(menu.bottonActionBoardView()->frame(), QRectF(0, 1024 - 64 - 103, 768, 103));

    menu.openCategory();
    CategoryMainViewController *panel = menu.categoryMainVC();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->book(), nullptr);
    EXPECT_EQ(panel->book()->_id, reader->model()._id);
    // A local book gets two tabs; the online book in the last test gets three, and its detail
    // button is visible.
    EXPECT_EQ(panel->tabNames(), (QStringList{QStringLiteral("目录"), QStringLiteral("书签")}));
    // Asking for the download while a panel is open neither replaces the panel nor changes its
    // tab. The tab request takes effect only for a new panel.
    menu.openDownload();
    EXPECT_EQ(menu.categoryMainVC(), panel) << "an open panel stays as it is";
    EXPECT_EQ(panel->segmentSelectType(), CategoryMainViewController::Directory);
    menu.CategoryMainViewControllerDelegateClosePress();
    EXPECT_EQ(menu.categoryMainVC(), nullptr);

    menu.openSettingVC();
    // The settings board is taller but keeps its bottom edge at 960: its top moves up to 1024 - 64
    // - 277 = 683.
    EXPECT_EQ(menu.bottonActionBoardView()->frame(), QRectF(0, 1024 - 64 - 277, 768, 277));
    // Clear: its stretched picture is the board's whole look.
    EXPECT_EQ(menu.bottonActionBoardView()->backgroundColor().color().alpha(), 0);
}

TEST_F(ReaderBoards, TheTabletPanelShowsTheNovelAsTheDeviceStoresIt)
{
    open(bookOf(kAlley, QStringLiteral("小巷")));
    auto stored = std::make_shared<Novel>();
    stored->novelId = kAlley;
    // The stored name differs from the one the reader opened the book with, which is what lets the
    // checks below tell the two sources apart.
    stored->novelName = QStringLiteral("小巷（书架）");
    stored->authorName = QStringLiteral("青石");
    NovelService::setHistoryNovels([stored] { return QList<std::shared_ptr<Novel>>{stored}; });
    ReaderMenuViewControllerHD menu(reader);
    menu.view()->setFrame(QRectF(0, 0, 1024, 768));
    menu.openCategory();
    // Cleared as soon as the panel is open and before the first assertion that can leave the test
    // early, so the lookup does not stay behind for other tests.
    NovelService::setHistoryNovels({});
    ASSERT_NE(menu.categoryMainVC(), nullptr);
    const std::shared_ptr<Book> &shown = menu.categoryMainVC()->book();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->_id, kAlley);
    // Compares pointers: the panel's book must wrap the very novel the lookup returned.
    EXPECT_EQ(shown->novel, stored);
    EXPECT_EQ(shown->novelName, QStringLiteral("小巷（书架）"));
    EXPECT_EQ(shown->authorName, QStringLiteral("青石"));
    EXPECT_EQ(menu.categoryMainVC()->novelDetail().value(QStringLiteral("novelName")).toString(),
              QStringLiteral("小巷（书架）"));
}

TEST_F(ReaderBoards, TheDownloadButtonOpensAFreshPanelOnItsTabOnceTheLastClosed)
{
    open(bookOf(kAlley, QStringLiteral("小巷")));
    ReaderMenuViewControllerHD menu(reader);
    menu.view()->setFrame(QRectF(0, 0, 1024, 768));
    menu.beginAppearanceTransition(true, false);
    menu.endAppearanceTransition();
    EXPECT_FALSE(menu.bottomActionMenuBar()->bookDetailBtn()->isHidden());
    menu.openCategory();
    ASSERT_NE(menu.categoryMainVC(), nullptr);
    EXPECT_EQ(menu.categoryMainVC()->tabNames().size(), 3);
    EXPECT_EQ(menu.categoryMainVC()->view()->frame(), menu.view()->bounds());
    // Closing through the panel's own button must also make the menu forget the panel, or
    // openDownload would find it still open and keep its old tab.
    menu.categoryMainVC()->closeButtonPress();
    EXPECT_EQ(menu.categoryMainVC(), nullptr);
    menu.openDownload();
    ASSERT_NE(menu.categoryMainVC(), nullptr);
    EXPECT_EQ(menu.categoryMainVC()->segmentSelectType(), CategoryMainViewController::Download);
    EXPECT_EQ(menu.categoryMainVC()->book()->_id, kAlley);
}

} // namespace readerboardstest
