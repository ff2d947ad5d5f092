#include "reader/engine/data/LocalBookText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(LINTROVE_READER_FIXTURES "/txt/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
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
        const QByteArray bytes = fixture(c.file);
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
    for (const char *name : {"gb18030", "UTF-8", "UTF-16BE", "UTF-16LE", "UTF-16", "Big5", "Shift_JIS",
                             "windows-1252", "x-euc-tw", "EUC-KR", "EUC-JP"})
        EXPECT_TRUE(LocalBookText::decode(QByteArray("abc"), name)) << name;
}

TEST(LocalBookText, Utf16LittleEndianWithoutMarkDecodesAsSuch)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    const QByteArray bytes = encoder.encode(QStringLiteral("第一章\n正文"));
    EXPECT_EQ(LocalBookText::decode(bytes, "UTF-16LE"), QStringLiteral("第一章\n正文"));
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
