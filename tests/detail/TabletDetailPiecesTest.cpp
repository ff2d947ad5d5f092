// The tablet detail page's pieces on their own: the pocket list, the like, the bounty and
// the monthly ticket of the action model against the fixture service, the action row's buttons and its "+1", the
// counts read and raised beyond 32 bits, the author record, the comment row, and the
// comment lists' paging.

#include "DetailTestSupport.h"

#include "BookShelf/BookcaseService.h"
#include "FixtureActions.h"
#include "account/AccountService.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "detail/kit/DetailLook.h"
#include "detail/tablet/AuthorInfo.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "detail/tablet/NovelDetailCounts.h"
#include "detail/tablet/NovelDetailLeftCell1TableViewCell.h"
#include "detail/tablet/NovelDetailPageRows.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "detail/tablet/NovelDetailTabletCells.h"
#include "foundation/lists/QKTableView.h"
#include "library/records/BookLibNovel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace detailtest;

namespace {

// Drives the action model of novel 1001 as a signed-in user. The server is declared before the
// model, so it is destroyed after it. Both signals are subscribed before a test acts, and what
// they send piles up in the two lists, in order of arrival.
struct TabletActionModel : ::testing::Test {
    fixture::FixtureServer server;
    NovelDetailActionViewModel model{1001};
    QStringList favors;
    QStringList tickets;

    void SetUp() override
    {
        shelftest::signIn(server);
        model.addFavorSignal().subscribe([this](const QString &text) { favors << text; });
        model.addTicketSignal().subscribe([this](const QString &text) { tickets << text; });
    }
    // Goes through every request the server kept and lets later ones overwrite earlier ones, so
    // the newest POST to the path wins. No such POST gives an empty map, and tests use that as
    // proof that nothing was sent.
    QVariantMap lastBody(const QByteArray &path)
    {
        QVariantMap body;
        for (const auto &request : server.http().requests())
            if (request.method == "POST" && request.path == path)
                body = request.json().object().toVariantMap();
        return body;
    }
};

// The model answers through its signal and not by a return value, hence the wait. Comparing the
// whole list also proves that one like gives one answer.
TEST_F(TabletActionModel, ALikeSendsTheNovelAndAnswers201)
{
    model.addFavor();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !favors.isEmpty(); }));
    EXPECT_EQ(favors, QStringList{QStringLiteral("201")});
    EXPECT_EQ(lastBody("/novels/1001/favs").value(QStringLiteral("novelId")).toLongLong(), 1001);
}

// The ticket's number is 1 though the caller passes only a message. The status code arrives as
// text, "201", in the same signal that carries a refusal's message.
TEST_F(TabletActionModel, ATicketCarriesItsMessageOrAnEmptyOneAndPassesTheStatusCodeOn)
{
    model.addTicket(QStringLiteral("好看"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tickets.size() == 1; }));
    EXPECT_EQ(tickets.first(), QStringLiteral("201"));
    QVariantMap body = lastBody("/novels/1001/tickets");
    EXPECT_EQ(body.value(QStringLiteral("num")).toLongLong(), 1);
    EXPECT_EQ(body.value(QStringLiteral("cmtBody")).toString(), QStringLiteral("好看"));

    // The first answer is still in the list, so the wait is for a second entry. A wait for a
    // non-empty list would end at once and read the first ticket's body.
    model.addTicket(QString());
    ASSERT_TRUE(testsupport::waitUntil([&] { return tickets.size() == 2; }));
    body = lastBody("/novels/1001/tickets");
    // The key is checked on its own because value() of a missing key would also read as an empty
    // string. A null message must still send cmtBody.
    EXPECT_TRUE(body.contains(QStringLiteral("cmtBody")));
    EXPECT_EQ(body.value(QStringLiteral("cmtBody")).toString(), QString());
}

// Both ends of the range belong to it: 11 is refused and 10 is sent, while 0 and -1 fall below 1.
TEST_F(TabletActionModel, AScoreOutsideOneToTenIsRefusedUnsent)
{
    QStringList points;
    model.addPointSignal().subscribe([&points](const QString &text) { points << text; });
    for (const qint64 score : {0, 11, -1}) {
        points.clear();
        model.addPoint(score);
        // There is no wait here: a refusal is sent through the signal before addPoint returns. The
        // list is cleared in each round, so the one entry belongs to this score.
        EXPECT_EQ(points, QStringList{QStringLiteral("参数错误")}) << score;
    }
    // This has to come before the valid score below, whose POST goes to the same path and would
    // fill the body.
    EXPECT_TRUE(lastBody("/novels/1001/points").isEmpty());
    points.clear();
    model.addPoint(10);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !points.isEmpty(); }));
    EXPECT_EQ(lastBody("/novels/1001/points").value(QStringLiteral("point")).toLongLong(), 10);
}

// When the service refuses, the signal carries the service's own wording in place of the status
// code, so a listener must not expect a number.
TEST_F(TabletActionModel, ARefusedTicketSendsTheServicesMessage)
{
    server.service().detailActions().setAnswer(fixture::DetailAction::Ticket,
                                               fixture::DetailActionFaults::refusal(400, QStringLiteral("月票不足")));
    model.addTicket(QStringLiteral("x"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tickets.isEmpty(); }));
    EXPECT_EQ(tickets.first(), QStringLiteral("月票不足"));
}

// Runs one model through each unusable answer. The text sent must differ from "200" and the list
// must stay empty; which failure text comes is left open.
TEST_F(TabletActionModel, APocketListWithoutPocketsIsAFailureAndStoresNothing)
{
    QStringList loads;
    model.loadPocketSignal().subscribe([&loads](const QString &text) { loads << text; });
    for (const shelftest::UnusablePockets &bad : shelftest::unusablePocketAnswers()) {
        SCOPED_TRACE(bad.what);
        // Only a device without novel pockets asks the service.
        BookcaseService::clearDataWhenLogout();
        server.service().detailActions().setAnswer(fixture::DetailAction::PocketList, bad.answer);
        loads.clear();
        model.loadPockets();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !loads.isEmpty(); }));
        EXPECT_NE(loads.first(), QStringLiteral("200"));
        EXPECT_TRUE(model.pocketList().isEmpty());
    }
    // The same model is used once more after all the failures. A good answer now gives "200" and
    // two pockets, so an earlier failure does not block a later load.
    BookcaseService::clearDataWhenLogout();
    server.service().detailActions().setAnswer(
        fixture::DetailAction::PocketList, testsupport::ScriptedResponse::envelope(200, shelftest::twoPocketsOfFourNovels()));
    loads.clear();
    model.loadPockets();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !loads.isEmpty(); }));
    EXPECT_EQ(loads.first(), QStringLiteral("200"));
    EXPECT_EQ(model.pocketList().size(), 2);
}

// The two actions are sent one after the other and their answers may come in either order, so the
// wait needs both lists filled. The exact comparison then shows that neither action sent anything
// besides the message.
TEST_F(TabletActionModel, AnActionTheServiceRefusesInsideA200SendsItsMessage)
{
    QStringList bounties;
    model.addBounsSignal().subscribe([&bounties](const QString &text) { bounties << text; });
    const auto refused = testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("暂时无法处理"));
    // The like is scripted by its path and the bounty by its action name; both get the same
    // refusal, so the same text is expected from both signals.
    server.http().route("POST", "/novels/1001/favs", refused);
    server.service().detailActions().setAnswer(fixture::DetailAction::Bounty, refused);
    model.addFavor();
    model.addBouns(100);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !favors.isEmpty() && !bounties.isEmpty(); }));
    EXPECT_EQ(favors, QStringList{QStringLiteral("暂时无法处理")});
    EXPECT_EQ(bounties, QStringList{QStringLiteral("暂时无法处理")});
}

// The same rule for the two remaining actions. A score of 8 is within range, so it passes the
// model's own check and the text can only be the service's.
TEST_F(TabletActionModel, ATicketOrAScoreTheServiceRefusesInsideA200SendsItsMessage)
{
    QStringList points;
    model.addPointSignal().subscribe([&points](const QString &text) { points << text; });
    for (const fixture::DetailAction action : {fixture::DetailAction::Ticket, fixture::DetailAction::Score})
        server.service().detailActions().setAnswer(
            action, testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("今日已投票")));
    model.addTicket(QStringLiteral("好看"));
    model.addPoint(8);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tickets.isEmpty() && !points.isEmpty(); }));
    EXPECT_EQ(tickets, QStringList{QStringLiteral("今日已投票")});
    EXPECT_EQ(points, QStringList{QStringLiteral("今日已投票")});
}

// Builds a detail record for novel 1001. Entries of expand stay nested under that key, while
// entries of top are inserted last at the outer level and so replace a fixed key of the same name.
// The count tests need both places.
BookLibNovelDetail detailWith(qint64 authorId, const QVariantMap &expand = {}, const QVariantMap &top = {})
{
    QVariantMap object{
        {QStringLiteral("novelId"), 1001}, {QStringLiteral("authorId"), authorId}, {QStringLiteral("expand"), expand}};
    for (auto it = top.cbegin(); it != top.cend(); ++it)
        object.insert(it.key(), it.value());
    return BookLibNovelDetail(object);
}

// Keeps the index the row reports for each tap. That index names the button's action and is not
// its position in the row.
struct Reported : NovelDetailLeftCell1TableViewCellDelegate {
    QList<qint64> indexes;
    void novelDetailLeftCell1TableViewCellSelect(NovelDetailLeftCell1CollectionViewCell *, qint64 index) override
    {
        indexes << index;
    }
};

// Author ids -1 and 0 both count as no author and drop the bounty and the ticket. The score then
// sits at position 2 instead of 4, yet a tap on it must still report Score, otherwise the page
// would start another action.
TEST(TabletActionRow, ANovelWithoutAuthorShowsThreeButtonsAndItsThirdIsTheScore)
{
    struct Case {
        qint64 authorId;
        QStringList names;
    };
    for (const Case &c : {Case{-1, {"收藏", "赞", "评分"}}, Case{0, {"收藏", "赞", "评分"}},
                          Case{2001, {"收藏", "赞", "打赏", "月票", "评分"}}}) {
        const BookLibNovelDetail detail = detailWith(c.authorId, {{QStringLiteral("fav"), 0}});
        NovelDetailLeftCell1TableViewCell row;
        row.setFrame(QRectF(0, 0, 280, 100));
        row.setNovelDetail(&detail);
        Reported reported;
        row.setDelegate(&reported);
        row.collectionView()->reloadData();
        row.layoutIfNeeded();
        ASSERT_EQ(row.collectionView()->numberOfItemsInSection(0), c.names.size()) << c.authorId;
        QStringList shown;
        // Cells and taps go straight through the row's own data source and delegate methods, so
        // the test does not depend on which cells are laid out on screen.
        for (int i = 0; i < c.names.size(); ++i) {
            auto *button = static_cast<NovelDetailLeftCell1CollectionViewCell *>(
                row.cellForItemAtIndexPath(row.collectionView(), platform::IndexPath::forItem(i, 0)));
            shown << button->nameLabel()->text();
            row.didSelectItemAtIndexPath(row.collectionView(), platform::IndexPath::forItem(i, 0));
        }
        EXPECT_EQ(shown, c.names) << c.authorId;
        // The last tap hit position 2 with three buttons and position 4 with five, and both must
        // give the same value.
        EXPECT_EQ(reported.indexes.last(), NovelDetailLeftCell1TableViewCell::Score) << c.authorId;
        EXPECT_EQ(reported.indexes.first(), NovelDetailLeftCell1TableViewCell::Favourite);
    }
}

// 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so a count narrowed
// anywhere on its way to the label would show a different number.
TEST(TabletActionRow, CountsShowFrom64BitValuesAndTheBountyShowsNone)
{
    const qint64 big = 5'000'000'000;
    const BookLibNovelDetail detail = detailWith(
        2001, {{QStringLiteral("fav"), 0}, {QStringLiteral("ticket"), big}, {QStringLiteral("pointCount"), -4}},
        {{QStringLiteral("markCount"), big + 1}});
    NovelDetailLeftCell1TableViewCell row;
    row.setFrame(QRectF(0, 0, 280, 100));
    row.setNovelDetail(&detail);
    QStringList counts;
    for (int i = 0; i < 5; ++i)
        counts << static_cast<NovelDetailLeftCell1CollectionViewCell *>(
                      row.cellForItemAtIndexPath(row.collectionView(), platform::IndexPath::forItem(i, 0)))
                      ->countLabel()
                      ->text();
    // In button order: markCount from the outer level, fav, nothing for the bounty, ticket, and
    // pointCount. The -4 given for pointCount shows as 0, so a negative count never reaches this
    // row as it is.
    EXPECT_EQ(counts, (QStringList{"5000000001", "0", "", "5000000000", "0"}));
}

// The three counts cover three cases: markCount lies at the outer level, fav lies inside expand,
// and ticket is absent and starts from 0, so raising it by 2 gives 2. markCount starts at the
// largest signed 32-bit value, and one more gives 2,147,483,648.
TEST(TabletActionRow, TheRaisedCountIsWrittenWhereItLives)
{
    BookLibNovelDetail detail = detailWith(2001, {{QStringLiteral("fav"), 3}}, {{QStringLiteral("markCount"), 2'147'483'647}});
    NovelDetailCounts::raise(detail, NovelDetailCounts::markCount, 1);
    NovelDetailCounts::raise(detail, NovelDetailCounts::fav, 1);
    NovelDetailCounts::raise(detail, NovelDetailCounts::ticket, 2);
    EXPECT_EQ(NovelDetailCounts::count(detail, NovelDetailCounts::markCount), 2'147'483'648);
    EXPECT_EQ(detail.getMembershipByKeyName(QStringLiteral("markCount")).toLongLong(), 2'147'483'648);
    // Reads the raw map and not the helper. toMap() hands out a copy of the nested map, so a raise
    // that changed only such a copy would be lost; finding 3 + 1 = 4 here shows that it was put
    // back into expand.
    EXPECT_EQ(detail.getMemberships()->value(QStringLiteral("expand")).toMap().value(QStringLiteral("fav")).toLongLong(), 4);
    EXPECT_EQ(NovelDetailCounts::count(detail, NovelDetailCounts::ticket), 2);
}

// The button starts from 7. The first call shows 8 and the "+1" label, and further calls leave the
// 8 alone, so a repeated answer cannot count one vote twice.
TEST(TabletActionRow, PlusOneRaisesTheCountOnceHoweverOftenItIsCalled)
{
    NovelDetailLeftCell1CollectionViewCell button;
    // The width of 40 enters the "+1" label's expected place: a count label 20 wide would put it
    // at (40 - 20) / 2 + 10 = 20.
    button.setFrame(QRectF(0, 0, 40, 100));
    button.setContent(QStringLiteral("赞"), 7, QStringLiteral(" x"));
    button.displayRowLabel();
    EXPECT_EQ(button.countLabel()->text(), QStringLiteral("8"));
    EXPECT_FALSE(button.addOneLabel()->isHidden());
    // It starts over the icon, 20 points down the button, whatever the count label's place.
    EXPECT_EQ(button.addOneLabel()->frame(), QRectF((40 - button.countLabel()->frame().width()) / 2 + 10, 20, 25, 21));
    button.displayRowLabel();
    EXPECT_EQ(button.countLabel()->text(), QStringLiteral("8"));
    // A count of -1 means that no number is shown, as for the bounty. userFavCount still gives the
    // 7 of the earlier content, neither the raised 8 nor the -1.
    button.setContent(QStringLiteral("打赏"), -1, QStringLiteral(" y"));
    EXPECT_EQ(button.countLabel()->text(), QString());
    EXPECT_EQ(button.userFavCount(), 7);
}

// A key that is absent (avatar) and a key holding a null value (introduce) both read as a null
// string. A missing id reads as -1, which the action row takes as no author.
TEST(TabletAuthorRecord, MissingKeysReadAsNone)
{
    const AuthorInfo none(QVariantMap{{QStringLiteral("authorName"), QStringLiteral("岚川")},
                                      {QStringLiteral("introduce"), QVariant::fromValue(nullptr)}});
    EXPECT_EQ(none.authorId(), -1);
    EXPECT_EQ(none.authorName(), QStringLiteral("岚川"));
    EXPECT_TRUE(none.introduce().isNull());
    EXPECT_TRUE(none.avatar().isNull());
    // An id that arrives as text is converted to the number.
    EXPECT_EQ(AuthorInfo(QVariantMap{{QStringLiteral("authorId"), QStringLiteral("2001")}}).authorId(), 2001);
}

// The introduction label must hold an attributed text that is empty, not lack one, so both are
// checked.
TEST(TabletAuthorRow, AnAuthorWithoutIntroductionShowsAnEmptyOne)
{
    NovelDetailLeftCell2TableViewCell row;
    row.configCellData(QStringLiteral("1字 / 2人气"), QStringLiteral("更新时间: "), QString(), QStringLiteral("岚川"),
                       QString());
    ASSERT_TRUE(row.authorIntroLabel()->attributedText().has_value());
    EXPECT_TRUE(row.authorIntroLabel()->attributedText()->string().isEmpty());
    EXPECT_EQ(row.authorNameLabel()->text(), QStringLiteral("岚川"));
    EXPECT_EQ(NovelDetailLeftCell2TableViewCell::heightFor(0), 231);
    // The row does not grow by the introduction's full height: 40 points of text make it only 9
    // higher than none, 240 against 231.
    EXPECT_EQ(NovelDetailLeftCell2TableViewCell::heightFor(40), 240);
}

// The same row is configured twice, as happens when rows are reused. The empty list must replace
// the earlier novel; otherwise the strip would go on showing another page's recommendation.
TEST(TabletRecommendRow, AnEmptyListEmptiesTheStrip)
{
    NovelDetailRightCommendTableViewCell row;
    row.configCellData({QVariantMap{{QStringLiteral("novelId"), 1}}});
    EXPECT_EQ(row.collectionView()->numberOfItemsInSection(0), 1);
    row.configCellData({});
    EXPECT_EQ(row.collectionView()->numberOfItemsInSection(0), 0);
}

// Records the comment id and the writer's name that a reply press hands on, one pair for each
// press.
struct ReplyHeard : NovelDetailShortCmtTableViewCellDelegate {
    QList<QPair<qint64, QString>> heard;
    void NovelDetailShortCmtTableViewCellDelegateReplayPress(qint64 id, const QString &name) override
    {
        heard << qMakePair(id, name);
    }
};

// The dot stays in the string and so still takes up its width; only its colour is transparent.
// Index 3 is the first character after the three leading blanks, and it keeps the white set on the
// label beforehand.
TEST(TabletIntroRow, APillsClosingDotIsNotSeen)
{
    platform::Label pill;
    pill.setTextColor(Qt::white);
    NovelDetailIntroCell::setPill(&pill, QStringLiteral("   奇幻  ."), QColor(140, 120, 100));
    ASSERT_TRUE(pill.attributedText());
    const platform::AttributedString text = *pill.attributedText();
    EXPECT_EQ(text.string(), QStringLiteral("   奇幻  ."));
    EXPECT_EQ(text.attributesAt(text.length() - 1).foregroundColor, QColor(Qt::transparent));
    EXPECT_EQ(text.attributesAt(3).foregroundColor, QColor(Qt::white));
}

// One row object plays both roles. As a list row it shows the reply count and hides the button; as
// a Reply row it does the opposite. Configuring it again must therefore undo what the first role
// left visible.
TEST(TabletCommentRow, ListRowsCountRepliesAndReplyRowsAnswer)
{
    NovelDetailShortCmtTableViewCell row;
    ReplyHeard heard;
    row.setDelegate(&heard);
    // The time's "T" separator comes out as a blank, and a reply count of 0 is still written as
    // "0".
    row.configCellData(QString(), QStringLiteral("小林"), QString(), 0, QStringLiteral("2026-12-01T08:30:00"),
                       QStringLiteral("好"), 5, 0, 0);
    EXPECT_FALSE(row.replayCountLabel()->isHidden());
    EXPECT_EQ(row.replayCountLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(row.replayBtn()->isHidden());
    EXPECT_EQ(row.timeLabel()->text(), QStringLiteral("2026-12-01 08:30:00"));
    // A writer without an avatar shows the grey default one, as on the phone.
    EXPECT_EQ(row.iconImageView()->image(), DetailLook::avatarPlaceholder());
    EXPECT_FALSE(row.iconImageView()->image().isNull());
    // An empty role colours nothing: the name line is the name and two blanks.
    EXPECT_EQ(row.nameLabel()->attributedText()->string(), QStringLiteral("小林  "));
    // The delegate is set, yet a press on a list row is not passed on: the row type decides, not
    // only the hidden button.
    row.replayBtnPress();
    EXPECT_TRUE(heard.heard.isEmpty());

    row.setType(NovelDetailShortCmtTableViewCell::Reply);
    // The type and the comment id are set on the row itself, since configCellData takes neither of
    // them. The final 2 in the next call is the level shown as "VIP2".
    row.setCommentId(9001);
    row.configCellData(QString(), QStringLiteral("小林"), QStringLiteral("作者"), 3, QString(), QStringLiteral("好"), 5, 0, 2);
    EXPECT_TRUE(row.replayCountLabel()->isHidden());
    EXPECT_FALSE(row.replayBtn()->isHidden());
    EXPECT_EQ(row.replayBtn()->title(), QStringLiteral("回复"));
    EXPECT_EQ(row.vipLevelLabel()->text(), QStringLiteral("VIP2"));
    EXPECT_EQ(row.topLabelLeft(), 56);
    row.replayBtnPress();
    ASSERT_EQ(heard.heard.size(), 1);
    // The pair is put together from two sources: the id from setCommentId and the name from the
    // last configCellData.
    EXPECT_EQ(heard.heard.first(), qMakePair(qint64(9001), QStringLiteral("小林")));
}

// Rows are recycled, so whatever setTopStyle shows has to be hidden again in prepareForReuse.
// Otherwise an ordinary comment that gets this row would look pinned.
TEST(TabletCommentRow, AReusedRowDropsThePinnedMark)
{
    NovelDetailShortCmtTableViewCell row;
    row.setTopStyle();
    EXPECT_FALSE(row.topLabel()->isHidden());
    row.prepareForReuse();
    EXPECT_TRUE(row.topLabel()->isHidden());
    EXPECT_TRUE(row.vipLevelLabel()->text().isEmpty());
}

// Points the services at the fixture without signing in. Reading comments works this way; the vote
// test signs in by itself.
struct TabletCommentPaging : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { useFixture(server); }
};

// The next page is asked for once the row is at most 10 short of the length: 20 - 10 = 10 asks and
// 20 - 9 = 11 does not, nor does 19 - 8 = 11. An empty list never asks, although its difference is
// 0.
TEST(TabletCommentPanel, ARowNearTheListsLengthAsksForTheNextPageInEitherSection)
{
    struct Row {
        qint64 length;
        int row;
        bool asks;
    };
    // A pinned row (section 0) counts by its index like a row of the list itself.
    for (const Row r :
         {Row{20, 9, false}, Row{20, 10, true}, Row{20, 19, true}, Row{19, 8, false}, Row{12, 2, true}, Row{0, 0, false}}) {
        EXPECT_EQ(NovelDetailRightCmtsListlTableViewCell::asksNextPage(r.length, r.row), r.asks) << r.length << " " << r.row;
    }
}

// Follows one model through paging and then through switching kinds. Whether a request was made is
// read from the server's log, as an unchanged list alone could also mean that the same rows were
// fetched again.
TEST_F(TabletCommentPaging, WholePagesAskForTheNextOneAndSwitchingBackReadsTheCache)
{
    // Novel 1002 has 30 short comments (3 pinned) and 8 reviews.
    const auto model = std::make_shared<NovelCommentViewModel>(1002, 0);
    NovelCommentViewModel &lists = *model;
    QStringList statuses;
    lists.reloadSignal().subscribe([&](const QString &text) { statuses << text; });
    lists.loadData();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return lists.shortNormalCmtList().size() == 20 && !lists.shortStickCmtList().isEmpty(); }));
    EXPECT_EQ(lists.shortStickCmtList().size(), 3);
    lists.loadNextPageData();
    lists.loadNextPageData(); // one page at a time
    ASSERT_TRUE(testsupport::waitUntil([&] { return lists.shortNormalCmtList().size() > 20; }));
    testsupport::spinEventLoop(200); // no second request follows within this time
    // Pages count from 0, so page=1 is the second one. The second of the two calls came while the
    // first was still running and must be dropped; otherwise this line would be in the log twice.
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels/1002/Cmts?novelId=1002&page=1")), 1)
        << requestLines(server).join(u'\n').toStdString();
    // At most 10 of the 30 comments were left for the second page. That is fewer than a full page
    // of 20, so page=2 must not be asked for.
    const qsizetype whole = lists.shortNormalCmtList().size();
    lists.loadNextPageData();        // a partial page is the end
    testsupport::spinEventLoop(200); // nothing is asked for within this time
    EXPECT_EQ(lists.shortNormalCmtList().size(), whole);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels/1002/Cmts?novelId=1002&page=2")), 0);

    // The first switch to the reviews has to be awaited. Only then are both kinds loaded, and
    // switching to and fro can be expected to send nothing.
    lists.changeCommetnType(1, 1002);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lists.longCmtList().size() == 8; }));
    // Emptying the log sets the baseline for the zero below.
    server.http().clearRequests();
    lists.changeCommetnType(0, 1002);
    lists.changeCommetnType(1, 1002);
    testsupport::spinEventLoop(300); // nothing is asked for within this time
    EXPECT_EQ(server.http().requestCount(), 0) << "both kinds come from the cache";
    EXPECT_EQ(lists.longCmtList().size(), 8);
}

// A switch of kind leaves the rows shown until the other kind's list answers.
TEST_F(TabletCommentPaging, ThePanelShowsAnotherKindWhenItsListAnswers)
{
    const QVariantList reviews{QVariantMap{{"commentId", 71}, {"title", "t"}, {"content", "c"}},
                               QVariantMap{{"commentId", 72}, {"title", "u"}, {"content", "d"}}};
    // Two comments of each short kind: a partial page, so no further page answers meanwhile.
    const QVariantList comments{QVariantMap{{"commentId", 61}, {"content", "a"}},
                                QVariantMap{{"commentId", 62}, {"content", "b"}}};
    // Both short lists, pinned and normal, are read from this one path, so each of the two
    // sections gets the same two rows.
    server.http().route("GET", "/novels/1002/Cmts", testsupport::ScriptedResponse::envelope(200, comments));
    // The delay of 300 ms opens the window in which the old rows must still stand; the check after
    // the switch comes about 100 ms in.
    server.http().route("GET", "/novels/1002/lcmts", testsupport::ScriptedResponse::envelope(200, reviews).withDelay(300));
    const auto model = std::make_shared<NovelCommentViewModel>(1002, 0);
    NovelDetailRightCmtsListlTableViewCell panel;
    panel.setFrame(QRectF(0, 0, 500, 400));
    panel.setCommentViewModel(model.get());
    platform::TableView *table = panel.tableView();
    // Section 0 holds the pinned comments and section 1 the normal ones. The reviews make up a
    // single section, so the section count tells which kind the table shows.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return table->numberOfSections() == 2 && table->numberOfRowsInSection(0) == 2 && table->numberOfRowsInSection(1) == 2;
    }));
    // Both short lists asked the service, and its answers (which may follow a kept copy) are in.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        int asked = 0;
        for (const auto &request : server.http().requests())
            asked += request.path == "/novels/1002/Cmts" ? 1 : 0;
        return asked == 2;
    }));
    // Gives the last short answers time to reach the table, so a late reload cannot be taken for
    // an effect of the switch below.
    testsupport::spinEventLoop(200);

    panel.configCellData(1, 1002);
    testsupport::spinEventLoop(100);
    EXPECT_EQ(table->numberOfSections(), 2) << "the short comments stay until the reviews answer";
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    // The section count falls from 2 to 1 only when the delayed reviews are in; their two rows are
    // then in section 0.
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 1; }));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
}

// The panel's review rows show the counts the service gave, a negative one too.
TEST_F(TabletCommentPaging, AReviewRowShowsItsCountsAsGivenEvenBelowZero)
{
    server.http().route("GET", "/novels/1002/lcmts",
                        testsupport::ScriptedResponse::envelope(200, QVariantList{QVariantMap{{"commentId", 77},
                                                                                              {"title", "t"},
                                                                                              {"content", "c"},
                                                                                              {"displayName", "n"},
                                                                                              {"replyNum", -2},
                                                                                              {"favCount", -3}}}));
    // The second argument starts the model with kind 1, the reviews, so loadData asks for the path
    // scripted above.
    const auto model = std::make_shared<NovelCommentViewModel>(1002, 1);
    NovelCommentViewModel &lists = *model;
    NovelDetailRightCmtsListlTableViewCell panel;
    panel.setFrame(QRectF(0, 0, 500, 400));
    panel.setCommentViewModel(&lists);
    panel.configCellData(1, 1002);
    lists.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !lists.longCmtList().isEmpty(); }));
    panel.tableView()->reloadData();
    // Takes the first row of the last section, whatever the number of sections. The cast gives
    // null for another kind of row, and the assertion after it stops the test before the pointer
    // is used.
    auto *row = dynamic_cast<NovelDetailLongCmtTableViewCell *>(
        panel.cellForRowAtIndexPath(panel.tableView(), {panel.numberOfSectionsInTableView(panel.tableView()) - 1, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->replayCountLabel()->text(), QStringLiteral("-2"));
    EXPECT_EQ(row->usefulCountLabel()->text(), QStringLiteral("-3"));
    // The number kept in the row is checked besides its label. Unlike the action row, which shows
    // a negative count as 0, a review row passes it on unchanged.
    EXPECT_EQ(row->usefulCount(), -3);
}

// Sending the vote and showing it are two separate steps: the voter only tells the service, and
// the list's count rises when addLongCmtFavCount is called with the review's index.
TEST_F(TabletCommentPaging, AUsefulVoteCountsOnceInTheListAndItsCopy)
{
    shelftest::signIn(server);
    const auto model = std::make_shared<NovelCommentViewModel>(1002, 1);
    NovelCommentViewModel &lists = *model;
    // The page's list votes through a review model of no review of its own.
    const auto likes = std::make_shared<LongCmtDetailViewModel>(0);
    LongCmtDetailViewModel &voter = *likes;
    QStringList votes;
    voter.favSignal().subscribe([&](const QString &text) { votes << text; });
    lists.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !lists.longCmtList().isEmpty(); }));
    // toMap() gives a copy, so this record keeps the old favCount and serves as the baseline after
    // the list has changed.
    const QVariantMap first = lists.longCmtList().first().toMap();
    voter.favorComment(first.value(QStringLiteral("commentId")).toLongLong());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !votes.isEmpty(); }));
    EXPECT_EQ(votes.first(), QStringLiteral("200"));
    lists.addLongCmtFavCount(0);
    // Index 99 lies beyond the 8 reviews and must be ignored, without touching another review's
    // count.
    lists.addLongCmtFavCount(99);
    EXPECT_EQ(lists.longCmtList().first().toMap().value(QStringLiteral("favCount")).toLongLong(),
              first.value(QStringLiteral("favCount")).toLongLong() + 1);
}

} // namespace
