// The page view against the fixture service, driven as a reader would: text pages with
// their decorator, a chapter picture arriving in place of its placeholder, loading and
// failure pages, and the purchase panel of a locked VIP chapter with its purchase.

#include "FixtureServer.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiContext.h"
#include "data/store/DBService.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Battery.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/ImageTextAttachment.h"
#include "reader/engine/pages/LocalContentProvider.h"
#include "reader/engine/pages/OnlineContentProvider.h"
#include "reader/engine/pages/PageTextView.h"
#include "reader/engine/pages/PictureText.h"
#include "reader/engine/pages/QKImageView.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "reader/engine/pages/VipTipsView.h"
#include "shell/AppService.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Ids from the fixture service's book. The tests rely on 101 and 102 being readable without
// payment, on 103 not being stored ahead, and on 104 and 105 being locked. Chapter 104 costs 30
// and both together 50, so 105 accounts for 20.
constexpr qint64 kNovel = 1001;
constexpr qint64 kFreeChapter = 101;
constexpr qint64 kPictureChapter = 102;
constexpr qint64 kUnfetchedChapter = 103;
constexpr qint64 kVipChapter = 104;
constexpr qint64 kLastVipChapter = 105;

// Each test starts with the service's address set, Wi-Fi on, the book's directory loaded and a
// provider over it. The helpers then build on that order: sign in if money matters, fetch the
// text, choose the device form, make the page and show it.
class PageView : public ::testing::Test {
protected:
    fixture::FixtureServer server;
    Book book;
    std::unique_ptr<OnlineContentProvider> source;
    // Every text-fetch notice since the last clearing, in order of arrival. fetchText and the
    // purchase tests wait on this list instead of on the store.
    QList<platform::Notification> notices;
    // Only the address counts: it is the key under which the notification centre registers the
    // fixture and later forgets it. The value is never read.
    int observer = 0;

    void SetUp() override
    {
        // This comes first because everything below talks to the service, and each fixture server
        // has its own address.
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        setNetwork(platform::Reachability::ViaWiFi);
        // A fixed level keeps the battery in the pictures the same on every machine.
        platform::Battery::setLevelForTesting(0.8);
        SettingService::sharedInstance().saveInteger(1, QStringLiteral("show.in.pager.images"));
        AccountService::sharedInstance();
        platform::NotificationCenter::defaultCenter().addObserver(&observer,
                                                                  ContentsService::kFetchArticleContentsNotification,
                                                                  [this](const platform::Notification &n) { notices << n; });
        auto novel = std::make_shared<Novel>();
        novel->novelId = kNovel;
        novel->novelName = QStringLiteral("星海拾光录");
        book = Book::bookWithNovel(novel);
        bool loaded = false;
        // Registered before the fetch starts, so the notice cannot be missed however early it
        // comes.
        platform::NotificationCenter::defaultCenter().addObserver(&loaded, ContentsService::kFetchBookChaptersNotification,
                                                                  [&loaded](const platform::Notification &) { loaded = true; });
        ContentsService::sharedInstance().fetchBookChapters(book);
        ASSERT_TRUE(testsupport::waitUntil([&] { return loaded; }, 15000));
        platform::NotificationCenter::defaultCenter().removeObserver(&loaded);
        // Made last, since the provider works from the chapter directory that has just been
        // stored.
        source = std::make_unique<OnlineContentProvider>(book);
    }

    void TearDown() override
    {
        // The centre outlives the fixture and the callback holds a pointer to it, so a notice
        // arriving after the test would otherwise write into a destroyed list.
        platform::NotificationCenter::defaultCenter().removeObserver(&observer);
        // Takes back the fixed 0.8, so the next test does not inherit it.
        platform::Battery::setLevelForTesting(-1);
    }

    static void setNetwork(platform::Reachability::Status status)
    {
        // The status is set before the change is announced, so whatever reacts to the announcement
        // and reads the status finds the new one.
        platform::Reachability::shared().setStatus(status);
        AppService::sharedInstance().reachabilityChanged(status);
    }

    // Performs the login request, then stores by hand what the rest of the application reads: the
    // account, the login state and the balance. The balance is the service's own, 100 in these
    // tests, so local sums and the service's sums start out equal.
    void signIn()
    {
        std::optional<ApiResponse> answer;
        AccountApiManager::sharedInstance()
            .loginWithUserName(server.service().userName(), server.service().userPassword())
            .subscribe([&answer](const ApiResponse &r) { answer = r; }, [](const auto &) {}, [] {});
        ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }, 10000));
        ASSERT_EQ(answer->httpCode, 200);
        AccountService::saveAccount(*Account::build(answer->data.toMap()));
        AccountService::sharedInstance().setLoginStatus(true);
        AccountMoney money;
        money.fireMoneyRemain = server.service().balance();
        AccountService::saveAccountMoney(money);
    }

    // Looks from the newest notice back, so after two fetches of one chapter the second result is
    // returned. No value means that nothing has been announced for it since the list was last
    // cleared.
    std::optional<QVariantMap> noticeFor(qint64 chapter) const
    {
        for (auto it = notices.crbegin(); it != notices.crend(); ++it)
            if (it->userInfo.value(QStringLiteral("artid")).toLongLong() == chapter)
                return it->userInfo;
        return std::nullopt;
    }

    // Fetches one chapter's text and returns once its notice is in. It returns nothing because
    // gtest's ASSERT macros need a void function.
    void fetchText(qint64 chapter)
    {
        // Without this, a notice from an earlier fetch of the same chapter would end the wait at
        // once. It also means that after two calls in a row only notices from the second remain.
        notices.clear();
        // The article is looked up in the directory that SetUp loaded, so the chapter has to be
        // part of that book.
        ContentsService::sharedInstance().fetchArticleContent(*ContentsService::sharedInstance().articleWithId(chapter));
        ASSERT_TRUE(testsupport::waitUntil([&] { return noticeFor(chapter).has_value(); }, 15000));
    }

    // The first chapters fetched with the directory, over Wi-Fi, may have sent for the
    // chapter's picture before the test changed the network: that download ends and its
    // picture is put away, so the test starts with none on its way or stored.
    void forgetPictureFetchedAhead()
    {
        const QString url = server.baseUrl().toString() + QStringLiteral("/pictures/harbour.png");
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return !PrefetchImageService::isFetching(url, QString::number(kNovel)); }, 10000));
        // Must follow the wait: a download still running would put the picture back after the
        // folder was cleared.
        PrefetchImageService::clearImagesAt(QString::number(kNovel));
    }

    // Worked out anew on each call from the screen of the moment. Tests that choose a device form
    // do so before asking for the size.
    static QSizeF pageSize() { return SinglePagerViewController::textLayoutSize(platform::Device::screenSize()); }

    // Takes the page over and hands back a controller that the caller must own, which is why the
    // tests wrap the result in a unique_ptr.
    SinglePagerViewController *show(std::unique_ptr<SinglePagerVieModel> page)
    {
        SinglePagerViewController *controller = SinglePagerViewController::instanceWithViewModel(std::move(page));
        // When the controller needs its page again, for example after a purchase, this makes one
        // from the store for the same chapter, place and size. The callback uses the fixture's
        // provider, so the controller must be gone before the fixture is.
        controller->setPageRebuilder([this](const SinglePagerVieModel &shown) {
            return source->currentSinglePagerVieModelOf(shown.articleId, qint64(shown.range.location), shown.layoutSize);
        });
        controller->view()->show();
        // Lets the layout and first paint happen, so the callers can check frames and visibility
        // straight away.
        QCoreApplication::processEvents();
        return controller;
    }

    static void shoot(SinglePagerViewController *controller, const QString &name)
    {
        // The form becomes part of the file name, so the phone and tablet pictures of one test do
        // not overwrite each other. The name \"text\" on a tablet gives page_text_tablet.png.
        const QString form = platform::Device::isTablet() ? QStringLiteral("tablet") : QStringLiteral("phone");
        QCoreApplication::processEvents();
        EXPECT_TRUE(controller->view()->grab().save(shotPath(QStringLiteral("page_%1_%2.png").arg(name, form))));
    }

    static void tap(QWidget *widget, QPointF at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.toPoint());
        QCoreApplication::processEvents();
    }

    static void tap(platform::Button *button)
    {
        // A hidden button would still accept a synthetic click, so visibility is checked first. A
        // test can then only press what a reader could press.
        ASSERT_TRUE(button && button->isVisible());
        tap(button, button->rect().center());
    }
};

const platform::Idiom kForms[] = {platform::Idiom::Phone, platform::Idiom::Tablet};

} // namespace

TEST_F(PageView, ATextPageShowsItsTextTitleClockBatteryAndProgress)
{
    // One fetch serves both passes, because the text stays in the store and only the page layout
    // differs between the forms.
    fetchText(kFreeChapter);
    for (const platform::Idiom form : kForms) {
        platform::Device::setIdiom(form);
        auto page = source->currentSinglePagerVieModelOf(kFreeChapter, 0, pageSize());
        ASSERT_EQ(page->contentType, SinglePagerVieModel::TextPage);
        // Copied out before the page is moved into the controller, after which the local pointer
        // is empty.
        const QString text = page->content.string();
        std::unique_ptr<SinglePagerViewController> controller(show(std::move(page)));
        EXPECT_EQ(controller->mainTextView()->attributedText().string(), text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("第一章 港口的灯\n")));
        EXPECT_EQ(controller->titleLabel()->text(), QStringLiteral("第一章 港口的灯[星海拾光录]"));
        // The first page starts at 0.00, while its end depends on how much text fits the form.
        // Only the beginning is compared.
        EXPECT_TRUE(controller->percentLabel()->text().startsWith(QStringLiteral("0.00 % - ")));
        // Five characters is the length of a time such as 03:40. The digits themselves depend on
        // when the test runs.
        EXPECT_EQ(controller->timeLabel()->text().size(), 5);
        EXPECT_TRUE(controller->hasClockTimer());
        EXPECT_FALSE(controller->vipTipsView());
        EXPECT_EQ(controller->mainTextView()->frame().size(), pageSize());
        shoot(controller.get(), QStringLiteral("text"));
        controller->viewDidDisappear(false);
        // Once the page has gone, its clock must not keep ticking. The disappearance is called
        // directly here, without a window.
        EXPECT_FALSE(controller->hasClockTimer());
    }
}

TEST_F(PageView, TheDecoratorFollowsThePagesPlaceInASpreadAndTheFactory)
{
    fetchText(kFreeChapter);
    auto right = source->currentSinglePagerVieModelOf(kFreeChapter, 0, {300, 400});
    right->layoutType = SinglePagerVieModel::RightPage;
    std::unique_ptr<SinglePagerViewController> spread(show(std::move(right)));
    // In a spread the right page carries its title at the outer edge and leaves clock and battery
    // out. The line on its left continues towards its neighbour.
    EXPECT_TRUE(spread->titleLabel()->textAlignment() & Qt::AlignRight);
    EXPECT_FALSE(spread->timeLabel()->isVisible());
    EXPECT_FALSE(spread->battery()->isVisible());
    EXPECT_TRUE(spread->splitLineViewLeft()->isVisible());
    // Without battery and clock the progress has the whole bar to itself.
    EXPECT_EQ(spread->percentLabel()->frame(), spread->bottomContainerView()->bounds());

    using Factory = SinglePagerViewController *(*)(std::unique_ptr<SinglePagerVieModel>);
    // One row for each way of making a page, with what it must show. In the second row the clock
    // still runs although the decorator is hidden, so visibility and timer are checked separately.
    const struct {
        const char *name;
        Factory make;
        bool decorator; // title and bottom bar shown
        bool clock;
    } factories[] = {
        {"instanceWithViewModel", &SinglePagerViewController::instanceWithViewModel, true, true},
        {"hideDecoratorInstanceWithViewModel", &SinglePagerViewController::hideDecoratorInstanceWithViewModel, false, true},
        {"noDecoratorInstanceWithViewModel", &SinglePagerViewController::noDecoratorInstanceWithViewModel, false, false},
        {"scrollAbleInstanceWithViewModel", &SinglePagerViewController::scrollAbleInstanceWithViewModel, false, false},
    };
    for (const auto &factory : factories) {
        SCOPED_TRACE(factory.name);
        // Without a page there is nothing to show, so every factory must answer null instead of an
        // empty controller.
        EXPECT_FALSE(factory.make(nullptr));
        std::unique_ptr<SinglePagerViewController> page(
            factory.make(source->currentSinglePagerVieModelOf(kFreeChapter, 0, {300, 400})));
        ASSERT_TRUE(page);
        page->view()->show();
        EXPECT_EQ(page->titleLabel()->isVisible(), factory.decorator);
        EXPECT_EQ(page->bottomContainerView()->isVisible(), factory.decorator);
        EXPECT_EQ(page->hasClockTimer(), factory.clock);
        EXPECT_EQ(page->mainTextView()->attributedText().string().isEmpty(), false);
        // A page made without a clock must stay without one even when asked to update, so the
        // label remains empty.
        if (!factory.clock) {
            page->updateTime();
            EXPECT_TRUE(page->timeLabel()->text().isEmpty());
        }
    }
    // The clock counts twelve hours with no morning or afternoon mark. Five past midnight
    // therefore reads 12:05, and 15:40 becomes 15 − 12 = 3, padded to 03:40.
    EXPECT_EQ(SinglePagerViewController::clockText(QTime(0, 5)), QStringLiteral("12:05"));
    EXPECT_EQ(SinglePagerViewController::clockText(QTime(15, 40)), QStringLiteral("03:40"));
}

// A spread gives each page half the width: the decorator is laid out in that half, and
// again whenever the spread's size changes.
TEST_F(PageView, EachPageOfASpreadLaysItsDecoratorOutInItsOwnHalf)
{
    fetchText(kFreeChapter);
    platform::Device::setIdiom(platform::Idiom::Tablet);
    // A 1024 × 768 spread gives each page 512 × 768, and taking off 20 across and 52 down leaves
    // 492 × 716.
    auto left = source->currentSinglePagerVieModelOf(kFreeChapter, 0, {492, 716});
    left->layoutType = SinglePagerVieModel::LeftPage;
    left->novelName = QStringLiteral("星海拾光录");
    // Asked for while the left page is still held here, since it is moved into its controller
    // below. A null answer would mean that chapter 101 fits on one page and nothing follows it.
    auto right = source->nextSinglePagerVieModelOf(*left);
    ASSERT_TRUE(right);
    right->layoutType = SinglePagerVieModel::RightPage;
    TwoColumnPagerViewController spread(SinglePagerViewController::instanceWithViewModel(std::move(left)),
                                        SinglePagerViewController::instanceWithViewModel(std::move(right)));
    // Each page and its decorator laid out in its half of that width.
    const auto laidOutInHalves = [&](qreal width) {
        return testsupport::waitUntil([&] {
            return spread.leftPage()->view()->bounds().width() == width / 2
                   && spread.rightPage()->view()->bounds().width() == width / 2
                   && spread.leftPage()->splitLineViewRight()->frame().right() == width / 2;
        });
    };
    // The spread is shown at one size, then made larger, then smaller than at first. A decorator
    // laid out only once would fail on the second pass.
    for (const QSizeF size : {QSizeF(1024, 768), QSizeF(1366, 1024), QSizeF(800, 600)}) {
        SCOPED_TRACE(size.width());
        spread.view()->setFrame(QRectF(QPointF(), size));
        spread.view()->show();
        // The result is not looked at, because the checks that follow fail with the part that is
        // out of place.
        laidOutInHalves(size.width());
        for (SinglePagerViewController *page : {spread.leftPage(), spread.rightPage()}) {
            const QRectF bounds = page->view()->bounds();
            EXPECT_EQ(bounds.width(), size.width() / 2);
            // The labels may sit inside a bar, so their corner is first translated into the page's
            // own coordinates. A label at (10, 4) in a bar at (0, 700) counts as lying at (10,
            // 704).
            const auto inside = [&](QWidget *widget) {
                return bounds.contains(QRectF(widget->mapTo(page->view(), QPoint()), QSizeF(widget->size())));
            };
            EXPECT_TRUE(inside(page->titleLabel()));
            EXPECT_TRUE(inside(page->percentLabel()));
            EXPECT_TRUE(inside(page->bottomContainerView()));
            // The title has to take up the larger part of its page, so on a 512 point page it must
            // be wider than 256. One squeezed into a corner would still pass the check for lying
            // inside.
            EXPECT_GT(page->titleLabel()->width(), bounds.width() / 2);
        }
        SinglePagerViewController &rightPage = *spread.rightPage();
        EXPECT_TRUE(rightPage.titleLabel()->textAlignment() & Qt::AlignRight);
        EXPECT_TRUE(rightPage.titleLabel()->isVisible());
        EXPECT_FALSE(rightPage.titleLabel()->text().isEmpty());
        EXPECT_TRUE(rightPage.percentLabel()->isVisible());
        EXPECT_FALSE(rightPage.timeLabel()->isVisible());
        // The split lines meet at the spine.
        EXPECT_EQ(rightPage.splitLineViewLeft()->frame().left(), 0);
        // A QRectF's right edge is its left plus its width, with no pixel taken off. The line
        // therefore ends exactly at the middle, where the right page begins at 0.
        EXPECT_EQ(spread.leftPage()->splitLineViewRight()->frame().right(), size.width() / 2);
    }
    // Back to the first size for the picture. Here the wait has to succeed, or the picture would
    // show a half-finished layout.
    spread.view()->setFrame(QRectF(0, 0, 1024, 768));
    ASSERT_TRUE(laidOutInHalves(1024));
    EXPECT_TRUE(spread.view()->grab().save(shotPath(QStringLiteral("page_spread_tablet.png"))));
}

TEST_F(PageView, APictureHeldBackOverMobileDataWaitsWithoutPollingAndArrivesWhenTapped)
{
    // Over mobile data with pictures on Wi-Fi only nothing is downloaded ahead.
    setNetwork(platform::Reachability::ViaMobileData);
    // Both conditions are in place before the text is fetched, because fetching a chapter can also
    // send for its pictures.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("download.image.only.via.wifi"));
    fetchText(kPictureChapter);
    forgetPictureFetchedAhead();
    const QString url = server.baseUrl().toString() + QStringLiteral("/pictures/harbour.png");
    ASSERT_FALSE(PrefetchImageService::imageExistAt(url, QString::number(kNovel)));
    platform::Device::setIdiom(platform::Idiom::Phone);

    auto page = source->currentSinglePagerVieModelOf(kPictureChapter, 0, pageSize());
    // Collected before the page is moved into the controller. The entries refer to the same
    // attachments the page draws, so their status can be followed from here while the page is on
    // show.
    const QList<PictureText::Found> pictures = PictureText::attachments(page->content);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures.first().attachment->imageUrl, url);
    std::unique_ptr<SinglePagerViewController> controller(show(std::move(page)));
    EXPECT_EQ(pictures.first().attachment->status(), ImageTextAttachment::Placeholder);
    // Nothing can arrive, so nothing polls.
    EXPECT_FALSE(controller->hasPictureCheck());

    // A tap on the placeholder asks for it; the page shows it once it is there.
    PageTextView *text = controller->mainTextView();
    // The placeholder has a place only after the text is laid out on the shown page. An empty
    // rectangle would send the tap to the wrong spot.
    const QRectF placeholder = text->rectOfAttachment(pictures.first().index);
    ASSERT_FALSE(placeholder.isEmpty());
    tap(text, placeholder.center());
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return pictures.first().attachment->status() == ImageTextAttachment::Loaded; }, 10000));
    // The attachment turns to Loaded before the page has necessarily ended its check, so the check
    // gets up to two more seconds to stop.
    testsupport::waitUntil([&] { return !controller->hasPictureCheck(); }, 2000);
    EXPECT_FALSE(controller->hasPictureCheck());
    shoot(controller.get(), QStringLiteral("picture"));

    // A tap on the picture opens it over the page; a tap closes it.
    tap(text, text->rectOfAttachment(pictures.first().index).center());
    QKImageView *viewer = controller->imageViewer();
    ASSERT_TRUE(viewer);
    // The viewer must have the downloaded picture, not the placeholder the tap first fell on, and
    // the size tells them apart.
    EXPECT_EQ(viewer->image().size(), pictures.first().attachment->image().size());
    tap(viewer->scrollView(), QPointF(5, 5));
    testsupport::waitUntil([&] { return !controller->imageViewer(); });
    EXPECT_FALSE(controller->imageViewer());

    // A tap between lines hits no picture.
    tap(text, QPointF(text->width() - 2, 2));
    EXPECT_FALSE(controller->imageViewer());
}

TEST_F(PageView, APictureWithoutANetworkComesWhenTheNetworkReturns)
{
    platform::Device::setIdiom(platform::Idiom::Tablet);
    // The text needs a network, so it is fetched over mobile data first, where the picture is held
    // back. Only then is the network taken away.
    setNetwork(platform::Reachability::ViaMobileData);
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("download.image.only.via.wifi"));
    fetchText(kPictureChapter);
    forgetPictureFetchedAhead();
    setNetwork(platform::Reachability::NotReachable);
    auto page = source->currentSinglePagerVieModelOf(kPictureChapter, 0, pageSize());
    const QList<PictureText::Found> pictures = PictureText::attachments(page->content);
    ASSERT_EQ(pictures.size(), 1);
    std::unique_ptr<SinglePagerViewController> controller(show(std::move(page)));
    EXPECT_EQ(pictures.first().attachment->image().size(), QSize(300, 180)); // the no-network placeholder
    EXPECT_FALSE(controller->hasPictureCheck());
    testsupport::spinEventLoop(500); // no check starts within this time
    EXPECT_FALSE(controller->hasPictureCheck());
    shoot(controller.get(), QStringLiteral("picture_placeholder"));

    // Nobody taps this time. The announced change of network alone has to start the download and
    // bring the picture onto the page.
    setNetwork(platform::Reachability::ViaWiFi);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // The attachment is read from the text view on every look, not kept from before, so
            // the check also holds if the page is built again with new attachments.
            return PictureText::attachments(controller->mainTextView()->attributedText()).first().attachment->status()
                   == ImageTextAttachment::Loaded;
        },
        10000));
    shoot(controller.get(), QStringLiteral("picture"));
}

TEST_F(PageView, ALoadingPageAndAFailurePage)
{
    for (const platform::Idiom form : kForms) {
        platform::Device::setIdiom(form);
        // Set on each pass before the page is asked for. With no network the text of 103 cannot
        // arrive, and the page stays in its loading state for the picture.
        setNetwork(platform::Reachability::NotReachable);
        auto loading = source->currentSinglePagerVieModelOf(kUnfetchedChapter, 0, pageSize());
        EXPECT_TRUE(loading->isLoading);
        std::unique_ptr<SinglePagerViewController> controller(show(std::move(loading)));
        EXPECT_TRUE(
            controller->mainTextView()->attributedText().string().contains(QStringLiteral("正在读取正文数据，请稍候...")));
        shoot(controller.get(), QStringLiteral("loading"));
        // Restored before the next part, which reads a local file, and at the end of each pass so
        // that the last one does not leave the network off.
        setNetwork(platform::Reachability::ViaWiFi);

        Book local;
        local._id = -9;
        local.local = 1;
        local.novelName = QStringLiteral("旧书");
        // No test puts a file at this path, so reading it must fail.
        local.path = testsupport::sandboxRoot() + QStringLiteral("/gone.txt");
        LocalContentProvider localSource(local);
        // The file is read in the background, so the provider reaches its final state some time
        // after it is made. A page asked for earlier could still be a loading page.
        ASSERT_TRUE(testsupport::waitUntil([&] { return localSource.state() == LocalContentProvider::State::Unreadable; }));
        std::unique_ptr<SinglePagerViewController> failure(show(localSource.currentSinglePagerVieModelOf(0, 0, pageSize())));
        // Without a chapter there is no chapter title, so only the book's name in its brackets is
        // left. The failure page counts as the whole book, hence 0% to 100%.
        EXPECT_EQ(failure->titleLabel()->text(), QStringLiteral("[旧书]"));
        EXPECT_EQ(failure->percentLabel()->text(), QStringLiteral("0%-100%"));
        EXPECT_TRUE(failure->mainTextView()->attributedText().string().startsWith(LocalContentProvider::kUnreadableMessage));
        shoot(failure.get(), QStringLiteral("failure"));
    }
}

TEST_F(PageView, TheVipPanelShowsPriceBalanceAndTotalAndBuysThisChapter)
{
    // The balance on the panel comes from the stored account, so signing in has to precede the
    // page.
    signIn();
    fetchText(kVipChapter);
    for (const platform::Idiom form : kForms) {
        platform::Device::setIdiom(form);
        std::unique_ptr<SinglePagerViewController> controller(
            show(source->currentSinglePagerVieModelOf(kVipChapter, 0, pageSize())));
        VipTipsView *panel = controller->vipTipsView();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->frame(), controller->view()->bounds());
        EXPECT_EQ(panel->priceLabel()->attributedText()->string(), QStringLiteral("本章价格：30火劵"));
        EXPECT_EQ(panel->moneyLabel()->attributedText()->string(), QStringLiteral("余额：100火劵"));
        // The total covers every locked chapter that is still unpaid: 30 for this one and 20 for
        // chapter 105.
        EXPECT_EQ(panel->totalPriceLabel()->attributedText()->string(), QStringLiteral("订阅全部VIP章节：50火劵"));
        // Counting from 0, the label takes positions 0 to 4 and the number 30 positions 5 and 6.
        // Position 6 therefore tests the colour of the amount, not of the label.
        EXPECT_EQ(panel->priceLabel()->attributedText()->attributesAt(6).foregroundColor,
                  QColor::fromRgbF(1.0, 0.4, 0.0, 1.0));
        EXPECT_TRUE(panel->autobuyBtn()->isSelected());
        tap(panel->autobuyBtn());
        tap(panel->autobuyBtn());
        // Two taps must bring the button back to selected. The order sent below carries this
        // choice as autoOrder.
        EXPECT_TRUE(panel->autobuyBtn()->isSelected());
        shoot(controller.get(), QStringLiteral("vip"));
    }

    std::unique_ptr<SinglePagerViewController> controller(
        show(source->currentSinglePagerVieModelOf(kVipChapter, 0, pageSize())));
    // The login was a request too, so the record is emptied first and the first POST found
    // afterwards is the order.
    server.http().clearRequests();
    tap(controller->vipTipsView()->buyCurrentBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.service().hasBought(kVipChapter); }, 10000));
    // Gives the first POST, or an empty request if there was none. In that case the path check
    // below fails instead of the test reading past the list.
    const testsupport::RecordedRequest order = [&] {
        for (const testsupport::RecordedRequest &request : server.http().requests())
            if (request.method == "POST")
                return request;
        return testsupport::RecordedRequest();
    }();
    EXPECT_EQ(order.path, "/novels/1001/orderedchaps");
    const QVariantMap body = QJsonDocument::fromJson(order.body).toVariant().toMap();
    EXPECT_EQ(body.value("chapIds").toList(), QVariantList{104});
    EXPECT_EQ(body.value("orderAll").toBool(), false);
    EXPECT_EQ(body.value("autoOrder").toBool(), true);

    // The full text replaces the preview, the page is built again without a panel and
    // the balance is read again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->vipTipsView(); }, 10000));
    // A price of 0 in the stored directory marks the chapter as paid, and buy at 1 says that the
    // stored text is the whole one and not the preview.
    EXPECT_EQ(DBService::sharedDefaultInstance().getObject<Article>(kVipChapter)->needFireMoney, 0);
    EXPECT_EQ(ContentsService::sharedInstance().articleContentWithId(kVipChapter)->buy, 1);
    // 100 less the 30 for this chapter. The value comes from the service after the order, not from
    // a sum done in the test.
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::currentAccountMoney()->fireMoneyRemain == 70; }, 10000));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return platform::ProgressHUD::allHUDsForView(controller->view()).isEmpty(); }, 5000));
}

TEST_F(PageView, BuyingAllMarksEveryChapterPaidAndFetchesThePreviewsAgain)
{
    signIn();
    // Chapter 105 is read first so that its preview is already stored. The purchase is made from
    // chapter 104, and the preview of 105 has to be replaced without its page being open.
    fetchText(kLastVipChapter);
    fetchText(kVipChapter);
    ASSERT_EQ(ContentsService::sharedInstance().articleContentWithId(kLastVipChapter)->buy, 0);
    platform::Device::setIdiom(platform::Idiom::Phone);
    std::unique_ptr<SinglePagerViewController> controller(
        show(source->currentSinglePagerVieModelOf(kVipChapter, 0, pageSize())));
    // Emptied so that the wait below can end only on a notice caused by the purchase. fetchText
    // left its own notices in the list.
    notices.clear();
    tap(controller->vipTipsView()->buyAllBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.service().hasBought(kLastVipChapter); }, 10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return noticeFor(kLastVipChapter).has_value(); }, 10000));
    // Each chapter in the directory is checked, the free ones included, because their price must
    // be 0 as well.
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(kNovel))
        EXPECT_EQ(article.needFireMoney, 0) << article._id;
    // The chapter read as a preview now holds its whole text.
    EXPECT_EQ(ContentsService::sharedInstance().articleContentWithId(kLastVipChapter)->buy, 1);
    // Both locked chapters were paid for, 30 and 20, which leaves 50 of the 100.
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::currentAccountMoney()->fireMoneyRemain == 50; }, 10000));
}

TEST_F(PageView, AShortBalanceLeadsToTheRechargeEntryAndSendsNoOrder)
{
    int balanceReloads = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        &balanceReloads, AccountService::kReloadMoneyNotification,
        [&balanceReloads](const platform::Notification &) { ++balanceReloads; });
    // The callback writes to a local variable, so it has to be removed on every way out of the
    // test, a failed ASSERT included. A plain call at the end would be skipped in that case.
    const auto stopCounting = qScopeGuard(
        [&] { platform::NotificationCenter::defaultCenter().removeObserver(&balanceReloads); });
    signIn();
    fetchText(kVipChapter);
    // A balance reload the sign-in started lands first, then the balance is lowered.
    ASSERT_TRUE(testsupport::waitUntil([&] { return balanceReloads == 1; }, 10000));
    AccountMoney low;
    // Only the stored balance changes, and the service keeps its own 100. What follows is
    // therefore decided on the page, before any order.
    low.fireMoneyRemain = 30; // exactly this chapter, short of all
    AccountService::saveAccountMoney(low);
    platform::Device::setIdiom(platform::Idiom::Phone);
    std::unique_ptr<SinglePagerViewController> controller(
        show(source->currentSinglePagerVieModelOf(kVipChapter, 0, pageSize())));
    // Alerts cover the key window; the page is shown on its own here, so one is made.
    platform::Window window;
    window.makeKeyAndVisible();
    server.http().clearRequests();
    tap(controller->vipTipsView()->buyAllBtn());
    platform::AlertView *alert =
        (platform::AlertView::visibleAlerts().isEmpty() ? nullptr : platform::AlertView::visibleAlerts().last());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("O_O"));
    EXPECT_EQ(alert->message(), QStringLiteral("余额不足支付本次订阅"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("去充值"));
    EXPECT_EQ(alert->tag(), SinglePagerViewController::kNotEnoughMoneyAlertTag);
    shoot(controller.get(), QStringLiteral("vip_short_balance"));
    // The wallet is not in the application yet: the hub only logs the recharge page.
    tap(alert->buttonAtIndex(1));
    EXPECT_FALSE((platform::AlertView::visibleAlerts().isEmpty() ? nullptr : platform::AlertView::visibleAlerts().last()));
    testsupport::spinEventLoop(100); // no order is sent within this time
    for (const testsupport::RecordedRequest &request : server.http().requests())
        EXPECT_NE(request.method, "POST");

    // The balance equal to the chapter's price is enough for this chapter.
    tap(controller->vipTipsView()->buyCurrentBtn());
    EXPECT_FALSE((platform::AlertView::visibleAlerts().isEmpty() ? nullptr : platform::AlertView::visibleAlerts().last()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.service().hasBought(kVipChapter); }, 10000));
}

TEST_F(PageView, SignedOutABuyButtonSendsNoOrder)
{
    // There is no signIn in this test. The panel is shown all the same, since the preview can be
    // read without an account.
    fetchText(kVipChapter);
    std::unique_ptr<SinglePagerViewController> controller(
        show(source->currentSinglePagerVieModelOf(kVipChapter, 0, pageSize())));
    ASSERT_TRUE(controller->vipTipsView());
    server.http().clearRequests();
    tap(controller->vipTipsView()->buyCurrentBtn());
    // Nothing can be waited for when nothing should happen, so the test gives an order time to go
    // out and then looks through the requests.
    testsupport::spinEventLoop(200); // no order is sent within this time
    EXPECT_FALSE((platform::AlertView::visibleAlerts().isEmpty() ? nullptr : platform::AlertView::visibleAlerts().last()));
    for (const testsupport::RecordedRequest &request : server.http().requests())
        EXPECT_NE(request.method, "POST");
}

TEST_F(PageView, ARefusedOrderOrAFailedTextFetchEndsTheHudsWithAMessage)
{
    signIn();
    fetchText(kVipChapter);
    platform::Device::setIdiom(platform::Idiom::Phone);
    std::unique_ptr<SinglePagerViewController> controller(
        show(source->currentSinglePagerVieModelOf(kVipChapter, 0, pageSize())));
    // A HUD can carry its message in the label or in the details, so both are joined for each one.
    // An empty list means that no HUD is left over the page.
    const auto hudTexts = [&] {
        QStringList texts;
        for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(controller->view()))
            texts << hud->labelText() + hud->detailsLabelText();
        return texts;
    };

    // Refused by the HTTP status, or inside a 200 by the envelope: the chapter stays unpaid.
    for (const testsupport::ScriptedResponse &refusal :
         {testsupport::ScriptedResponse::envelope(400, {}, 400, QStringLiteral("订单被拒绝"), 400),
          testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("订单被拒绝"))}) {
        // The new route replaces the one from the previous pass, so each tap meets its own kind of
        // refusal.
        server.http().route("POST", "/novels/1001/orderedchaps", refusal);
        tap(controller->vipTipsView()->buyCurrentBtn());
        ASSERT_TRUE(testsupport::waitUntil([&] { return hudTexts().join("").contains(QStringLiteral("订单被拒绝")); }, 10000));
        // The message has to go away by itself. Waiting for that also keeps it from being taken
        // for the next pass's message, which has the same words.
        ASSERT_TRUE(testsupport::waitUntil([&] { return hudTexts().isEmpty(); }, 5000));
        // The price is still 30, so the chapter can be bought again, and the panel must remain
        // because the next tap needs its button.
        EXPECT_EQ(DBService::sharedDefaultInstance().getObject<Article>(kVipChapter)->needFireMoney, 30);
        ASSERT_TRUE(controller->vipTipsView());
    }

    // Paid, but the text does not come: the HUDs still end, with the reason.
    server.http().route("POST", "/novels/1001/orderedchaps",
                        testsupport::ScriptedResponse::envelope(200, QVariantMap{{"chapIds", QVariantList{104}}}));
    // Set only now, after the preview was fetched at the start, so it affects just the fetch that
    // follows the payment.
    server.http().route("GET", "/Chaps/104",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("正文暂时取不到"), 500));
    tap(controller->vipTipsView()->buyCurrentBtn());
    // The order of the three waits matters. The HUD for loading the text is seen first, then the
    // progress wording goes, and then the last HUD. A wait for an empty list alone could succeed
    // before any HUD had come up.
    ASSERT_TRUE(testsupport::waitUntil([&] { return hudTexts().join("").contains(QStringLiteral("正在加载正文")); }, 10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !hudTexts().join("").contains(QStringLiteral("正在")); }, 10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return hudTexts().isEmpty(); }, 5000));
}
