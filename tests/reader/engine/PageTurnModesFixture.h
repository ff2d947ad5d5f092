/*
 * Sets up the process-wide services for each test and gives it the steps to bring a mode on screen
 * and operate it. A test may first call store() to have chapters at hand, then open() to make the
 * reader view model, then show(), which needs that model. The helpers after that read the shown
 * page or tip and send mouse events to the window. Time comes from the manual clock, so delays and
 * animations move on when a test or helper advances it, while answers from the server are waited
 * for in real time.
 */
#pragma once
// A page-turn mode shown in a window of its own, against the fixture service, with the
// reader view model of one book: what the mode tests and the reader screen tests share.

#include "FixtureServer.h"
#include "RecordingReaderShelf.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "account/AccountService.h"
#include "data/api/ApiContext.h"
#include "data/store/DBService.h"
#include "foundation/screens/HudTips.h"
#include "platform/Application.h"
#include "platform/Battery.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/View.h"
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/engine/modes/LeftRightPagerViewController.h"
#include "reader/engine/modes/PageCurlViewController.h"
#include "reader/engine/modes/PagerDecoratorPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "shell/AppService.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace readertest {

using namespace std::chrono_literals;

inline constexpr qint64 kHarbour = 1001; // chapters 101, 102, 103, then two VIP chapters
inline constexpr qint64 kAlley = 1002;   // chapters 201, 202

class PageTurnModesFixture : public ::testing::Test {
protected:
    // First, so every delay and animation made later follows it.
    platform::ManualClock clock;
    fixture::FixtureServer server;
    // Declared before the reader, which gets its address in open(), so that it is destroyed after
    // the fixture has let go of the reader.
    RecordingReaderShelf shelf;
    std::shared_ptr<ReaderViewModel> reader;
    platform::Window window;

    void SetUp() override
    {
        // The services are shared by the tests of a process while the server is new for each, so
        // its address has to be set anew every time.
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        AppService::sharedInstance().reachabilityChanged(platform::Reachability::ViaWiFi);
        platform::Battery::setLevelForTesting(0.8);
        AccountService::sharedInstance();
        // The same size as the layout size given in open(), so pages are laid out for the window
        // they are shown in.
        window.resize(375, 667);
    }
    // The battery level and the auto-flip engine outlive the fixture; left as they are, they would
    // carry over into the next test.
    void TearDown() override
    {
        platform::Battery::setLevelForTesting(-1);
        AutoFlipEngine::sharedInstance().stop();
    }

    static Book bookOf(qint64 novelId, const QString &name)
    {
        auto novel = std::make_shared<Novel>();
        novel->novelId = novelId;
        novel->novelName = name;
        return Book::bookWithNovel(novel);
    }

    // The directory and the texts of `chapters` stored, as after an earlier reading.
    static void store(const Book &book, const QList<qint64> &chapters)
    {
        ContentsService &contents = ContentsService::sharedInstance();
        bool loaded = false;
        int key = 0;
        // Observing starts before the fetch, so a notification that comes at once is not missed.
        // The address of the local `key` serves as the observer's identity, and the observer is
        // removed by it below.
        platform::NotificationCenter::defaultCenter().addObserver(&key, ContentsService::kFetchBookChaptersNotification,
                                                                  [&loaded](const platform::Notification &) { loaded = true; });
        contents.fetchBookChapters(book);
        ASSERT_TRUE(testsupport::waitUntil([&] { return loaded; }, 15000));
        platform::NotificationCenter::defaultCenter().removeObserver(&key);
        // The directory has to be loaded by now, because articleWithId() is dereferenced to fetch
        // a text. A chapter whose text is there already, perhaps from an earlier call, is not
        // fetched again.
        for (qint64 chapter : chapters) {
            if (!contents.articleContentWithId(chapter))
                contents.fetchArticleContent(*contents.articleWithId(chapter));
            ASSERT_TRUE(testsupport::waitUntil([&] { return contents.articleContentWithId(chapter).has_value(); }, 15000));
        }
    }

    void open(const Book &book)
    {
        // The default dependencies stay in place except for the shelf, which is replaced by the
        // recording one.
        ReaderViewModel::Dependencies deps = ReaderViewModel::defaultDependencies();
        deps.shelf = &shelf;
        reader = std::make_shared<ReaderViewModel>(book, deps);
        reader->setLayoutSize(QSizeF(375, 667));
    }

    template <class Mode>
    Mode *show()
    {
        Mode *mode = Mode::instanceWithViewModel(reader);
        platform::setRootViewController(&window, mode);
        window.show();
        // Advancing by nothing leaves the time as it is but gives work due at this moment its turn
        // before the test looks at the mode.
        clock.advance(0ms);
        return mode;
    }

    // The first of the shown pages, of which there has to be one. It is a reference and not a
    // copy, so fetch it again after a page turn.
    static const SinglePagerVieModel &shownPage(const PageTurnMode &mode)
    {
        return mode.shownPages().first()->singlePagerVieModel();
    }

    // The text of the tip now shown on `host`, if any.
    QString tip(QWidget *host)
    {
        clock.advance(0ms);
        platform::ProgressHUD *hud = UIViewHudTips::hud_currentHUD(host);
        return hud ? hud->labelText() : QString();
    }

    // Sends one event to the child under `at`, or to the window where there is none. The target is
    // looked up anew for each event, so a drag that crosses widgets is not held by the one that
    // was pressed.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QWidget *target = window.childAt(at.toPoint());
        if (!target)
            target = &window;
        const QPointF local = target->mapFrom(&window, at.toPoint());
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four even moves, the last one at `to`: from x 300 to 100 they are at 250, 200, 150 and
        // 100. The clock stands still meanwhile, so an animation started by the release waits for
        // the test to advance it.
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

} // namespace readertest
