/*
 * Tests the text helpers of the values library by running tables of inputs through them and
 * comparing exact results. Text checks and pattern counts come first, then email, mobile and
 * identity numbers, then generated identifiers, sandbox paths, hex text and DES. The helpers are
 * called as free or static functions, so a test needs no setup beyond its inputs. The path test is
 * the exception: it sets the sandbox root first, and the paths it reads afterwards are built from
 * that root.
 */
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/NSStringZRDESEncrypt.h"
#include "foundation/values/NSStringZRDetection.h"
#include "foundation/values/NSStringZRDirectoryPath.h"
#include "foundation/values/NSStringZRHexstring.h"
#include "foundation/values/NSStringZRPredicate.h"
#include "foundation/values/NSStringZRUUID.h"

#include "platform/Sandbox.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace NSStringZRPredicate;

TEST(InputChecks, ChineseAlphabetAndDigitCounts)
{
    const struct {
        QString text;
        bool chinese, alphabet, digital, containsDigit;
    } rows[] = {
        {QStringLiteral("中文"), true, false, false, false},
        {QStringLiteral("中a"), false, false, false, false},
        {QStringLiteral("h"), true, true, false, false},
        {QStringLiteral(""), true, true, true, false},
        {QStringLiteral("abcXYZ"), false, true, false, false},
        {QStringLiteral("0123"), false, false, true, true},
        {QStringLiteral("a1"), false, false, false, true},
        {QStringLiteral("\u3400\u4DFF\u4E00\u9FFF"), true, false, false, false},
        {QStringLiteral("\u4E00\uFF10"), false, false, false, false}, // a full-width digit is none of them
    };
    for (const auto &row : rows) {
        EXPECT_EQ(isChinese(row.text), row.chinese) << qPrintable(row.text);
        EXPECT_EQ(isAlphabet(row.text), row.alphabet) << qPrintable(row.text);
        EXPECT_EQ(isDigital(row.text), row.digital) << qPrintable(row.text);
        EXPECT_EQ(isContainDigital(row.text), row.containsDigit) << qPrintable(row.text);
    }
    const QString mixed = QStringLiteral("读书ab三c");
    // The text holds three Chinese characters and three letters, so 3 passes as a minimum and as a
    // maximum. Both bounds are inclusive.
    EXPECT_TRUE(verifyChineseAtLeastCount(mixed, 3));
    EXPECT_FALSE(verifyChineseAtLeastCount(mixed, 4));
    EXPECT_TRUE(verifyChineseAtMostCount(mixed, 3));
    EXPECT_FALSE(verifyChineseAtMostCount(mixed, 2));
    EXPECT_TRUE(verifyAlphabetAtLeastCount(mixed, 3));
    EXPECT_FALSE(verifyAlphabetAtMostCount(mixed, 2));
    // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, giving 2 and not 3.
    EXPECT_EQ(numberOfMatchPattern(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    // A pattern that does not compile counts as no match instead of raising an error.
    EXPECT_EQ(numberOfMatchPattern(QStringLiteral("abc"), QStringLiteral("([")), 0);
}

TEST(InputChecks, EmailAndMobileNumbers)
{
    // Endings of two to four letters (co, com, info) pass and the six letters of museum do not.
    // The row with a trailing space shows that the whole text has to match, without trimming.
    const struct {
        const char *text;
        bool valid;
    } emails[] = {
        {"reader@example.com", true},
        {"a.b+c%d_e-f@mail.co", true},
        {"x@y.info", true},
        {"x@y.museum", false},
        {"x@y", false},
        {"@y.com", false},
        {"x@y.com ", false},
        {"x y@y.com", false},
    };
    for (const auto &row : emails) {
        EXPECT_EQ(NSStringZRDetection::isValidateEmail(QString::fromLatin1(row.text)), row.valid) << row.text;
        // The two classes offer the same check, so a change to one has to keep the other in step.
        EXPECT_EQ(NSStringExtension::isValidateEmail(QString::fromLatin1(row.text)), row.valid) << row.text;
    }
    // Length alone does not decide: 154 and 170 are refused at eleven digits. So is the row with a
    // comma, which also has eleven characters.
    const struct {
        const char *text;
        bool valid;
    } mobiles[] = {
        {"13812345678", true},  {"15512345678", true}, {"15412345678", false},  {"18012345678", true},
        {"17012345678", false}, {"1381234567", false}, {"138123456789", false}, {"15,12345678", false},
    };
    for (const auto &row : mobiles)
        EXPECT_EQ(NSStringZRDetection::isValidateMobile(QString::fromLatin1(row.text)), row.valid) << row.text;
}

TEST(InputChecks, IdentityNumbers)
{
    // The check character comes from a weighted sum of the first 17 digits modulo 11. For the
    // first row the sum is 167, the remainder 2, and 2 maps to X. The 2003 date and the unknown
    // region also carry correct check characters (the region row sums to 158, remainder 4,
    // character 8), so only the date or region rule can refuse them.
    const struct {
        const char *text;
        bool valid;
    } rows[] = {
        {"11010519491231002X", true},                                   // computed check character X
        {"11010519491231002x", true},                                   // lower case accepted
        {" 11010519491231002X\n", true}, {"110105194912310021", false}, // wrong check character
        {"11010519491231002", false},                                   // 17 characters
        {"11010519491231002X1", false},                                 // 19 characters
        {"110105200002290013", true},                                   // 29 February 2000
        {"110105190002290017", false},                                  // 29 February 1900 (check character right, date not)
        {"110105200402290012", true},                                   // a leap year
        {"110105200302290015", false},                                  // not a leap year
        {"100105194912310028", false},                                  // no such region
    };
    for (const auto &row : rows)
        EXPECT_EQ(NSStringZRDetection::isValidateIdentityCard(QString::fromLatin1(row.text)), row.valid) << row.text;
}

TEST(Identifiers, UuidTexts)
{
    const QString guid = NSStringExtension::GUIDString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(guid)
                    .hasMatch())
        << qPrintable(guid);
    const QString uuid = NSStringZRUUID::stringUUID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(uuid).hasMatch()) << qPrintable(uuid);
    // A second call has to give a different value, which a cached identifier would fail.
    EXPECT_NE(NSStringZRUUID::stringUUID(), uuid);
    EXPECT_NE(NSStringExtension::GUIDString(), guid);
}

TEST(Paths, SandboxFoldersAreNamedButNotCreated)
{
    QTemporaryDir dir;
    // The test itself does not create "home", so a folder found below it later would have been
    // made by the calls under test.
    const QString root = dir.filePath(QStringLiteral("home"));
    platform::Sandbox::setRoot(root);
    EXPECT_EQ(NSStringZRDirectoryPath::pathCaches(), root + QStringLiteral("/Library/Caches"));
    EXPECT_EQ(NSStringZRDirectoryPath::pathDocuments(), root + QStringLiteral("/Documents"));
    EXPECT_EQ(NSStringZRDirectoryPath::pathTmp(), root + QStringLiteral("/tmp"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Library")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Documents")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/tmp")));
}

TEST(HexText, UpperCaseDigitsPerByte)
{
    // The explicit length is needed because the first byte is zero; without it QByteArray would
    // stop there and be empty.
    EXPECT_EQ(NSStringZRHexstring::getHexStringWithData(QByteArray("\x00\x0f\xab\xff", 4)), QStringLiteral("000FABFF"));
    EXPECT_EQ(NSStringZRHexstring::getHexStringWithData(QByteArray()), QStringLiteral(""));
    // QString compares null and empty as equal, so the line above cannot tell them apart and this
    // one has to.
    EXPECT_FALSE(NSStringZRHexstring::getHexStringWithData(QByteArray()).isNull());
}

TEST(Des, CbcWithPkcs7MatchesKnownCipherTexts)
{
    // Cipher texts from an independent DES-CBC implementation, key and IV "lintrove".
    const QString key = QStringLiteral("lintrove-and-more");
    // Padding is added even to a full block: empty text gives 8 bytes (16 digits), and the 8 bytes
    // of "12345678" give 16. The Chinese text is 12 bytes in UTF-8 and also fills 16.
    const struct {
        QString text;
        const char *hex;
    } rows[] = {
        {QStringLiteral(""), "D211370A79E07B13"},
        {QStringLiteral("hello"), "C2F1D12CA1459C0D"},
        {QStringLiteral("12345678"), "FB02598285CAAEB113435F226637D0E5"},
        {QStringLiteral("中文密文"), "22B5823740C4C599C7517C43DBD00EB0"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(NSStringZRDESEncrypt::hexStringByDesEncryptWithString(row.text, key), QLatin1String(row.hex))
            << qPrintable(row.text);
}

TEST(Des, OutputBufferAndKeyLimits)
{
    const QString key = QStringLiteral("lintrove");
    // 1023 bytes and one of padding make 1024, or 2048 hex digits. One more letter needs a whole
    // further block, 1032 bytes, and the result is null.
    EXPECT_EQ(NSStringZRDESEncrypt::hexStringByDesEncryptWithString(QString(1023, u'a'), key).size(), 2048);
    EXPECT_TRUE(NSStringZRDESEncrypt::hexStringByDesEncryptWithString(QString(1024, u'a'), key).isNull());
    // A key shorter than eight bytes gives null, not a padded key.
    EXPECT_TRUE(NSStringZRDESEncrypt::hexStringByDesEncryptWithString(QStringLiteral("x"), QStringLiteral("short")).isNull());
    // The character is encoded as UTF-8, bytes E4 B8 AD; three bytes make four Base64 characters
    // with no "=".
    EXPECT_EQ(NSStringZRDESEncrypt::encodeBase64(QStringLiteral("中")), QStringLiteral("5Lit"));
    EXPECT_EQ(NSStringZRDESEncrypt::decodeBase64(QStringLiteral("5Lit")), QStringLiteral("中"));
}
