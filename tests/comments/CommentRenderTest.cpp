/*
 * Checks how a comment's raw text becomes attributed text with pictures, how that becomes a
 * measured document, and how emoticons in typed text turn back into codes. CommentService::comment
 * replaces each emoticon code with an attachment and can put a badge and a blank in front;
 * CommentTextDocument takes the result and lays it out at a given width. EmoticonAttachments goes
 * the other way, from attachments to codes. An attachment takes up one character of the string, so
 * positions in these tests count a picture as one.
 */
#include "comments/model/CommentAttachments.h"
#include "comments/model/CommentService.h"
#include "comments/model/CommentTextDocument.h"
#include "foundation/values/AppFont.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

namespace {

using platform::AttributedString;

const QChar kObject(platform::attachmentCharacter);

// Gives null both when there is no attachment at that position and when it is of another class.
// The pointer is only borrowed from the text, which must stay alive while it is used.
const CommentImageAttachment *pictureAt(const AttributedString &text, int index)
{
    return dynamic_cast<const CommentImageAttachment *>(text.attributesAt(index).attachment.get());
}

TEST(CommentRender, NilTextIsEmpty)
{
    // The arguments after the text are the font size, the colour, the badge kind with 0 for none,
    // and the line spacing.
    EXPECT_TRUE(CommentService::comment(QString(), 13, Qt::gray, 0, 5).isEmpty());
}

TEST(CommentRender, EmoticonCodeBecomesOnePictureOnItsOwnRun)
{
    const AttributedString text = CommentService::comment("abc[em:qkgirl:007]def", 13, Qt::gray, 0, 5);
    ASSERT_EQ(text.string(), QStringLiteral("abc") + kObject + QStringLiteral("def"));
    const CommentImageAttachment *picture = pictureAt(text, 3);
    ASSERT_NE(picture, nullptr);
    // A picture in a shown comment is 30 by 30; the icons used while typing, further down, are 20
    // by 20.
    EXPECT_EQ(picture->bounds(), QSizeF(30, 30));
    EXPECT_EQ(picture->image(), CommentService::imageOfVIDiviWithNumber(7));
    EXPECT_FALSE(picture->image().isNull());
    // The picture carries none of the text's attributes.
    const platform::TextAttributes at = text.attributesAt(3);
    EXPECT_FALSE(at.font);
    EXPECT_FALSE(at.foregroundColor);
    EXPECT_FALSE(at.lineSpacing);
    EXPECT_EQ(text.attributesAt(0).foregroundColor, QColor(Qt::gray));
    // Position 6 is the last letter of "def", so the text's own attributes resume after the
    // picture.
    EXPECT_EQ(text.attributesAt(6).font, AppFont::hyQiHei(13));
}

struct CodeCase {
    const char *text;
    QString shown;     // the text after rendering
    bool blankPicture; // the one attachment draws nothing
};

TEST(CommentRender, CodesOfAnyCountOfAsciiDigitsArePicturesButOnlyTheFixedSetDraws)
{
    // Two separate decisions are tested: whether the text has the form of a code, and whether
    // there is a picture for its digits. A well-formed code without a picture still becomes an
    // attachment, only a blank one. The digits are looked up as written, so 0001 is not 001.
    const QList<CodeCase> cases{
        {"[em:qkgirl:7]", QString(kObject), true}, // digits as written: "VIDivi7.png" is none of ours
        {"[em:qkgirl:067]", QString(kObject), false},    {"[em:qkgirl:068]", QString(kObject), true},
        {"[em:qkgirl:000]", QString(kObject), true},     {"[em:qkgirl:0001]", QString(kObject), true},
        {"[em:qkgirl:12345]", QString(kObject), true}, // any count of digits is a code
        {"[EM:qkgirl:001]", "[EM:qkgirl:001]", false},   {"[em:qkgirl:]", "[em:qkgirl:]", false},
        {"[em:qkgirl:٠٠١]", "[em:qkgirl:٠٠١]", false}, // other scripts' digits stay text
        {"[em:qkgirl:../x]", "[em:qkgirl:../x]", false},
    };
    for (const CodeCase &c : cases) {
        const AttributedString text = CommentService::comment(QString::fromUtf8(c.text), 13, Qt::gray, 0, 5);
        EXPECT_EQ(text.string(), c.shown) << c.text;
        if (c.shown == QString(kObject)) {
            const CommentImageAttachment *picture = pictureAt(text, 0);
            ASSERT_NE(picture, nullptr) << c.text;
            // A blank picture keeps its full size, so it takes the same room in the line as one
            // that draws.
            EXPECT_EQ(picture->bounds(), QSizeF(30, 30)) << c.text;
            EXPECT_EQ(picture->image().isNull(), c.blankPicture) << c.text;
        }
    }
}

TEST(CommentRender, BadgesOfEachKindAndOutOfRange)
{
    // Indexed by kind - 1, so kind 2 is the dollar picture and kinds 1, 3 and 4 are the tickets.
    const char *const names[] = {"cmt_ticket1.png", "cmt_dollar.png", "cmt_ticket5.png", "cmt_ticket10.png"};
    for (qint64 kind = 1; kind <= 4; ++kind) {
        const AttributedString text = CommentService::comment("abc", 13, Qt::gray, kind, 5);
        ASSERT_EQ(text.string(), QString(kObject) + QStringLiteral(" abc")) << kind;
        const CommentImageAttachment *badge = pictureAt(text, 0);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(CommentService::badgePictureName(kind), QString::fromLatin1(names[kind - 1]));
        EXPECT_FALSE(badge->image().isNull());
        EXPECT_EQ(badge->bounds(), QSizeF(badge->image().size())); // at its own size
        // The blank between badge and text has no attributes.
        EXPECT_FALSE(text.attributesAt(1).font) << kind;
    }
    // The values on both sides of the range 1 to 4 give the bare text, without even the blank, and
    // no picture name.
    for (const qint64 kind : {-1, 0, 5, 100}) {
        EXPECT_EQ(CommentService::comment("abc", 13, Qt::gray, kind, 5).string(), "abc") << kind;
        EXPECT_FALSE(CommentService::badgePictureName(kind)) << kind;
    }
}

TEST(CommentRender, LineSpacingNotAboveZeroIsFive)
{
    // Each pair is the spacing asked for and the one used. Zero and negative values fall back to
    // 5.
    const QList<std::pair<qreal, qreal>> cases{{0, 5}, {-3, 5}, {8, 8}, {5, 5}};
    for (const auto &[given, used] : cases)
        EXPECT_EQ(CommentService::comment("abc", 13, Qt::gray, 0, given).attributesAt(0).lineSpacing, used) << given;
}

TEST(CommentRender, CodesAndPicturesOfNumbers)
{
    // Numbers are padded to at least three digits and never cut, so 1000 keeps all four. A code is
    // made even for a number that has no picture.
    const QList<std::pair<qint64, QString>> cases{{0, "[em:qkgirl:000]"},
                                                  {7, "[em:qkgirl:007]"},
                                                  {42, "[em:qkgirl:042]"},
                                                  {67, "[em:qkgirl:067]"},
                                                  {1000, "[em:qkgirl:1000]"}};
    for (const auto &[number, code] : cases)
        EXPECT_EQ(CommentService::bbCodeOfVIDiviWithNumber(number), code) << number;
    for (qint64 n = 1; n <= CommentService::kEmoticonCount; ++n)
        EXPECT_FALSE(CommentService::imageOfVIDiviWithNumber(n).isNull()) << n;
    // 0 and 68 lie just outside the range, the other two far from it.
    for (const qint64 n : {0, 68, 1000, -1})
        EXPECT_TRUE(CommentService::imageOfVIDiviWithNumber(n).isNull()) << n;
}

TEST(CommentRender, VipColourBands)
{
    // The rows stand at the edges where the colour changes: 2 to 3, 5 to 6, 9 to 10 and 11 to 12.
    // Levels below zero share the lowest colour, and levels above 12 keep the highest.
    const QList<std::pair<qint64, QColor>> cases{
        {-1, QColor(0, 204, 51)},  {0, QColor(0, 204, 51)},   {2, QColor(0, 204, 51)},    {3, QColor(255, 102, 0)},
        {5, QColor(255, 102, 0)},  {6, QColor(51, 153, 255)}, {9, QColor(117, 166, 191)}, {10, QColor(253, 147, 2)},
        {11, QColor(253, 147, 2)}, {12, QColor(213, 7, 7)},   {30, QColor(213, 7, 7)}};
    for (const auto &[level, colour] : cases)
        EXPECT_EQ(CommentService::bgColorForVip(level), colour) << level;
}

TEST(CommentRender, DocumentHasImageFragmentsAndTheLineSpacingAndNoMarkup)
{
    // One text with all the parts at once: tags, a code that draws, an entity, a code without a
    // picture, and a badge of kind 2 in front.
    const AttributedString text = CommentService::comment("<b>粗</b>[em:qkgirl:001]&amp;[em:qkgirl:9999]", 13, Qt::gray, 2, 8);
    const auto doc = CommentTextDocument::document(text, 300);
    // The markup is shown as written.
    EXPECT_EQ(doc->toPlainText().remove(kObject), QStringLiteral(" <b>粗</b>&amp;"));
    int images = 0;
    QList<QSizeF> sizes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // With this height type the 8 is added between the lines; it does not set the height of
        // the lines themselves.
        EXPECT_EQ(block.blockFormat().lineHeight(), 8);
        EXPECT_EQ(block.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                ++images;
                sizes << QSizeF(format.toImageFormat().width(), format.toImageFormat().height());
            } else {
                EXPECT_NE(format.fontWeight(), QFont::Bold);
            }
        }
    }
    EXPECT_EQ(images, 3); // the badge and two emoticons (one blank)
    // Index 0 is the badge at its own size, so the emoticons follow at 1 and 2. value() gives a
    // default size when the list is too short, so a missing picture fails the check without a
    // crash.
    EXPECT_EQ(sizes.value(1), QSizeF(30, 30));
    EXPECT_EQ(sizes.value(2), QSizeF(30, 30));
}

TEST(CommentRender, WiderSpacingMakesTallerText)
{
    // Twelve repeats make 96 characters, far more than fit into a width of 200. The text has to
    // wrap, because spacing between lines shows only where there are several.
    const QString longText = QStringLiteral("一段很长的评论，").repeated(12);
    const qreal tight = CommentTextDocument::size(CommentService::comment(longText, 13, Qt::gray, 0, 1), 200).height();
    const qreal loose = CommentTextDocument::size(CommentService::comment(longText, 13, Qt::gray, 0, 8), 200).height();
    EXPECT_GT(loose, tight);
    // A QTextDocument without text still has the height of a line, so an empty text needs its own
    // answer of zero.
    EXPECT_EQ(CommentTextDocument::size(AttributedString(), 200), QSizeF(0, 0));
    // A line with an emoticon is at least as tall as the picture.
    EXPECT_GE(CommentTextDocument::size(CommentService::comment("[em:qkgirl:001]", 13, Qt::gray, 0, 5), 200).height(), 30);
}

TEST(CommentRender, EmoticonAttachmentsConvertBackToCodes)
{
    EXPECT_EQ(EmoticonAttachments::convertVIDiviToBBCode(AttributedString("plain")), "plain");
    AttributedString left = EmoticonAttachments::stringOfIcon(3);
    AttributedString right = EmoticonAttachments::stringOfIcon(67);
    const auto *icon = dynamic_cast<const VIDiviIconTextAttachment *>(left.attributesAt(0).attachment.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->iconNumber(), 3);
    EXPECT_EQ(icon->bounds(), QSizeF(20, 20));
    // Joining the strings keeps the placeholder characters but loses their attributes, so the
    // attachments are put back by hand. The first icon is at 0, "word" takes 1 to 4, and the
    // second icon is at 5.
    AttributedString both(left.string() + QStringLiteral("word") + right.string());
    both.addAttributes(0, 1, left.attributesAt(0));
    both.addAttributes(5, 1, right.attributesAt(0));
    EXPECT_EQ(EmoticonAttachments::convertVIDiviToBBCode(both), "[em:qkgirl:003]word[em:qkgirl:067]");
}

} // namespace
