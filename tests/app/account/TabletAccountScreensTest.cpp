// The account's tablet screens in the real window, in the tablet form, against the
// fixture service: the Mine page with its menu and panels, the account panel's sign-in,
// edits (the avatar editor, the password popup) and sign-out, the settings panel's
// switches, and the login form the other areas present with the registration form
// pushed on it. Each leaves a picture in build/screens/.

#include "AppWindowTestSupport.h"
#include "BrowserOpenings.h"
#include "FixtureSignIn.h"
#include "ScreenShape.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AccountChangePasswordViewController.h"
#include "account/screens/AccountEditAvatarViewController.h"
#include "account/screens/AccountInputTableViewCell.h"
#include "account/screens/AccountLoginFooterView.h"
#include "account/screens/AvatarChangeFlow.h"
#include "account/screens/LoginViewController.h"
#include "account/screens/LogoController.h"
#include "account/screens/MineAccountView.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MineSettingView.h"
#include "account/screens/MyAccountTableViewCell.h"
#include "account/screens/RegisterViewController.h"
#include "account/settings/SettingService.h"
#include "data/api/QKSessionManager.h"
#include "foundation/lists/QKTableView.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImagePickerController.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollIndicator.h"
#include "platform/SocialLogin.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/RootViewController.h"

#include "TestHttpServer.h"

#include <QTemporaryDir>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Where `image` holds ink: the bounds of its pixels that are not transparent.
QRect inkBounds(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRect ink;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

struct TabletAccountScreens : AppWindowTest {
    void SetUp() override { launch(platform::Idiom::Tablet); }

    MineMainViewController *openMine()
    {
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        step(20ms);
        return dynamic_cast<MineMainViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    template <class Panel>
    static Panel *panel(MineMainViewController *mine)
    {
        return dynamic_cast<Panel *>(mine->currentPanel());
    }
    static QStringList menuNames(MineMainViewController *mine)
    {
        QStringList names;
        for (const auto &entry : mine->leftDictData())
            names << entry.name;
        return names;
    }
    static AccountInputTableViewCell *inputRow(platform::TableView *table, int row)
    {
        return dynamic_cast<AccountInputTableViewCell *>(table->cellForRowAtIndexPath({0, row}));
    }
    static MyAccountTableViewCell *accountRow(platform::TableView *table, int section, int row)
    {
        return dynamic_cast<MyAccountTableViewCell *>(table->cellForRowAtIndexPath({section, row}));
    }
    int requestsTo(const char *method, const char *path)
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == method && request.path == path;
        return count;
    }
    // Signed in on the panel, the password popup from the account's row, shown.
    struct PasswordPopup {
        MineMainViewController *mine = nullptr;
        MineAccountView *account = nullptr;
        AccountChangePasswordViewController *popup = nullptr;
    };
    PasswordPopup openPasswordPopup()
    {
        PasswordPopup opened;
        opened.mine = openMine();
        opened.account = signInOnThePanel(opened.mine);
        if (!opened.account)
            return opened;
        tapRow(opened.account->tableView(), 1, 0);
        opened.popup = opened.account->changePasswordVC();
        if (opened.popup && !waitFor([&] { return opened.popup->view()->isVisible(); }))
            opened.popup = nullptr;
        return opened;
    }
    // Signs in through the account panel's own rows.
    MineAccountView *signInOnThePanel(MineMainViewController *mine)
    {
        auto *account = panel<MineAccountView>(mine);
        EXPECT_NE(account, nullptr);
        if (!account)
            return nullptr;
        type(inputRow(account->tableView(), 0)->inputTextField(), server.service().userName());
        type(inputRow(account->tableView(), 1)->inputTextField(), server.service().userPassword());
        tap(account->noLoginFooterView()->loginBtn());
        EXPECT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
        EXPECT_TRUE(waitFor([&] { return account->tableView()->numberOfSections() == 2; }));
        return account;
    }
};

TEST_F(TabletAccountScreens, SignedOutTheAccountRowsShowTheLoginPanel)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->nickNameLabel()->text(), QStringLiteral("登录/注册账号"));
    EXPECT_FALSE(mine->noLoginTipLabel()->isHidden());
    EXPECT_TRUE(mine->leftViewFoucsAndFansView()->isHidden());
    EXPECT_EQ(menuNames(mine), (QStringList{"我的账号", "账号充值", "充值/消费记录", "我的消息", "离线缓存", "系统设置"}));
    EXPECT_EQ(mine->selectRow(), 0);
    MineAccountView *account = panel<MineAccountView>(mine);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->tableView()->numberOfSections(), 1);
    EXPECT_EQ(account->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(account->footerView()->isHidden());
    EXPECT_FALSE(account->noLoginFooterView()->isHidden());
    EXPECT_TRUE(account->noLoginFooterView()->qqBtn()->isHidden()) << "no QQ sign-in is installed";
    EXPECT_TRUE(account->noLoginFooterView()->sinaBtn()->isHidden()) << "no Weibo sign-in is installed";
    EXPECT_TRUE(account->noLoginFooterView()->fbBtn()->isHidden()) << "no Facebook sign-in is installed";
    EXPECT_TRUE(account->noLoginFooterView()->thirdLoginTitleLabel()->isHidden());
    EXPECT_TRUE(account->noLoginFooterView()->autoLoginBGView()->isHidden()) << "the fixture has no guest login";
    shot(QStringLiteral("account_mine_signed_out_tablet.png"));

    // Every account-bound row shows the account panel, made afresh.
    for (int row : {1, 2, 3}) {
        tapRow(mine->tableView(), 0, row);
        EXPECT_EQ(mine->selectRow(), row);
        EXPECT_NE(panel<MineAccountView>(mine), nullptr) << row;
    }
    tapRow(mine->tableView(), 0, 5);
    MineSettingView *settings = panel<MineSettingView>(mine);
    ASSERT_NE(settings, nullptr);
    tapRow(mine->tableView(), 0, 5);
    EXPECT_EQ(panel<MineSettingView>(mine), settings) << "the row shown is not rebuilt";

    // Each switch to the tab builds a fresh page on the account panel.
    AppService::changeRootViewControllerTo(AppService::kShelfTab);
    step(20ms);
    MineMainViewController *again = openMine();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->selectRow(), 0);
    EXPECT_NE(panel<MineAccountView>(again), nullptr);
}

TEST_F(TabletAccountScreens, ThePanelChecksItsInputsAndSignsIn)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    MineAccountView *account = panel<MineAccountView>(mine);
    ASSERT_NE(account, nullptr);
    AccountLoginFooterView *footer = account->noLoginFooterView();

    tap(footer->loginBtn());
    EXPECT_TRUE(showsTip(mine->view(), QStringLiteral("账号不能为空，请输入账号")));
    type(inputRow(account->tableView(), 0)->inputTextField(), server.service().userName());
    tap(footer->loginBtn());
    EXPECT_TRUE(showsTip(mine->view(), QStringLiteral("密码不能为空，请输入密码")));
    EXPECT_EQ(requestsTo("POST", "/sessions"), 0);

    type(inputRow(account->tableView(), 1)->inputTextField(), QStringLiteral("wrong"));
    tap(footer->loginBtn());
    EXPECT_TRUE(showsTip(mine->view(), QStringLiteral("用户名或密码错误")));
    step(300ms);
    shot(QStringLiteral("account_panel_login_failed_tablet.png"), QStringLiteral("用户名或密码错误"));
    EXPECT_EQ(AccountService::currentAccount(), nullptr);
    EXPECT_EQ(inputRow(account->tableView(), 0)->inputTextField()->text(), server.service().userName());
    EXPECT_EQ(inputRow(account->tableView(), 1)->inputTextField()->text(), QStringLiteral("wrong"));

    inputRow(account->tableView(), 1)->inputTextField()->setText(server.service().userPassword());
    tap(footer->loginBtn());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return account->tableView()->numberOfSections() == 2; }));
    EXPECT_FALSE(account->footerView()->isHidden());
    EXPECT_TRUE(account->noLoginFooterView()->isHidden());
    EXPECT_EQ(account->inputs().userName, QString()) << "what was typed goes with the sign-in";

    // The left column and the menu follow the user.
    ASSERT_TRUE(waitFor([&] { return mine->nickNameLabel()->text() == QStringLiteral("试读人"); }));
    EXPECT_TRUE(mine->noLoginTipLabel()->isHidden());
    EXPECT_FALSE(mine->leftViewFoucsAndFansView()->isHidden());
    EXPECT_EQ(mine->focusLabel()->text(), QStringLiteral("2888\n关注"));
    EXPECT_EQ(mine->leftDictData().value(1).viewClassName, QStringLiteral("MinePayView"));

    ASSERT_TRUE(waitFor([&] {
        MyAccountTableViewCell *balance = accountRow(account->tableView(), 0, 3);
        return balance && balance->detailLable->text() == QStringLiteral("余额:100￥    充值");
    }));
    EXPECT_EQ(accountRow(account->tableView(), 0, 1)->detailLable->text(), QStringLiteral("试读人"));
    MyAccountTableViewCell *level = accountRow(account->tableView(), 0, 2);
    // The level between two clear dots, the badge as large as that padded text.
    const std::optional<platform::AttributedString> badge = level->vipLevelLabel->attributedText();
    ASSERT_TRUE(badge.has_value());
    EXPECT_EQ(badge->string(), QStringLiteral(".  VIP1  ."));
    EXPECT_EQ(badge->attributesAt(0).foregroundColor, QColor(Qt::transparent));
    EXPECT_EQ(badge->attributesAt(4).foregroundColor, QColor(Qt::white));
    EXPECT_TRUE(level->vipLevelLabel->font().italic());
    const QSizeF padded = platform::TextMeasure::boundingSize(*badge, 1000);
    EXPECT_EQ(level->vipLevelLabel->frame().size(), QSizeF(std::ceil(padded.width()), std::ceil(padded.height())));
    step(300ms);
    shot(QStringLiteral("account_panel_signed_in_tablet.png"));
    // The menu rebuilt on the sign-in no longer marks the row that still shows its panel.
    EXPECT_FALSE(mine->tableView()->indexPathForSelectedRow());
    EXPECT_EQ(mine->selectRow(), 0);
    for (platform::TableViewCell *row : mine->tableView()->visibleCells())
        EXPECT_FALSE(row->isSelected());
    // The counts stand over their names, two lines inside each circle.
    EXPECT_TRUE(screenshape::labelsOnOneLine(delegate.window()).isEmpty())
        << qPrintable(screenshape::labelsOnOneLine(delegate.window()).join(QLatin1Char('\n')));
    for (platform::Label *count : {mine->focusLabel(), mine->fansLabel()}) {
        platform::TextMeasure::Options one;
        one.maximumLines = 1;
        const qreal line = platform::TextMeasure::boundingSize(count->text(), count->font(), count->width(), one).height();
        const QRect ink = inkBounds(count->snapshot());
        EXPECT_GT(ink.height(), line) << qPrintable(count->text());
        // Inside the 52-point circle, which the label's 80 points straddle.
        EXPECT_GE(ink.left(), 14) << qPrintable(count->text());
        EXPECT_LE(ink.right(), 14 + 52) << qPrintable(count->text());
    }

    // The balance row opens the recharge row's panel.
    tapRow(account->tableView(), 0, 3);
    EXPECT_EQ(mine->selectRow(), 1);
}

// In traditional Chinese the row titles are converted; the tips and the balance's text
// are shown as written.
TEST_F(TabletAccountScreens, ThePanelConvertsItsTitlesButNotItsTipsOrTheBalance)
{
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    MineAccountView *account = panel<MineAccountView>(mine);
    ASSERT_NE(account, nullptr);
    tap(account->noLoginFooterView()->loginBtn());
    EXPECT_TRUE(showsTip(mine->view(), QStringLiteral("账号不能为空，请输入账号")));
    type(inputRow(account->tableView(), 0)->inputTextField(), server.service().userName());
    tap(account->noLoginFooterView()->loginBtn());
    EXPECT_TRUE(showsTip(mine->view(), QStringLiteral("密码不能为空，请输入密码")));
    type(inputRow(account->tableView(), 1)->inputTextField(), server.service().userPassword());
    tap(account->noLoginFooterView()->loginBtn());
    ASSERT_TRUE(waitFor([&] { return account->tableView()->numberOfSections() == 2; }));
    ASSERT_TRUE(waitFor([&] {
        MyAccountTableViewCell *balance = accountRow(account->tableView(), 0, 3);
        return balance && balance->detailLable->text() == QStringLiteral("余额:100￥    充值");
    }));
    EXPECT_EQ(accountRow(account->tableView(), 1, 0)->titleLable->text(), QStringLiteral("修改密碼"));
    step(300ms);
    shot(QStringLiteral("account_panel_traditional_tablet.png"));
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
}

// A fling's end fills the rows again; a field being typed in keeps its text.
TEST_F(TabletAccountScreens, TheListIsFilledAgainWhenAFlingEnds)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    MineAccountView *account = panel<MineAccountView>(mine);
    ASSERT_NE(account, nullptr);
    platform::TextField *name = inputRow(account->tableView(), 0)->inputTextField();
    type(name, QStringLiteral("reader"));
    ASSERT_TRUE(name->isFirstResponder());
    account->tableView()->beginDragging();
    account->tableView()->dragTo(QPointF(0, 40));
    account->tableView()->endDragging(QPointF(0, 800));
    ASSERT_TRUE(waitFor([&] { return !account->tableView()->isDecelerating(); }));
    platform::TextField *filled = inputRow(account->tableView(), 0)->inputTextField();
    EXPECT_FALSE(filled->isFirstResponder()) << "a row filled again puts its keyboard down";
    EXPECT_EQ(filled->text(), QStringLiteral("reader"));
    EXPECT_EQ(account->inputs().userName, QStringLiteral("reader"));
}

TEST_F(TabletAccountScreens, SignOutEndsTheSessionOnTheServiceAndDropsItsCookies)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    MineAccountView *account = signInOnThePanel(mine);
    ASSERT_NE(account, nullptr);
    ASSERT_EQ(server.service().sessionCount(), 1);
    ASSERT_FALSE(QKSessionManager::sharedInstance().allCookies().isEmpty());

    tap(account->logoutBtn());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() == nullptr; }));
    EXPECT_EQ(requestsTo("DELETE", "/sessions"), 1);
    EXPECT_EQ(server.service().sessionCount(), 0) << "the service forgot the session";
    EXPECT_TRUE(QKSessionManager::sharedInstance().allCookies().isEmpty());
    ASSERT_TRUE(waitFor([&] { return account->tableView()->numberOfSections() == 1; }));
    EXPECT_FALSE(account->noLoginFooterView()->isHidden());
    EXPECT_TRUE(waitFor([&] { return mine->nickNameLabel()->text() == QStringLiteral("登录/注册账号"); }));
    EXPECT_EQ(mine->leftDictData().value(1).viewClassName, QStringLiteral("MineAccountView"));
    shot(QStringLiteral("account_panel_signed_out_tablet.png"));
}

// The service cannot end the session (the connection drops, it fails, it never
// answers, the device has no network): the panel signs out here all the same, with
// the account's records and cookies, and does not wait for the answer.
TEST_F(TabletAccountScreens, SignOutEndsTheSessionHereWhateverTheServiceAnswers)
{
    const struct {
        const char *name;
        testsupport::ScriptedResponse answer;
        bool never;
        bool offline;
    } cases[] = {
        {"connection dropped", testsupport::ScriptedResponse::dropped(), false, false},
        {"service error", testsupport::ScriptedResponse::envelope(500, {}, 0, QStringLiteral("服务器维护中"), 500), false,
         false},
        {"no answer", testsupport::ScriptedResponse::envelope(200), true, false},
        {"no network", testsupport::ScriptedResponse::dropped(), false, true},
    };
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MineAccountView *account = panel<MineAccountView>(mine);
        ASSERT_NE(account, nullptr);
        account = signInOnThePanel(mine);
        ASSERT_NE(account, nullptr);
        ASSERT_FALSE(QKSessionManager::sharedInstance().allCookies().isEmpty());
        server.http().route("DELETE", "/sessions", c.answer);
        const bool never = c.never;
        server.http().setHold(
            [never](const testsupport::RecordedRequest &request) { return never && request.method == "DELETE"; });
        const int before = requestsTo("DELETE", "/sessions");
        if (c.offline)
            platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);

        tap(account->logoutBtn());
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() == nullptr; }));
        EXPECT_FALSE(AccountService::sharedInstance().isLogin());
        EXPECT_TRUE(QKSessionManager::sharedInstance().allCookies().isEmpty());
        ASSERT_TRUE(waitFor([&] { return account->tableView()->numberOfSections() == 1; }));
        EXPECT_FALSE(account->noLoginFooterView()->isHidden());
        EXPECT_TRUE(waitFor([&] { return mine->nickNameLabel()->text() == QStringLiteral("登录/注册账号"); }));
        EXPECT_TRUE(hudTexts(mine->view()).isEmpty()) << qPrintable(hudTexts(mine->view()).join(QLatin1Char('|')));
        // The service was told all the same.
        EXPECT_TRUE(waitFor([&] { return requestsTo("DELETE", "/sessions") > before; }));
        server.http().setHold({});
        step(500ms);
        EXPECT_EQ(AccountService::currentAccount(), nullptr) << "a late answer changes nothing";
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    }
    shot(QStringLiteral("account_panel_signed_out_service_down_tablet.png"));
}

// The avatar row: the tablet's own crop screen uploads, and the notification it posts
// turns the panel's avatar row to the new picture.
TEST_F(TabletAccountScreens, ThePanelsAvatarRowCropsUploadsAndShowsTheNewPicture)
{
    MineMainViewController *mine = openMine();
    MineAccountView *account = signInOnThePanel(mine);
    ASSERT_NE(account, nullptr);

    QTemporaryDir folder;
    QImage picture(240, 320, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 30));
    const QString file = folder.filePath(QStringLiteral("hills.png"));
    ASSERT_TRUE(picture.save(file));
    platform::ImagePickerController::setLibraryFolder(folder.path());

    tapRow(account->tableView(), 0, 0);
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->title(), QStringLiteral("图片来源"));
    shot(QStringLiteral("account_panel_avatar_source_tablet.png"));
    tapAlertButton(1); // 图库
    ASSERT_TRUE(waitFor([&] { return mine->avatarChange()->picker() != nullptr; }));
    step(400ms);
    ASSERT_TRUE(mine->avatarChange()->picker()->pickFile(file));
    ASSERT_TRUE(waitFor([&] { return mine->avatarChange()->editAvatarController() != nullptr; }));
    EXPECT_EQ(mine->avatarChange()->logoController(), nullptr) << "the tablet crops in its own screen";
    AccountEditAvatarViewController *editor = mine->avatarChange()->editAvatarController();
    step(400ms);
    EXPECT_EQ(editor->navTitleLabel()->text(), QStringLiteral("选选头像图片"));
    EXPECT_EQ(editor->uploadBtn()->title(), QStringLiteral("上传"));
    EXPECT_EQ(editor->cancelBtn()->title(), QStringLiteral("取消"));
    shot(QStringLiteral("account_avatar_editor_tablet.png"));
    tap(editor->uploadBtn());
    ASSERT_TRUE(waitFor([&] { return server.service().lastAvatarUpload().has_value(); }));
    ASSERT_TRUE(waitFor([] {
        const auto user = AccountService::currentAccount();
        return user && user->avatar.endsWith(QStringLiteral("/avatars/upload1.png"));
    }));
    ASSERT_TRUE(waitFor([&] { return mine->avatarChange()->picker() == nullptr; }));
    const QImage sent = QImage::fromData(server.service().lastAvatarUpload()->data);
    EXPECT_EQ(sent.size(), QSize(120, 120));

    // The row shows the picture the service now serves for the account.
    ASSERT_TRUE(waitFor([&] {
        MyAccountTableViewCell *row = accountRow(account->tableView(), 0, 0);
        const QImage shown = row ? row->showAvatar()->image() : QImage();
        return !shown.isNull() && qAbs(shown.pixelColor(shown.rect().center()).red() - 200) < 12
               && qAbs(shown.pixelColor(shown.rect().center()).green() - 120) < 12;
    }));
    step(300ms);
    shot(QStringLiteral("account_panel_new_avatar_tablet.png"));
}

TEST_F(TabletAccountScreens, WithoutACameraTheAlertSaysSo)
{
    MineMainViewController *mine = openMine();
    MineAccountView *account = signInOnThePanel(mine);
    ASSERT_NE(account, nullptr);
    tapRow(account->tableView(), 0, 0);
    tapAlertButton(0); // 拍照: the fixture machine has no camera
    ASSERT_TRUE(waitFor([] {
        return !platform::AlertView::visibleAlerts().isEmpty()
               && platform::AlertView::visibleAlerts().last()->title() == QStringLiteral("错误提示");
    }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(), QStringLiteral("你的设备不支持拍照"));
    EXPECT_EQ(mine->avatarChange()->picker(), nullptr);
    EXPECT_TRUE(hudTexts(mine->view()).isEmpty()) << "an alert, not a tip";
    shot(QStringLiteral("account_avatar_no_camera_tablet.png"));
    tapAlertButton(0);
    EXPECT_TRUE(waitFor([] { return platform::AlertView::visibleAlerts().isEmpty(); }));
}

// The change-password row opens the popup over the page; it checks its fields, keeps
// above the keyboard, and a change the service takes closes it with "修改密码成功".
TEST_F(TabletAccountScreens, ThePasswordPopupChecksItsFieldsAndChangesThePassword)
{
    const QString password = server.service().userPassword();
    const auto [mine, account, popup] = openPasswordPopup();
    ASSERT_NE(popup, nullptr);
    step(500ms);
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("修改密码"));
    EXPECT_TRUE(mine->view()->isAncestorOf(popup->view()));
    shot(QStringLiteral("account_password_popup_tablet.png"));

    struct Case {
        QString old, next, again, tip;
    };
    const Case cases[] = {
        {QString(), QString(), QString(), QStringLiteral("请输入原密码！")},
        {QStringLiteral("  "), QStringLiteral("n1"), QStringLiteral("n1"), QStringLiteral("请输入原密码！")},
        {password, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("请输入新密码")},
        {password, QStringLiteral("n1"), QStringLiteral("n1 "), QStringLiteral("输入的新密码不一致")},
        {QStringLiteral("wrong"), QStringLiteral("n1"), QStringLiteral("n1"), QStringLiteral("原密码错误")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        popup->oldPasswordTextField()->setText(c.old);
        popup->newsPasswordTextField()->setText(c.next);
        popup->againPasswordTextField()->setText(c.again);
        // Two cases in a row give the same tip: the one before has gone first.
        ASSERT_TRUE(waitFor([&] { return hudTexts(popup->view()).isEmpty(); }));
        tap(popup->sureBtn());
        EXPECT_TRUE(showsTip(popup, c.tip));
        EXPECT_EQ(account->changePasswordVC(), popup);
        EXPECT_TRUE(popup->view()->isVisible());
    }
    EXPECT_EQ(requestsTo("PUT", "/user"), 1) << "only the filled-in form goes out";

    // The keyboard lifts the popup above it (the window lies on its side).
    popup->newsPasswordTextField()->setText(QString());
    type(popup->newsPasswordTextField(), QStringLiteral("changed1"));
    if (!platform::Keyboard::isShown())
        platform::Keyboard::postWillShow();
    step(500ms);
    const QRectF lifted(popup->view()->mapTo(mine->view(), QPoint()), popup->view()->size());
    EXPECT_LE(lifted.bottom(), mine->view()->height() - 382 - 10 + 1);
    shot(QStringLiteral("account_password_popup_keyboard_tablet.png"));

    popup->oldPasswordTextField()->setText(password);
    popup->againPasswordTextField()->setText(QStringLiteral("changed1"));
    tap(popup->sureBtn());
    EXPECT_TRUE(showsTip(mine, QStringLiteral("修改密码成功")));
    EXPECT_TRUE(waitFor([&] { return !popup->view()->isVisible(); }));
    EXPECT_EQ(server.service().userPassword(), QStringLiteral("changed1"));
    EXPECT_NE(AccountService::currentAccount(), nullptr) << "the session stays";

    // Cancel closes a new popup without a word.
    tapRow(account->tableView(), 1, 0);
    AccountChangePasswordViewController *again = account->changePasswordVC();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(waitFor([&] { return again->view()->isVisible(); }));
    step(400ms);
    tap(again->cancelBtn());
    EXPECT_TRUE(waitFor([&] { return !again->view()->isVisible(); }));
}

// A change refused inside a 200 keeps the popup with what was typed and says why.
TEST_F(TabletAccountScreens, APasswordChangeRefusedInsideA200KeepsThePopup)
{
    const QString password = server.service().userPassword();
    const auto [mine, account, popup] = openPasswordPopup();
    ASSERT_NE(popup, nullptr);
    const struct {
        testsupport::ScriptedResponse answer;
        QString tip;
    } refusals[] = {
        {testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("请稍后再改")), QStringLiteral("请稍后再改")},
        {testsupport::ScriptedResponse::envelope(403, {}, 403), QStringLiteral("修改密码失败,请稍候再试")}};
    for (const auto &refusal : refusals) {
        server.http().route("PUT", "/user", refusal.answer);
        popup->oldPasswordTextField()->setText(password);
        popup->newsPasswordTextField()->setText(QStringLiteral("changed1"));
        popup->againPasswordTextField()->setText(QStringLiteral("changed1"));
        ASSERT_TRUE(waitFor([&] { return hudTexts(popup->view()).isEmpty(); }));
        tap(popup->sureBtn());
        EXPECT_TRUE(showsTip(popup, refusal.tip));
        step(300ms);
        EXPECT_TRUE(popup->view()->isVisible());
        EXPECT_EQ(popup->newsPasswordTextField()->text(), QStringLiteral("changed1"));
    }
    EXPECT_EQ(server.service().userPassword(), password);
}

// Selected, a menu row keeps its white name on the translucent white of the menu, not on
// the platform's light grey.
TEST_F(TabletAccountScreens, TheSelectedMenuRowKeepsItsNameReadable)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    tapRow(mine->tableView(), 0, 5);
    step(200ms);
    platform::TableViewCell *row = mine->tableView()->cellForRowAtIndexPath({0, 5});
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isSelected());
    const QImage look = delegate.window()->grab(QRect(row->mapTo(delegate.window(), QPoint()), row->size())).toImage();
    const QColor under = look.pixelColor(QPointF(look.width() - 6, look.height() / 2.0).toPoint() * look.devicePixelRatio());
    EXPECT_LT(under.lightness(), 140) << "dark enough for white text: " << under.name().toStdString();
    EXPECT_GT(under.lightness(), QColor(42, 47, 58).lightness()) << "lighter than an unselected row";
    shot(QStringLiteral("account_mine_settings_selected_tablet.png"));
}

// A panel that changes the page's panel itself (the balance row opens the recharge
// panel) moves the menu's mark as a tap on the menu does: one row is marked, the shown one.
TEST_F(TabletAccountScreens, TheMenuMarksTheRowAPanelOpens)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    MineAccountView *account = signInOnThePanel(mine);
    ASSERT_NE(account, nullptr);
    // The shown row tapped again: the list now holds a tapped row of its own.
    tapRow(mine->tableView(), 0, 0);
    ASSERT_EQ(mine->selectRow(), 0);
    ASSERT_TRUE(waitFor([&] { return accountRow(account->tableView(), 0, 3) != nullptr; }));

    tapRow(account->tableView(), 0, 3);
    ASSERT_EQ(mine->selectRow(), 1);
    step(200ms);
    QList<int> marked;
    for (int row = 0; row < mine->tableView()->numberOfRowsInSection(0); ++row) {
        platform::TableViewCell *cell = mine->tableView()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr) << row;
        if (cell->isSelected())
            marked << row;
    }
    EXPECT_EQ(marked, QList<int>{1});
    EXPECT_EQ(mine->tableView()->indexPathForSelectedRow(), std::optional<platform::IndexPath>({0, 1}));
    shot(QStringLiteral("account_mine_recharge_marked_tablet.png"));
}

TEST_F(TabletAccountScreens, TheFooterRegistersUnderTheMinePage)
{
    MineMainViewController *mine = openMine();
    MineAccountView *account = panel<MineAccountView>(mine);
    ASSERT_NE(account, nullptr);
    tap(account->noLoginFooterView()->registerBtn());
    RegisterViewController *form = waitForTop<RegisterViewController>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isNavHeadViewHide()) << "on the root stack the form keeps its own bar";
}

TEST_F(TabletAccountScreens, TheSettingsPanelStoresItsSwitches)
{
    MineMainViewController *mine = openMine();
    tapRow(mine->tableView(), 0, 5);
    MineSettingView *settings = panel<MineSettingView>(mine);
    ASSERT_NE(settings, nullptr);
    SettingService &store = SettingService::sharedInstance();
    EXPECT_EQ(settings->headTitleLabel()->text(), QStringLiteral("系统设置"));
    // The cache size lines up at the right with the switches above it.
    const auto rightEdge = [&](QWidget *shown) { return shown->mapTo(settings->tableView(), QPoint(shown->width(), 0)).x(); };
    auto *cacheRow = dynamic_cast<MyAccountTableViewCell *>(settings->tableView()->cellForRowAtIndexPath({0, 4}));
    ASSERT_NE(cacheRow, nullptr);
    ASSERT_NE(settings->switchWithTag(10), nullptr);
    EXPECT_FALSE(cacheRow->detailLable->text().isEmpty());
    EXPECT_EQ(rightEdge(cacheRow->detailLable), rightEdge(settings->switchWithTag(10)));
    shot(QStringLiteral("account_settings_tablet.png"));

    const bool wifiBefore = store.integerForKey(QStringLiteral("download.image.only.via.wifi")) != 0;
    tap(settings->switchWithTag(11));
    EXPECT_EQ(store.integerForKey(QStringLiteral("download.image.only.via.wifi")), wifiBefore ? 0 : 1);

    // Update notices are stored as sent once the service took them.
    ASSERT_EQ(store.integerForKey(QStringLiteral("recive.update.notification")), 0);
    tap(settings->switchWithTag(12));
    ASSERT_TRUE(waitFor([&] { return store.integerForKey(QStringLiteral("recive.update.notification")) == 1; }));

    tapRow(settings->tableView(), 0, 4);
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(), QStringLiteral("清除所有缓存？"));
    step(400ms); // the tapped row has faded back under the question
    shot(QStringLiteral("account_settings_clear_cache_tablet.png"));
    tapAlertButton(1);
    EXPECT_EQ(settings->cacheSizeText(), AppService::appCacheSize());

    tap(settings->switchWithTag(10));
    EXPECT_EQ(store.integerForKey(QStringLiteral("is.tc")), 1);
    EXPECT_EQ(settings->headTitleLabel()->text(), QStringLiteral("系統設置"));
    ASSERT_TRUE(waitFor([&] {
        auto *row = dynamic_cast<MyAccountTableViewCell *>(settings->tableView()->cellForRowAtIndexPath({1, 0}));
        return row && row->titleLable->text() == QStringLiteral("建議反饋");
    }));
    EXPECT_EQ(settings->dataArray().value(1).value(0).titleName, QStringLiteral("建议反馈"))
        << "rows keep their simplified identities";
    ASSERT_NE(settings->switchWithTag(10), nullptr);
    EXPECT_TRUE(settings->switchWithTag(10)->isOn());
    shot(QStringLiteral("account_settings_traditional_tablet.png"));
}

// "给青柚书评分" of the settings panel opens the service's own page in the system's browser.
TEST_F(TabletAccountScreens, TheSettingsPanelsRateUsRowOpensThePageInTheBrowser)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(mine, nullptr);
    tapRow(mine->tableView(), 0, 5);
    MineSettingView *settings = panel<MineSettingView>(mine);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->dataArray().value(1).value(2).titleName, QStringLiteral("给青柚书评分"));
    BrowserOpenings browser;
    tapRow(settings->tableView(), 1, 2);
    QUrl service = server.baseUrl();
    service.setScheme(QStringLiteral("https"));
    service.setPath(QStringLiteral("/"));
    EXPECT_EQ(browser.urls, QList<QUrl>{service});
}

// The form the reader and the web pages present while nobody is signed in, as they do:
// in a navigation stack of its own, as a form sheet.
struct TabletLoginForm : TabletAccountScreens {
    LoginViewController *present()
    {
        auto *form = dynamic_cast<LoginViewController *>(AppService::screenNamed(HubScreenNames::tabletLogin));
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        auto *sheet = new platform::NavigationController(form);
        sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
        nav()->presentViewController(sheet, true);
        step(400ms);
        return form;
    }
    static bool presented() { return nav()->presentedViewController() != nullptr; }
    // Where `view` lies in the window.
    QRect onWindow(const QWidget *view) const { return QRect(view->mapTo(delegate.window(), QPoint()), view->size()); }
    // The platform's form sheet on the tablet: 540 x 620 in the middle of 1024 x 768.
    static QRect card() { return QRect(242, 74, 540, 620); }
};

TEST_F(TabletLoginForm, AnEmptiedFieldKeepsTheEarlierTextAndASignInClosesTheForm)
{
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->navigationController()->navigationBar()->title(), QStringLiteral("用户登陆"));
    EXPECT_FALSE(form->navigationController()->isNavigationBarHidden());
    EXPECT_TRUE(form->noLoginFooterView()->qqBtn()->isHidden());
    EXPECT_TRUE(form->noLoginFooterView()->qqLabel()->isHidden());
    EXPECT_TRUE(form->noLoginFooterView()->fbBtn()->isHidden());
    EXPECT_TRUE(form->noLoginFooterView()->fbLabel()->isHidden());
    EXPECT_EQ(onWindow(form->navigationController()->view()), card());
    EXPECT_EQ(onWindow(form->view()), card().adjusted(0, 44, 0, 0)) << "the form fills the card under its 44-point bar";
    shot(QStringLiteral("account_login_form_tablet.png"));

    platform::TextField *name = form->inputCell(0)->inputTextField();
    platform::TextField *password = form->inputCell(1)->inputTextField();
    type(name, server.service().userName());
    type(password, QStringLiteral("x")); // the name's editing ends
    name->setText(QString());
    password->setText(QString());
    tap(form->noLoginFooterView()->loginBtn());
    EXPECT_TRUE(showsTip(form, QStringLiteral("密码不能为空，请输入密码"))) << "the account typed before is kept";
    EXPECT_EQ(form->inputs().userName, server.service().userName());

    type(password, server.service().userPassword());
    tap(form->noLoginFooterView()->loginBtn());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_TRUE(waitFor([] { return !presented(); })) << "the form closes on the sign-in";
}

TEST_F(TabletLoginForm, ARowFilledAgainPutsItsKeyboardDown)
{
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    AccountInputTableViewCell *row = form->inputCell(0);
    platform::TextField *name = row->inputTextField();
    type(name, QStringLiteral("reader"));
    ASSERT_TRUE(waitFor([&] { return name->isFirstResponder(); }));
    struct {
        const char *content;
        const char *shown;
    } table[] = {{"kept@example.com", "kept@example.com"}, {"", ""}};
    for (const auto &fill : table) {
        name->becomeFirstResponder();
        ASSERT_TRUE(waitFor([&] { return name->isFirstResponder(); }));
        row->configData(QStringLiteral("账号:"), QStringLiteral("请输入账号,可以是用户名或邮箱"),
                        QString::fromUtf8(fill.content), {0, 0});
        EXPECT_FALSE(name->isFirstResponder()) << "filled with \"" << fill.content << "\"";
        EXPECT_EQ(name->text(), QString::fromUtf8(fill.shown));
        EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("账号:"));
        EXPECT_EQ(name->placeholder(), QStringLiteral("请输入账号,可以是用户名或邮箱"));
    }
    // The editing that ended handed the row's text to the form.
    EXPECT_EQ(form->inputs().userName, QStringLiteral("kept@example.com"));
}

// The form's list stays where it is under a finger pulling it down or pushing it up; a
// tap in a row still puts the keyboard's focus there.
TEST_F(TabletLoginForm, TheListStaysPutUnderAFinger)
{
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    platform::TableView *table = form->tableView();
    // In the band above the first row.
    const QPointF from = table->mapTo(delegate.window(), QPointF(table->width() / 2, 10));
    QWidget *target = widgetAt(from);
    ASSERT_TRUE(target == table || table->isAncestorOf(target)) << target->metaObject()->className();
    for (const qreal by : {200.0, -60.0}) {
        SCOPED_TRACE(by);
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i) {
            mouse(target, QEvent::MouseMove, from + QPointF(0, by * i / 6), Qt::LeftButton);
            step(16ms);
            EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
            EXPECT_FALSE(table->isDragging());
        }
        mouse(target, QEvent::MouseButtonRelease, from + QPointF(0, by), Qt::NoButton);
        step(500ms);
        EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
    }
    EXPECT_FALSE(table->verticalScrollIndicator()->isShowing());
    shot(QStringLiteral("account_login_form_dragged_tablet.png"));

    platform::TextField *name = form->inputCell(0)->inputTextField();
    tapField(name->lineEdit());
    EXPECT_TRUE(name->isFirstResponder());
}

// Pushed inside the sheet, the registration form goes back with "返回"; the login form's
// "取消" is away meanwhile and back with the login form.
TEST_F(TabletLoginForm, TheRegistrationFormInTheSheetGoesBackWithItsOwnButton)
{
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    platform::NavigationController *sheet = form->navigationController();
    ASSERT_NE(sheet, nullptr);
    tap(form->noLoginFooterView()->registerBtn());
    RegisterViewController *registration = nullptr;
    ASSERT_TRUE(waitFor([&] {
        registration = dynamic_cast<RegisterViewController *>(sheet->topViewController());
        return registration && !sheet->isTransitioning();
    }));
    EXPECT_TRUE(registration->isNavHeadViewHide());
    EXPECT_EQ(sheet->navigationBar()->title(), QStringLiteral("帐号注册"));
    ASSERT_NE(registration->backButton(), nullptr);
    EXPECT_TRUE(registration->backButton()->isVisible());
    EXPECT_EQ(registration->backButton()->title(), QStringLiteral("返回"));
    EXPECT_FALSE(form->cancelButton()->isVisible());
    step(300ms);
    EXPECT_EQ(onWindow(sheet->view()), card()) << "pushed inside the sheet, the card stays";
    EXPECT_EQ(onWindow(registration->view()), card().adjusted(0, 44, 0, 0));
    for (QWidget *part :
         QList<QWidget *>{registration->usernameField(), registration->repasswordField(), registration->commitBtn()})
        EXPECT_EQ(onWindow(part).right(), card().right() - 20) << "the form's width, not the screen's";
    shot(QStringLiteral("account_register_in_login_sheet_tablet.png"));

    tap(registration->backButton());
    ASSERT_TRUE(waitFor([&] { return sheet->topViewController() == form && !sheet->isTransitioning(); }));
    EXPECT_TRUE(presented()) << "back to the login form, not out of the sheet";
    EXPECT_TRUE(form->cancelButton()->isVisible());
    EXPECT_EQ(sheet->navigationBar()->title(), QStringLiteral("用户登陆"));
}

TEST_F(TabletLoginForm, AFailedSignInKeepsTheFormOpenWithItsMessage)
{
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    type(form->inputCell(0)->inputTextField(), server.service().userName());
    type(form->inputCell(1)->inputTextField(), QStringLiteral("wrong"));
    tap(form->noLoginFooterView()->loginBtn());
    EXPECT_TRUE(showsTip(form, QStringLiteral("用户名或密码错误")));
    EXPECT_TRUE(hudTexts(form->noLoginFooterView()).isEmpty()) << "told once, over the whole form";
    step(300ms);
    shot(QStringLiteral("account_login_form_failed_tablet.png"), QStringLiteral("用户名或密码错误"));
    EXPECT_TRUE(presented());
}

TEST_F(TabletLoginForm, TheSocialButtonsSignInAndTheQQButtonShowsOnceInstalled)
{
    fixture::standInQQLogin();
    platform::SocialLogin::shared().setPlatform(QStringLiteral("sina"), [](QWidget *, platform::SocialLogin::Done) {});
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    AccountLoginFooterView *footer = form->noLoginFooterView();
    ASSERT_FALSE(footer->qqBtn()->isHidden());
    EXPECT_FALSE(footer->sinaBtn()->isHidden());
    EXPECT_TRUE(footer->fbBtn()->isHidden()) << "no Facebook sign-in is installed";
    EXPECT_FALSE(footer->thirdLoginTitleLabel()->isHidden());
    EXPECT_GT(footer->qqBtn()->frame().left(), footer->sinaBtn()->frame().right()) << "the two share the row";
    step(300ms);
    shot(QStringLiteral("account_login_form_two_social_tablet.png"));
    platform::SocialLogin::shared().setPlatform(QStringLiteral("sina"), {});
    tap(form->noLoginFooterView()->qqBtn());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_TRUE(waitFor([] { return !presented(); }));
}

TEST_F(TabletLoginForm, OpenedWhileSignedInItClosesAtOnce)
{
    MineMainViewController *mine = openMine();
    ASSERT_NE(signInOnThePanel(mine), nullptr);
    ASSERT_NE(present(), nullptr);
    EXPECT_TRUE(waitFor([] { return !presented(); }));
}

TEST_F(TabletLoginForm, TheGuestRowSignsInAndTheFormClosesOnTheUserLoad)
{
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("auto.login"));
    LoginViewController *form = present();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->noLoginFooterView()->autoLoginBGView()->isHidden());
    shot(QStringLiteral("account_login_form_guest_tablet.png"));
    tap(form->noLoginFooterView()->autoLoginBtn());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_TRUE(waitFor([] { return !presented(); }));
}

} // namespace
