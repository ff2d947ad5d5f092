// The album pages in the real window against the fixture service, played through a
// scripted stream on the replaceable clock: store front → album list → album → play →
// another screen shows the floating cover → a tap brings the album back; the slider
// seeks; a header follows only its own album; the page's bottom (comment button, paged
// recommendations, author's works) under the finger. Leaves PNGs of the album page
// (header, middle, recommendations, bottom), the album list and the floating button, on
// phone and tablet.

#include "../../audio/ScriptedAudioStream.h"
#include "AppWindowTestSupport.h"
#include "RecommendStripWindowSupport.h"

#include "ScreenshotPath.h"

#include "audio/AudioListViewModel.h"
#include "audio/AudioPlayViewModel.h"
#include "audio/AudioPlayerService.h"
#include "audio/MediaDetailMainViewModel.h"
#include "audio/MediaDetailTable.h"
#include "audio/screens/AlbumListViewController.h"
#include "audio/screens/AudioEnterView.h"
#include "audio/screens/AudioPlayView.h"
#include "audio/screens/MediaDetailViewController.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "detail/kit/MediaDetailActionTableViewCell.h"
#include "detail/kit/MediaDetailCells.h"
#include "detail/kit/NovelDetailRecommandView.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibraryViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

using namespace std::chrono_literals;

namespace {

struct AlbumPagesWindow : AppWindowTest {
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override
    {
        AudioPlayerService::setDefaultStreamFactory(ScriptedAudioStream::factory());
        launch(idiom);
    }

    void shot(const QString &name) { EXPECT_TRUE(saveShot(shotPath(name))); }

    // The album page of `albumId` on top, its detail and chapters loaded and covers in.
    MediaDetailViewController *loadedPage(qint64 albumId)
    {
        auto *page = waitForTop<MediaDetailViewController>(100ms);
        if (!page || page->albumId() != albumId)
            return nullptr;
        const bool loaded = waitFor([&] {
            return page->albumDetail() && !page->audioPlayViewModel()->audioListViewModel().audioList().isEmpty()
                   && !page->audioPlayView()->backgroundImageView()->image().isNull();
        });
        step(300ms);
        return loaded ? page : nullptr;
    }
    void openAlbum(qint64 albumId)
    {
        AppService::toOpenAlbumWithNovelId(0, albumId, QString());
        step(600ms);
    }
    void play(MediaDetailViewController *page)
    {
        tap(page->audioPlayView()->playButton());
        waitFor([&] { return page->audioPlayViewModel()->playing.value(); });
    }
    // A tap on the header away from its buttons and its cover.
    void tapHeader(MediaDetailViewController *page)
    {
        AudioPlayView *header = page->audioPlayView();
        AppWindowTest::tap(header->mapTo(delegate.window(), QPoint(16, header->height() / 2)));
    }
    bool buttonShown() const
    {
        NowPlayingButton *button = NowPlayingButton::shared();
        return button && button->view() && button->view()->isVisible();
    }
    // The list's title is the base screen's own, centred and level with the back button.
    void expectTheBaseScreensTitle(AlbumListViewController *list)
    {
        platform::Label *title = list->navTitleLabel();
        platform::Button *back = list->navLeftBtn();
        EXPECT_EQ(title->text(), QStringLiteral("有声小说 / 电台"));
        EXPECT_TRUE(title->isVisible());
        EXPECT_TRUE(back->isVisible());
        QWidget *window = delegate.window();
        const QRect titleAt(title->mapTo(window, QPoint()), title->size());
        const QRect backAt(back->mapTo(window, QPoint()), back->size());
        EXPECT_NEAR(titleAt.center().y(), backAt.center().y(), 0.5);
        EXPECT_NEAR(titleAt.center().x(), window->width() / 2.0, 1);
        EXPECT_EQ(list->qkTableView()->frame().top(), ZRBaseViewController::naviH) << "the list starts under the bar";
    }
    template <class Cell>
    Cell *shownCell(platform::TableView *table) const
    {
        for (platform::TableViewCell *cell : table->visibleCells())
            if (auto *found = dynamic_cast<Cell *>(cell))
                return found;
        return nullptr;
    }

    // The bottom of album 5001's page: the comment total's button, the strip of
    // recommended albums turned a page on and back, the author with the works and their
    // notice; a tap on a tile of the second page opens that album.
    void checkTheBottom(const QString &form)
    {
        openAlbum(5001);
        MediaDetailViewController *page = loadedPage(5001);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] {
            return !page->mainViewModel()->novelRemommendList().isEmpty()
                   && !page->mainViewModel()->authorNovelList().isEmpty() && page->commentViewModel()->shortCmtCount() > 0;
        }));
        page->tableView()->reloadData();
        int section = -1;
        for (int i = 0; i < page->tableView()->numberOfSections(); ++i)
            if (MediaDetailTable::sectionAt(i, page->hasTextVersion()) == MediaDetailTable::Section::Recommend)
                section = i;
        ASSERT_GE(section, 0);
        MediaDetailRecommendTableViewCell *strip = recommendstrip::show(*this, page->tableView(), {section, 1});
        ASSERT_NE(strip, nullptr);
        const qint64 tiles = std::min<qint64>(page->mainViewModel()->novelRemommendList().size(), 9);
        ASSERT_GT(tiles, 3);
        EXPECT_EQ(strip->tiles().size(), tiles);
        EXPECT_EQ(strip->pageControl()->numberOfPages(), (tiles + 2) / 3);
        EXPECT_TRUE(recommendstrip::restsOn(strip, 0));
        // Three tiles fill the page, (W - 60) / 3 wide and 150/92 of that high, and the
        // strip stands whole on the screen.
        const qreal screenWidth = platform::Screen::mainBounds().width();
        for (NovelDetailRecommandView *tile : strip->tiles()) {
            EXPECT_NEAR(tile->width(), (screenWidth - 60) / 3, 1);
            EXPECT_NEAR(tile->height(), (screenWidth - 60) / 3 * 150 / 92, 1);
            // The name stands under the cover, not afloat in a tall tile.
            EXPECT_LE(tile->nameLabel()->frame().bottom() - tile->coverImageView()->frame().bottom(),
                      NovelDetailRecommandView::kNameGap + NovelDetailRecommandView::kNameBandHeight + 0.5);
        }
        EXPECT_LE(strip->height(), page->tableView()->height());

        MediaDetailCmtBottomTableViewCell *allComments = shownCell<MediaDetailCmtBottomTableViewCell>(page->tableView());
        ASSERT_NE(allComments, nullptr);
        platform::Button *button = allComments->allButton();
        EXPECT_EQ(button->titleFont().pointSizeF(), AppFont::hyQiHei(12).pointSizeF());
        EXPECT_EQ(button->titleColor(), QColor(153, 153, 153));
        EXPECT_EQ(button->backgroundColor().color(), QColor(247, 247, 247));
        EXPECT_EQ(button->layer()->borderColor(), QColor(204, 204, 204));
        EXPECT_EQ(button->layer()->cornerRadius(), 15);
        EXPECT_EQ(button->height(), 30);
        // The three tiles stand 20 apart across the page, the outer ones at its edges.
        if (strip->tiles().size() >= 3) {
            const QRectF a = strip->tiles().at(0)->frame(), c = strip->tiles().at(2)->frame();
            EXPECT_NEAR(a.left(), 0, 0.5);
            EXPECT_NEAR(strip->tiles().at(1)->frame().left() - a.right(), 20, 0.5);
            EXPECT_NEAR(a.left() + c.right(),
                        MediaDetailRecommendTableViewCell::pageWidth(platform::Screen::mainBounds().width()), 1);
        }
        shot(QStringLiteral("album_page_recommend_%1.png").arg(form));

        recommendstrip::swipe(*this, strip, true);
        ASSERT_TRUE(waitFor([&] { return recommendstrip::restsOn(strip, 1); }));
        step(300ms);
        shot(QStringLiteral("album_page_recommend_page2_%1.png").arg(form));
        recommendstrip::swipe(*this, strip, false);
        ASSERT_TRUE(waitFor([&] { return recommendstrip::restsOn(strip, 0); }));

        page->tableView()->setContentOffset(QPointF(0, page->tableView()->maximumContentOffset().y()));
        // The strip's scroll bar has faded by then.
        step(1000ms);
        auto *works = shownCell<MediaDetailAuthorNovelsTableViewCell>(page->tableView());
        ASSERT_NE(works, nullptr);
        EXPECT_EQ(works->novelTitleLabel()->text(), QStringLiteral("作品集："));
        EXPECT_TRUE(works->copyrightTextView()->isVisible());
        shot(QStringLiteral("album_page_bottom_%1.png").arg(form));

        // The author: the name at 14 points in dark grey, centred; the introduction at 13
        // points in the lighter grey with 5 points between lines, 10 points from either side.
        auto *author = shownCell<MediaDetailAuthorInfoTableViewCell>(page->tableView());
        ASSERT_NE(author, nullptr);
        platform::Label *name = author->authorNameLabel();
        EXPECT_FALSE(name->text().isEmpty());
        EXPECT_EQ(name->font().pointSizeF(), AppFont::hyQiHei(14).pointSizeF());
        EXPECT_EQ(name->textColor(), QColor(51, 51, 51));
        EXPECT_TRUE(name->textAlignment() & Qt::AlignHCenter);
        EXPECT_NEAR(name->frame().center().x(), author->frame().width() / 2, 0.5);
        platform::Label *intro = author->authorIntroTextLabel();
        ASSERT_TRUE(intro->attributedText().has_value());
        ASSERT_FALSE(intro->text().isEmpty());
        const platform::TextAttributes introLook = intro->attributedText()->attributesAt(0);
        ASSERT_TRUE(introLook.font && introLook.foregroundColor && introLook.lineSpacing);
        EXPECT_EQ(introLook.font->pointSizeF(), AppFont::hyQiHei(13).pointSizeF());
        EXPECT_EQ(*introLook.foregroundColor, QColor(102, 102, 102));
        EXPECT_EQ(*introLook.lineSpacing, 5);
        EXPECT_EQ(intro->frame().left(), 10);
        EXPECT_EQ(intro->frame().width(), author->frame().width() - 20);
        EXPECT_TRUE(intro->textAlignment() & Qt::AlignHCenter) << "centred under the name";
        EXPECT_GE(author->frame().height(), intro->frame().bottom()) << "the cell holds the whole introduction";

        strip = recommendstrip::show(*this, page->tableView(), {section, 1});
        ASSERT_NE(strip, nullptr);
        recommendstrip::swipe(*this, strip, true);
        ASSERT_TRUE(waitFor([&] { return recommendstrip::restsOn(strip, 1); }));
        NovelDetailRecommandView *fourth = strip->tiles().at(3);
        tap(fourth);
        MediaDetailViewController *opened = nullptr;
        ASSERT_TRUE(waitFor([&] {
            opened = dynamic_cast<MediaDetailViewController *>(nav()->topViewController());
            return opened && opened != page && !nav()->isTransitioning();
        }));
        EXPECT_EQ(opened->albumId(), fourth->novelId());
    }
};

struct TabletAlbumPagesWindow : AlbumPagesWindow {
    void SetUp() override
    {
        idiom = platform::Idiom::Tablet;
        AlbumPagesWindow::SetUp();
    }
};

TEST_F(AlbumPagesWindow, FromTheStoreFrontThroughTheListToPlayingAndBackByTheFloatingCover)
{
    auto *root = qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(root, nullptr);
    auto *recommend = qobject_cast<LibraryCommendPagerViewController *>(root->libVC()->viewControllers().value(0));
    ASSERT_NE(recommend, nullptr);
    tapFound([&] { return recommend->collectionView()->cellForItemAtIndexPath({0, 1}); });
    step(600ms);

    auto *list = waitForTop<AlbumListViewController>(100ms);
    ASSERT_NE(list, nullptr);
    // The first page shows and, its last seven rows being on screen, the next is asked for.
    ASSERT_TRUE(waitFor([&] { return list->qkTableView()->numberOfRowsInSection(0) == 20; }));
    step(500ms);
    // The square shows the middle of the cover, unsquashed: the picture it was given keeps
    // the cover's own proportions and covers its pixels.
    auto *first = qobject_cast<AlbumListTableViewCell *>(list->qkTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    platform::ImageView *cover = first->coverImageView();
    ASSERT_TRUE(waitFor([&] { return !CoverImageLoader::isLoading(cover); }));
    EXPECT_EQ(cover->contentMode(), platform::ImageView::ContentMode::ScaleAspectFill);
    const QSize decoded = cover->image().size();
    EXPECT_NEAR(decoded.width() * 300.0 / decoded.height(), 240, 2) << "a cover of 240 x 300";
    EXPECT_GE(decoded.width(), cover->pixelSize().width());
    EXPECT_GE(decoded.height(), cover->pixelSize().height());
    // Each row ends in its line and the first also starts with one: between two rows one
    // line, never two meeting as a band twice as thick.
    EXPECT_FALSE(first->isTopLineHidden());
    const QImage screen = delegate.window()->grab().toImage();
    for (int row = 1; row < 4; ++row) {
        auto *cell = qobject_cast<AlbumListTableViewCell *>(list->qkTableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_TRUE(cell->isTopLineHidden()) << row;
        const int top = int(std::round(cell->mapTo(delegate.window(), QPoint()).y() * screen.devicePixelRatio()));
        const int x = int(200 * screen.devicePixelRatio());
        EXPECT_EQ(screen.pixelColor(x, top - 1), Palette::hairline) << "the line above row " << row;
        EXPECT_EQ(screen.pixelColor(x, top), Qt::white) << "row " << row << " starts white";
        EXPECT_EQ(screen.pixelColor(x, top - 2), Qt::white) << "row " << row - 1 << " is white above its line";
    }
    shot(QStringLiteral("album_list_phone.png"));
    expectTheBaseScreensTitle(list);

    tapFound([&] { return list->qkTableView()->cellForRowAtIndexPath({0, 0}); });
    step(600ms);
    MediaDetailViewController *page = loadedPage(5001);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableView()->numberOfSections(), 6) << "the album has a text version";
    EXPECT_FALSE(page->audioPlayView()->playButton()->isHidden());
    shot(QStringLiteral("album_page_header_phone.png"));

    play(page);
    ASSERT_TRUE(page->audioPlayViewModel()->playing.value());
    EXPECT_TRUE(page->audioPlayView()->playButton()->isHidden());
    EXPECT_FALSE(page->audioPlayView()->coverImageView()->isHidden());
    // A tap on the header brings the controls.
    tapHeader(page);
    EXPECT_FALSE(page->audioPlayView()->playView()->isHidden());
    step(1000ms);
    shot(QStringLiteral("album_page_playing_phone.png"));

    // The buffered part lies inside the slider's track.
    AudioSlider *slider = page->audioPlayView()->slider();
    EXPECT_EQ(page->audioPlayView()->bufferView()->frame(), slider->trackFrame().translated(slider->frame().topLeft()));

    // The slider seeks where the finger lifts.
    const QPointF at = slider->mapTo(delegate.window(),
                                     QPointF(8 + (slider->width() - 16) * 0.5, slider->height() / 2.0).toPoint());
    mouse(slider, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(slider, QEvent::MouseButtonRelease, at, Qt::NoButton);
    step(1500ms);
    auto *stream = static_cast<ScriptedAudioStream *>(AudioPlayerService::sharedInstance().audioController().activeStream());
    ASSERT_NE(stream, nullptr);
    ASSERT_FALSE(stream->seeks.isEmpty());
    EXPECT_NEAR(stream->seeks.last(), 0.5, 0.05);

    page->tableView()->setContentOffset(QPointF(0, page->audioPlayView()->frame().height() + 60));
    step(300ms);
    shot(QStringLiteral("album_page_middle_phone.png"));
    // The introduction stands under a hairline, and the spacer under it draws both of its
    // own, the top one right under the text.
    const QImage middle = delegate.window()->grab().toImage();
    platform::TableViewCell *introduction = page->tableView()->cellForRowAtIndexPath({2, 1});
    ASSERT_NE(introduction, nullptr);
    EXPECT_EQ(windowtest::shownColour(middle, introduction, {200, 0}), Palette::hairline) << "above the introduction";
    EXPECT_EQ(windowtest::shownColour(middle, introduction, {200, introduction->height() - 1}), Qt::white);
    EXPECT_EQ(windowtest::shownColour(middle, introduction, {200, introduction->height()}), Palette::hairline)
        << "the spacer's top line";
    page->tableView()->setContentOffset(
        QPointF(0, std::max<qreal>(0, page->tableView()->contentSize().height() - page->tableView()->frame().height())));
    step(300ms);
    shot(QStringLiteral("album_page_author_phone.png"));

    // Back on the list the floating cover shows within a second and brings the album back.
    page->tableView()->setContentOffset(QPointF(0, 0));
    step(300ms);
    tap(page->audioPlayView()->navLeftButton());
    ASSERT_NE(waitForTop<AlbumListViewController>(100ms), nullptr);
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
    step(1000ms);
    shot(QStringLiteral("album_floating_button_phone.png"));
    tap(NowPlayingButton::shared()->view());
    step(600ms);
    auto *again = waitForTop<MediaDetailViewController>(100ms);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->albumId(), 5001);
    // The page shows the playing album at once.
    step(1100ms);
    EXPECT_TRUE(again->audioPlayViewModel()->playing.value());
}

// A reader switching the button off must not have it over its page until the next tick.
TEST_F(AlbumPagesWindow, SwitchingTheFloatingCoverOffHidesItAtOnceAndOnWaitsForTheTick)
{
    openAlbum(5001);
    MediaDetailViewController *page = loadedPage(5001);
    ASSERT_NE(page, nullptr);
    play(page);
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
    EXPECT_FALSE(buttonShown());
    step(1100ms);
    EXPECT_FALSE(buttonShown());
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
    EXPECT_FALSE(buttonShown());
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
}

// The ticks of the play signal leave a shown cover where it lies: a sheet, an alert card
// or an action sheet opened later covers it, and a finger there touches what covers it.
TEST_F(AlbumPagesWindow, TheFloatingCoverStaysUnderWhatOpensAfterIt)
{
    openAlbum(5001);
    MediaDetailViewController *page = loadedPage(5001);
    ASSERT_NE(page, nullptr);
    play(page);
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
    AudioEnterView *cover = NowPlayingButton::shared()->view();
    ASSERT_TRUE(touchable(cover));

    page->openDirctoryVC();
    ASSERT_TRUE(waitFor([&] { return page->presentedViewController() != nullptr; }));
    step(1100ms);
    ASSERT_TRUE(AudioPlayerService::sharedInstance().isPlaying());
    ASSERT_EQ(NowPlayingButton::shared()->view(), cover) << "the ticks keep the one cover";
    EXPECT_FALSE(touchable(cover)) << "over the directory sheet";
    shot(QStringLiteral("album_directory_over_floating_button_phone.png"));
    page->presentedViewController()->dismissViewController(false);
    step(300ms);
    EXPECT_TRUE(touchable(cover)) << "back on the page";

    for (auto *card :
         {platform::AlertView::alert(QStringLiteral("提示"), QStringLiteral("内容"), QStringLiteral("确定"), {}),
          platform::AlertView::actionSheet(QString(), QStringLiteral("取消"), QString(), {QStringLiteral("分享")})}) {
        card->show();
        step(1100ms);
        EXPECT_FALSE(touchable(cover)) << (card->style() == platform::AlertView::Style::Alert ? "alert" : "action sheet");
        card->dismissWithClickedButtonIndex(card->cancelButtonIndex());
        step(600ms);
    }
    EXPECT_TRUE(touchable(cover));
}

TEST_F(AlbumPagesWindow, AHeaderFollowsOnlyItsOwnAlbumAndPauseHidesTheCover)
{
    openAlbum(5001);
    MediaDetailViewController *first = loadedPage(5001);
    ASSERT_NE(first, nullptr);
    play(first);
    openAlbum(5101);
    MediaDetailViewController *second = loadedPage(5101);
    ASSERT_NE(second, nullptr);
    step(2100ms);
    EXPECT_FALSE(second->audioPlayViewModel()->playing.value());
    EXPECT_EQ(second->audioPlayView()->currentTimeLabel()->text(), QStringLiteral("00:00"));
    EXPECT_FALSE(second->audioPlayView()->playButton()->isHidden());
    EXPECT_TRUE(buttonShown());
    // The header of the other album pauses nothing it does not play.
    second->audioPlayViewModel()->pause();
    EXPECT_TRUE(AudioPlayerService::sharedInstance().isPlaying());
    // Playing here switches the service to this album; the first header keeps its last state.
    play(second);
    ASSERT_TRUE(AudioPlayerService::sharedInstance().album());
    EXPECT_EQ(AudioPlayerService::sharedInstance().album()->albumId, 5101);
    tapHeader(second);
    ASSERT_FALSE(second->audioPlayView()->playView()->isHidden());
    tap(second->audioPlayView()->pauseButton());
    // The press is the button's alone: the header's own tap does not bring the panel back.
    EXPECT_TRUE(second->audioPlayView()->playView()->isHidden());
    step(1100ms);
    EXPECT_TRUE(second->audioPlayView()->playView()->isHidden());
    EXPECT_FALSE(second->audioPlayView()->playButton()->isHidden());
    EXPECT_FALSE(AudioPlayerService::sharedInstance().isPlaying());
    EXPECT_FALSE(buttonShown());
}

TEST(AudioPlayViewBackground, TheBlurredCoverKeepsTheCoversColoursWithNoTintLeft)
{
    QImage cover(64, 80, QImage::Format_ARGB32_Premultiplied);
    cover.fill(QColor(220, 190, 60));
    const QImage background = AudioPlayView::blurredBackground(cover);
    ASSERT_EQ(background.size(), cover.size());
    for (const QPoint at : {QPoint(0, 0), QPoint(32, 40), QPoint(63, 79)}) {
        const QColor pixel = background.pixelColor(at);
        EXPECT_NEAR(pixel.red(), 220, 2) << at.x();
        EXPECT_NEAR(pixel.green(), 190, 2) << at.x();
        EXPECT_NEAR(pixel.blue(), 60, 2) << at.x();
    }
}

TEST_F(AlbumPagesWindow, TheFourActionsSpreadAcrossTheRowWithOnePixelLinesBetween)
{
    openAlbum(5001);
    MediaDetailViewController *page = loadedPage(5001);
    ASSERT_NE(page, nullptr);
    auto *actions = shownCell<MediaDetailActionTableViewCell>(page->tableView());
    ASSERT_NE(actions, nullptr);
    const qreal row = actions->width();
    const qreal width = (platform::Screen::mainBounds().width() - 40) * 0.25;
    const QList<MediaDetailActionCollectionViewCell *> buttons = actions->buttons();
    ASSERT_EQ(buttons.size(), 4);
    const qreal gap = (row - 4 * width) / 3;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(buttons.at(i)->frame().left(), i * (width + gap), 0.01) << i;
        EXPECT_NEAR(buttons.at(i)->frame().width(), width, 0.01) << i;
        EXPECT_NEAR(buttons.at(i)->splitLineView()->frame().width(), 1 / platform::Screen::scale(), 1e-9) << i;
    }
    EXPECT_NEAR(buttons.last()->frame().right(), row, 0.01) << "the last button ends at the row's edge";
    EXPECT_TRUE(buttons.last()->splitLineView()->isHidden());
    shot(QStringLiteral("album_page_actions_phone.png"));
}

TEST_F(AlbumPagesWindow, TheSliderAndTheBufferBarGlideToANewStatus)
{
    openAlbum(5001);
    MediaDetailViewController *page = loadedPage(5001);
    ASSERT_NE(page, nullptr);
    AudioPlayView *header = page->audioPlayView();
    platform::View *fill = header->bufferView()->findChild<platform::View *>();
    ASSERT_NE(fill, nullptr);
    Album album;
    album.albumId = 5001;
    page->audioPlayViewModel()->applyStatus({{"album", QVariant::fromValue(album)},
                                             {"progressSliderValue", 0.6},
                                             {"bufferedDataFromTotal", 0.8},
                                             {"playStatus", false}});
    EXPECT_LT(header->slider()->value(), 0.6) << "the thumb jumped";
    EXPECT_LT(fill->frame().width(), header->bufferView()->bounds().width() * 0.8 - 0.5) << "the bar jumped";
    step(300ms);
    EXPECT_NEAR(header->slider()->value(), 0.6, 1e-6);
    EXPECT_NEAR(fill->frame().width(), header->bufferView()->bounds().width() * 0.8, 0.01);
}

TEST_F(TabletAlbumPagesWindow, TheAlbumPageAndListShowOnTheTabletWithoutAFloatingCover)
{
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::albumList));
    auto *list = waitForTop<AlbumListViewController>(100ms);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->qkTableView()->numberOfRowsInSection(0) >= 10; }));
    step(500ms);
    shot(QStringLiteral("album_list_tablet.png"));
    expectTheBaseScreensTitle(list);
    openAlbum(5001);
    MediaDetailViewController *page = loadedPage(5001);
    ASSERT_NE(page, nullptr);
    // The cover in, the first screen still shows the actions and the introduction under the header.
    const qreal screenHeight = delegate.window()->height();
    EXPECT_LE(page->audioPlayView()->height(), AudioPlayViewModel::defaultHeight(delegate.window()->width()) + 0.5);
    auto *actions = shownCell<MediaDetailActionTableViewCell>(page->tableView());
    ASSERT_NE(actions, nullptr);
    EXPECT_LE(actions->mapTo(delegate.window(), QPoint(0, actions->height())).y(), screenHeight);
    auto *introduction = shownCell<MediaDetailIntroduceTableViewCell>(page->tableView());
    ASSERT_NE(introduction, nullptr);
    EXPECT_LT(introduction->mapTo(delegate.window(), QPoint(0, 0)).y(), screenHeight);
    shot(QStringLiteral("album_page_header_tablet.png"));
    play(page);
    step(1100ms);
    EXPECT_EQ(NowPlayingButton::shared(), nullptr);
    page->tableView()->setContentOffset(QPointF(0, page->audioPlayView()->frame().height() + 60));
    step(300ms);
    shot(QStringLiteral("album_page_middle_tablet.png"));

    // The text version opens the phone's novel page on the tablet too.
    ASSERT_TRUE(page->hasTextVersion());
    page->tableView()->setContentOffset(QPointF(0, page->tableView()->rectForRowAtIndexPath({1, 0}).top() - 100));
    step(300ms);
    tapRow(page->tableView(), 1, 0);
    EXPECT_NE(waitForTop<NovelDetailPhoneViewController>(100ms), nullptr);
}

TEST_F(AlbumPagesWindow, TheBottomShowsTheCommentButtonThePagedRecommendationsAndTheAuthorsWorks)
{
    checkTheBottom(QStringLiteral("phone"));
}

TEST_F(TabletAlbumPagesWindow, TheBottomShowsTheCommentButtonThePagedRecommendationsAndTheAuthorsWorks)
{
    checkTheBottom(QStringLiteral("tablet"));
}

} // namespace
