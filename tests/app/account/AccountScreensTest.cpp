// The account's phone screens in the real window against the fixture service, driven
// as a person would: taps on rows and buttons, typing into the fields, the alerts'
// buttons. Each leaves a picture in build/screens/.

#include "AppWindowTestSupport.h"
#include "BrowserOpenings.h"
#include "FixtureSignIn.h"
#include "LogCapture.h"
#include "ScreenShape.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/MyAccountViewModel.h"
#include "account/screens/AccountHeaderView.h"
#include "account/screens/AvatarChangeFlow.h"
#include "account/screens/LogoController.h"
#include "account/screens/MineTableViewCells.h"
#include "account/screens/MineViewController.h"
#include "account/screens/MyAccountModifyInfoViewController.h"
#include "account/screens/MyAccountViewController.h"
#include "account/screens/PasswordViewController.h"
#include "account/screens/PhoneLoginViewController.h"
#include "account/screens/RegisterViewController.h"
#include "account/screens/SettingViewController.h"
#include "account/settings/SettingService.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageCropView.h"
#include "platform/ImagePickerController.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/PullToRefreshView.h"
#include "platform/Screen.h"
#include "platform/SocialLogin.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/RootViewController.h"
#include "social/MessageViewController.h"

#include "TestHttpServer.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using testsupport::ScriptedResponse;

namespace {

// Drives the account screens in one app window through taps and typing, then checks what they
// show, what the fixture service received and what the account and setting stores hold. The
// helpers build on each other: the Mine tab's header row leads to the login page when signed out
// and to the profile when signed in, so signIn has to run before openProfile. Pages and replies
// arrive later, so a test waits for a page or a stored value before it goes on. Settings, social
// sign-ins, the browser page and the orientation live in shared objects, so several tests put them
// back at their end.
struct AccountScreens : AppWindowTest {
    // The result is the root's current controller after a cast, so it is null when some other kind
    // of screen is current.
    MineViewController *openMine()
    {
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        step(20ms);
        return dynamic_cast<MineViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    // Works only while signed out: with an account the same tap opens the profile, and the wait
    // for a login page does not find one.
    PhoneLoginViewController *openLogin()
    {
        MineViewController *mine = openMine();
        // ASSERT_NE leaves by a plain return and so does not compile in a function that returns a
        // pointer; EXPECT_NE records the failure instead.
        EXPECT_NE(mine, nullptr);
        tapRow(mine->tableView(), 0, 0); // the header row asks for a user
        return waitForTop<PhoneLoginViewController>();
    }
    // Signs in through the real login page with the fixture's own name and password. A failed
    // ASSERT ends only this helper, not the test that called it.
    void signIn()
    {
        PhoneLoginViewController *login = openLogin();
        ASSERT_NE(login, nullptr);
        type(login->usernameField(), server.service().userName());
        type(login->passwordField(), server.service().userPassword());
        tap(login->loginBtn());
        // Two separate waits: the account is stored when the service has answered, and the page
        // closes after that. Leaving out the second would let the caller tap while the login page
        // still covers the Mine tab.
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
        ASSERT_NE(waitForTop<RootViewController>(), nullptr);
    }
    // Needs a signed-in user, since the header row otherwise leads to the login page.
    MyAccountViewController *openProfile()
    {
        MineViewController *mine = openMine();
        tapRow(mine->tableView(), 0, 0);
        return waitForTop<MyAccountViewController>();
    }
    // Signed in, the password page from the profile's row; null when it does not open.
    PasswordViewController *openPasswordPage()
    {
        signIn();
        MyAccountViewController *profile = openProfile();
        if (!profile)
            return nullptr;
        tapRow(profile->tableView(), 1, 0);
        return waitForTop<PasswordViewController>();
    }
};

TEST_F(AccountScreens, SignedOutTheMineTabInvitesToSignInAndGuardsItsRows)
{
    MineViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    // The tab shows the shared controller itself, so a pointer from openMine and one from
    // sharedInstance name the same object.
    EXPECT_EQ(mine, MineViewController::sharedInstance());
    AccountHeaderView *header = mine->userInfoTableViewCell()->header();
    EXPECT_EQ(header->userNameLabel()->text(), QStringLiteral("登陆帐号"));
    EXPECT_EQ(header->tipsInfoLabel()->text(), QStringLiteral("账号登录后使用更多丰富功能"));
    // This container holds a user's details, so it stays hidden until there is one; the login test
    // checks the opposite, with the tips label hidden in its place.
    EXPECT_TRUE(header->infoContainerView()->isHidden());
    shot(QStringLiteral("account_mine_signed_out_phone.png"));

    tapRow(mine->tableView(), 1, 0); // 我的消息
    PhoneLoginViewController *login = waitForTop<PhoneLoginViewController>();
    ASSERT_NE(login, nullptr);
    // Both fields are still empty here. The button becomes usable once a name and a password are
    // in, as the failed login test shows.
    EXPECT_FALSE(login->loginBtn()->isEnabled());
    EXPECT_TRUE(login->autoLoginBtn()->isHidden()) << "the fixture's configuration has no guest login";
    shot(QStringLiteral("account_login_phone.png"));
    // findChildren lists the buttons in the order of the view's tree, so first() is the arrow only
    // as long as no other button comes before it there.
    tap(login->view()->findChildren<platform::Button *>().first()); // the back arrow
    ASSERT_NE(waitForTop<RootViewController>(), nullptr);

    tapRow(mine->tableView(), 4, 1); // 系统设置 opens for anyone
    EXPECT_NE(waitForTop<SettingViewController>(), nullptr);
}

// Each row's action, run by name: the screens of a user ask for one first, the settings
// open for anyone.
TEST_F(AccountScreens, TheMineRowActionsAskForAUserButTheSettingsOpenForAnyone)
{
    MineViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    // The name next to each member pointer serves only the failure messages, which could not
    // otherwise tell which action went wrong.
    const struct {
        const char *name;
        void (MineViewController::*action)();
    } guarded[] = {
        {"onMyAccountBtnTap", &MineViewController::onMyAccountBtnTap},
        {"onMyMsgBtnTap", &MineViewController::onMyMsgBtnTap},
        {"onMyNovelBtnTap", &MineViewController::onMyNovelBtnTap},
        {"onBuyBtnTap", &MineViewController::onBuyBtnTap},
        {"onBuySpentRecordBtnTap", &MineViewController::onBuySpentRecordBtnTap},
        {"onTicketBtnTap", &MineViewController::onTicketBtnTap},
    };
    for (const auto &row : guarded) {
        (mine->*row.action)();
        EXPECT_NE(waitForTop<PhoneLoginViewController>(), nullptr) << row.name;
        // Each action has to start from the root. With the last login page still on top, the next
        // round's wait would succeed at once, even if its action did nothing.
        nav()->popToViewController(nav()->viewControllers().first(), false);
        ASSERT_NE(waitForTop<RootViewController>(), nullptr) << row.name;
    }
    // The unguarded action runs last, because it leaves the settings page on top and nothing pops
    // it.
    mine->onSettingBtnTap();
    EXPECT_NE(waitForTop<SettingViewController>(), nullptr);
}

// A reader may leave the phone in landscape; the Mine tab and the login page turn it back
// to portrait once they are on screen.
TEST_F(AccountScreens, TheMineTabAndTheLoginPageTurnALandscapePhoneBackToPortrait)
{
    QWidget *window = delegate.window();
    // Turned back means both that the reported orientation is portrait and that the window has the
    // phone's 375 by 667 size again. Either alone could be right while the other still lags.
    const auto turnedBack = [&] {
        return waitFor([&] {
            return platform::Screen::statusBarOrientation() == platform::Screen::Portrait && window->width() == 375
                   && window->height() == 667;
        });
    };
    UIDeviceOrientation::setLandscape(true, window);
    // Waits until the window really is wider than high; otherwise turnedBack could pass on a
    // window that never left portrait.
    ASSERT_TRUE(waitFor([&] { return window->width() > window->height(); }));
    MineViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(turnedBack()) << "the Mine tab";

    tapRow(mine->tableView(), 1, 0); // 我的消息 asks for a user
    PhoneLoginViewController *login = waitForTop<PhoneLoginViewController>();
    ASSERT_NE(login, nullptr);
    // The registration page covers the login page, so the phone can be turned while the login page
    // is out of sight. Popping it then makes the login page appear again, which is the moment that
    // has to turn the phone.
    tap(login->registerBtn());
    ASSERT_NE(waitForTop<RegisterViewController>(), nullptr);
    UIDeviceOrientation::setLandscape(true, window);
    ASSERT_TRUE(waitFor([&] { return window->width() > window->height(); }));
    nav()->popViewController(false);
    ASSERT_NE(waitForTop<PhoneLoginViewController>(), nullptr);
    EXPECT_TRUE(turnedBack()) << "the login page";
    // The orientation is static state that outlives this test, so it is put back to Unknown for
    // the next one.
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

TEST_F(AccountScreens, ALoginFailureShowsItsTipAndKeepsWhatWasTyped)
{
    PhoneLoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    // The return key with a field empty asks for both.
    type(login->passwordField(), QStringLiteral("x"));
    // The key goes to the QLineEdit inside the field, the widget that takes the typing. Return
    // submits from there, although the name is still empty.
    QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(showsTip(login, QStringLiteral("用户名和密码不能为空")));

    // What is typed is what is sent: a password with a blank before it is another password.
    type(login->usernameField(), server.service().userName());
    // setText replaces the "x" from before, whereas type adds to what the field holds. The leading
    // blank makes the password wrong only if the page sends it untrimmed.
    login->passwordField()->setText(QStringLiteral(" ") + server.service().userPassword());
    ASSERT_TRUE(login->loginBtn()->isEnabled());
    tap(login->loginBtn());
    EXPECT_TRUE(showsTip(login, QStringLiteral("用户名或密码错误")));
    step(400ms); // the tip has faded in
    shot(QStringLiteral("account_login_failed_phone.png"), QStringLiteral("用户名或密码错误"));
    EXPECT_EQ(AccountService::currentAccount(), nullptr);
    // Compares the pointers: it is still the same page, not a new login page opened in its place.
    EXPECT_EQ(top<PhoneLoginViewController>(), login);
    EXPECT_EQ(login->usernameField()->text(), server.service().userName());
    EXPECT_EQ(login->passwordField()->text(), QStringLiteral(" ") + server.service().userPassword());
}

TEST_F(AccountScreens, APasswordLoginClosesThePageAndTheMineTabShowsTheUser)
{
    signIn();
    MineViewController *mine = openMine();
    AccountHeaderView *header = mine->userInfoTableViewCell()->header();
    // The header is filled some time after the page has closed, so the name is waited for and not
    // read at once.
    ASSERT_TRUE(waitFor([&] { return header->userNameLabel()->text() == QStringLiteral("试读人"); }));
    EXPECT_FALSE(header->infoContainerView()->isHidden());
    EXPECT_TRUE(header->tipsInfoLabel()->isHidden());
    ASSERT_TRUE(waitFor([&] { return header->vipTipsLabel()->text() == QStringLiteral("等级:"); }));
    EXPECT_EQ(header->vipLabel()->text(), QStringLiteral("VIP1"));

    // A pull asks for the unread messages: two of the fixture's three are new.
    mine->tableView()->startLoadingAndExpand(true, false);
    ASSERT_TRUE(waitFor([&] { return mine->messageCount() == 2; }));
    // The list is shown once the pull has closed again, its header back under the bar.
    platform::PullToRefreshView *pull = mine->tableView()->tableController()->pullToRefreshView();
    ASSERT_NE(pull, nullptr);
    // Both conditions matter: the pull view has to be back in its normal state, and no page change
    // may be running, before the rows are measured and the picture is taken.
    ASSERT_TRUE(waitFor([&] { return pull->state() == platform::PullToRefreshView::Normal && !nav()->isTransitioning(); }));
    step(400ms);
    mine->reloadTableViewData();
    step(50ms);
    // The cells are looked up after the reload, so that they are the ones showing the new count.
    // The messages are section 1, row 0, and the balance is section 3, row 0.
    auto *messages = dynamic_cast<MineMenuTableViewCell *>(mine->tableView()->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->countLabel()->text(), QStringLiteral("2"));
    EXPECT_FALSE(messages->countLabel()->isHidden());
    auto *balance = dynamic_cast<MineMenuTableViewCell *>(mine->tableView()->cellForRowAtIndexPath({3, 0}));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->contentLabel()->text(), QStringLiteral("100火劵"));
    // Icon and title spaces of 5 and 20: the glyph's box 3 points further left than 5,
    // the name 20 points after a 24-point icon.
    EXPECT_EQ(balance->iconLabel()->frame().left(), 2);
    EXPECT_EQ(balance->nameLabel()->frame().left(), 5 + 24 + 20);
    shot(QStringLiteral("account_mine_signed_in_phone.png"));
    // The header row ends in its separator, drawn whole under the user's view to the edge.
    EXPECT_TRUE(screenshape::lostHairlines(delegate.window()).isEmpty())
        << qPrintable(screenshape::lostHairlines(delegate.window()).join(QLatin1Char('\n')));
    MineUserInfoTableViewCell *headerRow = mine->userInfoTableViewCell();
    const QImage drawn = delegate.window()->grab().toImage();
    // The row's last line of pixels is at height - 1, because its lines count from 0; mapTo turns
    // that into a place in the window's picture.
    const QPoint foot = headerRow->mapTo(delegate.window(), QPoint(0, headerRow->height() - 1));
    const QRgb separator = mine->tableView()->separatorColor().rgb();
    int missing = 0;
    // Counts every pixel that differs, from x = 45 to the row's right edge, so that the failure
    // message tells a small gap from a line that is missing altogether.
    for (int x = 45; x < foot.x() + headerRow->width(); ++x)
        missing += drawn.pixel(x, foot.y()) != separator;
    EXPECT_EQ(missing, 0) << "separator pixels not drawn under the header row";

    // Screens of other areas open through the hub by name.
    tapRow(mine->tableView(), 1, 0);
    EXPECT_NE(waitForTop<MessageViewController>(), nullptr);
}

TEST_F(AccountScreens, TheGuestLoginSignsInAndClosesThePageLater)
{
    // The guest button follows this setting and is hidden without it, as the first test shows. It
    // is stored before the login page opens, so the page comes up with the button.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("auto.login"));
    PhoneLoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->autoLoginBtn()->isHidden());
    shot(QStringLiteral("account_login_with_guest_phone.png"));
    tap(login->autoLoginBtn());
    // The account is there well before the page goes, so the sign-in and the later closing are
    // checked one after the other.
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_NE(waitForTop<RootViewController>(), nullptr) << "the page closes 2 s after a guest login";
}

TEST_F(AccountScreens, TheSocialStandInSignsIn)
{
    // Installed before the page opens, because the page shows a platform's button only when its
    // sign-in is installed.
    fixture::standInQQLogin();
    PhoneLoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    tap(login->qqBtn());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_NE(waitForTop<RootViewController>(), nullptr);
}

// Only the platforms whose sign-in is installed have a button; they share the row, and
// without any the row's title goes too.
TEST_F(AccountScreens, TheSocialButtonsShowOnlyTheInstalledSignIns)
{
    // A null shot means that the case takes no picture; the sets with none and with all three
    // installed are the ones pictured.
    const struct {
        QStringList installed;
        const char *shot;
    } cases[] = {
        {{}, "account_login_no_social_phone.png"},
        {{"sina"}, nullptr},
        {{"qq", "facebook"}, nullptr},
        {{"qq", "sina", "facebook"}, "account_login_all_social_phone.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installed.join(u',').toStdString());
        // Each round sets all three platforms, installed or not, so nothing is left over from the
        // round before. An empty function takes a sign-in away. The one installed here never
        // reports back, which is enough because no button is tapped.
        for (const char *name : {"qq", "sina", "facebook"}) {
            if (c.installed.contains(QLatin1String(name)))
                platform::SocialLogin::shared().setPlatform(QLatin1String(name),
                                                            [](QWidget *, platform::SocialLogin::Done) {});
            else
                platform::SocialLogin::shared().setPlatform(QLatin1String(name), {});
        }
        PhoneLoginViewController *login = openLogin();
        ASSERT_NE(login, nullptr);
        QList<platform::Button *> shown;
        // The visible buttons are gathered in the order qq, sina, facebook, the order in which the
        // checks below expect them from left to right.
        for (const auto &[name, button] :
             {std::pair("qq", login->qqBtn()), std::pair("sina", login->sinaBtn()), std::pair("facebook", login->fbBtn())}) {
            EXPECT_EQ(!button->isHidden(), c.installed.contains(QLatin1String(name))) << name;
            if (!button->isHidden())
                shown << button;
        }
        EXPECT_EQ(login->thirdLoginTitleLabel()->isHidden(), c.installed.isEmpty());
        const qreal width = login->view()->width();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown.at(i)->frame().left(), 0);
            EXPECT_LE(shown.at(i)->frame().right(), width);
            // Each button has to start to the right of where its neighbour ends, which rules out
            // both overlapping and a changed order.
            if (i > 0) {
                EXPECT_GT(shown.at(i)->frame().left(), shown.at(i - 1)->frame().right()) << "side by side";
            }
        }
        if (!shown.isEmpty()) {
            // The space left of the first button equals the space right of the last one, give or
            // take a point. On a width of 375, a row from 100 to 275 leaves 100 on both sides.
            EXPECT_NEAR(shown.first()->frame().left(), width - shown.last()->frame().right(), 1) << "centred";
        }
        if (c.shot)
            shot(QString::fromLatin1(c.shot));
        // Closes the page, so that the next round opens one that sees the new set of sign-ins.
        login->onReturnBtnTap();
        ASSERT_NE(waitForTop<RootViewController>(), nullptr);
    }
    // The sign-ins are kept in a shared object, so they are taken out again before other tests
    // open the login page.
    for (const char *name : {"qq", "sina", "facebook"})
        platform::SocialLogin::shared().setPlatform(QLatin1String(name), {});
}

// "给青柚书评分" opens the configured page in the system's browser, by default the
// service's own web page; an address that is no web page is not handed on.
TEST_F(AccountScreens, TheRateUsRowOpensItsPageInTheBrowser)
{
    MineViewController *mine = openMine();
    tapRow(mine->tableView(), 4, 1);
    SettingViewController *settings = waitForTop<SettingViewController>();
    ASSERT_NE(settings, nullptr);
    // The default page keeps the host and port of the fixture's address; only the scheme becomes
    // https and the path "/".
    QUrl service = server.baseUrl();
    service.setScheme(QStringLiteral("https"));
    service.setPath(QStringLiteral("/"));
    // The opened list is the full expectation: an empty one says that the tap handed nothing to
    // the browser.
    const struct {
        QString configured;
        QList<QUrl> opened;
    } cases[] = {
        {QString(), {service}},
        {QStringLiteral("https://rate.example.org/lintrove?from=app"), {QUrl("https://rate.example.org/lintrove?from=app")}},
        {QStringLiteral("file:///etc/passwd"), {}},
        {QStringLiteral("not an address"), {}},
    };
    for (const auto &c : cases) {
        // A new recorder in each round, so its list holds only the openings of this round's tap.
        BrowserOpenings browser;
        // The address changes while the settings page is already open, so the row has to read it
        // at the tap and not when the page is built.
        ApiContext::sharedInstance().setRateUsUrl(c.configured);
        tap(settings->rowWithTag(SettingViewController::RateUs));
        EXPECT_EQ(browser.urls, c.opened) << qPrintable(c.configured);
        EXPECT_EQ(nav()->topViewController(), settings);
    }
    // An empty address brings back the default, as the first case shows; the context is shared
    // with the other tests.
    ApiContext::sharedInstance().setRateUsUrl({});
}

TEST_F(AccountScreens, RegistrationChecksItsFieldsAndSendsThePasswordAsTyped)
{
    PhoneLoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    tap(login->registerBtn());
    RegisterViewController *form = waitForTop<RegisterViewController>();
    ASSERT_NE(form, nullptr);
    // The blanks around the name are typed on purpose: the account is later found under
    // "newreader", so the name is trimmed, while the password keeps its trailing blank.
    type(form->usernameField(), QStringLiteral("  newreader "));
    type(form->nickNameField(), QStringLiteral("新读者"));
    type(form->emailField(), QStringLiteral("new@example.c"));
    type(form->passwordField(), QStringLiteral("sea tide "));
    type(form->repasswordField(), QStringLiteral("sea tide"));
    EXPECT_FALSE(form->commitBtn()->isEnabled()) << "one letter after the last dot, and the repetition differs";
    form->emailField()->setText(QStringLiteral("new@example.com"));
    EXPECT_FALSE(form->commitBtn()->isEnabled()) << "the repetition lacks the trailing blank";
    // type adds to the field, so "sea tide" becomes "sea tide " and now equals the password. That
    // was the last condition missing, and the button is enabled.
    type(form->repasswordField(), QStringLiteral(" "));
    EXPECT_TRUE(form->commitBtn()->isEnabled());
    shot(QStringLiteral("account_register_phone.png"));

    tap(form->commitBtn());
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(), QStringLiteral("帐号注册成功!"));
    shot(QStringLiteral("account_register_done_phone.png"));
    // Looks at what the service stored: a trimmed name as the key, and the password with its blank
    // as the value.
    EXPECT_EQ(server.service().registeredAccounts().value(QStringLiteral("newreader")), QStringLiteral("sea tide "));
    EXPECT_EQ(AccountService::currentAccount(), nullptr) << "registering does not sign in";
    tapAlertButton(0);
    EXPECT_NE(waitForTop<PhoneLoginViewController>(), nullptr);

    // The same name again: the service's message.
    tap(top<PhoneLoginViewController>()->registerBtn());
    form = waitForTop<RegisterViewController>();
    ASSERT_NE(form, nullptr);
    type(form->usernameField(), QStringLiteral("newreader"));
    type(form->nickNameField(), QStringLiteral("又一个"));
    type(form->emailField(), QStringLiteral("again@example.org"));
    type(form->passwordField(), QStringLiteral("pw"));
    type(form->repasswordField(), QStringLiteral("pw"));
    tap(form->commitBtn());
    EXPECT_TRUE(showsTip(form, QStringLiteral("用户名已存在")));

    // Refused inside a 200: no success, the form keeps what was typed and says why.
    const struct {
        // The first answer carries a message, which the page shows as it is; the second has none,
        // so the page falls back on its own text.
        ScriptedResponse answer;
        QString tip;
    } refusals[] = {{ScriptedResponse::envelope(500, {}, 500, QStringLiteral("注册暂停")), QStringLiteral("注册暂停")},
                    {ScriptedResponse::envelope(409, {}, 409), QStringLiteral("注册失败,请稍候再试")}};
    for (const auto &refusal : refusals) {
        // The scripted answer takes the place of the service's own handling of this request, so
        // the name "another" is refused although nobody has it.
        server.http().route("POST", "/user", refusal.answer);
        // Only the name is set again. The other fields still hold what was typed before the first
        // refusal, and the form could not be sent if a failure had emptied them.
        form->usernameField()->setText(QStringLiteral("another"));
        tap(form->commitBtn());
        EXPECT_TRUE(showsTip(form, refusal.tip));
        // Success is announced by an alert, so the absence of one shows that the refusal was not
        // taken for a success.
        EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(top<RegisterViewController>(), form);
        EXPECT_EQ(form->usernameField()->text(), QStringLiteral("another"));
        EXPECT_EQ(form->passwordField()->text(), QStringLiteral("pw"));
    }
}

TEST_F(AccountScreens, ThePasswordPageChangesThePasswordAndReturnsToTheRoot)
{
    PasswordViewController *page = openPasswordPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->accountHeaderView()->userNameLabel()->text(), QStringLiteral("试读人"));
    EXPECT_FALSE(page->accountHeaderView()->uploadTipsLabel()->isHidden());

    // The new password is the same in both fields, so only the old one is wrong and the refusal
    // has to be about that.
    type(page->oldPasswordField(), QStringLiteral("wrong"));
    type(page->passwordField(), QStringLiteral("new-pass "));
    type(page->rePasswordField(), QStringLiteral("new-pass "));
    shot(QStringLiteral("account_password_phone.png"));
    tap(page->commitBtn());
    EXPECT_TRUE(showsTip(page, QStringLiteral("原密码错误")));
    EXPECT_EQ(page->passwordField()->text(), QStringLiteral("new-pass "));

    // Three blanks count as an empty password here, although a password that has other characters
    // is sent with its blanks untouched.
    page->oldPasswordField()->setText(QStringLiteral("   "));
    tap(page->commitBtn());
    EXPECT_TRUE(showsTip(page, QStringLiteral("密码不能为空")));

    // Only the old password is replaced. The two new ones are still in their fields after both
    // refusals, which is what lets this third attempt succeed.
    page->oldPasswordField()->setText(server.service().userPassword());
    tap(page->commitBtn());
    ASSERT_NE(waitForTop<RootViewController>(), nullptr) << "a success returns to the root";
    EXPECT_EQ(server.service().userPassword(), QStringLiteral("new-pass ")) << "sent as typed";
    EXPECT_NE(AccountService::currentAccount(), nullptr) << "the session stays";
}

TEST_F(AccountScreens, APasswordChangeRefusedInsideA200KeepsThePageAndWhatWasTyped)
{
    PasswordViewController *page = openPasswordPage();
    ASSERT_NE(page, nullptr);
    // Read once before the loop: the refusals are scripted, so the password in the service does
    // not change between the rounds.
    const QString old = server.service().userPassword();
    const struct {
        ScriptedResponse answer;
        QString tip;
    } refusals[] = {{ScriptedResponse::envelope(500, {}, 500, QStringLiteral("请稍后再改")), QStringLiteral("请稍后再改")},
                    {ScriptedResponse::envelope(403, {}, 403), QStringLiteral("修改密码失败,请稍候再试")}};
    for (const auto &refusal : refusals) {
        server.http().route("PUT", "/user", refusal.answer);
        // All three fields are filled anew in each round, so every refusal is tried from the same
        // state.
        page->oldPasswordField()->setText(old);
        page->passwordField()->setText(QStringLiteral("new-pass"));
        page->rePasswordField()->setText(QStringLiteral("new-pass"));
        tap(page->commitBtn());
        EXPECT_TRUE(showsTip(page, refusal.tip));
        // Gives a page that wrongly closes after a refusal the time to do so; checked at once, it
        // could still be on top.
        step(300ms);
        EXPECT_EQ(top<PasswordViewController>(), page);
        EXPECT_EQ(page->oldPasswordField()->text(), old);
        EXPECT_EQ(page->passwordField()->text(), QStringLiteral("new-pass"));
    }
}

TEST_F(AccountScreens, TheAvatarIsCroppedUploadedAndStoredInTheAccount)
{
    signIn();
    MyAccountViewController *profile = openProfile();
    ASSERT_NE(profile, nullptr);
    // The avatar row shows the account's own picture once it has come.
    const QImage placeholder = platform::imageNamed(QStringLiteral("acc_def.png"));
    // There is no avatar view until its row exists, so it is tested for null first. A picture
    // other than the placeholder means that the account's own has arrived.
    ASSERT_TRUE(waitFor([&] { return profile->avatarView() && profile->avatarView()->image() != placeholder; }));
    shot(QStringLiteral("account_profile_phone.png"));

    tapRow(profile->tableView(), 0, 0);
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->title(), QStringLiteral("图片来源"));
    shot(QStringLiteral("account_avatar_source_sheet_phone.png"));
    tapAlertButton(0); // 拍照: no camera here
    EXPECT_TRUE(showsTip(profile, QStringLiteral("你的设备不支持拍照")));

    // The folder is deleted together with this object, so it has to live until the picker and the
    // upload are done with the picture.
    QTemporaryDir folder;
    // Wider than high, so that the crop square's place depends on the width and a crop taken from
    // the left edge would show.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const QString file = folder.filePath(QStringLiteral("beach.png"));
    ASSERT_TRUE(picture.save(file));
    // Has to be set before the picker opens, because the picker lists the pictures of this folder.
    platform::ImagePickerController::setLibraryFolder(folder.path());

    tapRow(profile->tableView(), 0, 0);
    tapAlertButton(1); // 图库
    // The picker exists only while the flow has it open; further down, its return to null is the
    // sign that it has closed.
    ASSERT_TRUE(waitFor([&] { return profile->avatarChange()->picker() != nullptr; }));
    platform::ImagePickerController *picker = profile->avatarChange()->picker();
    step(400ms);
    // The library's grid of thumbnails under its bar, the picture among them.
    ASSERT_EQ(picker->picturePaths(), QStringList{file});
    // The paths are known before the thumbnails are, so the small picture gets its own wait ahead
    // of the screenshot.
    ASSERT_TRUE(waitFor([&] { return !picker->thumbnailForPath(file).isNull(); }));
    step(100ms);
    shot(QStringLiteral("account_avatar_picker_phone.png"));
    tap(picker->collectionView()->cellForItemAtIndexPath({0, 0})); // one tap picks
    ASSERT_TRUE(waitFor([&] { return profile->avatarChange()->logoController() != nullptr; }));
    LogoController *crop = profile->avatarChange()->logoController();
    step(400ms);
    // For 300 by 200 the square's side is the shorter 200; its left edge is at (300 - 200) / 2 =
    // 50 and its top at 0.
    EXPECT_EQ(crop->simpleImageEditorView()->cropRect(), QRectF(50, 0, 200, 200)) << "the largest square in the middle";
    shot(QStringLiteral("account_avatar_crop_phone.png"));

    // Starts before the tap, so that the line written after the upload is among those captured.
    LogCapture log;
    tap(crop->uploadLabel());
    ASSERT_TRUE(waitFor([&] { return server.service().lastAvatarUpload().has_value(); }));
    const auto upload = *server.service().lastAvatarUpload();
    EXPECT_EQ(upload.partName, QStringLiteral("logo"));
    EXPECT_EQ(upload.fileName, QStringLiteral("logo.jpg"));
    EXPECT_EQ(upload.contentType, "image/jpeg");
    const QImage sent = QImage::fromData(upload.data, "JPEG");
    // The square of 200 by 200 is scaled down to 120 by 120 before it is sent as a JPEG.
    EXPECT_EQ(sent.size(), QSize(120, 120));
    // The account is held in a variable, so the null check and the read concern the same one. Only
    // the end of the address is compared, as its beginning depends on the server.
    ASSERT_TRUE(waitFor([] {
        const auto account = AccountService::currentAccount();
        return account && account->avatar.endsWith(QStringLiteral("/avatars/upload1.png"));
    }));
    ASSERT_TRUE(waitFor([&] { return profile->avatarChange()->picker() == nullptr; }))
        << "the crop screen and the picker close";
    EXPECT_EQ(top<MyAccountViewController>(), profile);
    // The success line carries the service's answer.
    static const QRegularExpression answered(QStringLiteral(R"(\[INFO\] ---- \{.*"avatar":"[^"]*/avatars/upload1\.png")"));
    EXPECT_TRUE(answered.match(LogCapture::text()).hasMatch()) << qPrintable(LogCapture::text().right(2000));
}

TEST_F(AccountScreens, TheProfileEditsTheIntroAndSignsOut)
{
    signIn();
    // Changes a copy and saves it before the profile opens, so that the table already counts the
    // intro row, the fifth of its section.
    Account author = *AccountService::currentAccount();
    author.isAuthor = true;
    AccountService::saveAccount(author);
    MyAccountViewController *profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->tableView()->numberOfRowsInSection(0), 5) << "authors have the intro row";

    tapRow(profile->tableView(), 0, 4);
    // The profile holds the editor only while it is open, so null and not null serve throughout
    // this test as closed and open.
    ASSERT_TRUE(waitFor([&] { return profile->introModifyVC() != nullptr; }));
    MyAccountModifyInfoViewController *editor = profile->introModifyVC();
    step(100ms);
    EXPECT_EQ(editor->contentTextView()->text(), QStringLiteral("喜欢在夜里读海上的故事。"));
    // The bar's top line and the line between its buttons show, one pixel each.
    EXPECT_TRUE(screenshape::lostHairlines(delegate.window()).isEmpty())
        << qPrintable(screenshape::lostHairlines(delegate.window()).join(QLatin1Char('\n')));
    platform::View *bar = editor->actionContainerView();
    const QImage drawn = delegate.window()->grab().toImage();
    const QPoint barTop = bar->mapTo(delegate.window(), QPoint(0, 0));
    // The first point lies on the bar's top line, 40 points in; the second is in the middle of its
    // width, 22 points down, on the line between the buttons. The ratio turns points into pixels:
    // at 2, an offset of 40 points is 80 pixels.
    for (const QPointF &at : {QPointF(barTop) + QPointF(40, 0), QPointF(barTop) + QPointF(bar->width() / 2.0, 22)})
        EXPECT_EQ(drawn.pixelColor((at * drawn.devicePixelRatio()).toPoint()), Palette::hairline) << at.x() << "," << at.y();

    // The bar slides up with the keyboard and down with it, never jumping there.
    const auto barBottom = [&] { return bar->mapTo(editor->view(), QPoint(0, bar->height())).y(); };
    const int screenBottom = editor->view()->height();
    ASSERT_EQ(barBottom(), screenBottom);
    editor->contentTextView()->editor()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return platform::Keyboard::isShown(); }));
    // The keyboard stands on the screen's lower edge: on a height of 667, one 200 points high
    // would have its top at 467.
    const int keyboardTop = screenBottom - int(platform::Keyboard::frame().height());
    // Looks at the bar in the middle of its slide. It has to be strictly between the two ends: at
    // the lower one it has not started, at the upper one it has jumped.
    step(100ms);
    EXPECT_LT(barBottom(), screenBottom);
    EXPECT_GT(barBottom(), keyboardTop);
    step(200ms);
    EXPECT_TRUE(waitFor([&] { return barBottom() == keyboardTop; }));
    shot(QStringLiteral("account_intro_editor_keyboard_phone.png"));
    // Taking the focus away closes the keyboard, and the same look halfway is repeated for the way
    // down.
    editor->contentTextView()->editor()->clearFocus();
    ASSERT_TRUE(waitFor([&] { return !platform::Keyboard::isShown(); }));
    step(100ms);
    EXPECT_GT(barBottom(), keyboardTop);
    EXPECT_LT(barBottom(), screenBottom);
    step(200ms);
    EXPECT_TRUE(waitFor([&] { return barBottom() == screenBottom; }));

    // Closed and opened again, the editor holds what was typed, not the stored intro.
    editor->contentTextView()->setText(QStringLiteral("草稿"));
    tap(editor->closeButton());
    ASSERT_TRUE(waitFor([&] { return profile->introModifyVC() == nullptr; }));
    tapRow(profile->tableView(), 0, 4);
    ASSERT_TRUE(waitFor([&] { return profile->introModifyVC() != nullptr; }));
    // The profile let go of the editor when it closed, so the pointer is fetched again; the old
    // one must not be used any more.
    editor = profile->introModifyVC();
    step(100ms);
    EXPECT_EQ(editor->contentTextView()->text(), QStringLiteral("草稿"));
    // An empty intro is refused with a tip and the editor stays open, so the next text goes into
    // the same one.
    editor->contentTextView()->setText(QString());
    tap(editor->modifyButton());
    EXPECT_TRUE(showsTip(editor, QStringLiteral("请输入简介")));
    editor->contentTextView()->setText(QStringLiteral("也读山里的故事。"));
    shot(QStringLiteral("account_intro_editor_phone.png"));
    tap(editor->modifyButton());
    // The editor closes by itself after a successful change, and by then the stored account
    // already has the new intro.
    ASSERT_TRUE(waitFor([&] { return profile->introModifyVC() == nullptr; }));
    EXPECT_EQ(AccountService::currentAccount()->intro, QStringLiteral("也读山里的故事。"));

    tap(profile->logoutBtn());
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    shot(QStringLiteral("account_logout_question_phone.png"));
    tapAlertButton(0); // 取消
    // The first button only closes the question. Without this check, a logout that ignores the
    // answer would pass the second half as well.
    EXPECT_NE(AccountService::currentAccount(), nullptr);
    tap(profile->logoutBtn());
    tapAlertButton(1); // 确定
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() == nullptr; }));
    ASSERT_NE(waitForTop<RootViewController>(), nullptr);
    MineViewController *mine = openMine();
    // The header goes back to its signed-out text some time after the account is gone, so it is
    // waited for.
    EXPECT_TRUE(waitFor(
        [&] { return mine->userInfoTableViewCell()->header()->userNameLabel()->text() == QStringLiteral("登陆帐号"); }));
}

TEST_F(AccountScreens, TheSettingsPageStoresItsSwitchesAndMeasuresTheCacheAgain)
{
    MineViewController *mine = openMine();
    tapRow(mine->tableView(), 4, 1);
    SettingViewController *settings = waitForTop<SettingViewController>();
    ASSERT_NE(settings, nullptr);
    SettingService &store = SettingService::sharedInstance();
    shot(QStringLiteral("account_settings_phone.png"));
    const qreal width = settings->view()->width();
    // The title is 70 points wide and centred: on a width of 375 its left edge is at (375 - 70) /
    // 2 = 152.5.
    EXPECT_EQ(settings->topBarLabel()->frame(), QRectF((width - 70) / 2, 34, 70, 21.5));
    for (const int tag : {SettingViewController::TraditionalChinese, SettingViewController::PicturesOnlyViaWifi,
                          SettingViewController::UpdateNotices})
        EXPECT_EQ(settings->switchWithTag(tag)->frame().topLeft(), QPointF(width - 70, 4)) << tag;
    // Every row ends in its separator from 20 points in, drawn in full in the separators' grey.
    EXPECT_TRUE(screenshape::lostHairlines(delegate.window()).isEmpty())
        << qPrintable(screenshape::lostHairlines(delegate.window()).join(QLatin1Char('\n')));
    const QImage page = delegate.window()->grab().toImage();
    for (const int tag : {SettingViewController::TraditionalChinese, SettingViewController::PicturesOnlyViaWifi,
                          SettingViewController::UpdateNotices, SettingViewController::ReadingHistory,
                          SettingViewController::SubscriptionManagement, SettingViewController::ClearCache,
                          SettingViewController::About, SettingViewController::RateUs}) {
        platform::View *row = settings->rowWithTag(tag);
        ASSERT_NE(row, nullptr) << tag;
        const QPoint bottom = row->mapTo(delegate.window(), QPoint(0, row->height() - 1));
        // Three samples stand for the whole line: just past its start at 20, further along, and
        // the row's last pixel.
        for (const int x : {25, 200, row->width() - 1}) {
            EXPECT_EQ(page.pixelColor((bottom + QPoint(x, 0)) * page.devicePixelRatio()), QColor(210, 210, 210))
                << "row " << tag << " at " << x;
        }
        // The last row of each group stands on the group's own line, which spans the width.
        if (tag != SettingViewController::ClearCache && tag != SettingViewController::RateUs) {
            // Ten points in lies before the separator's start, so it has to be white. The last
            // rows of the two groups are left out, since the group's own line passes there.
            EXPECT_EQ(page.pixelColor((bottom + QPoint(10, 0)) * page.devicePixelRatio()), QColor(Qt::white)) << tag;
        }
    }

    // The value is read first and its opposite expected, so the check does not depend on how the
    // switch was set before.
    const bool wifiBefore = store.integerForKey(QStringLiteral("download.image.only.via.wifi")) != 0;
    tap(settings->switchWithTag(SettingViewController::PicturesOnlyViaWifi));
    EXPECT_EQ(store.integerForKey(QStringLiteral("download.image.only.via.wifi")), wifiBefore ? 0 : 1);

    // Update notices are stored once the service took them.
    store.saveInteger(1, QStringLiteral("recive.update.notification"));
    settings->load();
    platform::Switch *notices = settings->switchWithTag(SettingViewController::UpdateNotices);
    ASSERT_TRUE(notices->isOn());
    tap(notices);
    // Waits, unlike the picture switch above, because this value is written only after the service
    // has answered.
    ASSERT_TRUE(waitFor([&] { return store.integerForKey(QStringLiteral("recive.update.notification")) == 0; }));

    // The cache: cleared on "清除", after which the row reads "0KB" without measuring again.
    tap(settings->rowWithTag(SettingViewController::ClearCache));
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(), QStringLiteral("清除所有缓存(包括小说插图)？"));
    shot(QStringLiteral("account_settings_clear_cache_phone.png"));
    tapAlertButton(1);
    // Read straight after the tap without a wait, so the row has to be set while the button is
    // being handled.
    EXPECT_EQ(settings->cacheLable()->text(), QStringLiteral("0KB"));

    tap(settings->switchWithTag(SettingViewController::TraditionalChinese));
    EXPECT_EQ(store.integerForKey(QStringLiteral("is.tc")), 1);
    // The page is already open when the script changes, so its own title has to follow without
    // being opened again.
    EXPECT_TRUE(waitFor([&] { return settings->topBarLabel()->text() == QStringLiteral("系統設置"); }));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("尋找於：")) << "Qt's own texts too";
    step(50ms);
    // The switch is looked up again and not kept from before the tap, so this reads the one the
    // page shows after the change.
    ASSERT_NE(settings->switchWithTag(SettingViewController::TraditionalChinese), nullptr);
    EXPECT_TRUE(settings->switchWithTag(SettingViewController::TraditionalChinese)->isOn());
    shot(QStringLiteral("account_settings_traditional_phone.png"));

    // Subscription management asks a signed-out user to sign in.
    tap(settings->rowWithTag(SettingViewController::SubscriptionManagement));
    // Nobody has signed in during this test, so the guarded row leads to the login page.
    EXPECT_NE(waitForTop<PhoneLoginViewController>(), nullptr);
}

} // namespace
