// The settings pages' shared rules: the update-notice switch is stored only once the
// service took it, as it was sent; a refusal keeps the stored value and tells why.

#include "account/SettingViewModel.h"
#include "account/settings/SettingService.h"

#include "AccountTestSupport.h"

using namespace accounttest;

using SettingViewModelTest = AccountFixture;

// Each case scripts one answer to the PUT and states what must follow: the value left in the
// settings and the text handed to the callback. A taken switch and a dropped connection both
// report a null text, so it is the stored 1 or 0 that tells them apart.
TEST_F(SettingViewModelTest, UpdateNoticesAreStoredOnlyOnceTheServiceTookThem)
{
    const struct {
        const char *name;
        ScriptedResponse answer;
        qint64 stored;
        QString refusal;
    } cases[] = {
        {"taken", ScriptedResponse::envelope(200, QVariantMap{{"enablePush", true}}), 1, {}},
        {"refused with a message", ScriptedResponse::envelope(500, {}, 500, QString::fromUtf8("设备未登记"), 500), 0,
         QString::fromUtf8("设备未登记")},
        {"refused inside a 200", ScriptedResponse::envelope(500, {}, 500, QString::fromUtf8("稍后再试")), 0,
         QString::fromUtf8("稍后再试")},
        {"no answer", ScriptedResponse::dropped(), 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are shared by the process, so the 1 stored by the first case would carry
        // over into the refusals without this reset.
        SettingService::sharedInstance().saveInteger(0, SettingViewModel::kUpdateNotices);
        server.setHandler([&c](const RecordedRequest &request) {
            return request.method == "PUT" ? c.answer : ScriptedResponse::raw("not found", 404);
        });
        SettingViewModel model;
        bool answered = false;
        // Starts as a non-null text, so a null seen below must have come from the callback.
        QString refusal = QStringLiteral("unset");
        model.savePushSetting(true, [&](const QString &text) {
            answered = true;
            refusal = text;
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }, 10000));
        EXPECT_EQ(SettingService::sharedInstance().integerForKey(SettingViewModel::kUpdateNotices), c.stored);
        EXPECT_EQ(refusal, c.refusal);
        // QString counts a null and an empty text as equal, so the comparison above would accept
        // either; this one tells them apart.
        EXPECT_EQ(refusal.isNull(), c.refusal.isNull());
    }
}

TEST_F(SettingViewModelTest, TheLanguageSwitchIsStoredAndAnnounced)
{
    int announced = 0;
    int key = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        &key, QStringLiteral("changeLanguage"), [&](const platform::Notification &) {
            // Listeners read the new value when they hear of it.
            EXPECT_TRUE(SettingViewModel::isOn(SettingViewModel::kIsTc));
            ++announced;
        });
    SettingViewModel::setTraditionalChinese(true);
    // Read without turning the event loop: the notice has to reach its observers before the setter
    // returns.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(SettingService::sharedInstance().integerForKey(SettingViewModel::kIsTc), 1);
    // The observer captures this test's locals by reference and must be gone before they are.
    platform::NotificationCenter::defaultCenter().removeObserver(&key);
}
