/*
 * Checks the exact output of string and byte helpers: digests, trimming, base64, percent-encoding,
 * query strings and appending to a file. The tests share no state; several walk a table of rows
 * and feed the same input through more than one entry point, so the variants must agree with each
 * other. Many helpers report failure with a null QString, and QString's == treats null and empty
 * as equal. That is why isNull() is checked separately wherever the difference matters.
 */
#include "foundation/values/NSDataExtension.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/NSStringZRURLEncoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace ext = NSStringExtension;

TEST(StringDigests, TextsHaveFixedCaseAndLength)
{
    // MD5 text is expected in upper case and SHA-1 text in lower case. The rows cover empty, ASCII
    // and multi-byte input.
    const struct {
        QString text;
        const char *md5;
        const char *sha1;
    } rows[] = {
        {QStringLiteral(""), "D41D8CD98F00B204E9800998ECF8427E", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {QStringLiteral("abc"), "900150983CD24FB0D6963F7D28E17F72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {QStringLiteral("中文"), "A7BAC2239FCDCB3A067903D8077C4A07", "7be2d2d20c106eee0836c9bc2b939890a78e8fb3"},
    };
    // Four MD5 routes must agree on each row: two taking a QString and two taking its UTF-8 bytes.
    // That ties the string versions to UTF-8, which the Chinese row would reveal if another
    // encoding were used.
    for (const auto &row : rows) {
        EXPECT_EQ(ext::MD5EncodedString(row.text), QLatin1String(row.md5));
        EXPECT_EQ(ext::MD5(row.text), QLatin1String(row.md5));
        EXPECT_EQ(NSDataExtension::MD5EncodedString(row.text.toUtf8()), QLatin1String(row.md5));
        // This variant returns the raw digest bytes, so they are turned into hex first; toHex()
        // writes lower case, hence toUpper().
        EXPECT_EQ(NSDataExtension::MD5(row.text.toUtf8()).toHex().toUpper(), QByteArray(row.md5));
        EXPECT_EQ(ext::sha1(row.text), QLatin1String(row.sha1));
    }
    const QString abc = QStringLiteral("abc");
    // These digests are lower-case hex like SHA-1, two digits for each byte: 56 digits for 224
    // bits, up to 128 for 512 bits.
    EXPECT_EQ(ext::sha224(abc), QStringLiteral("23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"));
    EXPECT_EQ(ext::sha256(abc), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(
        ext::sha384(abc),
        QStringLiteral("cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"));
    EXPECT_EQ(ext::sha512(abc), QStringLiteral("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                               "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"));
}

TEST(StringDigests, HmacSha1GivesRawMacBytesOfUtf8)
{
    const QByteArray mac = ext::HMACSHA1EncodedDataWithKey(QStringLiteral("what do ya want for nothing?"),
                                                           QStringLiteral("Jefe"));
    // The result is the 20 raw bytes of the MAC, not its 40 hex digits; callers that need text
    // must convert it themselves.
    EXPECT_EQ(mac.size(), 20);
    EXPECT_EQ(mac.toHex(), QByteArray("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"));
    // The byte version takes the message already encoded but the key still as a string, so a
    // non-ASCII key also checks how the key is turned into bytes.
    EXPECT_EQ(NSDataExtension::HMACSHA1EncodedDataWithKey(QStringLiteral("消息").toUtf8(), QStringLiteral("密钥")).toHex(),
              QByteArray("df460a80c16fddcda01ae9bcecef28de7d497aa3"));
}

TEST(StringTests, TrimEmptinessAndEquality)
{
    // Only the ends are trimmed; the space between a and b stays.
    EXPECT_EQ(ext::trim(QStringLiteral(" \t a b \n")), QStringLiteral("a b"));
    // isEmpty looks past white space, while notEmpty below counts a single space as content. The
    // two are therefore not opposites and cannot be swapped for each other.
    EXPECT_TRUE(ext::isEmpty(QStringLiteral("   \n")));
    EXPECT_TRUE(ext::isEmpty(QString()));
    EXPECT_FALSE(ext::isEmpty(QStringLiteral(" x ")));
    EXPECT_TRUE(ext::empty(QStringLiteral("")));
    EXPECT_TRUE(ext::notEmpty(QStringLiteral(" ")));
    EXPECT_TRUE(ext::is(QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_TRUE(ext::isNot(QStringLiteral("a"), QStringLiteral("A")));

    // Null equals only null here, unlike QString's own ==, which would call a null and an empty
    // string equal. Both argument orders are tried.
    EXPECT_TRUE(ext::stringIsEqualTo(QString(), QString()));
    EXPECT_FALSE(ext::stringIsEqualTo(QString(), QStringLiteral("")));
    EXPECT_FALSE(ext::stringIsEqualTo(QStringLiteral(""), QString()));
    EXPECT_TRUE(ext::stringIsEqualTo(QStringLiteral("中"), QStringLiteral("中")));
    EXPECT_FALSE(ext::stringIsEqualTo(QStringLiteral("a"), QStringLiteral("b")));
}

TEST(StringTests, ConvertToJsonObjectIsPlainReplacement)
{
    // Each = becomes ":" and each & becomes "," with the quotes included, and the whole is wrapped
    // in {" and "}. Nothing is parsed, so a quote in the input is carried over as it stands, as
    // the next check shows.
    EXPECT_EQ(ext::convertToJSONObject(QStringLiteral("a=1&b=2")), QStringLiteral("{\"a\":\"1\",\"b\":\"2\"}"));
    EXPECT_EQ(ext::convertToJSONObject(QStringLiteral("a\"=")), QStringLiteral("{\"a\"\":\"\"}"));
}

TEST(StringBase64, TextCodecRoundTripsAndRejectsInvalidUtf8)
{
    // The text is encoded as UTF-8 first: 5 ASCII bytes and 2 characters of 3 bytes make 11 bytes,
    // so the fourth group holds two bytes and ends in one "=".
    EXPECT_EQ(ext::encodeBase64(QStringLiteral("user:密码")), QStringLiteral("dXNlcjrlr4bnoIE="));
    EXPECT_EQ(ext::decodeBase64(QStringLiteral("dXNlcjrlr4bnoIE=")), QStringLiteral("user:密码"));
    EXPECT_EQ(ext::encodeBase64(QStringLiteral("")), QStringLiteral(""));
    EXPECT_FALSE(ext::encodeBase64(QStringLiteral("")).isNull());
    // 0xFF cannot occur in UTF-8, so decoding gives null instead of a replacement character.
    EXPECT_TRUE(ext::decodeBase64(QStringLiteral("/w==")).isNull()); // the single byte 0xFF
}

TEST(DataBase64, OwnEncoderPadsLastGroup)
{
    // The lengths 0 to 4 reach every padding case. The last row passes its length explicitly
    // because its zero byte would otherwise end the C string early.
    const struct {
        QByteArray data;
        const char *text;
    } rows[] = {
        {QByteArray(), ""},
        {QByteArray("M"), "TQ=="},
        {QByteArray("Ma"), "TWE="},
        {QByteArray("Man"), "TWFu"},
        {QByteArray("\xff\xfe\xfd\x00", 4), "//79AA=="},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(NSDataExtension::encodBase64(row.data), QLatin1String(row.text)) << row.text;
        EXPECT_EQ(NSDataExtension::decodBase64(QLatin1String(row.text)), row.data) << row.text;
    }
    EXPECT_FALSE(NSDataExtension::encodBase64(QByteArray()).isNull());
}

TEST(DataBase64, OwnDecoderSkipsWhatItCannotRead)
{
    // A "=" flushes the group begun before it and stops. In "TWFuTQ==TWFu" the first group gives
    // Man, TQ gives M and the rest is never read. Without a "=", a partial group such as "TWF"
    // yields nothing.
    const struct {
        const char *text;
        QByteArray data;
    } rows[] = {
        {"TW\nFu", QByteArray("Man")},        // a line break inside a group
        {" T W F u ", QByteArray("Man")},     // white space
        {"TWF", QByteArray()},                // incomplete group without "=" is dropped
        {"TWFuTQ==TWFu", QByteArray("ManM")}, // "=" ends decoding
        {"TWFu=TWFu", QByteArray("Man")},     // "=" at the start of a group ends it too
        {"TW*E=", QByteArray("Ma")},          // other bytes are skipped
    };
    for (const auto &row : rows)
        EXPECT_EQ(NSDataExtension::decodBase64(QLatin1String(row.text)), row.data) << row.text;
}

TEST(PercentEncoding, OnlyUnreservedCharactersStay)
{
    // A space becomes %20, not +, and é is written as its two UTF-8 bytes, C3 A9.
    const QString text = QStringLiteral("a b&c=d/é'~");
    const QString expected = QStringLiteral("a%20b%26c%3Dd%2F%C3%A9%27~");
    EXPECT_EQ(ext::URLEncodedString(text), expected);
    EXPECT_EQ(ext::urlEncode(text), expected);
    // The encoding name does not change this result: é is still written as UTF-8. For bytes in
    // another encoding, use urlEncodedStringUsingEncoding.
    EXPECT_EQ(ext::URLEncodedStringWithCFStringEncoding(text, "GB18030"), expected);
    EXPECT_EQ(NSStringZRURLEncoding::urlEncodedString(text), expected);
    EXPECT_EQ(ext::URLEncodedString(QStringLiteral("AZaz09-._~!*();:@+$,?#[]%")),
              QStringLiteral("AZaz09-._~%21%2A%28%29%3B%3A%40%2B%24%2C%3F%23%5B%5D%25"));
    // QString stores this character as two surrogates; they must be joined into one four-byte
    // sequence, not encoded one by one.
    EXPECT_EQ(ext::URLEncodedString(QStringLiteral("😀")), QStringLiteral("%F0%9F%98%80"));
    EXPECT_EQ(ext::URLEncodedString(QStringLiteral("")), QStringLiteral(""));
}

TEST(PercentEncoding, OtherEncodingsWriteTheirOwnBytes)
{
    EXPECT_EQ(NSStringZRURLEncoding::urlEncodedStringUsingEncoding(QStringLiteral("中 a"), "GB18030"),
              QStringLiteral("%D6%D0%20a"));
    // ISO-8859-1 has no such character, so the whole result is null rather than text with a
    // substitute in it.
    EXPECT_TRUE(NSStringZRURLEncoding::urlEncodedStringUsingEncoding(QStringLiteral("中"), "ISO-8859-1").isNull());
    // A plus sign is kept on decoding; it does not stand for a space.
    EXPECT_EQ(NSStringZRURLEncoding::urlDecodedStringUsingEncoding(QStringLiteral("%D6%D0+x"), "GB18030"),
              QStringLiteral("中+x"));
}

TEST(PercentEncoding, DecodingIsStrict)
{
    // One bad escape or byte sequence makes the whole result null; no partly decoded text comes
    // back. Hex digits are accepted in either case.
    const struct {
        QString text;
        QString decoded; // null: none
    } rows[] = {
        {QStringLiteral("%E4%B8%AD%20x+y"), QStringLiteral("中 x+y")},
        {QStringLiteral("%e4%b8%ad"), QStringLiteral("中")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("100%"), QString()},
        {QStringLiteral("%4"), QString()},
        {QStringLiteral("%zz"), QString()},
        {QStringLiteral("%E4%B8"), QString()}, // cut UTF-8 sequence
        {QStringLiteral("%FF"), QString()},
    };
    for (const auto &row : rows) {
        const QString decoded = ext::urlDecode(row.text);
        // The comparison after this one would accept an empty string where null is expected, so
        // nullness is compared first.
        EXPECT_EQ(decoded.isNull(), row.decoded.isNull()) << qPrintable(row.text);
        EXPECT_EQ(decoded, row.decoded) << qPrintable(row.text);
        EXPECT_EQ(NSStringZRURLEncoding::urlDecodedString(row.text), decoded);
    }
    EXPECT_EQ(ext::asDecodeURI(QStringLiteral("")), QStringLiteral(""));
    EXPECT_FALSE(ext::asDecodeURI(QStringLiteral("")).isNull());
    EXPECT_EQ(ext::asDecodeURI(QStringLiteral("%E4%B8%AD")), QStringLiteral("中"));
    EXPECT_TRUE(ext::asDecodeURI(QStringLiteral("%E4")).isNull());
}

TEST(QueryStrings, DictionaryValuesAreReadAsTextAndEscaped)
{
    // QVariantMap iterates in key order, so the output is sorted whatever the order here. Values
    // are read as text, true giving 1 and the null value <null>, and then escaped; keys are
    // written as they are, so k/ keeps its slash.
    const QVariantMap dictionary{
        {QStringLiteral("b"), QStringLiteral("x y&z")},      {QStringLiteral("a"), 5},     {QStringLiteral("c"), 1.5},
        {QStringLiteral("d"), QVariant::fromValue(nullptr)}, {QStringLiteral("k/"), true},
    };
    EXPECT_EQ(ext::queryStringFromDictionary(dictionary), QStringLiteral("a=5&b=x%20y%26z&c=1.5&d=%3Cnull%3E&k/=1"));
    EXPECT_EQ(ext::queryStringFromDictionary({}), QStringLiteral(""));
}

TEST(QueryStrings, ArrayKeepsOrderAndLeavesOutOtherKinds)
{
    EXPECT_EQ(ext::queryStringFromArray({QStringLiteral("n"), 5}), QStringLiteral("n=5"));
    // Elements are taken in twos, key then value. The pairs with a list or an invalid QVariant as
    // value are left out, the number 7 is accepted as a key, and the remaining pairs keep their
    // order.
    const QVariantList pairs{QStringLiteral("z"),
                             QStringLiteral("a b"),
                             QStringLiteral("list"),
                             QVariantList{1},
                             7,
                             QStringLiteral("中"),
                             QStringLiteral("gone"),
                             QVariant()};
    EXPECT_EQ(ext::queryStringFromArray(pairs), QStringLiteral("z=a%20b&7=%E4%B8%AD"));
}

TEST(QueryStrings, KeyValuesEndAtTheFirstMissingElement)
{
    // Reading stops at the missing value after c, so d is never reached. The second b replaces the
    // first, and the output is in key order: a=x, then b=2.
    const QVariantList args{QStringLiteral("b"), 1, QStringLiteral("a"), QStringLiteral("x"),
                            QStringLiteral("b"), 2, QStringLiteral("c"), QVariant(),
                            QStringLiteral("d"), 4};
    EXPECT_EQ(ext::queryStringFromKeyValues(args), QStringLiteral("a=x&b=2"));
}

TEST(StringFiles, AppendToFileAppendsOrCreates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    EXPECT_TRUE(ext::appendToFile(QStringLiteral("一"), path, "UTF-8"));
    EXPECT_TRUE(ext::appendToFile(QStringLiteral("二"), path, "UTF-8"));
    // Appending encodes only the new text and leaves the bytes already there alone, so the file
    // ends up holding two encodings: C8 FD is 三 in GB18030.
    EXPECT_TRUE(ext::appendToFile(QStringLiteral("三"), path, "GB18030"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QStringLiteral("一二").toUtf8() + QByteArray("\xc8\xfd"));
    file.close();

    // Both failures are reported by the return value: text the encoding cannot express, and a path
    // whose parent directories do not exist, which are not created.
    EXPECT_FALSE(ext::appendToFile(QStringLiteral("中"), path, "ISO-8859-1"));
    EXPECT_FALSE(ext::appendToFile(QStringLiteral("x"), dir.filePath(QStringLiteral("missing/dir/file")), "UTF-8"));
}
