// The buttons at the two ends of the top bar stand in one place on every phone screen,
// whichever bar holds them: the base screen's, the reader catalogue's menu bar, a wallet
// page's, the history page's, and the message list's. A screen that set
// its own inset would show its arrow jumping sideways as the screens change.

#include "AppWindowTestSupport.h"

#include "BookShelf/screens/HistoryViewController.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/Button.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/ContentViewController.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "social/MessageViewController.h"
#include "wallet/AutoBuyManageViewController.h"
#include "wallet/BuyViewController.h"
#include "wallet/IapFixViewController.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace barbuttonswindowtest {

// How far from the edge the centre of a bar's end button stands on the phone.
constexpr qreal kCentreInset = 22;

struct EndButtons {
    QList<qreal> leftCentres;
    QList<qreal> rightGaps;
};

struct BarButtonsWindow : AppWindowTest {
    // The shown buttons with a picture or a text whose centre lies in the bar's row under
    // the status bar, near either end of the window.
    EndButtons endButtonsOf(platform::ViewController *screen) const
    {
        EndButtons found;
        QWidget *window = delegate.window();
        const qreal width = window->width();
        for (auto *button : screen->view()->findChildren<platform::Button *>()) {
            if (!button->isVisibleTo(window) || (button->currentImage().isNull() && button->currentTitle().isEmpty()))
                continue;
            const QRectF inWindow(button->mapTo(window, QPoint(0, 0)), button->frame().size());
            const QPointF centre = inWindow.center();
            if (centre.y() < 30 || centre.y() > 56)
                continue;
            if (centre.x() < 70)
                found.leftCentres << centre.x();
            else if (centre.x() > width - 70)
                found.rightGaps << width - centre.x();
        }
        return found;
    }
    void push(platform::ViewController *screen)
    {
        nav()->pushViewController(screen, false);
        ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == screen && !nav()->isTransitioning(); }));
        step(300ms);
    }
    void expectInPlace(platform::ViewController *screen, const char *name, int lefts, int rights)
    {
        const EndButtons found = endButtonsOf(screen);
        EXPECT_EQ(found.leftCentres.size(), lefts) << name;
        EXPECT_EQ(found.rightGaps.size(), rights) << name;
        for (qreal x : found.leftCentres)
            EXPECT_NEAR(x, kCentreInset, 0.5) << name << ": the back button's centre";
        for (qreal gap : found.rightGaps)
            EXPECT_NEAR(gap, kCentreInset, 0.5) << name << ": the right button's centre from the right edge";
    }
};

TEST_F(BarButtonsWindow, EveryScreensEndButtonsStandTheSameDistanceFromTheEdges)
{
    auto *base = new ZRBaseViewController;
    base->addLeftBarPopButtonItem();
    base->addRightBarTextButtonItem(QStringLiteral("保存"));
    push(base);
    expectInPlace(base, "base screen", 1, 1);

    auto novel = std::make_shared<Novel>();
    novel->novelId = 1002;
    novel->novelName = QStringLiteral("小巷");
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::chapterDirectory, nullptr,
                                            ReaderMenuScreens::argumentsFor(Book::bookWithNovel(novel))));
    auto *catalogue = waitForTop<ContentViewController>();
    ASSERT_NE(catalogue, nullptr);
    shot(QStringLiteral("bar_buttons_reader_catalogue_phone.png"));
    expectInPlace(catalogue, "reader catalogue", 1, 1);

    auto *history = HistoryViewController::instance();
    history->setType(0);
    push(history);
    shot(QStringLiteral("bar_buttons_history_phone.png"));
    expectInPlace(history, "history page", 1, 1);

    auto *messages = MessageViewController::instance();
    push(messages);
    expectInPlace(messages, "message list", 1, 1);

    for (platform::ViewController *wallet : QList<platform::ViewController *>{
             AutoBuyManageViewController::instance(), IapFixViewController::instance(), BuyViewController::instance()}) {
        push(wallet);
        expectInPlace(wallet, wallet->metaObject()->className(), 1, 0);
    }
    shot(QStringLiteral("bar_buttons_wallet_recharge_phone.png"));
}

} // namespace barbuttonswindowtest
