/*
 * Checks how interface and chapter texts turn from simplified into traditional Chinese. Most
 * LocaleService tests build their own service around a setting they can change, and a change takes
 * effect after the changeLanguage notification or a call to reloadBundle. One test goes through
 * the shared service and the stored setting instead. The OpenCCService tests use the converter
 * beneath directly, including text it cannot take, missing files and use from several threads.
 */
#include "shell/LocaleService.h"
#include "shell/OpenCCService.h"

#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "foundation/values/LocalStringHook.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// The test program's own bundle folder, under which the converter's configurations lie in
// "opencc".
const QString Resources = platform::Bundle::main().bundlePath();

struct Conversion {
    QString simplified;
    QString traditional;
};

// Interface texts of the settings and feedback pages and a paragraph of a chapter.
const Conversion Fixtures[] = {
    {QStringLiteral("系统设置"), QStringLiteral("系統設置")},
    {QStringLiteral("使用繁体"), QStringLiteral("使用繁體")},
    {QStringLiteral("请输入建议内容"), QStringLiteral("請輸入建議內容")},
    {QStringLiteral("清除所有缓存？"), QStringLiteral("清除所有緩存？")},
    {QStringLiteral("已经反馈，感谢您的建议"), QStringLiteral("已經反饋，感謝您的建議")},
    {QStringLiteral("这一天，少年独自站在山门前，望着远处的云海发呆。师父说过，修炼之路没有捷径，"
                    "只有一步一个脚印地走下去，才能看见真正的风景。"),
     QStringLiteral("這一天，少年獨自站在山門前，望着遠處的雲海發呆。師父說過，修煉之路沒有捷徑，"
                    "只有一步一個腳印地走下去，才能看見真正的風景。")},
};

// The service gets a function that reads the caller's variable, not a copy of its value. The
// variable therefore has to outlive the service, which is why each test declares it first.
std::unique_ptr<LocaleService> localeWith(std::atomic<qint64> &setting)
{
    return std::make_unique<LocaleService>([&setting] { return setting.load(); }, Resources);
}

} // namespace

TEST(LocaleService, SimplifiedInterfaceShowsTextsAsWritten)
{
    std::atomic<qint64> setting{0};
    const auto locale = localeWith(setting);
    EXPECT_FALSE(locale->isTC());
    for (const Conversion &row : Fixtures)
        EXPECT_EQ(locale->localString(row.simplified), row.simplified);
    // Null in gives null out, so a missing text stays distinguishable from an empty one.
    EXPECT_TRUE(locale->localString(QString()).isNull());
}

TEST(LocaleService, TraditionalInterfaceConvertsInterfaceAndChapterTexts)
{
    std::atomic<qint64> setting{1};
    const auto locale = localeWith(setting);
    EXPECT_TRUE(locale->isTC());
    for (const Conversion &row : Fixtures) {
        EXPECT_EQ(locale->localString(row.simplified), row.traditional);
        // The chapter paragraph has 61 characters, so it is converted as more than one piece. The
        // other fixtures fit into one piece of 50. Both ways must give the same text.
        EXPECT_EQ(locale->localStringInPieces(row.simplified, 50), row.traditional);
    }
    // Asks isNull because Qt treats a null and an empty string as equal, so a comparison would not
    // tell them apart.
    EXPECT_TRUE(locale->localString(QString()).isNull());
    EXPECT_EQ(locale->localString(QStringLiteral("")), QStringLiteral(""));
}

// The converter is made by the first text to convert: texts asked for from several
// threads at once by a service that has converted nothing yet all come back converted.
TEST(LocaleService, FirstTraditionalTextsFromSeveralThreadsAreConverted)
{
    std::atomic<qint64> setting{1};
    const auto locale = localeWith(setting);
    const Conversion &paragraph = Fixtures[std::size(Fixtures) - 1];
    // The threads just count their mismatches, and the check is made on the test's thread once
    // they are done.
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([&] {
            if (locale->localString(paragraph.simplified) != paragraph.traditional)
                ++wrong;
        }));
        threads.back()->start();
    }
    // All threads must end before the service and the counter they refer to go out of scope, and
    // before their QThread objects are deleted.
    for (auto &thread : threads)
        thread->wait();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(LocaleService, LanguageChangesOnlyWithTheNotification)
{
    std::atomic<qint64> setting{0};
    const auto locale = localeWith(setting);
    // The variable has changed, but nobody has told the service, so it goes on with the language
    // it read before.
    setting = 1;
    EXPECT_EQ(locale->localString(QStringLiteral("使用繁体")), QStringLiteral("使用繁体"));
    EXPECT_FALSE(locale->isTC());

    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    EXPECT_EQ(locale->localString(QStringLiteral("使用繁体")), QStringLiteral("使用繁體"));
    EXPECT_TRUE(locale->isTC());
    // The notification switches the folder for localised resources along with the conversion of
    // texts.
    EXPECT_TRUE(locale->bundlePath().endsWith(QStringLiteral("/zh-Hant.lproj")));

    setting = 0;
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    EXPECT_EQ(locale->localString(QStringLiteral("使用繁体")), QStringLiteral("使用繁体"));
    EXPECT_TRUE(locale->bundlePath().endsWith(QStringLiteral("/Base.lproj")));
}

TEST(LocaleService, SharedServiceFollowsTheStoredSettingOnChangeLanguage)
{
    // Stored before the shared service is asked for, since no notification is posted before the
    // first checks.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService &locale = LocaleService::sharedInstance();
    EXPECT_TRUE(locale.isTC());
    EXPECT_EQ(locale.localString(QStringLiteral("系统设置")), QStringLiteral("系統設置"));
    // Code that goes through the hook gets the same answer as code that asks the service directly.
    EXPECT_EQ(LocalStringHook::localString(QStringLiteral("系统设置")), QStringLiteral("系統設置"));

    // Saving alone changes nothing until the notification says so.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    EXPECT_EQ(locale.localString(QStringLiteral("系统设置")), QStringLiteral("系統設置"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    EXPECT_FALSE(locale.isTC());
    EXPECT_EQ(locale.localString(QStringLiteral("系统设置")), QStringLiteral("系统设置"));
}

TEST(LocaleService, OnlyTheValueOneIsTraditionalButAnyNonZeroConverts)
{
    // The value 2 sets the two rules apart. Texts are converted because it is not 0, while isTC
    // and the resource folder ask for exactly 1 and so stay with the simplified side.
    std::atomic<qint64> setting{2};
    const auto locale = localeWith(setting);
    EXPECT_FALSE(locale->isTC());
    EXPECT_EQ(locale->localString(QStringLiteral("使用繁体")), QStringLiteral("使用繁體"));
    EXPECT_TRUE(locale->bundlePath().endsWith(QStringLiteral("/Base.lproj")));
}

TEST(LocaleService, Html5UrlFollowsTheSetting)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.test/v1"));
    std::atomic<qint64> setting{0};
    const auto locale = localeWith(setting);
    // The "/v1" path of the base address is replaced, not extended, by "/h5/ios".
    EXPECT_EQ(locale->html5Url(), QStringLiteral("https://api.example.test/h5/ios"));
    setting = 1;
    // Calling reloadBundle makes the service read the setting again without a notification.
    locale->reloadBundle();
    EXPECT_EQ(locale->html5Url(), QStringLiteral("https://api.example.test/h5/ios/tc"));

    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("http://127.0.0.1:8080"));
    // The service was not reloaded here, so the address is looked up on each call. The scheme
    // becomes https whatever the base address has, and the port is kept.
    EXPECT_EQ(locale->html5Url(), QStringLiteral("https://127.0.0.1:8080/h5/ios/tc"));
}

TEST(LocaleService, PictureNamesComeFromTheLanguagesImageTable)
{
    std::atomic<qint64> setting{0};
    const auto locale = localeWith(setting);
    EXPECT_EQ(locale->imageLocalString(QStringLiteral("tabbar_shelf_gray.png")), QStringLiteral("tabbar_shelf_gray.png"));

    setting = 1;
    locale->reloadBundle();
    // The traditional table maps this name to a picture of its own. The next name comes back as it
    // was given.
    EXPECT_EQ(locale->imageLocalString(QStringLiteral("tabbar_shelf_gray.png")), QStringLiteral("tabbar_shelf_gray_tc.png"));
    EXPECT_EQ(locale->imageLocalString(QStringLiteral("left_arrow.png")), QStringLiteral("left_arrow.png"));
    // A key without an entry gives the fallback passed in.
    EXPECT_EQ(locale->stringForKey(QStringLiteral("nothing"), QStringLiteral("fallback"), QStringLiteral("Image")),
              QStringLiteral("fallback"));
}

TEST(LocaleService, MissingLocalisationFolderAnswersNull)
{
    // An existing but empty folder stands for an installation without resources.
    QTemporaryDir empty;
    std::atomic<qint64> setting{1};
    LocaleService locale([&setting] { return setting.load(); }, empty.path());
    EXPECT_TRUE(locale.bundlePath().isNull());
    EXPECT_TRUE(locale.imageLocalString(QStringLiteral("login_qq.png")).isNull());
    // Without a fallback argument the answer for an unknown key is null, not the key itself.
    EXPECT_TRUE(locale.stringForKey(QStringLiteral("k"), QStringLiteral("Image")).isNull());
    // Without the converter's files the texts are shown as written rather than lost.
    EXPECT_EQ(locale.localString(QStringLiteral("使用繁体")), QStringLiteral("使用繁体"));
}

// The pieces a chapter is converted in are cut at a fixed length; a cut between the
// two halves of a character outside the basic plane would hand the converter a text
// it cannot take.
TEST(LocaleService, PiecesNeverSplitASurrogatePair)
{
    std::atomic<qint64> setting{1};
    const auto locale = localeWith(setting);
    // This character lies outside the basic plane, so QString stores it as two units, a high and a
    // low surrogate.
    const QString wide = QString::fromUcs4(U"𠮷");
    ASSERT_EQ(wide.size(), 2);
    // With pieces of 50 units the pair takes units 48 and 49, then 49 and 50, then 50 and 51. It
    // thus ends right before the cut, is hit by it, or starts right after it. Counting from 0, the
    // cut lies before unit 50.
    for (int before : {48, 49, 50}) {
        const QString text = QString(before, u'发') + wide + QStringLiteral("发现") + wide;
        const QString expected = QString(before, u'發') + wide + QStringLiteral("發現") + wide;
        EXPECT_EQ(locale->localStringInPieces(text, 50), expected) << before;
    }
    // A piece length of 1 is shorter than a pair, so the cutting must take both halves together
    // and still move forward.
    EXPECT_EQ(locale->localStringInPieces(wide + wide, 1), wide + wide);
}

TEST(OpenCCService, TextTheConverterCannotTakeComesBackUnchanged)
{
    const OpenCCService service(0, Resources + QStringLiteral("/opencc"));
    ASSERT_TRUE(service.isValid());
    const QString wide = QString::fromUcs4(U"𠮷");
    // Half a pair is not valid text. The ordinary character beside it would change if converted,
    // so an equal result shows that the whole text was given back untouched.
    const QString loneHigh = QStringLiteral("发") + wide.at(0);
    const QString loneLow = wide.at(1) + QStringLiteral("发");
    EXPECT_EQ(service.convert(loneHigh), loneHigh);
    EXPECT_EQ(service.convert(loneLow), loneLow);
    // The zero character must not end the text: what follows it is converted too, and it stays in
    // place. The same character 发 becomes 髮 in the first word and 發 in the second, so the words
    // are converted as wholes.
    const QString withNul = QStringLiteral("头发") + QChar(0) + QStringLiteral("发现");
    EXPECT_EQ(service.convert(withNul), QStringLiteral("頭髮") + QChar(0) + QStringLiteral("發現"));
}

TEST(OpenCCService, EveryShippedConfigurationLoads)
{
    // The types 0 to 9 have a file each. Numbers beyond them, here 10 and 99, fall back to the
    // file of type 0.
    const struct {
        unsigned type;
        const char *file;
    } rows[] = {{0, "s2t.json"},  {1, "t2s.json"},  {2, "s2tw.json"},  {3, "tw2s.json"},
                {4, "s2hk.json"}, {5, "hk2s.json"}, {6, "s2twp.json"}, {7, "tw2sp.json"},
                {8, "t2hk.json"}, {9, "t2tw.json"}, {10, "s2t.json"},  {99, "s2t.json"}};
    for (const auto &row : rows) {
        EXPECT_EQ(OpenCCService::configurationFile(row.type), QLatin1String(row.file));
        const OpenCCService service(row.type, Resources + QStringLiteral("/opencc"));
        EXPECT_TRUE(service.isValid()) << row.file;
    }
    // Type 1 goes the other way, from traditional to simplified, which shows that the type really
    // picks the direction.
    EXPECT_EQ(OpenCCService(1, Resources + QStringLiteral("/opencc")).convert(QStringLiteral("系統設置")),
              QStringLiteral("系统设置"));
}

TEST(OpenCCService, ConvertsFromSeveralThreadsAtOnce)
{
    // One service is shared by all the threads, which make 4 x 200 = 800 conversions between them.
    const OpenCCService service(0, Resources + QStringLiteral("/opencc"));
    const Conversion &paragraph = Fixtures[std::size(Fixtures) - 1];
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([&] {
            for (int i = 0; i < 200; ++i) {
                if (service.convert(paragraph.simplified) != paragraph.traditional)
                    ++wrong;
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        thread->wait();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(OpenCCService, MissingConfigurationLeavesTextsAsWritten)
{
    QTemporaryDir empty;
    const OpenCCService service(0, empty.path());
    // A failed load shows in isValid, and convert can still be called: it gives the text back as
    // it came.
    EXPECT_FALSE(service.isValid());
    EXPECT_EQ(service.convert(QStringLiteral("使用繁体")), QStringLiteral("使用繁体"));
}
