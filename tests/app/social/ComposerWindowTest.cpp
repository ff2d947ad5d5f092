// The feed composer in the real phone window: the keyboard states and the emoticon
// panel, the picture grid up to nine pictures, the forward rows, and the mention and
// topic pages with their lists by status. Nothing in the application opens these
// screens, so each test pushes the screen itself. Each leaves a picture in
// build/screens/.

#include "AppWindowTestSupport.h"

#include "comments/phone/QKGrilCollectionViewCell.h"
#include "data/store/KeyValueService.h"
#include "detail/phone/PublicDynamicSearchBuddyTableViewHeaderFooterView.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImagePickerController.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"
#include "social/composer/PublicDynamicFacialView.h"
#include "social/composer/PublicDynamicForwardCells.h"
#include "social/composer/PublicDynamicImagesTableViewCell.h"
#include "social/composer/PublicDynamicImagesTableViewCellViewModel.h"
#include "social/composer/PublicDynamicSearchBuddyViewController.h"
#include "social/composer/PublicDynamicSearchBuddyViewModel.h"
#include "social/composer/PublicDynamicSearchTitleViewController.h"
#include "social/composer/PublicDynamicToolView.h"
#include "social/composer/PublicDynamicToolViewModel.h"
#include "social/composer/PublicDynamicViewController.h"
#include "social/composer/PublicDynamicViewModel.h"
#include "social/composer/RecentContactBuddyService.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Common ground for the composer tests. A test opens the screen with openComposer, drives it with
// taps and key presses, and reads the outcome from two sides: the state number in the view model
// and the frames of the views. The states met here are 0 for the tool bar alone, 1 for the
// emoticon panel and 2 for the keyboard. The bottom views take time to move, so settled has to
// succeed before their frames are compared with exact places.
struct ComposerWindow : AppWindowTest {
    // Holds the generated pictures and removes them together with the fixture, so pictureFile can
    // use the same file names again in another test.
    QTemporaryDir pictures;

    PublicDynamicViewController *openComposer(quint64 type)
    {
        // The push is not animated; the wait then hands back the screen on top, and callers check
        // it for null before using it.
        nav()->pushViewController(new PublicDynamicViewController(type), false);
        return waitForTop<PublicDynamicViewController>();
    }
    // Waits out the bottom group's move.
    bool settled(PublicDynamicViewController *composer)
    {
        // Polls the live frames, not the state number: the number changes as soon as the state
        // does, while the views are still on their way. The height is read anew on each poll.
        return waitFor([composer] {
            const qreal height = composer->view()->frame().height();
            // The panel's top follows from the space below it. With state 0 the tool bar must end
            // at the view's foot, so the space is then minus kFacialHeight and the panel lies
            // wholly below the edge; with a keyboard of 216 it is 216 - kFacialHeight.
            const qreal facialTop = height - composer->keyboadBottonSpace() - PublicDynamicViewController::kFacialHeight;
            // Both views have to arrive: the panel's top and the tool bar's foot meet on the same
            // line, with half a point allowed for rounding.
            return qAbs(composer->facialBGView()->frame().top() - facialTop) < 0.5
                   && qAbs(composer->toolbarBGView()->frame().bottom() - facialTop) < 0.5;
        });
    }
    // Writes a plain picture whose colour depends on n, so that a single pixel is enough to tell
    // one picture from another. The saved path is what the picker gets.
    QString pictureFile(int n)
    {
        QImage image(120, 90, QImage::Format_RGB32);
        // Steps of 37 degrees keep the ten pictures used here apart: n = 0 gives hue 0, n = 1
        // gives 37 and n = 9 gives 333. The remainder keeps a larger n inside the colour circle.
        image.fill(QColor::fromHsv((n * 37) % 360, 160, 230));
        const QString path = pictures.filePath(QStringLiteral("p%1.png").arg(n));
        image.save(path);
        return path;
    }
    // Picks a picture as a person would: the sheet's "图库", then a file in the picker.
    void pickThroughSheet(PublicDynamicViewController *composer, int n)
    {
        // A failed ASSERT in this helper leaves the helper and not the test, which is why callers
        // check the model's picture count afterwards.
        ASSERT_TRUE(waitFor([&] { return composer->imageActionSheet() != nullptr; }));
        EXPECT_EQ(composer->imageActionSheet()->buttonTitleAtIndex(1), QStringLiteral("图库"));
        tapAlertButton(1);
        platform::ImagePickerController *picker = nullptr;
        ASSERT_TRUE(waitFor([&] {
            // The cast gives null while nothing is presented and also while some other screen is,
            // so the wait ends only with a picker.
            picker = qobject_cast<platform::ImagePickerController *>(composer->presentedViewController());
            return picker != nullptr;
        }));
        ASSERT_TRUE(picker->pickFile(pictureFile(n)));
        // Picking is over once the picker has left the screen; the tool bar and the grid can take
        // taps again after that.
        ASSERT_TRUE(waitFor([&] { return composer->presentedViewController() == nullptr; }));
    }
    // A finger in the text, once it would touch it: the press comes as the window's own, so
    // the editor takes the focus as from a person.
    void tapText(PublicDynamicViewController *composer) { tapField(composer->inputTextView()->editor()->viewport()); }
    // Taps a cell by its place in section 0. The grid has cells just for what it shows, so an item
    // outside the shown part fails here with its number instead of leading to a tap on null.
    void tapItem(platform::CollectionView *grid, int item)
    {
        platform::CollectionViewCell *cell = grid->cellForItemAtIndexPath({0, item});
        ASSERT_NE(cell, nullptr) << "item " << item << " is not shown";
        tap(cell);
    }
    static QString headerTitle(platform::TableView *table, int section)
    {
        // Gives an empty string when the section shows no header or one of another class. No title
        // expected in these tests is empty, so a missing header fails the comparison instead of
        // crashing.
        auto *header = dynamic_cast<PublicDynamicSearchBuddyTableViewHeaderFooterView *>(table->headerViewForSection(section));
        return header ? header->titleLabel()->text() : QString();
    }
};

// Walks the states in the order 0, 2, 1, 2. The steps build on each other: the text typed with the
// keyboard up is what the emoticon codes are later appended to.
TEST_F(ComposerWindow, PostModeTakesTurnsBetweenKeyboardAndEmoticonPanel)
{
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Post);
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->navTitleLabel()->text(), QStringLiteral("发动态"));
    EXPECT_EQ(composer->navRightBtn()->title(), QStringLiteral("发送"));
    // In post mode row 0 is the text and row 1 the picture grid; forward mode has three rows.
    EXPECT_EQ(composer->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(composer->inputTextView()->placeholder(), QStringLiteral("请输入您的内容"));
    PublicDynamicViewModel *model = composer->pdViewModel();
    EXPECT_EQ(model->keyboadType(), 0);
    ASSERT_TRUE(settled(composer));
    EXPECT_NEAR(composer->toolbarBGView()->frame().bottom(), composer->view()->frame().height(), 0.5)
        << "state 0: only the tool bar, at the bottom edge";
    shot(QStringLiteral("composer_post_empty.png"));

    // A tap in the text brings the keyboard: state 2, the tool bar above the keyboard.
    tapText(composer);
    ASSERT_TRUE(waitFor([&] { return model->keyboadType() == 2; }));
    EXPECT_EQ(composer->keyboadHeight(), 216);
    ASSERT_TRUE(settled(composer));
    EXPECT_NEAR(composer->toolbarBGView()->frame().bottom(), composer->view()->frame().height() - 216, 0.5);
    QTest::keyClicks(composer->inputTextView()->editor(), QStringLiteral("hello "));
    // Another input method's height is kept, but moves nothing while the state stays 2.
    const qreal space = composer->keyboadBottonSpace();
    // Posted by hand as another input method would cause it. The height is taken from the
    // rectangle: QRectF(0, 300, 375, 260) gives 260, in place of the 216 seen before.
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willShowNotification, nullptr,
                                                       {{QStringLiteral("frame"), QRectF(0, 300, 375, 260)}});
    EXPECT_EQ(composer->keyboadHeight(), 260);
    EXPECT_EQ(composer->keyboadBottonSpace(), space);
    EXPECT_FALSE(composer->toolView()->buttonAt(0)->isSelected());
    shot(QStringLiteral("composer_post_keyboard.png"));

    // The emoticon button opens the panel; the typed text reaches the model first.
    tap(composer->toolView()->buttonAt(0));
    ASSERT_TRUE(waitFor([&] { return model->keyboadType() == 1; }));
    EXPECT_TRUE(composer->toolView()->buttonAt(0)->isSelected()) << "it now shows the keyboard glyph";
    // The trailing space was typed on purpose: it proves that the text reaches the model
    // untrimmed, and it separates the words from the codes that follow.
    EXPECT_EQ(model->contentString(), QStringLiteral("hello "));
    ASSERT_TRUE(settled(composer));
    EXPECT_NEAR(composer->facialBGView()->frame().bottom(), composer->view()->frame().height(), 0.5);
    EXPECT_TRUE(composer->facialBGView()->isVisible());

    platform::CollectionView *grid = composer->facialView()->iconCollectionView();
    auto *first = qobject_cast<QKGrilCollectionViewCell *>(grid->cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    // Items count from 0 and emoticons from 1, so item 0 carries number 1, and the taps on item 8
    // below insert the code ending in 009.
    EXPECT_EQ(first->iconNumber(), 1);
    EXPECT_TRUE(waitFor([&] { return first->iconImageView()->frame().size() == first->frame().size(); }))
        << "the emoticon fills its cell";
    tapItem(grid, 8);
    // The second tap on the same item shows that a code is appended after the first one and does
    // not replace it.
    tapItem(grid, 8);
    EXPECT_EQ(composer->inputTextView()->text(), QStringLiteral("hello [em:qkgirl:009][em:qkgirl:009]"));
    EXPECT_EQ(model->keyboadType(), 1) << "the panel stays open";
    EXPECT_GT(composer->facialView()->numberOfPages(), 1);
    shot(QStringLiteral("composer_post_emoticons.png"));

    // The topic button does nothing; send does nothing.
    const int requests = int(server.http().requests().size());
    tap(composer->toolView()->buttonAt(3));
    tap(composer->navRightBtn());
    EXPECT_EQ(model->keyboadType(), 1);
    EXPECT_EQ(top<PublicDynamicViewController>(), composer);
    EXPECT_EQ(int(server.http().requests().size()), requests);

    // The emoticon button again brings the keyboard back.
    tap(composer->toolView()->buttonAt(0));
    ASSERT_TRUE(waitFor([&] { return model->keyboadType() == 2; }));
    EXPECT_FALSE(composer->toolView()->buttonAt(0)->isSelected());
    // State 2 alone would not show that typing works again; the text view must also have the focus
    // back, without a new tap in the text.
    EXPECT_TRUE(composer->inputTextView()->isFirstResponder());
}

TEST_F(ComposerWindow, EndingWhileItsTextViewHasTheFocusPutsTheKeyboardDown)
{
    // As at the end of the application: the screen goes with its text view focused, so the
    // editor loses the focus while it is being destroyed.
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Post);
    ASSERT_NE(composer, nullptr);
    tapText(composer);
    ASSERT_TRUE(waitFor([&] { return composer->inputTextView()->isFirstResponder(); }));
    QTest::keyClicks(composer->inputTextView()->editor(), QStringLiteral("unsent"));
    // The keyboard has to be up at this point, or finding it down after the delete would prove
    // nothing.
    ASSERT_TRUE(platform::Keyboard::isShown());
    shot(QStringLiteral("composer_focused_before_end.png"));

    // A QPointer turns null when its object is destroyed, so the end of the screen can be checked
    // without touching the freed pointer.
    QPointer<platform::ViewController> watched(composer);
    delete composer;
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(platform::Keyboard::isShown());
    // The navigation must have let go of the deleted screen. The cast takes null as well, so an
    // empty stack passes just as another screen on top does.
    EXPECT_FALSE(qobject_cast<PublicDynamicViewController *>(nav()->topViewController()));
}

// Fills the grid one picture at a time and checks the layout at the counts where it changes: none,
// one, four, nine and ten. The add tile takes a place of its own while there are fewer than nine
// pictures, so one picture means two items and eight mean nine.
TEST_F(ComposerWindow, PicturesFillTheGridUpToNineAndThePictureButtonThenRests)
{
    // Without a usable directory the pictures could not be saved, and the failure would show up
    // much later, in the picker.
    ASSERT_TRUE(pictures.isValid());
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Post);
    ASSERT_NE(composer, nullptr);
    PublicDynamicImagesTableViewCellViewModel *model = composer->pdImageCellViewModel();
    PublicDynamicImagesTableViewCell *row = composer->imagesTableViewCell();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->selectionStyle(), platform::TableViewCell::SelectionStyle::None);
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 0) << "no picture, no tile at all";
    EXPECT_DOUBLE_EQ(composer->tableView()->rectForRowAtIndexPath({0, 1}).height(), 10);

    // The first picture comes through the picture button.
    tapText(composer);
    ASSERT_TRUE(waitFor([&] { return composer->pdViewModel()->keyboadType() == 2; }));
    tap(composer->toolView()->buttonAt(1));
    // Checked right after the tap, without a wait: the picture button leaves the keyboard state at
    // once, while the sheet comes up.
    EXPECT_EQ(composer->pdViewModel()->keyboadType(), 0);
    EXPECT_EQ(composer->imageActionSheet()->title(), QStringLiteral("图片来源"));
    EXPECT_EQ(composer->imageActionSheet()->buttonTitleAtIndex(0), QStringLiteral("拍照"));
    // This machine has no camera: "拍照" tells so and opens no picker.
    tapAlertButton(0);
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    platform::AlertView *noCamera = platform::AlertView::visibleAlerts().last();
    EXPECT_EQ(noCamera->title(), QStringLiteral("错误提示"));
    EXPECT_EQ(noCamera->message(), QStringLiteral("你的设备不支持拍照"));
    EXPECT_EQ(composer->presentedViewController(), nullptr);
    tapAlertButton(0);
    // The sheet is asked for again just below, so the alert has to be gone first; otherwise two of
    // them would be up together.
    ASSERT_TRUE(waitFor([] { return platform::AlertView::visibleAlerts().isEmpty(); }));
    tap(composer->toolView()->buttonAt(1));
    pickThroughSheet(composer, 0);
    ASSERT_EQ(model->imageCount(), 1);
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 2);
    // Looks the cell up afresh on each call, because the grid changes after each picked or deleted
    // picture and a kept pointer could be out of date. The result is null when the item is not
    // shown.
    auto tile = [&](int i) {
        return qobject_cast<PublicDynamicImageCollectionViewCell *>(row->collectionView()->cellForItemAtIndexPath({0, i}));
    };
    ASSERT_NE(tile(1), nullptr);
    EXPECT_FALSE(tile(0)->delBtn()->isHidden());
    EXPECT_TRUE(tile(1)->delBtn()->isHidden()) << "the add tile has no delete button";
    // The grid's full lines span the row between insets of 5, their tiles 15 apart; a
    // lone short line keeps the minimum 10 from the left, a short line under full ones
    // keeps their columns.
    const qreal side = row->cellWH();
    const qreal width = row->collectionView()->frame().width();
    // A missing tile gives -1, which no expected place equals, so the comparison fails where
    // reading the frame would crash.
    const auto left = [&](int i) { return tile(i) ? tile(i)->frame().left() : -1; };
    EXPECT_DOUBLE_EQ(left(0), 5);
    // The lone short line: picture 0 starts at 5 and the add tile follows after the minimum gap.
    // With a side of 100 it would start at 115, against 120 on a line with a gap of 15.
    EXPECT_DOUBLE_EQ(left(1), 5 + side + 10);
    // The hairline under the text starts over the grid's first column.
    auto *textRow = composer->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(textRow, nullptr);
    EXPECT_DOUBLE_EQ(textRow->separatorInset().left(), left(0));

    // Then through the add tile, up to nine.
    for (int n = 1; n < 9; ++n) {
        // The add tile comes right after the last picture, so its item number equals the picture
        // count: with three pictures it is item 3.
        tapItem(row->collectionView(), model->imageCount());
        pickThroughSheet(composer, n);
        ASSERT_EQ(model->imageCount(), n + 1);
        // Four pictures and the add tile make five items: a full first line, then a short line
        // with items 3 and 4. One picture more or less would not show both kinds of line this way.
        if (n == 3) {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(left(i), 5 + i * (side + 15), 1e-9) << "tile " << i;
            // Three tiles and two gaps end 5 before the right edge. With a side of 100 the tiles
            // start at 5, 120 and 235, the last ends at 335, and the grid is 340 wide.
            EXPECT_NEAR(tile(2)->frame().right(), width - 5, 1e-9);
            EXPECT_NEAR(left(3), 5, 1e-9);
            EXPECT_NEAR(left(4), 5 + side + 15, 1e-9);
            shot(QStringLiteral("composer_post_pictures.png"));
            // The add tile's dashed frame shows all four sides: its top and its foot cross
            // the middle of the square too, not only its left and right.
            const QImage screen = delegate.window()->grab().toImage();
            platform::ImageView *add = tile(4)->imageView();
            // Looks for one pixel darker than the light ground in the middle third of the given
            // lines. Staying in the middle keeps the frame's left and right sides from counting:
            // at a width of 90 it reads x from 30 to 59.
            const auto edgeAcross = [&](int fromY, int toY) {
                for (int y = fromY; y <= toY; ++y)
                    for (int x = add->width() / 3; x < add->width() * 2 / 3; ++x)
                        if (windowtest::shownColour(screen, add, {x, y}).lightness() < 235)
                            return true;
                return false;
            };
            EXPECT_TRUE(edgeAcross(0, 8)) << "the frame's top side";
            EXPECT_TRUE(edgeAcross(add->height() - 9, add->height() - 1)) << "the frame's foot";
        }
    }
    // Still nine items, as with eight pictures, but now the add tile has given its place to the
    // ninth picture; the loop below tells the two cases apart by the delete buttons.
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 9);
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(tile(i), nullptr);
        EXPECT_FALSE(tile(i)->delBtn()->isHidden()) << "tile " << i << " is a picture";
    }
    EXPECT_EQ(model->imageCount(), 9);
    for (int i = 6; i < 9; ++i)
        EXPECT_NEAR(left(i), 5 + (i - 6) * (side + 15), 1e-9) << "the last line is full: tile " << i;
    shot(QStringLiteral("composer_post_nine_pictures.png"));

    // A tenth comes through the picture button and goes first; the grid shows the nine newest.
    tap(composer->toolView()->buttonAt(1));
    pickThroughSheet(composer, 9);
    ASSERT_EQ(model->imageCount(), 10);
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 9);
    // The pictures are of one colour each, so a corner pixel is enough to show that the first tile
    // draws the first entry of the model's list.
    EXPECT_EQ(tile(0)->imageView()->image().pixelColor(0, 0), model->dataArray().at(0).pixelColor(0, 0));

    // Deletes bring the add tile back once the list fits the grid again.
    tap(tile(0)->delBtn());
    // After the first delete the next picture has moved into place 0, so the same tap removes
    // another one. The count goes 10, 9, 8, and with eight the add tile is back as item 8.
    tap(tile(0)->delBtn());
    ASSERT_EQ(model->imageCount(), 8);
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 9);
    ASSERT_NE(tile(8), nullptr);
    EXPECT_TRUE(tile(8)->delBtn()->isHidden());
}

// Forward mode has the text, the quoted item and the toggle as rows 0, 1 and 2. The second half
// reads the grabbed window pixel by pixel, since a text drawn through the tool bar would not show
// in any frame or property.
TEST_F(ComposerWindow, ForwardModeQuotesTheItemAndOffersTheToggle)
{
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Forward);
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(composer->imagesTableViewCell(), nullptr);
    EXPECT_EQ(composer->pdToolViewModel()->dataArray().size(), 3) << "no picture button";
    // With the picture button left out the later buttons move up by one, so index 2 is the last
    // button here and not the mention button of post mode.
    EXPECT_EQ(composer->toolView()->collectionView()->numberOfItemsInSection(0), 3);

    PublicDynamicTransTableViewCell *quoted = composer->transTableViewCell();
    ASSERT_NE(quoted, nullptr);
    EXPECT_EQ(quoted->selectionStyle(), platform::TableViewCell::SelectionStyle::None);
    ASSERT_NE(composer->selectCmtTableViewCell(), nullptr);
    EXPECT_EQ(composer->selectCmtTableViewCell()->selectionStyle(), platform::TableViewCell::SelectionStyle::None);
    EXPECT_EQ(quoted->nameLabel()->text(), QStringLiteral("@somebody"));
    EXPECT_EQ(quoted->contentLabel()->text().size(), 527);
    const qreal quotedHeight = quoted->getCellHeight();
    EXPECT_GE(quotedHeight, 44);
    EXPECT_DOUBLE_EQ(composer->tableView()->rectForRowAtIndexPath({0, 1}).height(), quotedHeight);
    // A reload asks for the row heights again, and the cell must answer with the height it already
    // had.
    composer->tableView()->reloadData();
    EXPECT_DOUBLE_EQ(quoted->getCellHeight(), quotedHeight) << "measured once";
    EXPECT_GE(composer->tableView()->rectForRowAtIndexPath({0, 2}).height(), 30);

    PublicDynamicSelectCmtTableViewCell *toggle = composer->selectCmtTableViewCell();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->titleLabel()->text(), QStringLiteral("同时评论"));
    EXPECT_EQ(toggle->titleLabel()->textColor(), QColor(127, 127, 127));
    // The toggle's row comes after the long quoted text, so the form is scrolled to its end and
    // the row awaited before the tap.
    composer->tableView()->setContentOffset(composer->tableView()->maximumContentOffset());
    ASSERT_TRUE(waitFor([&] { return toggle->isVisible(); }));
    tap(toggle->selectBtn());
    EXPECT_TRUE(toggle->getNeedAddToComment());
    // Back to the top, because the row rectangles used below are in content coordinates and match
    // places on the screen only without a scroll offset.
    composer->tableView()->setContentOffset(QPointF());
    shot(QStringLiteral("composer_forward.png"));

    // With the emoticon panel up the quoted text runs on below the bar's top; the form is
    // cut there and the bar lies over it on a ground of its own, topped by its line: not
    // one pixel of text in it.
    tap(composer->toolView()->buttonAt(0));
    ASSERT_EQ(composer->pdViewModel()->keyboadType(), 1);
    ASSERT_TRUE(settled(composer));
    shot(QStringLiteral("composer_forward_emoticons.png"));
    QWidget *window = delegate.window();
    const QRectF bar = composer->toolbarBGView()->frame();
    const qreal barTop = composer->toolbarBGView()->mapTo(window, QPoint()).y();
    const QRectF quotedRow = composer->tableView()->rectForRowAtIndexPath({0, 1});
    // Checks the case itself before the result: if the quoted row ended above the bar, a bar that
    // lets text through would pass unnoticed.
    ASSERT_GT(composer->tableView()->mapTo(window, QPoint()).y() + quotedRow.bottom(), barTop)
        << "the quoted text must reach the bar for this to see anything";
    EXPECT_LE(composer->tableView()->frame().bottom(), bar.top() + 0.01);
    platform::Button *lastButton = composer->toolView()->buttonAt(2);
    ASSERT_NE(lastButton, nullptr);
    const QImage screen = window->grab().toImage();
    const qreal dpr = screen.devicePixelRatio();
    // Widget places are in points and the grabbed image is in device pixels, hence the factor. The
    // scan starts 2 points right of the last button to miss its glyph: an edge at 180 with a ratio
    // of 2 gives pixel 364.
    const int left = int(std::ceil((lastButton->mapTo(window, QPoint(lastButton->width(), 0)).x() + 2) * dpr));
    const int top = int(std::round(barTop * dpr));
    const int bottom = int(std::round((barTop + bar.height()) * dpr));
    // Makes sure that a strip of more than 20 pixels is left to scan; with none the loops below
    // would run zero times and pass.
    ASSERT_LT(left, screen.width() - 20);
    for (int x = left; x < screen.width(); x += 3)
        ASSERT_EQ(screen.pixelColor(x, top), Palette::hairline) << "the bar's top line at " << x / dpr;
    // Starts one pixel row under the top line, which has its own colour, and stops before the row
    // where the bar ends.
    for (int y = top + 1; y < bottom; ++y)
        for (int x = left; x < screen.width(); ++x)
            ASSERT_EQ(screen.pixelColor(x, y), PublicDynamicToolView::barColor())
                << "something shows in the bar at (" << x / dpr << ", " << (y - top) / dpr << ")";
}

// Follows the page's status number: 2 lists friends alone, 3 shows the search and its results, and
// 1, used when there are recent contacts, must not come up here.
TEST_F(ComposerWindow, MentionPageListsByStatusAndCancelGoesBack)
{
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Post);
    ASSERT_NE(composer, nullptr);
    tap(composer->toolView()->buttonAt(2));
    EXPECT_EQ(composer->pdViewModel()->keyboadType(), 0);
    auto *page = waitForTop<PublicDynamicSearchBuddyViewController>();
    ASSERT_NE(page, nullptr);
    // The page works on the composer's own view model, not a copy, which is why the check at the
    // end can look there for text the page might have written.
    EXPECT_EQ(page->publicDynamicViewModel(), composer->pdViewModel());
    platform::TableView *table = page->tableView();
    EXPECT_EQ(page->searchBuddyViewModel()->searchBuddyStatus(), 2u);
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(headerTitle(table, 0), QStringLiteral("好友列表"));
    EXPECT_EQ(page->searchTextField()->placeholder(), QStringLiteral("搜索"));
    shot(QStringLiteral("composer_mention_friends.png"));

    // An empty search only tells.
    tap(page->searchBtn());
    EXPECT_TRUE(showsTip(page, QStringLiteral("请输入关键字")));
    EXPECT_EQ(page->searchBuddyViewModel()->searchBuddyStatus(), 2u);

    type(page->searchTextField(), QStringLiteral("lin"));
    // Typing is enough to change the status; the results' header is awaited after Return.
    EXPECT_EQ(page->searchBuddyViewModel()->searchBuddyStatus(), 3u);
    QTest::keyClick(page->searchTextField()->lineEdit(), Qt::Key_Return);
    // The wait's result is dropped on purpose: the expectation after it then reports the title
    // actually found, where a bare timeout would not.
    waitFor([&] { return headerTitle(table, 0) == QStringLiteral("相关用户"); });
    EXPECT_EQ(headerTitle(table, 0), QStringLiteral("相关用户"));
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // The empty search's tip has had its second.
    EXPECT_TRUE(waitFor([&] { return hudTexts(page->view()).isEmpty(); }));
    shot(QStringLiteral("composer_mention_results.png"));

    // Called directly, as the field would ask before clearing. It has to agree to the clearing and
    // also empty the field and reset the status.
    EXPECT_TRUE(page->textFieldShouldClear());
    EXPECT_TRUE(page->searchTextField()->text().isEmpty());
    EXPECT_EQ(page->searchBuddyViewModel()->searchBuddyStatus(), 2u) << "no recent contacts: 2, not 1";

    tap(page->cancelBtn());
    EXPECT_EQ(waitForTop<PublicDynamicViewController>(), composer);
    EXPECT_TRUE(composer->pdViewModel()->contentString().isEmpty()) << "nothing is written into the text";
}

TEST_F(ComposerWindow, RecentContactsShowAboveFriendsAndStayTen)
{
    {
        // The service is gone before the composer opens, so the page can show these contacts only
        // if they were kept outside this object.
        RecentContactBuddyService service;
        // Twelve contacts go in and ten stay. The oldest two, 1 and 2, are dropped and the order
        // of adding is kept, which is why the first entry checked below is 3.
        for (int id = 1; id <= 12; ++id)
            service.addBuddy(QVariantMap{{"accountId", id}});
    }
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Post);
    ASSERT_NE(composer, nullptr);
    tap(composer->toolView()->buttonAt(2));
    auto *page = waitForTop<PublicDynamicSearchBuddyViewController>();
    ASSERT_NE(page, nullptr);
    platform::TableView *table = page->tableView();
    EXPECT_EQ(page->searchBuddyViewModel()->searchBuddyStatus(), 1u);
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_EQ(headerTitle(table, 0), QStringLiteral("最近联系好友列表"));
    EXPECT_EQ(headerTitle(table, 1), QStringLiteral("好友列表"));
    EXPECT_EQ(page->searchBuddyViewModel()->recentBuddyArray().first().toMap().value("accountId").toInt(), 3);
    auto *footer = dynamic_cast<MediaSpaceTableViewFooterView *>(table->footerViewForSection(0));
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->footerLineImageView()->isHidden());
    shot(QStringLiteral("composer_mention_recent.png"));

    tapRow(table, 0, 2);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value()) << "a row tap only deselects";
    EXPECT_EQ(top<PublicDynamicSearchBuddyViewController>(), page);
}

TEST_F(ComposerWindow, TopicPageIsTheMentionPagesTwinWithPlainRows)
{
    int recent = 0;
    {
        RecentContactBuddyService service;
        service.addBuddy(QVariantMap{{"accountId", 1}});
        service.addBuddy(QVariantMap{{"accountId", 2}});
        // Read from the service and not written as 2, so the row count is compared with what is
        // really kept at this moment.
        recent = int(service.dataArray().size());
    }
    PublicDynamicViewController *composer = openComposer(PublicDynamicViewController::Post);
    ASSERT_NE(composer, nullptr);
    // Pushed by hand because the topic button opens nothing, as the first test shows. It gets the
    // composer's view model, like the mention page.
    nav()->pushViewController(new PublicDynamicSearchTitleViewController(composer->pdViewModel()), false);
    auto *page = waitForTop<PublicDynamicSearchTitleViewController>();
    ASSERT_NE(page, nullptr);
    platform::TableView *table = page->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), recent);
    EXPECT_EQ(table->headerViewForSection(0), nullptr) << "no section headers";
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 40);
    shot(QStringLiteral("composer_topic.png"));

    type(page->searchTextField(), QStringLiteral("x"));
    QTest::keyClick(page->searchTextField()->lineEdit(), Qt::Key_Return);
    waitFor([&] { return table->numberOfSections() == 1; });
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    page->textFieldShouldClear();
    // Clearing leads back to 1 here, where the mention test ended at 2: this time there are recent
    // contacts to show.
    EXPECT_EQ(page->searchBuddyViewModel()->searchBuddyStatus(), 1u);

    tap(page->cancelBtn());
    EXPECT_EQ(waitForTop<PublicDynamicViewController>(), composer);
    EXPECT_TRUE(composer->inputTextView()->text().isEmpty());
}

} // namespace
