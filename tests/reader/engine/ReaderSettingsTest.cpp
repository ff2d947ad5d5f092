/*
 * Follows reader settings from their stored text to the values the reader works with.
 * ReaderStyleService turns rows of the shared SettingService into numbers, fonts and colours,
 * Configurationer publishes them as observable values, and AutoFlipEngine takes its tick interval
 * from Configurationer. The tests often write or read a row directly, so that what is stored can
 * be compared with what is published. Because the store and AppConfig are shared instances, a row
 * seeded before the objects are built is what they start from.
 */
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderStyleService.h"

#include "LogCapture.h"

#include "account/settings/SettingService.h"
#include "foundation/values/UIColorExtension.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "shell/AppConfig.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

// A null result means that no row exists, which tells a default that was merely returned from one
// that was also written.
QString row(qint64 n)
{
    return SettingService::sharedInstance().valueForKey(ReaderStyleService::readStyleKey(n));
}

// Writes past ReaderStyleService, so attributes it has already cached stay as they were.
void storeStyle(qint64 n, const QString &value)
{
    SettingService::sharedInstance().saveValue(value, ReaderStyleService::readStyleKey(n));
}

// The callbacks made here capture this object, so it has to outlive the Configurationer and must
// not be moved while one is in use. Declaring it first in a test gives that order of destruction.
struct Settings {
    ReaderStyleService styles{SettingService::sharedInstance(), AppConfig::sharedInstance()};
    // Stays empty until the overlay callback runs, so dereference it only after a night mode
    // change.
    std::optional<double> darkness;
    qint64 tc = 0;
    Configurationer make()
    {
        return Configurationer(
            styles, AppConfig::sharedInstance(), [this] { return tc; }, [this](double value) { darkness = value; });
    }
};

} // namespace

TEST(ReaderSettings, FreshInstallReadsTheDefaultsAndStoresTheFontSize)
{
    Settings s;
    Configurationer c = s.make();
    EXPECT_EQ(c.fontSize().value(), 18);
    EXPECT_EQ(row(ReaderStyleService::FontSize), "18");
    EXPECT_EQ(c.autoPagingIntervalInSeconds().value(), 10);
    // Unlike the font size, the default interval of 10 is returned without being written.
    EXPECT_TRUE(row(ReaderStyleService::AutoPagingInterval).isNull());
    EXPECT_EQ(c.pagerFlipType().value(), 0);
    EXPECT_EQ(c.nightModeType(), 0);
    EXPECT_EQ(c.readerColor().value()._id(), 0);
    EXPECT_EQ(c.pageByVolumeKeyModel().value(), 0);
    EXPECT_EQ(s.styles.integerForReaderStyle(ReaderStyleService::LeftHandMode), 0);
    EXPECT_FALSE(c.isTC().value());
}

TEST(ReaderSettings, FloatsAreStoredAsTheShortestTextOfTheFloat)
{
    Settings s;
    // Widened to double, 0.95f is about 0.94999999, so the text has to be formed from the float to
    // come out as 0.95.
    s.styles.saveReaderStyle(ReaderStyleService::DayBrightness, 0.95f);
    EXPECT_EQ(row(ReaderStyleService::DayBrightness), "0.95");
    EXPECT_FLOAT_EQ(s.styles.floatForReaderStyle(ReaderStyleService::DayBrightness), 0.95f);
    // Text that is not a number reads as 0.
    storeStyle(ReaderStyleService::DayBrightness, "nonsense");
    EXPECT_EQ(s.styles.floatForReaderStyle(ReaderStyleService::DayBrightness), 0);
}

TEST(ReaderSettings, AutoPagingIntervalLimits)
{
    struct Case {
        QString stored;
        double read;
        double step;
        QString storedAfter;
    };
    // Reading and stepping have different limits. A stored 0.05 is rejected in favour of 10, so a
    // step of -1 gives 9, while 1.5 is read as it is. Stepping keeps the result within 2 to 20:
    // 1.5 - 1 = 0.5 becomes 2, and 19.5 + 1 = 20.5 becomes 20.
    const Case cases[] = {
        {"0.05", 10, -1, "9"},
        {"1.5", 1.5, -1, "2"},
        {"1.5", 1.5, +1, "2.5"},
        {"19.5", 19.5, +1, "20"},
    };
    for (const Case &k : cases) {
        storeStyle(ReaderStyleService::AutoPagingInterval, k.stored);
        Settings s;
        Configurationer c = s.make();
        EXPECT_EQ(c.autoPagingIntervalInSeconds().value(), k.read) << k.stored.toStdString();
        c.changeAutoPagingSpeed(k.step);
        EXPECT_EQ(row(ReaderStyleService::AutoPagingInterval), k.storedAfter) << k.stored.toStdString();
    }
}

// The font board's steps are stored within 14 to 24; the pages are laid out at 22 at
// the most.
TEST(ReaderSettings, FontSizeStepsAreStoredUpTo24AndLaidOutUpTo22)
{
    storeStyle(ReaderStyleService::FontSize, "23.5");
    Settings s;
    EXPECT_EQ(s.styles.attrsDictionary().font->pixelSize(), 22);
    // The title comes out four pixels above the capped 22, not above the stored 23.5.
    EXPECT_EQ(s.styles.titleAttrsDictionary().font->pixelSize(), 26);
    Configurationer c = s.make();
    EXPECT_EQ(c.fontSize().value(), 22);
    struct Case {
        double from;
        double step;
        const char *stored;
        int laidOut;
    };
    // The limits apply to the sum: 23.5 + 1 = 24.5 is stored as 24, and 14.2 - 0.5 = 13.7 as 14.
    // From 22 a half step is stored as 22.5 although the layout stays at 22, so stepping carries
    // on past the layout limit.
    for (const Case k : {Case{23.5, +0.5, "24", 22}, Case{23.5, +1.0, "24", 22}, Case{22, +0.5, "22.5", 22},
                         Case{14.2, -0.5, "14", 14}, Case{14, +2, "16", 16}}) {
        c.setFontSize(k.from);
        c.changeFontSize(k.step);
        EXPECT_EQ(row(ReaderStyleService::FontSize), k.stored) << k.from << " " << k.step;
        EXPECT_EQ(c.fontSize().value(), row(ReaderStyleService::FontSize).toDouble());
        EXPECT_EQ(s.styles.attrsDictionary().font->pixelSize(), k.laidOut) << k.from << " " << k.step;
    }
    c.resetDefaultFontSize();
    EXPECT_EQ(row(ReaderStyleService::FontSize), "18");
}

TEST(ReaderSettings, AttributesAreCachedUntilAWriteThroughTheService)
{
    Settings s;
    const platform::TextAttributes first = s.styles.attrsDictionary();
    EXPECT_EQ(*first.lineSpacing, ReaderStyleService::lineSpacing);
    EXPECT_EQ(*first.foregroundColor, AppConfig::sharedInstance().readerColorWithId(0)->fontColor());
    // The direct write leaves the cache alone, so the old size is still returned.
    storeStyle(ReaderStyleService::FontSize, "20");
    EXPECT_EQ(s.styles.attrsDictionary().font->pixelSize(), first.font->pixelSize());
    // Saving one style drops the whole cache: the font size of 20 seeded above shows up together
    // with the night text colour.
    s.styles.saveReaderStyle(ReaderStyleService::NightMode, qint64(1));
    EXPECT_EQ(s.styles.attrsDictionary().font->pixelSize(), 20);
    EXPECT_EQ(*s.styles.attrsDictionary().foregroundColor, QColor(204, 204, 204));
    EXPECT_EQ(*s.styles.imageDictionary().alignment, Qt::AlignHCenter);
    EXPECT_EQ(*s.styles.imageDictionary().paragraphSpacing, 10);
}

TEST(ReaderSettings, ColoursAreWrittenAsEightHexDigitsAlphaFirst)
{
    Settings s;
    constexpr qint64 kSpare = 20;
    // QColor takes alpha last, but the text puts it first: 80, then 3B, 30 and 24.
    s.styles.saveReaderStyle(kSpare, QColor(0x3B, 0x30, 0x24, 0x80));
    EXPECT_EQ(row(kSpare), "803B3024");
    // A colour with no hex text writes nothing.
    s.styles.saveReaderStyle(kSpare, QColor());
    EXPECT_EQ(row(kSpare), "803B3024");

    // Capturing has to begin before the reset, because the colour is logged while the attributes
    // are built again.
    LogCapture log;
    s.styles.resetStyle();
    s.styles.attrsDictionary();
    const QString expected = UIColorExtension::hexString(AppConfig::sharedInstance().readerColorWithId(0)->fontColor());
    // In multiline mode the dollar sign matches at a line end, so nothing may follow the colour on
    // its line.
    EXPECT_TRUE(LogCapture::text().contains(QRegularExpression(
        QStringLiteral("hexString==================  %1$").arg(expected), QRegularExpression::MultilineOption)))
        << LogCapture::text().toStdString();
}

TEST(ReaderSettings, ReaderColorIsIgnoredInNightModeAndRestoredAfter)
{
    Settings s;
    Configurationer c = s.make();
    const ReaderColor green = *AppConfig::sharedInstance().readerColorWithId(2);
    c.changeReaderColor(green);
    EXPECT_EQ(row(ReaderStyleService::DayReaderColor), "2");
    // Night mode publishes a colour of its own and leaves the day row at 2, which is what the
    // return to day restores.
    c.changeNightMode(1);
    EXPECT_EQ(c.readerColor().value()._id(), ReaderColor::NightModeId);
    EXPECT_EQ(c.readerColor().value().backgroundColor(), QColor(57, 57, 57));
    c.changeReaderColor(*AppConfig::sharedInstance().readerColorWithId(3));
    EXPECT_EQ(row(ReaderStyleService::DayReaderColor), "2");
    EXPECT_EQ(c.readerColor().value()._id(), ReaderColor::NightModeId);
    c.changeNightMode(0);
    EXPECT_EQ(c.readerColor().value()._id(), 2);
}

TEST(ReaderSettings, NightModeSetsTheOverlayFromTheStoredBrightness)
{
    Settings s;
    Configurationer c = s.make();
    c.changeNightMode(1);
    EXPECT_EQ(s.darkness, 1.0);
    EXPECT_EQ(row(ReaderStyleService::NightMode), "1");
    // By day the overlay is one minus the brightness, so 0.4 gives 0.6.
    storeStyle(ReaderStyleService::DayBrightness, "0.4");
    c.changeNightMode(0);
    EXPECT_NEAR(*s.darkness, 0.6, 1e-6);
    // A brightness above 1 ends at 0.05 instead of -0.5. Setting the same mode again still
    // recomputes the overlay.
    storeStyle(ReaderStyleService::DayBrightness, "1.5");
    c.changeNightMode(0);
    EXPECT_NEAR(*s.darkness, 0.05, 1e-6);
}

TEST(ReaderSettings, StoredDayThemeMissingFromTheConfigurationFallsBackToTheFirst)
{
    storeStyle(ReaderStyleService::DayReaderColor, "77");
    Settings s;
    EXPECT_EQ(s.make().readerColor().value()._id(), 0);
}

TEST(ReaderSettings, LanguageIsReadAgainOnChangeLanguage)
{
    Settings s;
    Configurationer c = s.make();
    // The new value goes unnoticed until the notification makes the Configurationer call its
    // callback again.
    s.tc = 1;
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    EXPECT_TRUE(c.isTC().value());
}

TEST(AutoFlipEngine, TicksEveryIntervalOnceStartedAndFollowsTheSetting)
{
    platform::ManualClock clock;
    Settings s;
    Configurationer c = s.make();
    AutoFlipEngine engine(c);
    int ticks = 0;
    engine.pagingSignal().subscribe([&](const AutoFlipEngine::Tick &) { ++ticks; });
    EXPECT_EQ(engine.secondes(), 10);
    engine.start();
    engine.start();
    // Stopping one millisecond short shows that starting gives no tick of its own.
    clock.advance(9999ms);
    EXPECT_EQ(ticks, 0);
    clock.advance(1ms);
    EXPECT_EQ(ticks, 1); // one timer, not two
    clock.advance(10s);
    EXPECT_EQ(ticks, 2);
    clock.advance(5s);
    c.changeAutoPagingSpeed(-1); // a new timer of 9 s from now
    EXPECT_EQ(engine.secondes(), 9);
    // Had the old timer survived, it would have fired 5 s into this advance.
    clock.advance(8s);
    EXPECT_EQ(ticks, 2);
    clock.advance(1s);
    EXPECT_EQ(ticks, 3);
    engine.stop();
    engine.stop();
    EXPECT_FALSE(engine.isWorking());
    EXPECT_FALSE(engine.hasAutoFlipTimer());
    clock.advance(60s);
    EXPECT_EQ(ticks, 3);
    c.changeAutoPagingSpeed(+3); // stopped: only the interval changes
    EXPECT_EQ(engine.secondes(), 12);
    EXPECT_FALSE(engine.isOn());
}

// Three intervals of 10 s pass, yet the engine must not arm another timer once a listener has
// stopped it during delivery.
TEST(AutoFlipEngine, AListenerThatStopsTheEngineEndsTheTicks)
{
    platform::ManualClock clock;
    Settings s;
    Configurationer c = s.make();
    AutoFlipEngine engine(c);
    int ticks = 0;
    engine.pagingSignal().subscribe([&](const AutoFlipEngine::Tick &) {
        ++ticks;
        engine.stop();
    });
    engine.start();
    clock.advance(30s);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.pendingCount(), 0);
}
