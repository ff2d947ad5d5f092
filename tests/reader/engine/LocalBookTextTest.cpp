#include "reader/engine/data/LocalBookText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray txtFixture(const QString &name)
{
    QFile file(QStringLiteral(LINTROVE_READER_FIXTURES "/txt/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// What Qt's own decoder makes of `bytes` as GB18030: nothing when it reports an error.
std::optional<QString> qtGB18030(QByteArrayView bytes)
{
    QStringDecoder decoder("GB18030");
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The cases among `cases`, each between `before` and `after`, that LocalBookText decodes
// otherwise than Qt; the cases in hex, for the failure's message.
std::string decodedOtherwiseThanQt(const QList<QByteArray> &cases, const QByteArray &before = {}, const QByteArray &after = {})
{
    QStringList differing;
    for (const QByteArray &bytes : cases) {
        const QByteArray whole = before + bytes + after;
        if (LocalBookText::decodeAs(whole, "GB18030") != qtGB18030(whole))
            differing << QString::fromLatin1(bytes.left(16).toHex(' '));
    }
    return differing.join(QStringLiteral(" | ")).toStdString();
}

struct Expected {
    QString title;
    qint64 sno;
};

} // namespace

// The same three-chapter book in four encodings: the headings come out the same, each
// at the offset of its line in the decoded text.
TEST(LocalBookText, BooksInEachEncodingSplitIntoTheSameChapters)
{
    struct Case {
        QString file;
        QByteArray detected;
        QString firstHeading;
    };
    const Case cases[] = {
        {"utf8.txt", "UTF-8", "第一章 初入江湖"},
        {"gb18030.txt", "GB18030", "第一章 初入江湖"},
        {"big5.txt", "BIG5", "第一章 初入江湖"},
        {"utf16le-bom.txt", "UTF-16", "第一章 初入江湖"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray bytes = txtFixture(c.file);
        EXPECT_TRUE(LocalBookText::detectCharset(bytes).toUpper().startsWith(c.detected))
            << LocalBookText::detectCharset(bytes).constData();
        const std::optional<QString> text = LocalBookText::decode(bytes);
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->startsWith(QChar(0xFEFF)));
        const QList<LocalBookText::Heading> headings = LocalBookText::findHeadings(*text);
        ASSERT_EQ(headings.size(), 4);
        EXPECT_EQ(headings[0].title, c.firstHeading);
        EXPECT_EQ(headings[0].sno, 1);
        EXPECT_EQ(headings[1].title, "起始");
        EXPECT_EQ(headings[1].sno, 0);
        EXPECT_EQ(headings[1].pos, 0);
        EXPECT_EQ(headings[2].sno, 2);
        EXPECT_EQ(headings[3].sno, 3);
        for (const LocalBookText::Heading &h : headings) {
            if (h.sno == 0)
                continue;
            // The line at the offset, trimmed, is the heading.
            const qsizetype lineEnd = text->indexOf(QRegularExpression("[\r\n]"), h.pos);
            EXPECT_EQ(text->mid(h.pos, lineEnd - h.pos).trimmed(), h.title);
        }
    }
}

TEST(LocalBookText, AnUnknownAnswerDecodesAsUtf8AndInvalidBytesFail)
{
    EXPECT_EQ(LocalBookText::decodingFor("ISO-8859-7"), "UTF-8");
    EXPECT_EQ(LocalBookText::decodingFor(""), "UTF-8");
    EXPECT_EQ(LocalBookText::decode(QByteArray("\xe4\xb8\xad"), "ISO-8859-7"), QString::fromUtf8("中"));
    EXPECT_FALSE(LocalBookText::decode(QByteArray("ab\xff\xfe\xfd"), "ISO-8859-7"));
}

TEST(LocalBookText, EveryDetectorAnswerOfTheTableDecodes)
{
    for (const char *name : {"gb18030", "UTF-8", "UTF-16BE", "UTF-16LE", "UTF-16", "Big5", "Shift_JIS", "windows-1252",
                             "x-euc-tw", "EUC-KR", "EUC-JP"})
        EXPECT_TRUE(LocalBookText::decode(QByteArray("abc"), name)) << name;
}

TEST(LocalBookText, Utf16LittleEndianWithoutMarkDecodesAsSuch)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    const QByteArray bytes = encoder.encode(QStringLiteral("第一章\n正文"));
    EXPECT_EQ(LocalBookText::decode(bytes, "UTF-16LE"), QStringLiteral("第一章\n正文"));
}

// A book of some megabytes is decoded in pieces side by side; the text must be the one
// a single decoder makes of the whole, whatever the set, and a fault in any piece fails
// the whole.
TEST(LocalBookText, ALargeBookDecodesInPiecesAsItWouldWhole)
{
    QString text = QStringLiteral("\uFEFF");
    for (int line = 0; text.size() < 1600 * 1024; ++line) {
        // A zero-width no-break space opening a line is a character, not a mark to drop.
        if (line % 997 == 0)
            text += QChar(0xFEFF);
        text += QStringLiteral("第%1行 这是一行正文，有标点。\n").arg(line);
    }
    for (const char *name : {"UTF-8", "GB18030", "UTF-16LE"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = QStringEncoder(name, QStringEncoder::Flag::Default).encode(text);
        ASSERT_GT(bytes.size(), 2 * 1024 * 1024);
        QStringDecoder whole(name);
        const QString expected = whole.decode(bytes);
        const std::optional<QString> decoded = LocalBookText::decode(bytes, name);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->size(), expected.size());
        EXPECT_TRUE(*decoded == expected);
    }
    QByteArray broken = text.toUtf8();
    broken[broken.size() - 10] = char(0xff);
    EXPECT_FALSE(LocalBookText::decode(broken, "UTF-8"));
}

TEST(LocalBookText, OneUnitInAHundredThatIsNotTextIsTolerated)
{
    struct Case {
        QString text;
        bool isText;
    } cases[] = {
        {QString(99, u'a') + QChar(0x01), true},
        {QString(98, u'a') + QChar(0x01) + QChar(0xFFFD), false},
        {QStringLiteral("第一章\t正文\r\n\f\v") + QChar(0x85) + QChar(0x2028), true},
        {QString(50, u'字') + QChar(0xD800) + QString(49, u'字'), true},
        {QString(50, u'字') + QChar(0xD800) + QChar(0xDC00), true}, // a pair is one character
        {QStringLiteral("\x01\x02"), false},
        {QString(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocalBookText::looksLikeText(c.text), c.isText) << c.text.toStdString();
}

// The count of units that are not text, kept while GB18030 is decoded, refuses a book
// exactly where the count over the decoded text would.
TEST(LocalBookText, AGB18030BookIsRefusedByTheSameCountAsItsText)
{
    struct Case {
        QString text;
        bool isText;
    } cases[] = {
        {QString(99, u'字') + QChar(0x01), true},
        {QString(98, u'字') + QChar(0x01) + QChar(0x7f), false},
        {QString(98, u'a') + QChar(0x0378) + QChar(0x0379), false},               // unassigned in the basic plane
        {QString(99, u'字') + QChar(0xe000), true},                               // private use is text
        {QString(96, u'字') + QString::fromUcs4(U"\U00050000\U00050001"), false}, // unassigned planes
        {QString(97, u'字') + QString::fromUcs4(U"\U00020000"), true},
        {QStringLiteral("第一章\t正文\r\n\f\v"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringEncoder encoder("GB18030");
        const QByteArray bytes = encoder.encode(c.text);
        ASSERT_FALSE(encoder.hasError());
        EXPECT_EQ(LocalBookText::looksLikeText(c.text), c.isText);
        const std::optional<QString> decoded = LocalBookText::decode(bytes, "gb18030");
        EXPECT_EQ(decoded.has_value(), c.isText);
        if (decoded) {
            EXPECT_EQ(*decoded, c.text);
        }
    }
}

TEST(LocalBookText, HeadingRules)
{
    struct Case {
        const char *text;
        QList<Expected> headings;
    };
    const QString longLine = QStringLiteral("第一章") + QString(77, QChar(u'字'));
    const QString maxLine = QStringLiteral("第一章") + QString(76, QChar(u'字'));
    const Case cases[] = {
        {"第一章 开始\n正文", {{"第一章 开始", 1}}},
        {"前言\n第一章 开始\n正文\n第二章 继续", {{"第一章 开始", 1}, {"起始", 0}, {"第二章 继续", 2}}},
        {"\n第一章 开始", {{"第一章 开始", 1}, {"起始", 0}}},
        {"序章\n12|\n　　第三话 远行\r\n  第四节", {{"序章", 1}, {"12|", 2}, {"第三话 远行", 3}, {"第四节", 4}}},
        {"第一章\r第二章\u2028第三章\u2029第四章\u0085第五章",
         {{"第一章", 1}, {"第二章", 2}, {"第三章", 3}, {"第四章", 4}, {"第五章", 5}}},
        {"正文里说第一章\n章节", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QList<LocalBookText::Heading> headings = LocalBookText::findHeadings(QString::fromUtf8(c.text));
        ASSERT_EQ(headings.size(), c.headings.size());
        for (int i = 0; i < headings.size(); ++i) {
            EXPECT_EQ(headings[i].title, c.headings[i].title);
            EXPECT_EQ(headings[i].sno, c.headings[i].sno);
        }
    }
    EXPECT_TRUE(LocalBookText::findHeadings(longLine).isEmpty());
    EXPECT_EQ(LocalBookText::findHeadings(maxLine).size(), 1);
    const QList<LocalBookText::Heading> offsets = LocalBookText::findHeadings(u"a\r\n第一章\n  第二章");
    ASSERT_EQ(offsets.size(), 3);
    EXPECT_EQ(offsets[0].pos, 3);
    EXPECT_EQ(offsets[2].pos, 7);
}

// GB18030 goes through the C library's decoder where that makes Qt's text, through Qt's
// elsewhere: every single code, valid or not, decodes as Qt decodes it, alone and inside
// a text (where the pieces around a code the C library maps otherwise, refuses or leaves
// incomplete are decoded by Qt as well).
TEST(LocalBookText, GB18030DecodesAsQtDecodesEveryCode)
{
    QList<QByteArray> codes;
    for (int first = 0; first < 256; ++first) {
        codes << QByteArray(1, char(first));
        for (int second = 0; second < 256; ++second)
            codes << (QByteArray(1, char(first)) + char(second));
    }
    // Four-byte codes: the whole range of the basic plane, the start of the others and
    // beyond their end.
    for (int first : {0x81, 0x82, 0x83, 0x84, 0x85, 0x90, 0xe3, 0xfe})
        for (int second = 0x30; second <= 0x39; ++second)
            for (int third = 0x81; third <= 0xfe; ++third)
                for (int fourth = 0x30; fourth <= 0x39; ++fourth)
                    codes << (QByteArray(1, char(first)) + char(second) + char(third) + char(fourth));
    EXPECT_EQ(decodedOtherwiseThanQt(codes), "");
    const QByteArray text = QStringEncoder("GB18030").encode(QStringLiteral("第一章 初入江湖\n　　他说：“走吧。”\n"));
    EXPECT_EQ(decodedOtherwiseThanQt(codes, text, text), "");
}

// The import's fixtures and the fuzz seeds (among them rare codes, a byte-order mark,
// malformed and truncated bytes), read as GB18030 whatever they are.
TEST(LocalBookText, GB18030DecodesTheFixturesAsQtDoes)
{
    QList<QByteArray> files;
    for (const QString &folder : {QStringLiteral(LINTROVE_READER_FIXTURES "/txt"), QStringLiteral(LINTROVE_TXT_CORPUS)}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            files << file.readAll();
        }
    }
    ASSERT_GE(files.size(), 10);
    EXPECT_EQ(decodedOtherwiseThanQt(files), "");
}

// A book of the benchmark's kind: one long run of common characters, decoded whole and in
// pieces side by side, is Qt's text.
TEST(LocalBookText, ALongGB18030BookIsQtsText)
{
    QString text;
    for (int chapter = 1; text.size() < 2 * 1024 * 1024; ++chapter) {
        text += QStringLiteral("\n第%1章 远行\n").arg(chapter);
        for (char16_t u = 0x4e00; u < 0x4e00 + 3000; ++u)
            text += QChar(u + (chapter * 7) % 20000);
        text += QStringLiteral("，。！？“”　ａ１Ω€\n");
    }
    const QByteArray bytes = QStringEncoder("GB18030").encode(text);
    const std::optional<QString> whole = LocalBookText::decodeAs(bytes, "GB18030");
    ASSERT_TRUE(whole);
    EXPECT_TRUE(*whole == text);
    const std::optional<QString> book = LocalBookText::decode(bytes, "gb18030");
    ASSERT_TRUE(book);
    EXPECT_TRUE(*book == text);
}
