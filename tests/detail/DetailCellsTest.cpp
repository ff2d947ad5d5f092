// The detail page's cells on their own: comment rows (badges, placeholder avatars,
// the shortened review), emoticon codes, the section title, the action buttons, the
// tags, the fans section's pages and the sign-in banner.

#include "audio/AlbumRecords.h"
#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "detail/kit/MediaDetailCells.h"
#include "detail/kit/MediaDetailCommentOperateTableViewCell.h"
#include "detail/kit/NovelDetailInfoNovelTableViewCell.h"
#include "detail/kit/NovelDetailRecommandView.h"
#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"
#include "detail/kit/NovelDetailTagCollectionViewCell.h"
#include "detail/kit/NovelDetailTagsCellTableViewCell.h"
#include "detail/phone/NovelDetailActionCollectionViewCell.h"
#include "detail/phone/NovelDetailCmtTableViewCell.h"
#include "detail/phone/NovelDetailCommentOperateTableViewCell.h"
#include "detail/phone/NovelDetailFansListTableViewCell.h"
#include "detail/phone/NovelDetailFansTableViewCell.h"
#include "detail/phone/NovelDetailSignInTableViewCell.h"
#include "detail/phone/NovelDetailTitleTableViewCell.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "detail/phone/PublicDynamicSearchBuddyTableViewHeaderFooterView.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/PageDotsView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A plain picture that stands for what a reused row still shows from the comment before.
QImage filled(const QColor &colour)
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The introduction rows show the text compacted, whichever page fills them: each line
// trimmed, empty lines dropped.
TEST(DetailCells, IntroductionRowsShowTheirTextCompacted)
{
    // Covers blanks at both ends, an empty line, two ideographic spaces as an indent, a Windows
    // line end and a last line of blanks. The two real lines remain, joined by one line break with
    // none at the end.
    const QString stored = QStringLiteral("  第一段。 \n\n\u3000\u3000第二段。\r\n  \n");
    const QString shown = QStringLiteral("第一段。\n第二段。");
    MediaDetailIntroduceTableViewCell introduction;
    introduction.configCellData(stored);
    EXPECT_EQ(introduction.introLabel()->attributedText()->string(), shown);
    // The author row takes its introduction as the last argument and must compact it in the same
    // way.
    MediaDetailAuthorInfoTableViewCell author;
    author.configCellData(QString(), QString(), QStringLiteral("作者"), stored);
    EXPECT_EQ(author.authorIntroTextLabel()->attributedText()->string(), shown);
}

// A novel without a category still has its badge: the two blanks either side of nothing.
TEST(DetailCells, AnEmptyCategoryIsABadgeOfItsBlanks)
{
    NovelInfoTableViewCell cell;
    cell.fillType(QString());
    EXPECT_FALSE(cell.mainTypeLabel()->isHidden());
    // Stops the test here if there is no text, since the next line dereferences it.
    ASSERT_TRUE(cell.mainTypeLabel()->attributedText());
    EXPECT_EQ(cell.mainTypeLabel()->attributedText()->string(), QStringLiteral(".    ."));
}

TEST(DetailCells, ShortCommentBadgeFollowsTheVipLevel)
{
    struct Case {
        qint64 level;
        bool shown;
        QString text;
        QColor colour;
        qreal topLeft;
    };
    // Without a badge the top label's left constraint is -36 and with one it is 10, so hiding the
    // badge also shifts the label. The colour depends on the level too: green for 2, red for 12.
    const Case cases[] = {{0, false, {}, {}, -36},
                          {2, true, "VIP2", QColor::fromRgbF(0, 0.8f, 0.2f), 10},
                          {12, true, "VIP12", QColor(213, 7, 7), 10}};
    for (const Case &c : cases) {
        // A new cell for each case keeps a badge of the case before from passing the check.
        NovelDetailSimpleCmtTableViewCell cell;
        cell.fillData({{"commentId", 5}, {"content", "好"}, {"vipLevel", c.level}});
        EXPECT_EQ(!cell.vipLevelLabel()->isHidden(), c.shown) << c.level;
        EXPECT_EQ(cell.topLabelLeftConstraint(), c.topLeft) << c.level;
        if (c.shown) {
            EXPECT_EQ(cell.vipLevelLabel()->text(), c.text);
            EXPECT_EQ(cell.vipLevelLabel()->backgroundColor().color(), c.colour);
        }
    }
}

TEST(DetailCells, ACommentWithoutAvatarShowsThePlaceholderNotTheLastPicture)
{
    NovelDetailSimpleCmtTableViewCell row;
    // What the row showed for the comment before.
    row.avatarImageView()->setImage(filled(Qt::red));
    row.fillData({{"commentId", 2}, {"displayName", "听潮"}, {"content", "好看"}});
    // The data has no avatar, so fillData has to set the placeholder itself. Leaving the image
    // alone would keep the red picture, which in a scrolled list is another reader's avatar.
    EXPECT_EQ(row.avatarImageView()->image(), DetailLook::avatarPlaceholder());

    NovelDetailCmtTableViewCell review;
    review.avatarImageView()->setImage(filled(Qt::blue));
    review.fillData({{"commentId", 3}, {"title", "书评"}, {"content", "好"}});
    EXPECT_EQ(review.avatarImageView()->image(), DetailLook::avatarPlaceholder());

    NovelDetailFansTableViewCell fan;
    fan.avatarImageView()->setImage(filled(Qt::green));
    // The first argument is the rank and appears as it is in the sequence label.
    fan.fillIndex(3, {{"nickName", "星屑"}, {"fansPoint", 12}}, 0);
    EXPECT_EQ(fan.avatarImageView()->image(), DetailLook::avatarPlaceholder());
    EXPECT_EQ(fan.seqLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(fan.fansValueLabel()->text(), QStringLiteral("粉丝值：12"));
}

TEST(DetailCells, AShortCommentWithoutContentRendersASpaceAndARowForgetsItsStickyMark)
{
    NovelDetailSimpleCmtTableViewCell cell;
    cell.fillData({{"commentId", 1}});
    // Missing content becomes one space, not an empty text.
    EXPECT_EQ(cell.cmtLabel()->attributedText().string(), QStringLiteral(" "));
    cell.setTopStyle();
    EXPECT_FALSE(cell.topLabel()->isHidden());
    // Hiding the sticky mark belongs to prepareForReuse; without it the mark would move on with
    // the row to an ordinary comment.
    cell.prepareForReuse();
    EXPECT_TRUE(cell.topLabel()->isHidden());
    // A time that does not parse leaves a fresh row's time empty.
    cell.fillData({{"createTime", "gestern"}});
    EXPECT_TRUE(cell.timeLabel()->text().isEmpty());
}

TEST(DetailCells, AReviewShowsItsFirstHundredCharacters)
{
    const QString hundred(100, QChar(u'海'));
    EXPECT_EQ(NovelDetailCmtTableViewCell::shortened(hundred), hundred);
    // The limit is inclusive: 100 characters stay whole, and the 101st is replaced by the ending
    // that offers the full text.
    EXPECT_EQ(NovelDetailCmtTableViewCell::shortened(hundred + u'光'), hundred + QStringLiteral("...(阅读全文)"));
    EXPECT_EQ(NovelDetailCmtTableViewCell::shortened(QString()), QString(""));

    NovelDetailCmtTableViewCell cell;
    cell.fillData({{"commentId", 9}, {"replyNum", 6}});
    // The data has no like count, which is shown as 0, while replyNum gives the 6.
    EXPECT_EQ(cell.markCntLabel()->attributedText()->string(), QStringLiteral("赞0"));
    EXPECT_EQ(cell.cmtCntLabel()->attributedText()->string(), QStringLiteral("评6"));
}

TEST(DetailCells, EmoticonCodesNameOnlyPicturesOfTheFixedSet)
{
    struct Case {
        QString digits;
        std::optional<QString> picture;
    };
    // A code has to be exactly three digits from 001 to 067. 7 and 0001 fail by their length, 000
    // and 068 by their value, and ../1 because it is no number, so it does not become part of a
    // file name.
    const Case cases[] = {{"001", "VIDivi001.png"}, {"067", "VIDivi067.png"}, {"068", std::nullopt},  {"000", std::nullopt},
                          {"7", std::nullopt},      {"0001", std::nullopt},   {"../1", std::nullopt}, {"", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(CommentService::emoticonPictureName(c.digits), c.picture) << c.digits.toStdString();

    // A code of digits keeps one place; anything else stays text.
    const std::pair<QString, QString> texts[] = {
        {"abc[em:qkgirl:007]def", QStringLiteral("abc\ufffcdef")},      {"[em:qkgirl:7]", QStringLiteral("\ufffc")},
        {"[EM:qkgirl:001]", QStringLiteral("[EM:qkgirl:001]")},         {"[em:qkgirl:]", QStringLiteral("[em:qkgirl:]")},
        {"[em:qkgirl:../../x]", QStringLiteral("[em:qkgirl:../../x]")},
    };
    // The text check is looser than the name check: [em:qkgirl:7] gets its place, the object
    // replacement character U+FFFC, though 7 names no picture. The prefix is case-sensitive and at
    // least one digit is needed.
    for (const auto &[text, shown] : texts)
        EXPECT_EQ(CommentService::comment(text, 13, Qt::black, 0, 5).string(), shown) << text.toStdString();
}

TEST(DetailCells, ATitleShowsOnlyTheLinksItIsGiven)
{
    NovelDetailTitleTableViewCell cell;
    cell.configTitle("粉丝排行榜", "如何获得粉丝值", "查看更多>>");
    EXPECT_FALSE(cell.howToGetLabel()->isHidden());
    EXPECT_EQ(cell.howToGetLabel()->text(), QStringLiteral("如何获得粉丝值"));
    EXPECT_FALSE(cell.moreFansLabel()->isHidden());
    cell.prepareForReuse();
    // The row is used a second time here, so both links of the first title must go, and the
    // dividing line with them.
    cell.configTitle("作品简介", QString(), QString());
    EXPECT_TRUE(cell.howToGetLabel()->isHidden());
    EXPECT_TRUE(cell.moreFansLabel()->isHidden());
    EXPECT_TRUE(cell.spliteLineImageView()->isHidden());
    cell.configTitle("作品简介", " \n ", "");
    EXPECT_TRUE(cell.howToGetLabel()->isHidden()) << "a blank link text counts as none";
}

TEST(DetailCells, ATitlesLinksTellWhichWasTappedOnceADelegateIsSet)
{
    struct Heard : NovelDetailTitleTableViewCellDelegate {
        QList<qint64> presses;
        void novelDetailTitleTableViewCellButtonPress(qint64 type) override { presses << type; }
    } heard;
    NovelDetailTitleTableViewCell cell;
    cell.configTitle("粉丝排行榜", "如何获得粉丝值", "查看更多>>");
    // This tap is lost, not kept for later: the list below holds just the two that follow. The
    // first link reports 1 and the second 2.
    cell.howToGetLabel()->gestureRecognizers().first()->recognize(); // no delegate yet
    cell.setDelegate(&heard);
    cell.howToGetLabel()->gestureRecognizers().first()->recognize();
    cell.moreFansLabel()->gestureRecognizers().first()->recognize();
    EXPECT_EQ(heard.presses, (QList<qint64>{1, 2}));
}

TEST(DetailCells, ActionButtonsCountUpByTheirKind)
{
    NovelDetailActionCollectionViewCell favourite;
    favourite.keep(10, false);
    // The second argument false leaves the button off; countUp then both adds one and turns it on.
    favourite.countUp();
    EXPECT_EQ(favourite.count(), 11);
    EXPECT_TRUE(favourite.isOn()) << "a favourite turns on";
    EXPECT_EQ(favourite.nameLabel()->attributedText()->string(), QStringLiteral("收藏 11"));

    NovelDetailActionCollectionViewCell bounty;
    bounty.pay();
    bounty.countUp();
    // -1 stands for no count: the title shows the bare name, and countUp leaves a bounty as it is.
    EXPECT_EQ(bounty.count(), -1);
    EXPECT_EQ(bounty.nameLabel()->attributedText()->string(), QStringLiteral("打赏"));

    NovelDetailActionCollectionViewCell score;
    // star() makes this the score button, which hides its dividing line; countUp takes its 4 to 5.
    score.star(4);
    EXPECT_TRUE(score.splitLineView()->isHidden());
    score.countUp();
    EXPECT_EQ(score.actionType(), NovelDetailAction::Score);
    EXPECT_EQ(score.count(), 5);
}

TEST(DetailCells, ALongCountTurnsSmallerAndKeepsClearOfTheDividers)
{
    struct Case {
        qint64 count;
        bool smaller;
    } cases[] = {{301, false}, {98765432198, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        NovelDetailActionCollectionViewCell cell;
        cell.setFrame(QRectF(0, 0, 75, 60));
        cell.keep(c.count, false);
        const platform::Label *name = cell.nameLabel();
        ASSERT_TRUE(name->attributedText().has_value());
        // Width the title would need in its normal sizes, measured with so much room that it does
        // not wrap. It tells whether the text really is too wide for the label.
        const qreal fullWidth = platform::TextMeasure::boundingSize(DetailLook::titleWithCount(QStringLiteral("收藏"),
                                                                                               c.count, Palette::textLight,
                                                                                               14, 10, QStringLiteral(" ")),
                                                                    10000)
                                    .width();
        // Checks the case itself: a font in which the long count still fitted would leave the
        // shrinking untested.
        ASSERT_EQ(fullWidth > name->frame().width(), c.smaller) << fullWidth;
        // In a button 75 wide, 4 points stay free on each side, which leaves at most 67 for the
        // title.
        EXPECT_GE(name->frame().left(), 4);
        EXPECT_LE(name->frame().right(), 75 - 4);
        EXPECT_LE(platform::TextMeasure::boundingSize(*name->attributedText(), 10000).width(), name->frame().width());
        EXPECT_EQ(*name->attributedText()->attributesAt(0).font != AppFont::hyQiHei(14), c.smaller);
    }
}

TEST(DetailCells, TheBountyButtonKeepsTheCountItWasGiven)
{
    NovelDetailActionCollectionViewCell button;
    button.thumbsUp(5);
    button.pay();
    // pay() changes the kind of the button but not the count set by thumbsUp.
    EXPECT_EQ(button.count(), 5);
    EXPECT_EQ(button.actionType(), NovelDetailAction::Bounty);
}

// The button's own "+1": a second up to half the title's height fading in, a second up
// to the top fading out; a call while it runs starts nothing.
TEST(DetailCells, AButtonsPlusOneRisesInTwoStepsAndNeverTwiceAtOnce)
{
    // Time moves only through advance(), so the animation can be stopped at an exact moment.
    // Declared before the button, the clock also outlives it.
    platform::ManualClock clock;
    NovelDetailActionCollectionViewCell button;
    button.setFrame(QRectF(0, 0, 75, 64));
    button.thumbsUp(3);
    // The title's centre is the start of the rise, so it must be laid out before it is read.
    button.layoutIfNeeded();
    const QPointF title = button.nameLabel()->frame().center();
    platform::Label *plus = button.plusLabel();
    EXPECT_TRUE(plus->isHidden());
    button.doPlusAnimator();
    EXPECT_FALSE(plus->isHidden());
    EXPECT_EQ(plus->alpha(), 0);
    EXPECT_EQ(plus->frame().center(), title);
    clock.advance(std::chrono::milliseconds(1000));
    QCoreApplication::processEvents();
    EXPECT_NEAR(plus->frame().center().y(), title.y() / 2, 0.5);
    EXPECT_NEAR(plus->alpha(), 1, 0.01);
    // If this call started again, the label would jump back to the title and to alpha 0.
    button.doPlusAnimator();
    EXPECT_NEAR(plus->frame().center().y(), title.y() / 2, 0.5) << "no second rise over the first";
    // 1500 ms in all, half-way through the second step, so the label is partly faded.
    clock.advance(std::chrono::milliseconds(500));
    QCoreApplication::processEvents();
    EXPECT_GT(plus->alpha(), 0);
    EXPECT_LT(plus->alpha(), 1);
    // 2100 ms in all, past the end at 2000. The label is then hidden and put back to alpha 1 and
    // the title's centre, and the running flag is cleared.
    clock.advance(std::chrono::milliseconds(600));
    QCoreApplication::processEvents();
    EXPECT_TRUE(plus->isHidden());
    EXPECT_EQ(plus->alpha(), 1);
    EXPECT_EQ(plus->frame().center(), title);
    EXPECT_FALSE(button.isAnimator());
}

TEST(DetailCells, TagsKeepWhatTheyShowedForAnEmptyListAndAreAtLeast35High)
{
    NovelDetailTagsCellTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, 44));
    cell.configTagsData({"冒险"});
    const qreal oneLine = cell.getHeight();
    EXPECT_GE(oneLine, NovelDetailTagsCellTableViewCell::kMinimumHeight);
    // A single line needs one chip height and at most 20 points of margin.
    EXPECT_LE(oneLine, NovelDetailTagsCellTableViewCell::kChipHeight + 20);
    // An empty list is ignored, not taken as a wish to clear: tags and height stay as they were.
    cell.configTagsData({});
    EXPECT_EQ(cell.tagList(), QStringList{"冒险"});
    EXPECT_EQ(cell.getHeight(), oneLine);
    QVariantList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("标签%1").arg(i);
    cell.configTagsData(many);
    EXPECT_GT(cell.getHeight(), 35) << "chips wrap onto more lines";
    EXPECT_EQ(cell.chips().size(), 30);
    // Rows packed from the list's left side with 5-point gaps, rows 5 points apart.
    cell.setNeedsLayout();
    // Chip frames are set during layout, so it is forced before they are read.
    cell.layoutIfNeeded();
    const QRectF first = cell.chips().at(0)->frame();
    const QRectF second = cell.chips().at(1)->frame();
    EXPECT_EQ(first.topLeft(), QPointF(15, 10));
    EXPECT_EQ(second.left() - first.right(), 5);
    // Finds the first chip that starts lower than the first one, which is where the second line
    // begins. It must stand at the left edge again, 5 points under the chips above.
    const auto wrapped = std::find_if(cell.chips().cbegin(), cell.chips().cend(), [&](NovelDetailTagCollectionViewCell *chip) {
        return chip->frame().top() > first.top();
    });
    ASSERT_NE(wrapped, cell.chips().cend());
    EXPECT_EQ((*wrapped)->frame().topLeft(), QPointF(15, first.bottom() + 5));
}

TEST(DetailCells, ATagChipIsItsTagInNinePointGreyOnRoundedCorners)
{
    NovelDetailTagCollectionViewCell chip;
    chip.fillTag(QStringLiteral("冒险"));
    EXPECT_EQ(chip.tagLabel()->text(), QStringLiteral("冒险"));
    EXPECT_EQ(chip.tagLabel()->font(), AppFont::hyQiHei(9));
    EXPECT_EQ(chip.tagLabel()->textColor(), Palette::greyF(0.4));
    EXPECT_EQ(chip.tagLabel()->layer()->cornerRadius(), 8);
    NovelDetailTagsCellTableViewCell cell;
    cell.configTagsData({QStringLiteral("冒险"), QStringLiteral("热血")});
    ASSERT_EQ(cell.chips().size(), 2);
    EXPECT_EQ(cell.chips().at(1)->tagLabel()->text(), QStringLiteral("热血"));
}

TEST(DetailCells, TheCommentSwitchTellsOnlyATabChangeAndWritesInTheShownType)
{
    struct Heard : NovelDetailCommentOperateTableViewCellDelegate {
        QList<qint64> changes;
        QList<qint64> writes;
        void novelDetailCommentOperateTypeChange(qint64 type) override { changes << type; }
        void novelDetailCommentOperateWriteComment(qint64 type) override { writes << type; }
    } heard;
    NovelDetailCommentOperateTableViewCell cell;
    cell.setDelegate(&heard);
    EXPECT_EQ(cell.commentType(), 0);
    // Tab 0 is the one shown from the start, so choosing it is no change.
    cell.ZRSegmentViewSelectButton(cell.commentSegment(), 0);
    EXPECT_TRUE(heard.changes.isEmpty()) << "the tab already shown";
    cell.myButtonPress();
    cell.ZRSegmentViewSelectButton(cell.commentSegment(), 1);
    cell.ZRSegmentViewSelectButton(cell.commentSegment(), 1);
    // A second segment view checks that the cell looks at the sender. Without that check its tab 0
    // would set the type back to 0 and add a second change.
    ZRSegmentView other(QRectF(0, 0, 160, 34), {}, {QStringLiteral("甲"), QStringLiteral("乙")});
    cell.ZRSegmentViewSelectButton(&other, 0);
    cell.myButtonPress();
    EXPECT_EQ(cell.commentType(), 1);
    EXPECT_EQ(heard.changes, QList<qint64>{1});
    // One press came while type 0 was shown and one after the switch to type 1.
    EXPECT_EQ(heard.writes, (QList<qint64>{0, 1}));
}

TEST(DetailCells, TheCommentSwitchStandsOnTheRowsBottomLine)
{
    NovelDetailCommentOperateTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, 44));
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
    // The segment is 34 high and starts at 10, so it ends at 44, the height of the row.
    EXPECT_EQ(cell.commentSegment()->frame(), QRectF(15, 10, 160, 34));
}

TEST(DetailCells, TheSignInButtonDoesNothingUntilThePageSetsItsBlock)
{
    NovelDetailSignInTableViewCell cell;
    // This press comes before a block is set and must pass without effect.
    cell.button()->sendTouchUpInside();
    int opened = 0;
    cell.setOpenSignInPage([&] { ++opened; });
    cell.button()->sendTouchUpInside();
    EXPECT_EQ(opened, 1);
}

// Names count from 1 and points fall from 100, so the list is already in ranking order.
QVariantList someFans(int count)
{
    QVariantList fans;
    for (int i = 0; i < count; ++i)
        fans << QVariantMap{{"nickName", QStringLiteral("粉丝%1").arg(i + 1)}, {"fansPoint", 100 - i}};
    return fans;
}

TEST(DetailCells, TheFansSectionShowsTwoPagesOfFiveAndInvitesTheFirstFan)
{
    struct Case {
        int fans;
        int firstPage;
        int secondPage;
        bool dots;
    };
    // The first page takes up to five fans and the second the rest up to ten. The dots appear only
    // when the second page has a row, so 5 fans show none and 6 do; the invitation is for an empty
    // list.
    const Case cases[] = {{0, 0, 0, false}, {5, 5, 0, false}, {6, 5, 1, true}, {10, 5, 5, true}};
    for (const Case &c : cases) {
        NovelDetailFansListTableViewCell cell;
        cell.setFrame(QRectF(0, 0, 375, cell.getHeight()));
        cell.configData(someFans(c.fans));
        EXPECT_EQ(cell.tableView1()->numberOfRowsInSection(0), c.firstPage) << c.fans;
        EXPECT_EQ(cell.tableView2()->numberOfRowsInSection(0), c.secondPage) << c.fans;
        EXPECT_EQ(!cell.pageControl()->isHidden(), c.dots) << c.fans;
        EXPECT_EQ(!cell.emptyTitleLabel()->isHidden(), c.fans == 0) << c.fans;
    }
    NovelDetailFansListTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, cell.getHeight()));
    cell.configData(someFans(6));
    cell.layoutIfNeeded();
    // The dynamic cast also checks that the row is a fan cell. Numbering runs on over the pages:
    // row 0 of the second list is fan 6.
    auto *sixth = dynamic_cast<NovelDetailFansTableViewCell *>(cell.tableView2()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->seqLabel()->text(), QStringLiteral("6"));
    cell.showPage(1);
    EXPECT_EQ(cell.pageControl()->currentPage(), 1);
}

TEST(DetailCells, TheRankingHeaderOfTypeTwoIsAnOrangeBadge)
{
    PublicDynamicSearchBuddyTableViewHeaderFooterView header;
    header.configCellData(2, "粉丝排行榜");
    EXPECT_EQ(header.searchIconLabel()->backgroundColor().color(), QColor(252, 135, 9));
    EXPECT_EQ(header.searchIconLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(header.searchIconLabel()->text(), QString(QChar(0xF007)));
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("粉丝排行榜"));
}

} // namespace

namespace {

TEST(RecommendTile, TheCoverIsAsWideAsTheTileAnd115Over92OfThatHigh)
{
    NovelDetailRecommandView tile;
    tile.setFrame(QRectF(0, 0, 92, 200));
    tile.layoutIfNeeded();
    // The height is the width times 115 / 92, so a tile 92 wide gets a cover 115 high, and the
    // rest of its 200 points stays free.
    EXPECT_EQ(tile.coverImageView()->frame(), QRectF(0, 0, 92, 115));
}

TEST(RecommendTile, EachKindFillsItsIdAndNameAndATapHandsTheIdOn)
{
    NovelDetailRecommandView tile;
    QList<qint64> tapped;
    tile.setTapCellBlock([&](qint64 id) { tapped << id; });
    tile.fillDate({{"novelId", 1001}, {"novelName", "星海拾光录"}});
    EXPECT_EQ(tile.novelId(), 1001);
    EXPECT_EQ(tile.novelName(), QStringLiteral("星海拾光录"));
    tile.tap();
    // The same tile is filled again with another kind. The comic's id goes into novelId() as well
    // and replaces the first, so each tap hands on the id of the latest filling.
    tile.fillComics({{"comicId", 503}, {"comicName", "铁骨少年"}, {"comicCover", ""}});
    EXPECT_EQ(tile.novelId(), 503);
    EXPECT_EQ(tile.nameLabel()->text(), QStringLiteral("铁骨少年"));
    tile.tap();
    EXPECT_EQ(tapped, (QList<qint64>{1001, 503}));
}

TEST(RecommendTile, AnAlbumShowsItsStoredMediumCoverAtOnce)
{
    Album album;
    album.albumId = 7301;
    album.name = QStringLiteral("星海有声");
    album.coverMedium = QStringLiteral("http://127.0.0.1:1/covers/m7301.png");
    // The tile looks for the cover under the path made from album id and address, so the picture
    // is written there before fillAlbum is called.
    const QString path = AlbumFiles::imagePath(album.albumId, album.coverMedium);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage stored(30, 40, QImage::Format_ARGB32);
    stored.fill(QColor(10, 120, 200));
    ASSERT_TRUE(stored.save(path, "PNG"));
    NovelDetailRecommandView tile;
    tile.fillAlbum(album);
    // The test runs no event loop between filling and checking, so the picture must be there when
    // fillAlbum returns. It is brought to the stored picture's format because QImage compares
    // formats too.
    EXPECT_EQ(tile.coverImageView()->image().convertToFormat(QImage::Format_ARGB32), stored);
    EXPECT_EQ(tile.novelId(), 7301);
    EXPECT_EQ(tile.nameLabel()->text(), QStringLiteral("星海有声"));
    // Takes the cover away so that it cannot affect a later test.
    QFile::remove(path);
}

} // namespace

namespace {

TEST(RecommendStrip, ItsMeasuresFollowTheScreenWidth)
{
    using Cell = MediaDetailRecommendTableViewCell;
    struct Case {
        qreal width;
        qreal tileWidth;
        qreal tileHeight;
        qreal cellHeight;
    };
    const Case cases[] = {
        {320, 86.67, 141.30, 171.30}, {375, 105, 171.20, 201.20}, {414, 118, 192.39, 222.39}, {1024, 321.33, 523.91, 553.91}};
    // The figures fit three tiles with 60 points taken off the width: (375 - 60) / 3 = 105. The
    // height is 150/92 of that, 171.20, and the row adds 30 for 201.20.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(Cell::tileWidth(c.width), c.tileWidth, 0.01);
        EXPECT_NEAR(Cell::tileHeight(c.width), c.tileHeight, 0.01);
        EXPECT_NEAR(Cell::cellHeight(c.width), c.cellHeight, 0.01);
        // Three tiles 20 apart fill a page exactly; the fourth starts the next page.
        EXPECT_NEAR(Cell::tileFrame(2, c.width).right(), Cell::pageWidth(c.width), 0.01);
        // The third tile ends where the fourth begins, so the gap between tiles is left out at the
        // page edge.
        EXPECT_NEAR(Cell::tileFrame(3, c.width).left(), Cell::pageWidth(c.width), 0.01);
        EXPECT_NEAR(Cell::tileFrame(4, c.width).left() - Cell::tileFrame(3, c.width).right(), 20, 0.01);
    }
}

// Ids run from 2000, so the id of a tile tells its place in the list.
QVariantList novels(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list << QVariantMap{{"novelId", 2000 + i}, {"novelName", QStringLiteral("推荐%1").arg(i)}};
    return list;
}

TEST(RecommendStrip, NineItemsAtMostThreeToAPageOverThreePageWidths)
{
    struct Case {
        int given;
        int shown;
        qint64 pages;
    };
    // Pages are the shown tiles divided by three, rounded up: 4 tiles need 2. Of 12 items the
    // first nine are kept, so the last tile has id 2008.
    const Case cases[] = {{1, 1, 1}, {3, 3, 1}, {4, 4, 2}, {9, 9, 3}, {12, 9, 3}};
    const qreal screen = platform::Screen::mainBounds().width();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        MediaDetailRecommendTableViewCell cell;
        EXPECT_EQ(cell.pageControl()->numberOfPages(), 3) << "before it is filled";
        cell.configRecommendList(novels(c.given), 2);
        ASSERT_EQ(cell.tiles().size(), c.shown);
        EXPECT_EQ(cell.tiles().last()->novelId(), 2000 + c.shown - 1);
        EXPECT_EQ(cell.pageControl()->numberOfPages(), c.pages);
        EXPECT_EQ(cell.tiles().last()->frame(), MediaDetailRecommendTableViewCell::tileFrame(c.shown - 1, screen));
        // The content stays three pages wide even when the tiles fill just one page.
        EXPECT_EQ(cell.scrollView()->contentSize().width(), 3 * MediaDetailRecommendTableViewCell::pageWidth(screen));
        EXPECT_NEAR(cell.height(), MediaDetailRecommendTableViewCell::cellHeight(screen), 0.001);
    }
}

// Keeps copies of the items handed to the delegate, so a test can compare them with the list it
// passed in.
struct TappedItems : MediaDetailRecommendTableViewCellDelegate {
    QList<QVariantMap> items;
    void mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item) override { items << item; }
};

TEST(RecommendStrip, IsFilledOnceAndATapHandsTheTilesItemOn)
{
    MediaDetailRecommendTableViewCell cell;
    TappedItems tapped;
    cell.setDelegate(&tapped);
    // An empty list does not count as the one filling, so the next call still builds tiles. The
    // call after that is ignored.
    cell.configRecommendList({}, 2);
    EXPECT_TRUE(cell.tiles().isEmpty());
    cell.configRecommendList(novels(4), 2);
    cell.configRecommendList(novels(9), 2);
    ASSERT_EQ(cell.tiles().size(), 4) << "a refreshed page keeps its first recommendations";
    cell.tiles().at(1)->tap();
    ASSERT_EQ(tapped.items.size(), 1);
    EXPECT_EQ(tapped.items.first(), novels(4).at(1).toMap());
}

TEST(WriteCommentRow, ThePencilStandsRightBeforeTheLabelTheTwoCentredAsOne)
{
    MediaDetailCommentOperateTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, 44));
    const QRectF icon = cell.commentIconLabel()->frame();
    const QRectF label = cell.writeCommentBtn()->frame();
    EXPECT_EQ(cell.writeCommentBtn()->title(), QStringLiteral("撰写评论"));
    EXPECT_EQ(cell.commentIconLabel()->font().pointSizeF(), cell.writeCommentBtn()->titleFont().pointSizeF());
    EXPECT_TRUE(cell.commentIconLabel()->textAlignment() & Qt::AlignRight);
    // Both checks together allow a gap from 0 to 4.5 points, without overlap.
    EXPECT_NEAR(icon.right(), label.left(), 4.5);
    EXPECT_LE(icon.right(), label.left());
    EXPECT_NEAR(icon.center().y(), label.center().y(), 0.5);
    // Equal margins mean that the left margin is 375 minus the right edge, so the two sum to 375.
    EXPECT_NEAR(icon.left() + label.right(), 375, 1) << "the pair is centred";
    EXPECT_GE(label.width(), QFontMetricsF(cell.writeCommentBtn()->titleFont()).horizontalAdvance(QStringLiteral("撰写评论")));
}

TEST(AuthorWorks, ATapOnARowLogsItsNumberAndHandsItsItemOn)
{
    struct Heard : MediaDetailAuthorNovelsTableViewCellDelegate {
        QList<QVariantMap> items;
        void mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item) override { items << item; }
    } heard;
    MediaDetailAuthorNovelsTableViewCell cell;
    cell.setDelegate(&heard);
    // Kind 2 reads the novel keys, which are the ones novels() fills in.
    cell.configCellData(novels(3), 2);
    ASSERT_EQ(cell.workLabels().size(), 3);
    // Capture begins just before the tap that has to write the line.
    LogCapture log;
    cell.workLabels().at(2)->gestureRecognizers().first()->recognize();
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("[INFO]"))) << LogCapture::text().toStdString();
    // Rows are numbered from 0: the third line logs 2.
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("row = 2"))) << LogCapture::text().toStdString();
    ASSERT_EQ(heard.items.size(), 1);
    EXPECT_EQ(heard.items.first(), novels(3).at(2).toMap());
}

TEST(AuthorWorks, ARowShowsTheWorksNameUnderTheKeyOfItsKindAndNothingBesides)
{
    struct Case {
        qint64 type;
        const char *key;
        qint64 id;
    };
    const QVariantMap item{{QStringLiteral("name"), QStringLiteral("专辑名")},
                           {QStringLiteral("novelName"), QStringLiteral("小说名")},
                           {QStringLiteral("comicName"), QStringLiteral("漫画名")},
                           {QStringLiteral("albumId"), 11},
                           {QStringLiteral("novelId"), 22},
                           {QStringLiteral("comicId"), 33}};
    // The item carries the keys of all three kinds, so a cell that read the wrong one would show
    // another name. The kind picks the pair: 1 name and albumId, 2 novelName and novelId, 3
    // comicName and comicId.
    for (const Case &c : {Case{1, "name", 11}, Case{2, "novelName", 22}, Case{3, "comicName", 33}}) {
        SCOPED_TRACE(c.type);
        MediaDetailAuthorNovelsTableViewCell cell;
        cell.configCellData({item}, c.type);
        ASSERT_EQ(cell.workLabels().size(), 1);
        const QString name = item.value(QString::fromLatin1(c.key)).toString();
        EXPECT_EQ(cell.workLabels().first()->text(), name);
        // Each line is a row that keeps the work it stands for.
        ASSERT_EQ(cell.workLines().size(), 1);
        NovelDetailInfoNovelTableViewCell *line = cell.workLines().first();
        // workLabels() hands out the label inside the line, the same object and not a copy.
        EXPECT_EQ(line->novelLabel(), cell.workLabels().first());
        EXPECT_EQ(line->novelId(), c.id);
        EXPECT_EQ(line->novelName(), name);
        EXPECT_EQ(line->reuseIdentifier(), QStringLiteral("author_novel_cell_reuse_id"));
    }
}

TEST(AuthorWorks, TheTitleAndTheTwoLinesOfTheNoticeWhichTheNovelPageMayHide)
{
    MediaDetailAuthorNovelsTableViewCell cell;
    EXPECT_EQ(cell.novelTitleLabel()->text(), QStringLiteral("作品集："));
    EXPECT_EQ(cell.copyrightLabel1()->text(), QStringLiteral("未经网站或授权方许可"));
    EXPECT_EQ(cell.copyrightLabel2()->text(), QStringLiteral("请勿转载"));
    cell.setCopyRightInfoHide(true);
    EXPECT_TRUE(cell.copyrightTextView()->isHidden());
    // Hiding is a switch, not a removal: false brings the notice back.
    cell.setCopyRightInfoHide(false);
    EXPECT_FALSE(cell.copyrightTextView()->isHidden());
}

} // namespace
