// The cells of a comment's page: what a reused cell forgets, the badge, the review's
// novel and its like, and which pictures may be fetched.

#include "CommentTestSupport.h"
#include "CountGap.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/CommentService.h"
#include "comments/phone/CmtDetailFavCollectionViewCell.h"
#include "comments/phone/CmtDetailLongContentCollectionViewCell.h"
#include "comments/phone/CmtDetailReplyCollectionViewCell.h"
#include "comments/phone/CmtDetailReplyHeaderCollectionReusableView.h"
#include "comments/phone/CmtDetailShortContentCollectionViewCell.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentTextView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using namespace commenttest;
using namespace std::chrono_literals;

// The picture a cell shows while it has no avatar of its own. QImage compares by content, so tests
// can check a cell's picture against it directly.
QImage placeholderAvatar()
{
    return platform::imageNamed(QStringLiteral("acc_deflogo.png"));
}

// Builds a comment as the cells receive it. A null avatar or time leaves the key out altogether,
// so the cell meets a missing entry and not an empty one. The other values are fixed, and tests
// rely on some of them: level 0 shows no badge, and the 4 replies appear on a review's reply
// button.
QVariantMap writer(const QString &name, const QString &avatar, const QString &time)
{
    QVariantMap comment{{"commentId", 7},
                        {"displayName", name},
                        {"content", QStringLiteral("正文[em:qkgirl:003]")},
                        {"roleName", QStringLiteral("书友")},
                        {"vipLevel", 0},
                        {"replyNum", 4}};
    if (!avatar.isNull())
        comment.insert("avatar", avatar);
    if (!time.isNull())
        comment.insert("createTime", time);
    return comment;
}

// One kind of cell through the page's two steps: filled, then reused and filled again.
struct CellKind {
    const char *name;
    // The caller owns the cell it gets.
    std::function<platform::CollectionViewCell *()> make;
    // fill and author cast the cell to the class that the same entry's make returns, so a cell
    // must never be passed to another entry's functions.
    std::function<void(platform::CollectionViewCell *, const QVariantMap &)> fill;
    std::function<const CommentAuthorViews &(platform::CollectionViewCell *)> author;
};

// Wraps three cell classes with different fill methods behind one shape, so that a single loop can
// put them through the same checks.
QList<CellKind> cellKinds()
{
    return {
        {"short", [] { return CmtDetailShortContentCollectionViewCell::instance(); },
         [](platform::CollectionViewCell *c, const QVariantMap &d) {
             static_cast<CmtDetailShortContentCollectionViewCell *>(c)->fillData(d);
         },
         [](platform::CollectionViewCell *c) -> const CommentAuthorViews & {
             return static_cast<CmtDetailShortContentCollectionViewCell *>(c)->author();
         }},
        {"reply", [] { return CmtDetailReplyCollectionViewCell::instance(); },
         [](platform::CollectionViewCell *c, const QVariantMap &d) {
             static_cast<CmtDetailReplyCollectionViewCell *>(c)->fillData(d);
         },
         [](platform::CollectionViewCell *c) -> const CommentAuthorViews & {
             return static_cast<CmtDetailReplyCollectionViewCell *>(c)->author();
         }},
        {"review", [] { return CmtDetailLongContentCollectionViewCell::instance(); },
         [](platform::CollectionViewCell *c, const QVariantMap &d) {
             // The novel is left empty because these checks concern only the writer's part, which
             // comes from the second map.
             static_cast<CmtDetailLongContentCollectionViewCell *>(c)->fillNovel({}, d);
         },
         [](platform::CollectionViewCell *c) -> const CommentAuthorViews & {
             return static_cast<CmtDetailLongContentCollectionViewCell *>(c)->author();
         }},
    };
}

TEST(CommentPageCells, AReusedCellNeverShowsTheWriterTimeOrAvatarOfTheCommentBefore)
{
    fixture::FixtureServer server;
    const QString avatar = server.baseUrl().toString() + QStringLiteral("/avatars/10001.png");
    for (const CellKind &kind : cellKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<platform::CollectionViewCell> cell(kind.make());
        kind.fill(cell.get(), writer(QStringLiteral("第一位"), avatar, QStringLiteral("2016-03-05T20:15:00")));
        // The reference is kept across the reuse below, so the checks before and after look at the
        // same views.
        const CommentAuthorViews &views = kind.author(cell.get());
        // The picture arrives later over the network. Without this wait the reuse below would have
        // no avatar to forget and the check would prove nothing.
        ASSERT_TRUE(testsupport::waitUntil([&] { return views.avatarImageView()->image() != placeholderAvatar(); }, 10000));
        EXPECT_EQ(views.authorNameLabel()->text(), QStringLiteral("第一位"));
        // The time is shown with a blank in place of the T, and the hour stays as the service
        // wrote it.
        EXPECT_EQ(views.timeLabel()->text(), QStringLiteral("2016-03-05 20:15:00"));

        cell->prepareForReuse();
        // The second comment has neither avatar nor time. A fill that wrote only the entries it
        // finds would leave the first writer's values standing.
        kind.fill(cell.get(), writer(QStringLiteral("第二位"), QString(), QString()));
        EXPECT_EQ(views.avatarImageView()->image(), placeholderAvatar());
        EXPECT_EQ(views.authorNameLabel()->text(), QStringLiteral("第二位"));
        EXPECT_EQ(views.timeLabel()->text(), QString());
    }
}

TEST(CommentPageCells, ALateAvatarOfTheCommentBeforeNeverLandsOnTheNextOne)
{
    fixture::FixtureServer server;
    const QString avatar = server.baseUrl().toString() + QStringLiteral("/avatars/10001.png");
    std::unique_ptr<CmtDetailReplyCollectionViewCell> cell(CmtDetailReplyCollectionViewCell::instance());
    cell->fillData(writer(QStringLiteral("第一位"), avatar, QString()));
    // Filled again before the first picture arrived.
    cell->prepareForReuse();
    cell->fillData(writer(QStringLiteral("第二位"), QString(), QString()));
    // First make sure the picture was really asked for; otherwise the last check would pass just
    // because nothing was ever loaded.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            for (const auto &request : server.http().requests())
                if (request.path == "/avatars/10001.png")
                    return true;
            return false;
        },
        10000));
    // A fixed pause in which the answer can come back and, if the cell did not guard against it,
    // replace the placeholder.
    testsupport::waitUntil([] { return false; }, 300);
    EXPECT_EQ(cell->author().avatarImageView()->image(), placeholderAvatar());
}

TEST(CommentPageCells, OnlyWebAddressesAreFetchedForPictures)
{
    QTemporaryDir folder;
    const QString local = folder.filePath(QStringLiteral("face.png"));
    // A real, readable picture that looks nothing like the placeholder, so a cell that did load a
    // local file would be caught.
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(local));
    // The file is given both as a file address and as a bare path. The others are a bundled
    // resource, another network protocol and inline data; each must leave the placeholder in
    // place.
    for (const QString &address : {QUrl::fromLocalFile(local).toString(), local, QStringLiteral("qrc:/images/acc_deflogo.png"),
                                   QStringLiteral("ftp://example.com/a.png"), QStringLiteral("data:image/png;base64,AAAA")}) {
        SCOPED_TRACE(address.toStdString());
        std::unique_ptr<CmtDetailShortContentCollectionViewCell> cell(CmtDetailShortContentCollectionViewCell::instance());
        cell->fillData(writer(QStringLiteral("某人"), address, QString()));
        testsupport::waitUntil([] { return false; }, 100);
        EXPECT_EQ(cell->author().avatarImageView()->image(), placeholderAvatar());
    }
}

TEST(CommentPageCells, TheVipBadgeShowsForALevelAboveNone)
{
    std::unique_ptr<CmtDetailReplyCollectionViewCell> cell(CmtDetailReplyCollectionViewCell::instance());
    QVariantMap reply = writer(QStringLiteral("某人"), QString(), QString());
    cell->fillData(reply);
    EXPECT_TRUE(cell->author().vipLevelLabel()->isHidden());
    // The same cell is filled again without a reuse in between, so the fill itself has to bring
    // back a badge that it hid before.
    reply.insert("vipLevel", 3);
    cell->fillData(reply);
    EXPECT_FALSE(cell->author().vipLevelLabel()->isHidden());
    EXPECT_EQ(cell->author().vipLevelLabel()->text(), QStringLiteral("VIP3"));
    EXPECT_EQ(cell->author().vipLevelLabel()->backgroundColor().color(), CommentService::bgColorForVip(3));
    EXPECT_EQ(cell->replayLabel()->text(), QStringLiteral("回复"));
    EXPECT_EQ(cell->authorName(), QStringLiteral("某人"));
}

TEST(CommentPageCells, AReviewShowsItsNovelsTagsAndKeepsTheDefaultsWithoutANovel)
{
    std::unique_ptr<CmtDetailLongContentCollectionViewCell> cell(CmtDetailLongContentCollectionViewCell::instance());
    // Taken from a fresh cell, as the reference for what must still be there after a fill without
    // a novel.
    const QImage defaultCover = cell->novelCoverImageView()->image();
    QVariantMap review = writer(QStringLiteral("某人"), QString(), QString());
    review.insert("title", QStringLiteral("好书"));
    review.insert("favCount", 12);
    // Set on purpose, so that the check further down that no badge comes before the text has
    // something to refuse.
    review.insert("extType", 2);
    cell->fillNovel({}, review);
    EXPECT_EQ(cell->novelCoverImageView()->image(), defaultCover);
    EXPECT_EQ(cell->novelNameLabel()->text(), QString());
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("好书"));
    EXPECT_EQ(cell->usefulBtn()->title(), QStringLiteral("12"));
    // The 4 is the reply count that writer() puts into each comment.
    EXPECT_EQ(cell->replayBtn()->title(), QStringLiteral("4"));
    // A review never shows a gift badge: its text starts with the text itself.
    EXPECT_TRUE(cell->contentLabel()->attributedText().string().startsWith(QStringLiteral("正文")));

    // The tags sit one level down, under "expand", and are shown joined with " / ".
    const QVariantMap novel{{"novelName", QStringLiteral("星海")},
                            {"expand", QVariantMap{{"tags", QVariantList{"热血", "冒险", "校园"}}}}};
    cell->fillNovel(novel, review);
    EXPECT_EQ(cell->novelNameLabel()->text(), QStringLiteral("星海"));
    EXPECT_EQ(cell->novelTagsLabel()->text(), QStringLiteral("热血 / 冒险 / 校园"));
    // This novel has no "expand" at all. The tags of the novel before must be cleared, not kept.
    cell->fillNovel(QVariantMap{{"novelName", QStringLiteral("无标签")}}, review);
    EXPECT_EQ(cell->novelTagsLabel()->text(), QString());
}

// A review's text cell of the given size, filled with a review liked twelve times.
std::unique_ptr<CmtDetailLongContentCollectionViewCell> reviewOfTwelveLikes(qreal width, qreal height)
{
    std::unique_ptr<CmtDetailLongContentCollectionViewCell> cell(CmtDetailLongContentCollectionViewCell::instance());
    // The buttons and the rising label are placed by the cell's size, so it is set before the
    // fill.
    cell->setFrame(QRectF(0, 0, width, height));
    QVariantMap review = writer(QStringLiteral("某人"), QString(), QString());
    review.insert("favCount", 12);
    cell->fillNovel({}, review);
    return cell;
}

TEST(CommentPageCells, EachSuccessfulLikeShowsTheFilledCountPlusOne)
{
    // Time now moves only when the test advances it, so the label can be checked before and after
    // its animation without racing it.
    platform::ManualClock clock;
    const auto cell = reviewOfTwelveLikes(320, 300);
    // The second round shows that the number comes from the filled count and not from the button's
    // title: 12 + 1 is 13 both times, never 14.
    for (int like = 0; like < 2; ++like) {
        cell->displayPlusLabel();
        EXPECT_FALSE(cell->addOneLabel()->isHidden());
        EXPECT_EQ(cell->usefulBtn()->title(), QStringLiteral("  13"));
        const QRectF start = cell->addOneLabel()->frame();
        // Long enough to carry the animation past its end, where the label is hidden again.
        clock.advance(1100ms);
        EXPECT_TRUE(cell->addOneLabel()->isHidden());
        EXPECT_EQ(cell->addOneLabel()->frame(), start) << "placed again over the like button";
    }
    // Showing the plus one does not touch the stored count, which is why each round starts from 12
    // again.
    EXPECT_EQ(cell->usefulCount(), 12);
}

TEST(CommentPageCells, ButtonsOfAReviewWithoutAModelDoNothing)
{
    std::unique_ptr<CmtDetailLongContentCollectionViewCell> cell(CmtDetailLongContentCollectionViewCell::instance());
    cell->fillNovel({}, writer(QStringLiteral("某人"), QString(), QString()));
    // There is no model yet, so these taps have nowhere to go; the test only needs them to pass
    // without harm.
    cell->usefulBtn()->sendTouchUpInside();
    cell->replayBtn()->sendTouchUpInside();

    auto model = CmtDetailViewModel::longCmtinstanceOfNovel(1002, 9201);
    // Both listeners are in place before the model reaches the cell, so each signal raised by the
    // taps is counted.
    Heard<bool> replies(model->openReplyFormSignal());
    Heard<bool> novels(model->openNovelDetailSignal());
    cell->setCmtDetailViewModel(model);
    cell->replayBtn()->sendTouchUpInside();
    cell->myBtnPress(CmtDetailLongContentCollectionViewCell::NovelTag);
    // No button has the tag 9, so the press must raise neither signal; the counts of one below
    // would show it.
    cell->myBtnPress(9);
    EXPECT_EQ(replies.values.size(), 1);
    EXPECT_EQ(novels.values.size(), 1);
}

TEST(CommentPageCells, TheRepliesHeaderAndTheLikesRowShowTheirCounts)
{
    CmtDetailReplyHeaderCollectionReusableView header;
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("评论 0"));
    header.fillCount(45);
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("评论 45"));
    header.prepareForReuse();
    // Reuse puts the header back to zero, so a count can't carry over to the next use.
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("评论 0"));

    CmtDetailFavCollectionViewCell likes;
    EXPECT_EQ(likes.tipsLabel()->text(), QStringLiteral("0人赞"));
    likes.favCount(7);
    EXPECT_EQ(likes.tipsLabel()->text(), QStringLiteral("7人赞"));
    EXPECT_TRUE(likes.avatarImageView()->isHidden());
    // The cell shows either the count or a picture. Giving it an address, even a null one,
    // switches it to the picture, and a null address leaves the placeholder there.
    likes.avatarImage(QString());
    EXPECT_TRUE(likes.tipsLabel()->isHidden());
    EXPECT_EQ(likes.avatarImageView()->image(), placeholderAvatar());
}

TEST(CommentPageCells, AReviewsCountsStandBesideTheirIcons)
{
    // Holds the animation started by the like at the end, so the gap is measured at a fixed
    // moment.
    platform::ManualClock clock;
    const auto cell = reviewOfTwelveLikes(375, 320);
    // The gaps are measured from real positions, so the layout has to be done first.
    cell->layoutIfNeeded();
    // Each icon is paired with its own button: the comment icon with the replies, the favour icon
    // with the likes.
    for (const auto &[icon, count] :
         {std::pair(cell->commentIconLabel(), cell->replayBtn()), std::pair(cell->favourIconLabel(), cell->usefulBtn())}) {
        // The gap must be at least 3, so the two do not touch, and at most 8, so the count still
        // reads as belonging to its icon.
        const qreal gap = commenttest::countGap(icon, count);
        EXPECT_GE(gap, 3) << count->title().toStdString();
        EXPECT_LE(gap, 8) << count->title().toStdString();
    }
    // After a like the count reads two blanks and one more, still beside its icon.
    cell->displayPlusLabel();
    // The two leading blanks push the digits to the right, so the limit here is 14 and not 8.
    EXPECT_LE(commenttest::countGap(cell->favourIconLabel(), cell->usefulBtn()), 14);
}

} // namespace
