// The reading of the sources that the resource checks rely on.

#include "SourceScan.h"

#include <gtest/gtest.h>

namespace {

// Folds each find into "what@line", so one list comparison checks names, lines and order together.
QStringList whats(const QList<sourcescan::Asked> &asked)
{
    QStringList list;
    for (const sourcescan::Asked &one : asked)
        list << one.what + u'@' + QString::number(one.line);
    return list;
}

} // namespace

TEST(SourceScan, CommentsGoLiteralsStay)
{
    // Each literal holds something that could mislead the scan: comment marks inside strings, a
    // quote inside a raw string, a quote as a character, and a digit separator that must not open
    // a literal.
    const QString code = QStringLiteral("a(\"// not a comment\"); // gone\n"
                                        "/* gone\n gone */ b(R\"x(/* raw */ \")x\"); c(1'000, '/'); d('\"'); e(\"*/\");");
    const QString stripped = sourcescan::withoutComments(code);
    // Equal length and an equal number of line breaks are what keep match positions usable as line
    // numbers.
    EXPECT_EQ(stripped.size(), code.size());
    EXPECT_EQ(stripped.count(u'\n'), code.count(u'\n'));
    EXPECT_FALSE(stripped.contains(QStringLiteral("gone")));
    for (const char *kept : {"\"// not a comment\"", "R\"x(/* raw */ \")x\"", "'/'", "'\"'", "e(\"*/\")"})
        EXPECT_TRUE(stripped.contains(QString::fromUtf8(kept))) << kept;
}

TEST(SourceScan, IconCodesAreThePrivateUseOnesInEscapesAndNumbers)
{
    // The rejected ones each fail for their own reason: 0x1F00 lies below the range, 0xFFFD above
    // it, 0xE0001 has five digits, x0xE900 is a name, and 0xE920 stands in a comment.
    const QString code = sourcescan::withoutComments(
        QStringLiteral("a(u'\\uE973'); b(0xF007);\nc(0x1F00); d(0xE0001); e(0xFFFD); f(x0xE900); // 0xE920\n"
                       "g(QStringLiteral(\"\\ue096\")); h(0xf8ff);"));
    EXPECT_EQ(whats(sourcescan::iconFontCodesIn(QStringLiteral("x.cpp"), code)),
              (QStringList{QStringLiteral("U+E973@1"), QStringLiteral("U+F007@1"), QStringLiteral("U+E096@3"),
                           QStringLiteral("U+F8FF@3")}));
}

TEST(SourceScan, PictureNamesAreLiteralsOfPicturesAndBareNamesGivenToTheLoader)
{
    const QString code = sourcescan::withoutComments(QStringLiteral(
        "a(QStringLiteral(\"menu_bg.png\")); b(\".png\"); c(\"/comicpics/%1/cover.png\");\n"
        "d(\"tabbar_%1_gray.png\"); e(platform::imageNamed(QStringLiteral(\"left_arrow\"))); f(\"left_arrow\");\n"
        "g(\"cover.jpg\"); // h(\"gone.png\")\n"));
    EXPECT_EQ(whats(sourcescan::pictureNamesIn(QStringLiteral("x.cpp"), code)),
              (QStringList{QStringLiteral("menu_bg.png@1"), QStringLiteral("tabbar_%1_gray.png@2"),
                           QStringLiteral("cover.jpg@3"), QStringLiteral("left_arrow@2")}));
}
