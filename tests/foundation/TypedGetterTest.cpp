/*
 * Checks how loosely typed values in a QVariantMap, such as a parsed JSON answer, are read as
 * text, numbers, truth values and dates. The cases run through three groups of functions: getters
 * that fall back to an empty or zero result, conversions that work on a bare QVariant, and getters
 * and a setter that take a default. The groups differ in what they do with null, absent and
 * unreadable values, so the same input is often tried in more than one of them. Cases that depend
 * on local time hold a TimeZoneScope while they read, because the zone is state of the whole
 * process.
 */
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/NSDictionaryZRAddition.h"
#include "foundation/values/NSObjectTypeConversion.h"

#include "TimeZoneScope.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QObject>

#include <gtest/gtest.h>

#include <limits>

namespace dict = NSDictionaryExtension;

namespace {

// Text that does not parse, or whose top level is not an object, ends up as an empty map, so a
// typing slip in a test's JSON shows up as absent keys.
QVariantMap json(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant().toMap();
}

// Shared by with() and the getter calls, so a single-value case needs to state only its value.
const QString key = QStringLiteral("v");

// Wraps one value in a map, which lets a table of bare QVariants be run through getters that
// accept only a map and a key.
QVariantMap with(const QVariant &value)
{
    return QVariantMap{{key, value}};
}

} // namespace

TEST(TypedGetters, NumberAndTextIdsReadAlike)
{
    // The same id arrives once as a number and once as text, and both must give the same result
    // through each getter. Streaming the text names the failing form.
    for (const char *text : {R"({"id": 12})", R"({"id": "12"})"}) {
        const QVariantMap answer = json(text);
        const QString id = QStringLiteral("id");
        EXPECT_EQ(dict::stringForKey(answer, id), QStringLiteral("12")) << text;
        EXPECT_EQ(dict::intForKey(answer, id), 12) << text;
        EXPECT_EQ(dict::longLongForKey(answer, id), 12) << text;
        EXPECT_EQ(dict::numberForKey(answer, id), QVariant(qlonglong(12))) << text;
        EXPECT_EQ(dict::doubleForKey(answer, id), 12.0) << text;
    }
}

TEST(TypedGetters, NullAndAbsentReadAsEmptyResults)
{
    // A JSON null becomes a valid QVariant holding nullptr, so the key is present. That is why its
    // text reads "<null>" and its number reads 0.
    const QVariantMap answer = json(R"({"name": null})");
    const QString name = QStringLiteral("name");
    EXPECT_EQ(dict::stringForKey(answer, name), QStringLiteral("<null>"));
    EXPECT_EQ(dict::intForKey(answer, name), 0);
    EXPECT_EQ(dict::numberForKey(answer, name), QVariant(qlonglong(0)));
    EXPECT_EQ(dict::doubleForKey(answer, name), 0.0);
    EXPECT_FALSE(dict::boolForKey(answer, name));
    EXPECT_FALSE(dict::dateForKey(answer, name).isValid());
    EXPECT_FALSE(dict::iso8601DateForKey(answer, name).isValid());

    // With no entry at all, the string is null and the number is an invalid QVariant, not 0.
    // Callers can tell absent from null only through these two getters; the integer and truth
    // readings are 0 and false in both cases.
    const QString absent = QStringLiteral("absent");
    EXPECT_TRUE(dict::stringForKey(answer, absent).isNull());
    EXPECT_EQ(dict::intForKey(answer, absent), 0);
    EXPECT_FALSE(dict::numberForKey(answer, absent).isValid());
    EXPECT_EQ(dict::floatForKey(answer, absent), 0.0f);
    EXPECT_FALSE(dict::boolForKey(answer, absent));
    EXPECT_FALSE(dict::dateForKey(answer, absent).isValid());
}

TEST(TypedGetters, IntegerReadings)
{
    // Fractions are cut toward zero, so -2.7 gives -2. Text is read as leading blanks, a sign and
    // decimal digits up to the first other character: " 42 apples" gives 42, and "0x1A" stops at
    // the x and gives 0. Values beyond the qint64 range stop at its ends instead of wrapping, and
    // lists and maps read as 0.
    const struct {
        QVariant value;
        qint64 expected;
    } rows[] = {
        {2.7, 2},
        {-2.7, -2},
        {true, 1},
        {QStringLiteral(" 42 apples"), 42},
        {QStringLiteral("12abc"), 12},
        {QStringLiteral("1.9"), 1},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("0x1A"), 0},
        {QStringLiteral("-7"), -7},
        {QStringLiteral("+8"), 8},
        {QStringLiteral("99999999999999999999"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("-99999999999999999999"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {1e30, std::numeric_limits<qint64>::max()},
        {QVariant::fromValue(quint64(18446744073709551615ULL)), std::numeric_limits<qint64>::max()},
        {QVariantList{1, 2}, 0},
        {QVariantMap{{QStringLiteral("a"), 1}}, 0},
    };
    // Both getters must agree over the full 64-bit range. intForKey does not narrow to 32 bits
    // here, unlike getIntValueForKey further down.
    for (const auto &row : rows) {
        EXPECT_EQ(dict::intForKey(with(row.value), key), row.expected) << qPrintable(row.value.toString());
        EXPECT_EQ(dict::longForKey(with(row.value), key), row.expected);
    }
    // Text always goes through the integer reading in these cases, so "3.9" loses its fraction and
    // becomes 3.
    EXPECT_EQ(dict::numberForKey(with(QStringLiteral("3.9")), key), QVariant(qlonglong(3)));
    // The type is checked separately because QVariant equality converts between number types, so a
    // double holding 3 would also pass the comparison above.
    EXPECT_EQ(dict::numberForKey(with(QStringLiteral("3.9")), key).typeId(), QMetaType::LongLong);
}

TEST(TypedGetters, StringOfNumbersIsShortestDecimal)
{
    // Whole doubles print without a fraction, and truth values print as 1 and 0. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so the row fails if integers are formatted by way
    // of a double.
    const struct {
        QVariant value;
        const char *text;
    } rows[] = {
        {12, "12"},  {1.5, "1.5"}, {-3, "-3"},   {12.0, "12"},
        {true, "1"}, {false, "0"}, {0.1, "0.1"}, {QVariant::fromValue(qlonglong(9007199254740993LL)), "9007199254740993"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(dict::stringForKey(with(row.value), key), QLatin1String(row.text));
    // Only the presence of some text is fixed for a list, not its form.
    EXPECT_FALSE(dict::stringForKey(with(QVariantList{1}), key).isEmpty());
}

TEST(TypedGetters, FloatingAndTruthReadings)
{
    // 1.5 has an exact float representation, so plain equality is enough.
    EXPECT_EQ(dict::floatForKey(with(QStringLiteral("1.5")), key), 1.5f);
    // The longest numeric beginning counts. " -2.5e2x" skips the blank, stops at x and gives -2.5
    // * 100 = -250; "1e" has no exponent digits, so only the 1 is used; "e5" has no digits before
    // the exponent and gives 0. "1e-999" is too small for a double and becomes 0.
    const struct {
        QVariant value;
        double expected;
    } floats[] = {
        {QStringLiteral(" -2.5e2x"), -250.0}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("e5"), 0.0},          {QStringLiteral("1e"), 1.0},
        {QStringLiteral("abc"), 0.0},         {QStringLiteral("+3"), 3.0},
        {QStringLiteral("1e-999"), 0.0},      {2.25, 2.25},
    };
    // The comparison allows a few units in the last place, so the parser need not round exactly as
    // the compiler does.
    for (const auto &row : floats)
        EXPECT_DOUBLE_EQ(dict::doubleForKey(with(row.value), key), row.expected) << qPrintable(row.value.toString());

    // Text is true when it starts with a letter such as t or Y, or when a nonzero digit follows
    // blanks, a sign and zeros. " -007" passes over the blank, the minus and two zeros to reach 7,
    // while "000" never meets such a digit. 0.5 is true although its integer reading would be 0.
    const struct {
        QVariant value;
        bool expected;
    } truths[] = {
        {QStringLiteral("true"), true},
        {QStringLiteral("Yes"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral(" -007"), true},
        {QStringLiteral("t"), true},
        {QStringLiteral("false"), false},
        {QStringLiteral("no"), false},
        {QStringLiteral("0"), false},
        {QStringLiteral("000"), false},
        {QStringLiteral(""), false},
        {0.5, true},
        {0, false},
        {true, true},
    };
    for (const auto &row : truths)
        EXPECT_EQ(dict::boolForKey(with(row.value), key), row.expected) << qPrintable(row.value.toString());
}

TEST(TypedGetters, DatesReadLocalAndIso8601Texts)
{
    // Has to be in place before the getters run, since texts without an offset take the device
    // zone. Shanghai is eight hours ahead of UTC, so 08:00 there is 00:00 UTC.
    TimeZoneScope zone("Asia/Shanghai");
    // The two good texts name the same wall clock time and differ only in the separator, a blank
    // or a T. The number is the very same instant in seconds, which shows that its refusal below
    // is due to its type.
    const QVariantMap answer{{QStringLiteral("local"), QStringLiteral("2024-03-05 08:00:00")},
                             {QStringLiteral("iso"), QStringLiteral("2024-03-05T08:00:00")},
                             {QStringLiteral("bad"), QStringLiteral("yesterday")},
                             {QStringLiteral("number"), 1709596800}};
    // QDateTime equality compares instants, so a UTC value can be matched against a result in
    // local time.
    const QDateTime expected = QDateTime::fromSecsSinceEpoch(1709596800, Qt::UTC); // 2024-03-05 00:00 UTC
    EXPECT_EQ(dict::dateForKey(answer, QStringLiteral("local")), expected);
    EXPECT_EQ(dict::iso8601DateForKey(answer, QStringLiteral("iso")), expected);
    EXPECT_FALSE(dict::dateForKey(answer, QStringLiteral("bad")).isValid());
    // Each getter accepts only its own shape: the blank separator is refused by the ISO 8601
    // reading.
    EXPECT_FALSE(dict::iso8601DateForKey(answer, QStringLiteral("local")).isValid());
    EXPECT_FALSE(dict::dateForKey(answer, QStringLiteral("number")).isValid());
}

namespace {
// Supplies a property that a subclass inherits. Q_OBJECT gives the class a meta object of its own,
// and since it is defined in a .cpp file, the moc output has to be included at the end of this
// file.
class RecordBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(int inherited MEMBER inherited)
public:
    int inherited = 0;
};
// Adds two properties of its own on top of the inherited one, so a map built from its meta object
// shows whether base properties leak in.
class Record : public RecordBase {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int chapterCount MEMBER chapterCount)
public:
    QString title;
    int chapterCount = 0;
};
} // namespace

TEST(TypedGetters, IdentityPropertyMapHoldsOnlyOwnProperties)
{
    // Each property name maps to itself. "inherited" is missing because only properties declared
    // by the given class are listed, not those of its bases.
    const QVariantMap map = dict::qk_identityPropertyMapWithModel(Record::staticMetaObject);
    EXPECT_EQ(map, (QVariantMap{{QStringLiteral("title"), QStringLiteral("title")},
                                {QStringLiteral("chapterCount"), QStringLiteral("chapterCount")}}));
    EXPECT_TRUE(dict::qk_identityPropertyMapWithModel(QObject::staticMetaObject).size() == 1); // objectName
    // The same property does appear when its declaring class is asked, so it was left out above
    // because of where it is declared.
    EXPECT_TRUE(dict::qk_identityPropertyMapWithModel(RecordBase::staticMetaObject).contains(QStringLiteral("inherited")));
}

TEST(TypeConversion, NumbersAndDates)
{
    using namespace NSObjectTypeConversion;
    // A date converts to seconds since the epoch with the fraction kept: 1500 ms gives 1.5.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC);
    EXPECT_DOUBLE_EQ(asNSNumber(date).toDouble(), 1.5);
    EXPECT_FALSE(asNSNumber(QVariantList{1}).isValid());
    // Text takes the integer reading and loses its fraction, while the double 2.5 below passes
    // through unchanged.
    EXPECT_EQ(asNSNumber(QStringLiteral("1.5")), QVariant(qlonglong(1)));
    EXPECT_EQ(asNSNumber(QVariant::fromValue(nullptr)), QVariant(qlonglong(0)));
    EXPECT_EQ(asNSNumber(2.5), QVariant(2.5));
    EXPECT_EQ(asNSDate(0), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    // An empty list gives the epoch, the same date as the number 0, and not an invalid date.
    EXPECT_EQ(asNSDate(QVariantList{}), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(asNSDate(date), date);
    EXPECT_EQ(asNSString(7), QStringLiteral("7"));
    EXPECT_TRUE(asNSString(QVariant()).isNull());
    // True means the value's type differs from the given one; the next line has the matching type
    // and gives false.
    EXPECT_TRUE(isNotKindOfClass(QStringLiteral("x"), QMetaType::fromType<int>()));
    EXPECT_FALSE(isNotKindOfClass(QStringLiteral("x"), QMetaType::fromType<QString>()));
}

TEST(TypeConversion, TextDatesAreLocalWallClockTime)
{
    // The zones lie on opposite sides of UTC, so a reading that assumed UTC or one fixed zone
    // would fail in at least one pass.
    for (const char *zone : {"Asia/Shanghai", "America/Bogota"}) {
        TimeZoneScope scope(zone);
        // The fraction .250 and the trailing word are dropped, leaving whole seconds.
        const QDateTime date = NSObjectTypeConversion::asNSDate(QStringLiteral("2024-03-05 03:04:05.250 extra"));
        EXPECT_EQ(date, QDateTime(QDate(2024, 3, 5), QTime(3, 4, 5), Qt::LocalTime)) << zone;
        // A date without a time of day is refused, not completed with midnight.
        EXPECT_FALSE(NSObjectTypeConversion::asNSDate(QStringLiteral("2024-03-05")).isValid()) << zone;
    }
}

TEST(TypeConversion, DefaultsOnlyForMissingValues)
{
    using namespace NSObjectTypeConversion;
    EXPECT_EQ(stringWithDefault(QVariant(), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(stringWithDefault(3, QStringLiteral("d")), QStringLiteral("3"));
    // The default stands in only for a missing value. "abc" is present, so it gives the integer
    // reading 0 and not 9.
    EXPECT_EQ(intWithDefault(QStringLiteral("abc"), 9), 0);
    EXPECT_EQ(intWithDefault(QVariant(), 9), 9);
    EXPECT_EQ(longLongWithDefault(QStringLiteral("-5x"), 9), -5);
    EXPECT_EQ(numberWithDefault(QStringLiteral("8.8"), 0), QVariant(qlonglong(8)));
    {
        // Dates are written in local time, so the epoch reads 08:00 in Shanghai. The inner block
        // puts the previous zone back as soon as the check is done.
        TimeZoneScope zone("Asia/Shanghai");
        EXPECT_EQ(stringWithDefault(QDateTime::fromSecsSinceEpoch(0, Qt::UTC), QString()),
                  QStringLiteral("1970-01-01 08:00:00"));
    }
}

TEST(DefaultGetters, AbsentAndNullGiveTheDefault)
{
    using namespace NSDictionaryZRAddition;
    // Holds one key for each shape of interest: null, a number, a fraction as text, a word for
    // true, and a list.
    const QVariantMap answer = json(R"({"null": null, "n": 5, "t": "7.5", "yes": "Y", "list": [1]})");
    const QString null = QStringLiteral("null");
    const QString absent = QStringLiteral("absent");
    // In this group null and absent behave alike, unlike the getters without a default. The
    // defaults are nonzero or true, so a getter that fell back to zero or false would be caught.
    for (const QString &k : {null, absent}) {
        EXPECT_TRUE(getBoolValueForKey(answer, k, true));
        EXPECT_EQ(getNumberValueForKey(answer, k, 2.5), 2.5);
        EXPECT_EQ(getIntValueForKey(answer, k, -1), -1);
        EXPECT_EQ(getLongLongValueValueForKey(answer, k, -2), -2);
        EXPECT_EQ(getDoubleValueValueForKey(answer, k, 0.25), 0.25);
        EXPECT_EQ(getStringValueForKey(answer, k, QStringLiteral("d")), QVariant(QStringLiteral("d")));
        EXPECT_EQ(getDateValueForKey(answer, k, QDateTime::fromSecsSinceEpoch(9, Qt::UTC)),
                  QDateTime::fromSecsSinceEpoch(9, Qt::UTC));
    }
    EXPECT_EQ(getStringValueForKey(answer, QStringLiteral("n"), QStringLiteral("d")).toLongLong(), 5);
    // The value comes back as it was stored, not converted to text, which is why the return type
    // is a QVariant.
    EXPECT_NE(getStringValueForKey(answer, QStringLiteral("n"), QStringLiteral("d")).typeId(), QMetaType::QString);
    // The integer getter cuts "7.5" to 7, while the number getter keeps the fraction.
    EXPECT_EQ(getIntValueForKey(answer, QStringLiteral("t"), 0), 7);
    EXPECT_EQ(getNumberValueForKey(answer, QStringLiteral("t"), 0), 7.5);
    EXPECT_TRUE(getBoolValueForKey(answer, QStringLiteral("yes"), false));
    // A list counts as unreadable and gives the default 3, where intForKey would give 0.
    EXPECT_EQ(getIntValueForKey(answer, QStringLiteral("list"), 3), 3);
    // Results stop at the 32-bit limits: 9999999999 is above 2147483647 and gives exactly that.
    EXPECT_EQ(getIntValueForKey(with(QStringLiteral("9999999999")), key, 0), std::numeric_limits<qint32>::max());
    EXPECT_EQ(getIntValueForKey(with(-1e12), key, 0), std::numeric_limits<qint32>::min());
    // Numeric text is taken as seconds since the epoch, so "1.5" is 1500 ms.
    EXPECT_EQ(getDateValueForKey(with(QStringLiteral("1.5")), key, QDateTime()),
              QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC));
    // Seconds that do not fit once turned into milliseconds give the default. 9.3e15 s would be
    // 9.3e18 ms, just above the qint64 limit of about 9.22e18.
    for (const QVariant &outOfRange : {QVariant(-1e20), QVariant(1e300), QVariant(QStringLiteral("9.3e15"))})
        EXPECT_EQ(getDateValueForKey(with(outOfRange), key, QDateTime::fromSecsSinceEpoch(9, Qt::UTC)),
                  QDateTime::fromSecsSinceEpoch(9, Qt::UTC))
            << outOfRange.toString().toStdString();
}

TEST(DefaultGetters, TimeTextsInBothFormsTakeTheirOwnZone)
{
    using namespace NSDictionaryZRAddition;
    const qint64 instant = 1709618581; // 2024-03-05 06:03:01 UTC
    // The accepted texts carry their own offset, so the device zone must not change the result.
    for (const char *zone : {"Asia/Shanghai", "America/Bogota"}) {
        TimeZoneScope scope(zone);
        // 14:03:01 at +0800 and 01:03:01 at -0500 are both 06:03:01 UTC, hence one expected value.
        // Text without an offset, null and a plain number give the default -1.
        const struct {
            QVariant value;
            qint64 expected;
        } rows[] = {
            {QStringLiteral("Tue Mar 05 14:03:01 +0800 2024"), instant},
            {QStringLiteral("Tue, 05 Mar 2024 06:03:01 +0000"), instant},
            {QStringLiteral("Tue, 05 Mar 2024 01:03:01 -0500"), instant},
            {QStringLiteral("2024-03-05 14:03:01"), -1},
            {QVariant::fromValue(nullptr), -1},
            {42, -1},
        };
        for (const auto &row : rows)
            EXPECT_EQ(getTimeValueForKey(with(row.value), key, -1), row.expected) << zone << qPrintable(row.value.toString());
        EXPECT_EQ(getTimeValueForKey({}, key, -7), -7);
    }
}

TEST(DefaultGetters, SetObjectStoresTheDefaultForMissingOrNull)
{
    using NSMutableDictionaryAdditions::setObject;
    // The arguments run map, value, key, default. A present value wins over the default, as 3 does
    // over 4, and when both are missing nothing is stored, so "d" does not appear in the result.
    QVariantMap map;
    setObject(map, QVariant::fromValue(nullptr), QStringLiteral("a"), 1);
    setObject(map, QVariant(), QStringLiteral("b"), 2);
    setObject(map, 3, QStringLiteral("c"), 4);
    setObject(map, QVariant(), QStringLiteral("d"), QVariant());
    EXPECT_EQ(map, (QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}}));
}

#include "TypedGetterTest.moc"
