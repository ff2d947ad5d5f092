// The account screens' own rules, without the window: the e-mail pattern and the
// registration button, the picture turned upright and scaled for the avatar, the VIP
// badge colours and the header's texts.

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/screens/AccountHeaderView.h"
#include "account/screens/LogoController.h"
#include "account/screens/MineTableViewCells.h"
#include "account/screens/PickCropFlow.h"
#include "account/screens/RegisterViewController.h"
#include "account/screens/SettingViewController.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "shell/views/AccountScreenKit.h"

#include "FixtureSignIn.h"
#include "HudTexts.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The last part is tried on both sides of its limits: "c" is too short, "co" and "info" are the
// shortest and longest allowed, "museum" is too long. The pattern must cover the whole text, so a
// blank before or after the address fails it and is not trimmed away.
TEST(RegisterRules, TheAddressMustLookLikeOneWithTwoToFourLettersLast)
{
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"reader@example.org", true},
        {"a.b+c@mail.example.co", true},
        {"x@y.info", true},
        {"x@y.c", false},
        {"x@y.museum", false},
        {"x@y", false},
        {"@y.com", false},
        {"x y@y.com", false},
        {" x@y.com", false},
        {"x@y.com ", false},
        {"", false},
        {"读者@例子.com", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RegisterViewController::validateEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
    // A null text is tried apart from the empty one in the table, as the two are different states
    // of a QString.
    EXPECT_FALSE(RegisterViewController::validateEmail(QString()));
}

TEST(RegisterRules, TheSubmitButtonFollowsEveryField)
{
    const struct {
        const char *name, *nick, *email, *password, *repetition;
        bool enabled;
    } cases[] = {
        {"reader", "读者", "r@example.org", "pw", "pw", true},
        {"reader", "读者", "r@example.org", "pw ", "pw ", true}, // the same trailing blank
        {"reader", "读者", "r@example.org", " pw", "pw", false}, // compared as typed
        {"reader", "读者", "r@example.c", "pw", "pw", false},
        {"  ", "读者", "r@example.org", "pw", "pw", false}, // blanks only
        {"reader", "读者", "r@example.org", "", "", false},
    };
    for (const auto &c : cases) {
        // A new form for each case keeps the text and button state of the one before out of it.
        RegisterViewController form;
        form.view();
        form.usernameField()->setText(QString::fromUtf8(c.name));
        form.nickNameField()->setText(QString::fromUtf8(c.nick));
        form.emailField()->setText(QString::fromUtf8(c.email));
        form.passwordField()->setText(QString::fromUtf8(c.password));
        // The repetition goes in last, so the button has to be worked out again after this field
        // too. It is read at once, with no turn of the event loop to catch up in.
        form.repasswordField()->setText(QString::fromUtf8(c.repetition));
        EXPECT_EQ(form.commitBtn()->isEnabled(), c.enabled) << c.name << "|" << c.email << "|" << c.password;
    }
}

// A 2 x 1 picture, red on the left and blue on the right, as stored with a flag.
QImage twoPixels()
{
    // This format has no alpha channel, so the two colours can be compared exactly after the turn.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    return image;
}

TEST(AvatarPicture, APictureIsTurnedUprightByItsOrientationFlag)
{
    using T = QImageIOHandler::Transformation;
    // Each row gives the size after the turn and where the red pixel must land. A quarter turn
    // swaps the sides, 2 x 1 becoming 1 x 2; to the right it brings red to the top at (0, 0), and
    // with 270 degrees red ends at the bottom at (0, 1). In a picture one pixel high a mirror and
    // a half turn look alike, so both rows expect red at (1, 0).
    const struct {
        QImageIOHandler::Transformations flag;
        QSize size;
        QPoint red;
    } cases[] = {
        {T::TransformationNone, {2, 1}, {0, 0}},
        {T::TransformationMirror, {2, 1}, {1, 0}},
        {T::TransformationRotate180, {2, 1}, {1, 0}},
        {T::TransformationRotate90, {1, 2}, {0, 0}}, // a quarter turn to the right: left goes up
        {T::TransformationRotate270, {1, 2}, {0, 1}},
    };
    for (const auto &c : cases) {
        const QImage upright = PickCropFlow::fixOrientation(twoPixels(), c.flag);
        EXPECT_EQ(upright.size(), c.size) << int(c.flag);
        EXPECT_EQ(upright.pixelColor(c.red), QColor(Qt::red)) << int(c.flag);
    }
    // A null picture must come back null, even with a flag that asks for a turn.
    EXPECT_TRUE(PickCropFlow::fixOrientation(QImage(), T::TransformationRotate90).isNull());
}

TEST(AvatarPicture, AnyCropIsScaledToExactly120)
{
    // The sizes cover scaling up from a single pixel as well as scaling down from 4000; the result
    // has the asked size either way.
    for (const QSize size : {QSize(1, 1), QSize(37, 37), QSize(4000, 4000)}) {
        QImage crop(size, QImage::Format_ARGB32);
        crop.fill(Qt::green);
        const QImage avatar = PickCropFlow::resizeImage(crop, QSize(120, 120));
        EXPECT_EQ(avatar.size(), QSize(120, 120));
        // An even fill must keep its exact colour through the scaling, so one pixel in the middle
        // is enough to look at.
        EXPECT_EQ(avatar.pixelColor(60, 60), QColor(Qt::green));
    }
}

TEST(AccountHeader, TheBadgeColoursFollowTheLevelBands)
{
    // The levels are picked at the edges of the bands: 2 still has the colour of 0, while 3 starts
    // the next one, which 5 still has and 6 leaves. Level 40 keeps the colour of 12, so the last
    // band is open upwards.
    const struct {
        qint64 level;
        QColor color;
    } cases[] = {{0, {0, 204, 51}},    {2, {0, 204, 51}},   {3, {255, 102, 0}}, {5, {255, 102, 0}}, {6, {51, 153, 255}},
                 {8, {117, 166, 191}}, {11, {253, 147, 2}}, {12, {213, 7, 7}},  {40, {213, 7, 7}}};
    for (const auto &c : cases)
        EXPECT_EQ(AccountScreenKit::vipBadgeColor(c.level), c.color) << c.level;
}

TEST(AccountHeader, ASignedInUserOfLevelZeroReadsAsAnOrdinaryUser)
{
    Account account;
    account.accountId = 5;
    account.nickName = QStringLiteral("读者");
    // showInfo takes no arguments: the header reads the user, the balance and the ticket count
    // from AccountService, so all three are put there first.
    AccountService::saveAccount(account);
    AccountMoney money;
    AccountService::saveAccountMoney(money);
    AccountService::sharedInstance().setTicketCount(5);

    AccountHeaderView header;
    header.showInfo();
    EXPECT_EQ(header.userNameLabel()->text(), QStringLiteral("读者"));
    // At level 0 the tips label carries the whole text and the badge is hidden. From the level 3
    // set below, the label keeps just its prefix and the badge beside it reads "VIP3".
    EXPECT_EQ(header.vipTipsLabel()->text(), QStringLiteral("等级: 普通用户"));
    EXPECT_TRUE(header.vipLabel()->isHidden());
    EXPECT_EQ(header.moneyLabel()->text(), QStringLiteral("月票: 5"));

    money.vipLevel = 3;
    // The changed level sits in a local object until it is saved; showInfo then has to undo the
    // hidden badge of the first showing.
    AccountService::saveAccountMoney(money);
    header.showInfo();
    EXPECT_EQ(header.vipTipsLabel()->text(), QStringLiteral("等级:"));
    EXPECT_FALSE(header.vipLabel()->isHidden());
    EXPECT_EQ(header.vipLabel()->text(), QStringLiteral("VIP3"));
}

// The Mine page's header row keeps a round, clipped avatar; made tappable it turns square
// and unclipped with its upload hint, and a tap hands the row itself to its callback.
TEST(AccountHeader, ATappableAvatarIsSquareUnclippedAndTellsItsRow)
{
    MineUserInfoTableViewCell cell;
    AccountHeaderView *header = cell.header();
    platform::ImageView *avatar = header->logoImageView();
    // Run before taps are enabled and again after they are disabled, so turning them off must
    // restore the hidden hint, the blocked touch, the corner radius and the clipping together. A
    // radius of half the height is what makes the square picture round.
    const auto expectRound = [&](const char *when) {
        EXPECT_TRUE(header->uploadTipsLabel()->isHidden()) << when;
        EXPECT_FALSE(avatar->isUserInteractionEnabled()) << when;
        EXPECT_EQ(avatar->layer()->cornerRadius(), avatar->height() / 2) << when;
        EXPECT_TRUE(avatar->layer()->masksToBounds()) << when;
    };
    expectRound("as made");

    MineUserInfoTableViewCell *tapped = nullptr;
    cell.setTapAvatarBlock([&](MineUserInfoTableViewCell *row) { tapped = row; });
    cell.enableTapAvatar(true);
    EXPECT_FALSE(header->uploadTipsLabel()->isHidden());
    EXPECT_EQ(header->uploadTipsLabel()->text(), QStringLiteral("上传"));
    EXPECT_TRUE(avatar->isUserInteractionEnabled());
    EXPECT_EQ(avatar->layer()->cornerRadius(), 0);
    EXPECT_FALSE(avatar->layer()->masksToBounds());
    // The tap is made by calling the header directly. It must travel from the header to the row
    // that holds it, and from there to the block with that row's address.
    header->tapLogo();
    EXPECT_EQ(tapped, &cell);

    cell.enableTapAvatar(false);
    expectRound("after turning taps off");
}

// The header is shown again at every reload of the Mine list: the user's picture stays
// through it, where the placeholder would blink in until the picture is back.
TEST(AccountHeader, ShowingTheUserAgainKeepsTheAvatarInPlace)
{
    fixture::FixtureServer server;
    fixture::signIn(server);
    // Without an avatar address there would be no picture to load, and the wait below would run
    // into its time limit.
    ASSERT_FALSE(AccountService::currentAccount()->avatar.isEmpty());
    const QImage placeholder = platform::imageNamed(QStringLiteral("acc_deflogo.png"));
    AccountHeaderView header;
    header.showInfo();
    // Read before the event loop turns again, so the loaded picture cannot have arrived yet.
    EXPECT_EQ(header.logoImageView()->image(), placeholder) << "the first showing stands on the placeholder";
    // Both conditions are needed: a count of zero loads says nothing about whether the picture was
    // set, and a changed picture alone could leave a load running into the second showing.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return CoverImageLoader::loadsUnderWay() == 0 && header.logoImageView()->image() != placeholder; }, 10000));
    const QImage avatar = header.logoImageView()->image();

    header.showInfo();
    // Checked straight after the call, the moment at which a reset to the placeholder would be
    // seen.
    EXPECT_EQ(header.logoImageView()->image(), avatar);
    // A load started by the second showing is allowed to finish first, so the last check also
    // covers what it leaves in place.
    ASSERT_TRUE(testsupport::waitUntil([] { return CoverImageLoader::loadsUnderWay() == 0; }, 10000));
    EXPECT_NE(header.logoImageView()->image(), placeholder);
}

// The settings page kept for the process is one page, apart from the new ones the Mine
// page pushes.
TEST(SettingPage, TheProcessKeepsOnePageOfItsOwn)
{
    SettingViewController *kept = SettingViewController::sharedInstance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(SettingViewController::sharedInstance(), kept);
    // Made directly, and so neither the kept page nor a replacement for it.
    SettingViewController pushed;
    EXPECT_NE(&pushed, kept);
}

// An avatar upload refused inside a 200 is no upload: the crop screen stays, the account
// keeps its avatar and nobody hears of a success.
TEST(AvatarUpload, AnUploadRefusedInsideA200KeepsTheAvatarAndTheScreen)
{
    // Counts the successes reported by the crop screen. It is declared before the controller that
    // is given its address, so it is destroyed after it.
    struct Heard : LogoControllerDelegate {
        int uploads = 0;
        void logoControllerDidUpload(LogoController *, const QImage &) override { ++uploads; }
    } heard;
    fixture::FixtureServer server;
    fixture::signIn(server);
    const QString avatar = AccountService::currentAccount()->avatar;
    // The refusal carries an avatar address all the same, so an upload judged by its data or by
    // HTTP status 200 would change the account and fail the checks below. The envelope's 500 has
    // to decide.
    server.http().route("PUT", "/user/Avatar",
                        testsupport::ScriptedResponse::envelope(500, QVariantMap{{"avatar", "http://example.org/a.png"}},
                                                                500, QStringLiteral("图片审核中")));
    LogoController crop;
    crop.setDelegate(&heard);
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    crop.setImage(picture);
    crop.view();
    crop.onUploadBtnTap();
    // The service's message showing in the crop screen's own view marks the end of the upload, so
    // the count and the avatar read next are final.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return testsupport::hudTexts(crop.view()).contains(QStringLiteral("图片审核中")); }, 10000));
    EXPECT_EQ(heard.uploads, 0);
    EXPECT_EQ(AccountService::currentAccount()->avatar, avatar);
}

} // namespace
