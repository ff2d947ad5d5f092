// The comic reader's settings: defaults, the orientation's limits, what is stored and
// what survives a restart (a new configurationer over the same settings store).

#include "TestSupport.h"

#include "account/settings/SettingService.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsReaderStyleService.h"

#include <gtest/gtest.h>

namespace {

// Reads the text kept in the settings store, not the value the configurationer holds in memory. It
// is null while the key has no value, which is how the tests see that nothing was stored.
QString stored(qint64 style)
{
    return SettingService::sharedInstance().valueForKey(ComicsReaderStyleService::readStyleKey(style));
}

} // namespace

TEST(ComicsSettings, AFreshInstallationReadsVerticallyInPortraitWithoutVolumeKeys)
{
    ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
    EXPECT_EQ(settings.pagerFlipType().value(), 0);
    EXPECT_EQ(settings.pageByVolumeKeyModel().value(), 0);
    EXPECT_EQ(settings.orientation().value(), 0);
    EXPECT_EQ(settings.readerComicWithNotWifi().value(), 0);
    EXPECT_EQ(ComicsReaderStyleService::readStyleKey(103), QStringLiteral("ComicsReadStyle103"));
}

TEST(ComicsSettings, OrientationTakesOnlyPortraitOrLandscapeAndOnlyAChange)
{
    ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
    QList<qint64> heard;
    // Subscribing delivers the current value at once, so the list is cleared before any change is
    // counted.
    auto subscription = settings.orientation().signal().subscribe([&heard](qint64 v) { heard << v; });
    heard.clear(); // the current value, sent at once
    // 2 and -1 are outside the range. 0 is allowed but is already the current value, so it too
    // must be neither stored nor announced. The loop has to run before the change to 1, or 0 would
    // be a real change.
    for (const qint64 refused : {2, -1, 0}) {
        SCOPED_TRACE(refused);
        settings.changeOrientationMode(refused);
        EXPECT_TRUE(stored(ComicsReaderStyleService::Orientation).isNull());
        EXPECT_TRUE(heard.isEmpty());
    }
    settings.changeOrientationMode(1);
    EXPECT_EQ(heard, QList<qint64>{1});
    EXPECT_EQ(stored(ComicsReaderStyleService::Orientation), QStringLiteral("1"));
    // The callback holds the list by reference, so it is ended before the list goes away.
    subscription.dispose();

    ComicsReaderStyleService styles(SettingService::sharedInstance());
    EXPECT_EQ(ComicsConfigurationer(styles).orientation().value(), 1);
}

TEST(ComicsSettings, PageModeLastsAcrossARestartAndTheMobileDataAnswerDoesNot)
{
    ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
    settings.changePagerFlipTypt(1);
    settings.changeReaderComicWithNotWifi(ComicsConfigurationer::GoOn);
    // The answer counts for the running instance only: 1 here, and 0 again in the one built below
    // over the same store.
    EXPECT_EQ(settings.readerComicWithNotWifi().value(), 1);
    EXPECT_EQ(stored(ComicsReaderStyleService::PagerFlipType), QStringLiteral("1"));

    ComicsReaderStyleService styles(SettingService::sharedInstance());
    ComicsConfigurationer restarted(styles);
    EXPECT_EQ(restarted.pagerFlipType().value(), 1);
    EXPECT_EQ(restarted.readerComicWithNotWifi().value(), 0);
}

TEST(ComicsSettings, StoredTextsReadAsTheNumberTheyStartWith)
{
    ComicsReaderStyleService styles(SettingService::sharedInstance());
    styles.saveReaderStyle(ComicsReaderStyleService::Brightness, 0.5f);
    // 0.5 has an exact binary form, so its text is short and the comparison is stable.
    EXPECT_EQ(stored(ComicsReaderStyleService::Brightness), QStringLiteral("0.5"));
    EXPECT_FLOAT_EQ(styles.floatForReaderStyle(ComicsReaderStyleService::Brightness), 0.5f);
    SettingService::sharedInstance().saveValue(QStringLiteral("1.0"), ComicsReaderStyleService::readStyleKey(106));
    // "1.0" is not a whole number as text, and a strict integer conversion would give 0. Reading
    // the leading number gives 1.
    EXPECT_EQ(styles.integerForReaderStyle(106), 1);
    SettingService::sharedInstance().saveValue(QStringLiteral("x"), ComicsReaderStyleService::readStyleKey(104));
    // A text that starts with no number reads as 0, just like a key without a value below.
    EXPECT_EQ(styles.integerForReaderStyle(104), 0);
    EXPECT_EQ(styles.floatForReaderStyle(999), 0.0f);
}
