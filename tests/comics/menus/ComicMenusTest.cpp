// The comic reader menu layer, its bars and its two boards, over stored comics.

#include "../reader/screens/ComicReaderTestSupport.h"

#include "comics/detail/ComicsDetailActionViewModel.h"
#include "comics/menus/ComicPercentMenuView.h"
#include "comics/menus/ComicPercentMenuViewModel.h"
#include "comics/menus/ComicReaderBottomActionMenuView.h"
#include "comics/menus/ComicReaderMenuViewController.h"
#include "comics/menus/ComicReaderTopActionMenuView.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "data/api/ApiResponse.h"
#include "foundation/widgets/MenuSlider.h"
#include "foundation/widgets/ReaderBottomActionView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace comictest;
using namespace comicreadertest;

// Builds the menu's models, bars and boards directly, sends them taps and slider moves, and checks
// what reaches the reading record, the stored styles and the signals. Bars and boards report
// through signals and leave the reader alone; the menu layer joins them, and its tests follow a
// tap or a chapter jump through to the reader. The record, the configuration and the styles are
// shared singletons, so tests set the values they depend on before building the view that reads
// them.
TEST(ComicProgressMenu, SliderValueToPicture)
{
    // The share is cut down, not rounded: 0.949 of 20 is 18.98 and gives 18, while 0.96 gives 19.2
    // and so 19. A full 1.0 would give 20, one past the end, and is held at 19. An empty chapter
    // or a negative share gives -1, which is no picture.
    const struct {
        double percent;
        qint64 count;
        qint64 expected;
    } cases[] = {
        {0.0, 20, 0},    {0.5, 20, 10},          {0.96, 20, 19},
        {0.949, 20, 18}, {double(1.0f), 20, 19}, // the right end reaches the last picture
        {1.0, 1, 0},     {0.3, 0, -1},           {-0.1, 20, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComicPercentMenuViewModel::pictureIndexForPercent(c.percent, c.count), c.expected)
            << c.percent << " of " << c.count;
}

TEST(ComicProgressMenu, SliderMovesThePositionAndChapterButtonsJump)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(950, 3, 20);
    // The progress model below is given only the comic, not a chapter. The reader is therefore
    // opened on the first chapter before it, and the model then starts at chapter index 0.
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(950), chapter(0));
    int reloads = 0;
    const auto counting = reader->reloadSignal().subscribe([&](const ComicsReaderViewModel::Empty &) { ++reloads; });

    auto model = std::make_shared<ComicPercentMenuViewModel>(comic(950));
    ComicPercentMenuView view(QRectF(0, 0, 375, ComicPercentMenuView::kHeight), model);
    EXPECT_EQ(model->curChapterIndex(), 0);
    EXPECT_FALSE(model->hasPreChapter().value());
    EXPECT_TRUE(model->hasNextChapter().value());
    EXPECT_EQ(view.tipsLabel()->text(), QStringLiteral("1 / 20"));

    // Half of 20 is index 10, shown as 11 because the label counts from one. The record moves
    // during the drag, before any redraw is asked for.
    model->readPercent(0.5);
    EXPECT_EQ(view.tipsLabel()->text(), QStringLiteral("11 / 20"));
    EXPECT_EQ(model->readingRecord()->picIndex, 10);
    EXPECT_EQ(reloads, 0) << "the page redraws when the finger lifts";
    view.sliderDragUp();
    EXPECT_EQ(reloads, 0) << "no host subscribed here";

    model->readPercent(double(1.0f));
    EXPECT_EQ(view.tipsLabel()->text(), QStringLiteral("20 / 20"));
    EXPECT_EQ(model->readingRecord()->picIndex, 19);

    int asked = 0;
    // Subscribed only now, after the drag, so the count holds nothing but the requests made by the
    // chapter buttons.
    const auto hosting = model->reloadSignal().subscribe([&](const ComicPercentMenuViewModel::Empty &) { ++asked; });
    view.nextBtn()->sendTouchUpInside();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model->curChapterIndex(), 1);
    EXPECT_EQ(model->readingRecord()->pathName, key(1));
    // A chapter jump starts at the first picture, so the record, the slider and the label must all
    // go back together. A slider left at the right end would disagree with the record.
    EXPECT_EQ(model->readingRecord()->picIndex, 0);
    EXPECT_EQ(view.slider()->value(), 0.0);
    EXPECT_EQ(view.tipsLabel()->text(), QStringLiteral("1 / 20"));
    EXPECT_TRUE(model->hasPreChapter().value());

    view.nextBtn()->sendTouchUpInside();
    EXPECT_FALSE(model->hasNextChapter().value()) << "the last chapter";
    // A tap on the last chapter changes nothing and asks for nothing: the index stays at 2 and the
    // count at 2, from the two jumps that did move.
    view.nextBtn()->sendTouchUpInside();
    EXPECT_EQ(model->curChapterIndex(), 2);
    EXPECT_EQ(asked, 2);
    view.prevBtn()->sendTouchUpInside();
    EXPECT_EQ(model->curChapterIndex(), 1);
    // The callbacks hold references to the local counters, so both are cut off before those
    // counters go out of scope.
    hosting.dispose();
    counting.dispose();
}

TEST(ComicProgressMenu, OneChapterOrNoneDisablesBothButtons)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(951, 1, 5);
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(951), chapter(0));
    // With a single chapter, index 0 is the first and the last at once, so neither direction is
    // open.
    ComicPercentMenuViewModel single(comic(951));
    EXPECT_FALSE(single.hasPreChapter().value());
    EXPECT_FALSE(single.hasNextChapter().value());

    // Comic 952 has no stored chapters, so there is no current index. Moving the slider must still
    // be harmless: the title reads 1 / 0 and no picture is looked up by a bad index.
    ComicPercentMenuViewModel none(comic(952));
    EXPECT_EQ(none.curChapterIndex(), -1);
    EXPECT_FALSE(none.hasPreChapter().value());
    EXPECT_FALSE(none.hasNextChapter().value());
    none.readPercent(0.5);
    EXPECT_EQ(none.title().value(), QStringLiteral("1 / 0"));
}

TEST(ComicBottomBar, TogglesReportEachFlipAndTheDirectoryOnlyTaps)
{
    // Set before the bar is built, because the read mode button takes its first state from the
    // stored flip type.
    ComicsConfigurationer::sharedInstance().changePagerFlipTypt(1);
    ComicReaderBottomActionMenuView bar;
    QSignalSpy brightness(&bar, &ComicReaderBottomActionMenuView::brightnessSignal);
    QSignalSpy orientation(&bar, &ComicReaderBottomActionMenuView::orientationSignal);
    QSignalSpy mode(&bar, &ComicReaderBottomActionMenuView::readModeSignal);
    QSignalSpy category(&bar, &ComicReaderBottomActionMenuView::categorySignal);
    EXPECT_FALSE(bar.brightnessBtn()->getIsSelected());
    EXPECT_TRUE(bar.readModeBtn()->getIsSelected()) << "from the stored flip type";
    EXPECT_EQ(brightness.count() + orientation.count() + mode.count(), 0) << "building sends nothing";

    // Each signal carries the state after the tap. Brightness starts unselected, so two taps
    // report true and then false; read mode starts selected, so its first tap reports false. The
    // rows run in order on one bar, and the second brightness row depends on the first.
    const struct {
        ReaderBottomActionView *button;
        QSignalSpy *spy;
        bool expected;
    } flips[] = {
        {bar.brightnessBtn(), &brightness, true},
        {bar.brightnessBtn(), &brightness, false},
        {bar.orientationBtn(), &orientation, true},
        {bar.readModeBtn(), &mode, false},
    };
    for (const auto &flip : flips) {
        const qsizetype before = flip.spy->count();
        flip.button->button()->sendTouchUpInside();
        ASSERT_EQ(flip.spy->count(), before + 1);
        EXPECT_EQ(flip.spy->last().at(0).toBool(), flip.expected);
    }
    // The directory button is no toggle: it sends its signal and stays unselected, so there is no
    // state to put back when the directory closes.
    bar.categoryBtn()->button()->sendTouchUpInside();
    EXPECT_EQ(category.count(), 1);
    EXPECT_FALSE(bar.categoryBtn()->getIsSelected());
}

// A click on the thumb, at its centre or a few points beside it, keeps the picture; a
// press on the track beside the thumb moves to where it lands.
TEST(ComicProgressMenu, AClickOnTheThumbKeepsThePicture)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(951, 1, 100);
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(951), chapter(0));
    auto model = std::make_shared<ComicPercentMenuViewModel>(comic(951));
    // Half of 100 puts the record at picture 50 before the view exists, so the view must open with
    // its thumb there for the clicks below to land on it.
    model->readPercent(0.5);
    ComicPercentMenuView view(QRectF(0, 0, 375, ComicPercentMenuView::kHeight), model);
    MenuSlider *slider = view.slider();
    // Sends a press and a release at the same point straight to the slider, with no move between
    // them. The release names no button as still held, as Qt reports it once the last button is
    // up.
    const auto click = [&](QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(slider, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(slider, &release);
    };
    // With 100 pictures along the track, a few points are about one picture's width. A press that
    // took its own position as the new value could already leave picture 50.
    for (const qreal beside : {0.0, 1.0, 3.0}) {
        click(slider->thumbCentreFor(0.5) + QPointF(beside, 0));
        EXPECT_EQ(model->readingRecord()->picIndex, 50) << beside;
        EXPECT_EQ(view.tipsLabel()->text(), QStringLiteral("51 / 100"));
    }
    click(slider->thumbCentreFor(0.8));
    // 0.8 of 100 is 80, but the point is turned back into a share and then cut down, so a tiny
    // difference can end on a neighbouring picture.
    EXPECT_NEAR(double(model->readingRecord()->picIndex), 80, 1);
}

TEST(ComicBrightnessBoard, StartsFromAValidStoredValueAndStoresTheSlider)
{
    ComicsReaderStyleService &styles = ComicsReaderStyleService::sharedInstance();
    // Stored values count only above 0 and up to 1. Zero, 1.5 and -0.2 are replaced by 0.95, while
    // 0.4 and the upper end 1.0 are kept.
    const struct {
        float stored;
        float expected;
    } cases[] = {{0.0f, 0.95f}, {1.5f, 0.95f}, {-0.2f, 0.95f}, {0.4f, 0.4f}, {1.0f, 1.0f}};
    for (const auto &c : cases) {
        styles.saveReaderStyle(ComicsReaderStyleService::Brightness, c.stored);
        ComicBrightnessView board(QRectF(0, 0, 375, ComicBrightnessView::kHeight));
        EXPECT_FLOAT_EQ(float(board.slider()->value()), c.expected) << c.stored;
        // Opening the board also writes the replacement back, so the store and the slider agree
        // before anyone touches the slider.
        EXPECT_FLOAT_EQ(styles.floatForReaderStyle(ComicsReaderStyleService::Brightness), c.expected) << c.stored;
    }

    // The overlay itself lives in the window; the window test watches it follow.
    ComicBrightnessView board(QRectF(0, 0, 375, ComicBrightnessView::kHeight));
    board.slider()->setValue(1.0);
    board.sliderValueChanged();
    EXPECT_FLOAT_EQ(styles.floatForReaderStyle(ComicsReaderStyleService::Brightness), 1.0f);
    // Letting go at the left end stores the board's minimum, not 0. A stored 0 would be taken for
    // invalid at the next opening and come back as 0.95.
    board.slider()->setValue(0.0);
    board.sliderDragUp();
    EXPECT_FLOAT_EQ(styles.floatForReaderStyle(ComicsReaderStyleService::Brightness),
                    float(ComicBrightnessView::kMinimumValue));
}

TEST(ComicBrightnessBoard, TheThumbTravelsBetweenTheLightIconAndTheStripsEnd)
{
    ComicBrightnessView board(QRectF(0, 0, 375, ComicBrightnessView::kHeight));
    const MenuSlider *slider = board.slider();
    // The 20-point light icon and a small gap come before the track; the 22-point thumb
    // stays whole at both ends.
    EXPECT_DOUBLE_EQ(slider->thumbCentreFor(0).x(), 20 + 5 + 11);
    // 11 is half the thumb. At the left end the centre at 36 puts the thumb's edge at 25, just
    // where the gap ends; at the right end its edge meets the end of the strip.
    EXPECT_DOUBLE_EQ(slider->thumbCentreFor(1).x(), slider->frame().width() - 11);
}

TEST(ComicTopBar, CommentCountFromTheAnswersHeader)
{
    // An empty result means the answer says nothing about the count, which differs from a count of
    // 0. Status 200 without the header is a real 0, but 205 and 500 give no count even when the
    // header is there.
    const struct {
        qint64 status;
        const char *header;
        std::optional<qint64> expected;
    } cases[] = {{204, "12", 12},          {200, nullptr, 0},        {200, "7", 7},
                 {205, "3", std::nullopt}, {500, "3", std::nullopt}, {0, nullptr, std::nullopt}};
    for (const auto &c : cases) {
        ApiResponse response;
        response.statusCode = c.status;
        // A null entry leaves the header out altogether instead of inserting an empty one.
        if (c.header)
            response.responseHeaderFields.insert(QStringLiteral("x-total-count"), QString::fromLatin1(c.header));
        EXPECT_EQ(ComicReaderTopActionMenuViewModel::commentCountOf(response), c.expected) << c.status;
    }
}

TEST(ComicTopBar, CollectSendsWithoutASignInCheckAndNeverRemoves)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = std::make_shared<ComicReaderTopActionMenuViewModel>(comic(501));
    ComicReaderTopActionMenuView bar(model);
    QSignalSpy comments(&bar, &ComicReaderTopActionMenuView::commentSignal);
    // Counts only POST requests, so anything the bar or the models read with GET does not disturb
    // the comparison.
    const auto posts = [&server] {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "POST";
        return count;
    };
    // Signed out the tap still asks the comic's action model to collect; knowing no comic
    // pocket, it posts to pocket 0 and the service's refusal leaves the button as it was.
    QStringList answers;
    // Subscribed before the tap, since the answer arrives later through the event loop and would
    // otherwise be missed.
    const auto answered = model->detailActionViewModel()->addToPocketSignal().subscribe(
        [&](const QString &text) { answers << text; });
    bar.markBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers.isEmpty(); }, 10000))
        << "signed out, no sign-in check stops the collect";
    EXPECT_NE(answers.first(), "201");
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(server.http().requests().last().path, QByteArray("/pockets/0/comics"));
    EXPECT_FALSE(bar.markBtn()->isSelected());
    answered.dispose();

    // Signed in and with the button already selected, only the selected state can explain why the
    // tap sends nothing.
    signInLocally(7);
    bar.markBtn()->setSelected(true);
    // Counted after the sign-in, so that a request made by it could not be mistaken for one from
    // the tap.
    const int before = posts();
    bar.markBtn()->sendTouchUpInside();
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_EQ(posts(), before) << "a collected comic sends nothing";

    bar.commentBtn()->sendTouchUpInside();
    EXPECT_EQ(comments.count(), 1);
}

TEST(ComicMenuLayer, TheCommentListModelIsMadeOnceAndReusedWhileTheLayerLives)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(960, 3, 10);
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(960), chapter(0));
    // Holds the models by shared pointer, which keeps the first one alive after its layer is
    // deleted. The next layer's model therefore cannot land on the same address, and comparing
    // pointers is enough to tell them apart.
    QList<std::shared_ptr<ComicDetailCommentViewModel>> handed;
    HubOpeners &openers = AppService::openers();
    // The openers belong to the whole application, so the entry is remembered here and put back,
    // or removed if there was none, at the end.
    const auto kept = openers.screens.value(HubScreenNames::comicCommentList);
    // Stands in for the comment screen: it notes the model it is handed and returns no controller,
    // so nothing is shown.
    openers.screens.insert(HubScreenNames::comicCommentList, [&](const QVariantMap &arguments) -> platform::ViewController * {
        handed << arguments.value(QStringLiteral("viewModel")).value<std::shared_ptr<ComicDetailCommentViewModel>>();
        return nullptr;
    });
    auto *layer = ComicReaderMenuViewController::instanceWithViewModel(reader);
    layer->openComment();
    layer->openComment();
    ASSERT_EQ(handed.size(), 2);
    ASSERT_NE(handed.first(), nullptr);
    EXPECT_EQ(handed.at(1), handed.first()) << "the same list model while the layer lives";
    delete layer;
    auto *next = ComicReaderMenuViewController::instanceWithViewModel(reader);
    next->openComment();
    ASSERT_EQ(handed.size(), 3);
    EXPECT_NE(handed.last(), handed.first()) << "a new layer makes its own";
    delete next;
    if (kept)
        openers.screens.insert(HubScreenNames::comicCommentList, kept);
    else
        openers.screens.remove(HubScreenNames::comicCommentList);
}

TEST(ComicMenuLayer, RoutesTheBarsToTheReaderAndSwapsBoards)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(960, 3, 10);
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(960), chapter(0));
    // The menu must count as open first; otherwise the closing tap at the end would have nothing
    // to change.
    reader->showMenu();
    auto *layer = ComicReaderMenuViewController::instanceWithViewModel(reader);
    layer->view()->setFrame(QRectF(0, 0, 375, 667));
    // No window shows the layer here, so the two appearance steps are run by hand, in this order,
    // before the boards are looked at.
    layer->beginAppearanceTransition(true, false);
    layer->endAppearanceTransition();
    ASSERT_NE(qobject_cast<ComicPercentMenuView *>(layer->bottonActionBoardView()), nullptr) << "the default board";
    ComicPercentMenuViewModel *first = layer->percentMenuViewModel();

    ComicReaderBottomActionMenuView *bar = layer->bottomActionMenuView();
    // Selecting brightness swaps the progress board for the brightness board, and deselecting it
    // swaps back with a newly built progress model. A pointer to the model must be fetched again
    // after each swap, as is done below.
    bar->brightnessBtn()->button()->sendTouchUpInside();
    EXPECT_NE(qobject_cast<ComicBrightnessView *>(layer->bottonActionBoardView()), nullptr);
    bar->brightnessBtn()->button()->sendTouchUpInside();
    ASSERT_NE(qobject_cast<ComicPercentMenuView *>(layer->bottonActionBoardView()), nullptr);
    EXPECT_NE(layer->percentMenuViewModel(), first) << "a fresh progress model";

    bar->readModeBtn()->button()->sendTouchUpInside();
    // Compared with the button's own state, not a fixed number, because the button starts from
    // whatever flip type is stored.
    EXPECT_EQ(reader->pagerFlipType().value(), bar->readModeBtn()->getIsSelected() ? 1 : 0);
    bar->orientationBtn()->button()->sendTouchUpInside();
    EXPECT_EQ(reader->readerStyleScreenOrientation().value(), bar->orientationBtn()->getIsSelected() ? 1 : 0);
    EXPECT_TRUE(reader->isShowCommonMenu()) << "the menu stays open";

    int reloads = 0;
    const auto counting = reader->reloadSignal().subscribe([&](const ComicsReaderViewModel::Empty &) { ++reloads; });
    // Here the layer passes the progress model's request on to the reader, so the reader redraws
    // once. The progress board on its own leaves the reader's count at 0.
    layer->percentMenuViewModel()->readNextChapter();
    EXPECT_EQ(reloads, 1) << "a chapter jump redraws the reader";

    layer->tapView();
    EXPECT_FALSE(reader->isShowCommonMenu());
    counting.dispose();
    delete layer;
}
