// Screenshots of the screen kit, written to build/screens/ to be looked at.

#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/SmallControls.h"

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"

#include "ScreenshotPath.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A base screen with sample content, used both as a pushed phone screen and as the tablet's root
// behind the popup.
class SampleScreen : public ZRBaseViewController {
protected:
    void viewDidLoad() override
    {
        // The base runs first, because the lines below fill in the title label, bar buttons and
        // content view that it provides.
        ZRBaseViewController::viewDidLoad();
        view()->setBackgroundColor(QColor(245, 245, 245));
        navTitleLabel()->setText(QStringLiteral("我的书架"));
        addLeftBarPopButtonItem();
        addRightBarTextButtonItem(QStringLiteral("编辑"));
        // The width comes from the content view, leaving 20 points on both sides, so the text fits
        // the phone and the tablet alike.
        auto *body = new platform::Label(QRectF(20, 20, contentView()->bounds().width() - 40, 60), contentView());
        body->setNumberOfLines(0);
        body->setFont(AppFont::hyQiHei(16));
        body->setTextColor(QColor(51, 51, 51));
        body->setText(QStringLiteral("轻小说、漫画与广播剧，随时随地阅读。"));
        auto *button = new LabelButton(QRectF(20, 100, 120, 40), 17, QStringLiteral("上  传"), contentView());
        button->setBackgroundColor(QColor(30, 158, 185));
        button->layer()->setCornerRadius(6);
    }
};

} // namespace

TEST(Screenshots, BaseScreenHudTipAndPopup)
{
    platform::ManualClock clock;
    platform::Window window;
    // A plain base screen lies at the bottom so that the sample is pushed on top of it and its
    // back button belongs to a real stack.
    auto *nav = new platform::NavigationController(new ZRBaseViewController);
    platform::setRootViewController(&window, nav);
    auto *screen = new SampleScreen;
    nav->pushViewController(screen, false);
    window.show();
    clock.advance(0ms);
    ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("base_screen.png"))));

    UIViewControllerHudTips::hud_showNormalTips(screen, QStringLiteral("已加入下载队列"));
    // The picture is taken 400 ms after the tip is requested, while it is on show; the two seconds
    // afterwards let it run out before the tablet part begins.
    clock.advance(400ms);
    ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("hud_tip.png"))));
    clock.advance(2s);

    // Switched before the tablet window and its panel are built, since the bar's margins depend on
    // the idiom.
    platform::Device::setIdiom(platform::Idiom::Tablet);
    platform::Window tablet;
    auto *panel = new SampleScreen;
    platform::setRootViewController(&tablet, panel);
    tablet.show();
    auto *form = new platform::View(QRectF(0, 0, 420, 260));
    form->setBackgroundColor(Qt::white);
    form->layer()->setCornerRadius(8);
    auto *title = new platform::Label(QRectF(0, 20, 420, 30), form);
    title->setTextAlignment(Qt::AlignHCenter);
    title->setFont(AppFont::hyQiHei(19));
    title->setText(QStringLiteral("给作者打赏"));
    auto *hint = new platform::Label(QRectF(30, 70, 360, 80), form);
    hint->setNumberOfLines(0);
    hint->setFont(AppFont::hyQiHei(15));
    hint->setTextColor(QColor(102, 102, 102));
    hint->setText(QStringLiteral("选择打赏的数额，您的支持是作者更新的动力。"));
    UIViewControllerZRPopupViewController::presentPopupView(panel, form,
                                                            UIViewControllerZRPopupViewController::SlideBottomTop);
    // The slide takes 350 ms, so the picture shows the popup at rest in its final place.
    clock.advance(350ms);
    ASSERT_TRUE(tablet.saveScreenshot(shotPath(QStringLiteral("popup.png"))));
    // The idiom is shared by the process, so later tests need the phone set again.
    platform::Device::setIdiom(platform::Idiom::Phone);
}
