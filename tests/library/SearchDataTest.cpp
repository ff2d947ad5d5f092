// Search without the window: the keyword history (literal matching, letter case, the
// rewrite at the seventh keyword in one transaction), the merge of history and
// suggestions, and the search flow against the fixture service: what is sent, what is
// recorded, the four states, tips and failures.

#include "StoreFrontTestSupport.h"

#include "data/api/HttpClientResponse.h"
#include "data/store/DBService.h"
#include "library/search/KeywordService.h"
#include "library/search/SearchViewModel.h"

using namespace storefronttest;
using testsupport::ScriptedResponse;

namespace searchdatatest {

// Keeps the order of the list, so one comparison of names checks content and sorting together.
QStringList namesOf(const QList<Keyword> &keywords)
{
    QStringList names;
    for (const Keyword &keyword : keywords)
        names << keyword.name;
    return names;
}

// Rows with times of our choosing, oldest first in the argument.
void storeHistory(const QStringList &oldestFirst)
{
    qint64 time = 1'700'000'000'000;
    for (const QString &name : oldestFirst) {
        Keyword keyword;
        keyword.name = name;
        // Rows lie a full second apart, so sorting by time has no ties. The first name gets
        // 1'700'000'001'000, which is in the past, and a keyword recorded during the test
        // therefore sorts above all of these.
        keyword.searchTime = (time += 1000);
        // A failed ASSERT leaves only this helper; the calling test runs on with a shorter
        // history.
        ASSERT_TRUE(DBService::sharedInstance().create(keyword));
    }
}

// Needs an empty keyword table at the start, since both the size and the id are checked as 1.
TEST(KeywordHistory, TheFirstKeywordTakesIdOneAndLetterCaseFindsTheStoredName)
{
    KeywordService::addKeywordToDBNamed(QStringLiteral("abc"));
    QList<Keyword> history = KeywordService::listKeywordFromDB();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first()._id, 1);
    // The time is in milliseconds but cut to whole seconds, so two keywords recorded within one
    // second can carry the same time.
    EXPECT_EQ(history.first().searchTime % 1000, 0);
    // The lookup ignores letter case, so "ABC" finds the row "abc": no second row appears and the
    // first spelling stays.
    KeywordService::addKeywordToDBNamed(QStringLiteral("ABC"));
    history = KeywordService::listKeywordFromDB();
    EXPECT_EQ(namesOf(history), QStringList{"abc"});
}

TEST(KeywordHistory, AKeywordIsRecordedTrimmedAndABlankOneNotAtAll)
{
    KeywordService::addKeywordToDBNamed(QStringLiteral("  星海  "));
    KeywordService::addKeywordToDBNamed(QStringLiteral("   "));
    KeywordService::addKeywordToDBNamed(QString());
    EXPECT_EQ(namesOf(KeywordService::listKeywordFromDB()), QStringList{"星海"});
}

TEST(KeywordHistory, AMatchMovesToTheTopAndASeventhKeywordDropsTheOldest)
{
    storeHistory({"k1", "k2", "k3", "k4", "k5", "k6"});
    // "K3" matches the stored "k3", so the history stays at six rows and only the order changes.
    KeywordService::addKeywordToDBNamed(QStringLiteral("K3"));
    QList<Keyword> history = KeywordService::listKeywordFromDB();
    EXPECT_EQ(namesOf(history), (QStringList{"k3", "k6", "k5", "k4", "k2", "k1"}));

    // No row matches "new", so it would be the seventh. The oldest row is now "k1", because "k3"
    // was moved to the top just before.
    KeywordService::addKeywordToDBNamed(QStringLiteral("new"));
    history = KeywordService::listKeywordFromDB();
    EXPECT_EQ(namesOf(history), (QStringList{"new", "k3", "k6", "k5", "k4", "k2"}));
    QList<qint64> ids;
    for (const Keyword &keyword : history)
        ids << keyword._id;
    // The history comes back by time, not by id, so the ids are sorted before they are compared
    // with 1 to 6.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // The rewrite numbers the rows afresh from the newest down, which is how the keyword added
    // last gets id 1 and not a number after the old ones.
    EXPECT_EQ(history.first()._id, 1);
}

// The trigger refuses only the name "boom", so the other statements of the rewrite can succeed.
// The six old rows come back in their old order only if all of it is rolled back together; a step
// that stayed would show as a missing row.
TEST(KeywordHistory, AFailedRewriteLeavesTheOldHistoryWhole)
{
    storeHistory({"k1", "k2", "k3", "k4", "k5", "k6"});
    // The seventh keyword's insert fails inside the rewrite.
    ASSERT_TRUE(DBService::sharedInstance().exeUpdate(
        QStringLiteral("create trigger refuse_boom before insert on Keyword when new.name = 'boom' "
                       "begin select raise(abort, 'refused'); end")));
    KeywordService::addKeywordToDBNamed(QStringLiteral("boom"));
    EXPECT_EQ(namesOf(KeywordService::listKeywordFromDB()), (QStringList{"k6", "k5", "k4", "k3", "k2", "k1"}));
}

TEST(KeywordHistory, WildcardsInATypedTextMatchOnlyThemselves)
{
    // "axb" is there as a decoy for "a_b": in a SQL LIKE pattern a bare underscore stands for one
    // character and a bare percent sign for any run. The list runs from oldest to newest, so the
    // expected results read from its end.
    storeHistory({"50%off", "a_b", "axb", "ABC", "100", "back\\slash"});
    struct Row {
        const char *typed;
        QStringList found; // newest first
    };
    // Typed "a_" must leave out "axb", which an unescaped pattern would find. Typed "a" finds four
    // rows, "ABC" among them, because letter case is ignored here too. Typed "0" matches inside a
    // name, as in "50%off", not just at its start.
    const Row rows[] = {
        {"%", {"50%off"}},
        {"_", {"a_b"}},
        {"a_", {"a_b"}},
        {"\\", {"back\\slash"}},
        {"a", {"back\\slash", "ABC", "axb", "a_b"}},
        {"0", {"100", "50%off"}},
        {"zz", {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(namesOf(KeywordService::listKeywordFromDBLike(QString::fromUtf8(row.typed))), row.found) << row.typed;
    KeywordService::deleteKeywordFromDB();
    EXPECT_TRUE(KeywordService::listKeywordFromDB().isEmpty());
}

// Fills in the name alone; id and time keep their defaults, so the merge cases rest on names and
// list order.
QList<Keyword> keywords(const QStringList &names)
{
    QList<Keyword> list;
    for (const QString &name : names) {
        Keyword keyword;
        keyword.name = name;
        list << keyword;
    }
    return list;
}

TEST(KeywordMerge, HistoryFirstThenSuggestionsUpToSix)
{
    struct Row {
        QStringList history;
        QStringList suggestions;
        QStringList merged;
    };
    // In the first row 2 history entries leave room for 4 suggestions, so "a5" falls out; a
    // history of six leaves room for none. Repeats are dropped by exact spelling: "abc" goes, but
    // "ABC" stays, unlike in the history lookup, which ignores case. The last row shows that a
    // suggestion repeated within its own list is dropped as well.
    const Row rows[] = {
        {{"abc", "bca"}, {"a1", "a2", "a3", "a4", "a5"}, {"abc", "bca", "a1", "a2", "a3", "a4"}},
        {{"h1", "h2", "h3", "h4", "h5", "h6"}, {"s1"}, {"h1", "h2", "h3", "h4", "h5", "h6"}},
        {{"abc"}, {"abc", "ABC", "x"}, {"abc", "ABC", "x"}},
        {{"h1", "h2", "h3", "h4", "h5"}, {"s1", "s2"}, {"h1", "h2", "h3", "h4", "h5", "s1"}},
        {{}, {"s1", "s1", "s2"}, {"s1", "s2"}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(namesOf(SearchViewModel::mergeKeywords(keywords(row.history), row.suggestions)), row.merged)
            << row.history.join(',').toStdString();
}

TEST(KeywordMerge, TheNotFoundTipNamesBooks)
{
    EXPECT_EQ(SearchViewModel::notFoundText(QStringLiteral("海")), QStringLiteral("很抱歉，未能找到“海”相关书籍"));
}

// A page that writes down what the model asks of it.
struct RecordingPage : SearchViewModel::Page {
    // Holds the states in order of arrival, repeats included; waitForState counts entries in it,
    // so nothing may be removed between two waits.
    QList<quint64> states;
    QStringList tips;
    QList<uint> failures;
    int loading = 0;
    int keyboardResigned = 0;
    void resetViewWhenSearchStatusChange(quint64 state) override { states << state; }
    void showLoading() override { ++loading; }
    // Not recorded, so these cases say nothing about when the loading display goes away.
    void hideLoading() override {}
    void showTip(const QString &text, double) override { tips << text; }
    // Only the kind of response is kept, which is enough to tell a failure and to count how many
    // arrived.
    void showFailure(const HttpClientResponse &response) override { failures << response.responseType; }
    void resignKeyboard() override { ++keyboardResigned; }
};

// The model holds a plain pointer to the page. Members are destroyed in reverse order, so the
// model goes first, then the page, then the server; moving the model above the page would leave it
// pointing at a dead object for a moment.
struct SearchFlow : ::testing::Test {
    fixture::FixtureServer server;
    RecordingPage page;
    std::unique_ptr<SearchViewModel> model;
    void SetUp() override
    {
        // The fixture is set up before the model exists, so the model has no chance to act without
        // it.
        useFixture(server);
        model = std::make_unique<SearchViewModel>(SearchViewModel::Scope::All, &page);
    }
    // Earlier states stay in the list, so waiting for a second arrival of the same state needs a
    // count of 2; with 1 the wait would end at once on the old entry.
    bool waitForState(quint64 state, int count = 1)
    {
        return testsupport::waitUntil([&] { return page.states.count(state) >= count; }, 10000);
    }
};

TEST_F(SearchFlow, AnEmptyFieldShowsTheHistoryAndTypingMergesItWithSuggestions)
{
    model->showKeywordView(QString());
    // Checked without a wait: an empty text is answered from the history within the call itself.
    EXPECT_EQ(page.states, QList<quint64>{SearchViewModel::History});
    EXPECT_TRUE(model->keywordList().isEmpty());

    // "海图" does not hold the typed "星" and must be missing below. "星海" was stored after "星空", so
    // it comes first.
    storeHistory({"星空", "海图", "星海"});
    model->showKeywordView(QStringLiteral("星"));
    ASSERT_TRUE(waitForState(SearchViewModel::Suggestions));
    // History entries holding the text first (newest first), then the service's.
    EXPECT_EQ(namesOf(model->keywordList()), (QStringList{"星海", "星空", "星海拾光录"}));
    EXPECT_EQ(countOf(server, QStringLiteral("GET /search/all/reffers?q=星")), 1);
}

// Emptying the field shows the history at once; a suggestion answer still on its way
// then lists the history (every entry holds the empty text) with the suggestions.
TEST_F(SearchFlow, ASuggestionAnswerAfterTheFieldWasEmptiedStillArrives)
{
    storeHistory({"海图"});
    // The delay keeps the answer on its way while the field is emptied in the next lines.
    server.http().route("GET", "/search/all/reffers",
                        ScriptedResponse::envelope(200, QVariantList{QStringLiteral("星海拾光录")}).withDelay(200));
    model->showKeywordView(QStringLiteral("星"));
    model->showKeywordView(QString());
    // A single entry also shows that the first call reported no state of its own; typing does so
    // only once the answer is in.
    EXPECT_EQ(page.states, QList<quint64>{SearchViewModel::History});
    EXPECT_EQ(namesOf(model->keywordList()), QStringList{"海图"});
    ASSERT_TRUE(waitForState(SearchViewModel::Suggestions));
    // "海图" does not hold "星", the text that was asked for. It is listed because the merge goes by
    // the field's text at the time the answer arrives, which is empty by then.
    EXPECT_EQ(namesOf(model->keywordList()), (QStringList{"海图", "星海拾光录"}));
}

TEST_F(SearchFlow, ASearchSendsAndRecordsTheTrimmedTextAndShowsTheResults)
{
    EXPECT_TRUE(model->searchFromField(QStringLiteral("  岚川 ")));
    // Keyboard and loading are checked before any wait, so both calls must come from within
    // searchFromField and not from the answer.
    EXPECT_EQ(page.keyboardResigned, 1);
    EXPECT_EQ(page.loading, 1);
    ASSERT_TRUE(waitForState(SearchViewModel::Results));
    // Comparing the whole filtered list proves there was exactly one result request, carrying the
    // text without its blanks.
    EXPECT_EQ(requestLines(server).filter("/search/all/result"),
              QStringList{"GET /search/all/result?expand=" + QLatin1String(SearchViewModel::kAllExpand) + "&q=岚川"});
    EXPECT_EQ(namesOf(KeywordService::listKeywordFromDB()), QStringList{"岚川"});
    EXPECT_EQ(model->novels().size(), 2);
    EXPECT_TRUE(model->albums().isEmpty());
    EXPECT_TRUE(page.tips.isEmpty());
}

TEST_F(SearchFlow, NothingToSearchGivesATipAndSendsAndRecordsNothing)
{
    // Covers a null string, an empty one and one of blanks only; Qt tells the first two apart, but
    // the search must treat all three alike.
    for (const QString &text : {QString(), QStringLiteral(""), QStringLiteral("   ")})
        EXPECT_FALSE(model->searchFromField(text));
    EXPECT_EQ(page.tips, QStringList(3, QStringLiteral("请输入关键字")));
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_EQ(server.http().requestCount(), 0);
    EXPECT_TRUE(KeywordService::listKeywordFromDB().isEmpty());
}

// The row's keyword is searched; the history keeps what was typed, or nothing.
TEST_F(SearchFlow, ATappedRowSearchesThatEntryAndRecordsTheTypedText)
{
    storeHistory({"剑歌"});
    model->showKeywordView(QStringLiteral("剑"));
    ASSERT_TRUE(waitForState(SearchViewModel::Suggestions));
    const QStringList shown = namesOf(model->keywordList());
    ASSERT_EQ(shown, (QStringList{"剑歌", "剑歌行"}));
    // Index 1 is the suggestion "剑歌行", while the second argument is what stood in the field. The
    // two differ on purpose, to show which one is sent and which one is recorded.
    model->selectKeyword(1, QStringLiteral("剑"));
    ASSERT_TRUE(waitForState(SearchViewModel::Results));
    EXPECT_EQ(countOf(server, QStringLiteral("GET /search/all/result?expand=")), 1);
    EXPECT_TRUE(requestLines(server).last().endsWith(QStringLiteral("q=剑歌行")));
    // "剑" becomes a row of its own beside "剑歌": recording matches whole names, while the list for
    // a typed text matches parts of them.
    EXPECT_EQ(namesOf(KeywordService::listKeywordFromDB()), (QStringList{"剑", "剑歌"}));

    model->showKeywordView(QString());
    ASSERT_EQ(namesOf(model->keywordList()), (QStringList{"剑", "剑歌"}));
    // With an empty field nothing is recorded. The row "剑歌" is searched, yet it keeps its second
    // place in the history.
    model->selectKeyword(1, QString());
    // The first search already left one Results entry, so this waits for the second.
    ASSERT_TRUE(waitForState(SearchViewModel::Results, 2));
    EXPECT_TRUE(requestLines(server).last().endsWith(QStringLiteral("q=剑歌")));
    EXPECT_EQ(namesOf(KeywordService::listKeywordFromDB()), (QStringList{"剑", "剑歌"}));
}

TEST_F(SearchFlow, NothingFoundShowsTheTipWithTheKeywordAndAnEmptyGrid)
{
    EXPECT_TRUE(model->searchFromField(QStringLiteral("无此书")));
    // Finding nothing still counts as an answer, so the state moves on to Results and the tip
    // comes in addition to it.
    ASSERT_TRUE(waitForState(SearchViewModel::Results));
    EXPECT_EQ(page.tips, QStringList{SearchViewModel::notFoundText(QStringLiteral("无此书"))});
    EXPECT_TRUE(model->novels().isEmpty());
}

TEST_F(SearchFlow, AFailedSuggestionKeepsTheListAndAFailedResultKeepsTheState)
{
    storeHistory({"海图"});
    model->showKeywordView(QStringLiteral("海"));
    ASSERT_TRUE(waitForState(SearchViewModel::Suggestions));
    const QStringList before = namesOf(model->keywordList());
    // Replaced only after the first answer has arrived, so there is a filled list for the failure
    // to leave alone.
    server.http().route("GET", "/search/all/reffers", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("忙"), 500));
    model->showKeywordView(QStringLiteral("海x"));
    // A failed suggestion request still reports Suggestions, hence the count of 2, and the failure
    // is passed on as well.
    ASSERT_TRUE(waitForState(SearchViewModel::Suggestions, 2));
    // "海图" does not hold "海x", so a new merge would have dropped it; the unchanged list shows that
    // no merge took place.
    EXPECT_EQ(namesOf(model->keywordList()), before);
    EXPECT_EQ(page.failures, QList<uint>{HttpClientResponse::Failure});

    server.http().route("GET", "/search/all/result", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("忙"), 500));
    model->searchFromField(QStringLiteral("海"));
    // A failed search reports no new state to wait for, so the second failure marks the arrival of
    // the answer.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.failures.size() == 2; }, 10000));
    EXPECT_EQ(model->searchStatus(), SearchViewModel::Suggestions);
}

TEST_F(SearchFlow, ClearingTheHistoryReturnsToTheStart)
{
    storeHistory({"海图"});
    model->showKeywordView(QString());
    EXPECT_EQ(model->keywordList().size(), 1);
    // List, stored history and state are all checked straight after the call, so clearing must
    // finish before it returns. It ends in Initial, not in History with an empty list.
    model->clearHistory();
    EXPECT_TRUE(model->keywordList().isEmpty());
    EXPECT_TRUE(KeywordService::listKeywordFromDB().isEmpty());
    EXPECT_EQ(page.states.last(), SearchViewModel::Initial);
}

TEST_F(SearchFlow, TheNovelSearchAsksTheNovelEndpoints)
{
    // A second model on the same page. The fixture's own model is left idle here, so the recorded
    // states come from this one, and being local it is gone before the page.
    SearchViewModel novels(SearchViewModel::Scope::Novels, &page);
    novels.showKeywordView(QStringLiteral("猫"));
    ASSERT_TRUE(waitForState(SearchViewModel::Suggestions));
    novels.searchFromField(QStringLiteral("猫"));
    ASSERT_TRUE(waitForState(SearchViewModel::Results));
    EXPECT_EQ(countOf(server, QStringLiteral("GET /search/novels/reffers?q=猫")), 1);
    // The list of fields to expand is fixed here as text and belongs to the novel search; the
    // search over everything sends kAllExpand in its place.
    EXPECT_EQ(countOf(server, QStringLiteral("GET /search/novels/result?expand=typeName,tags&q=猫")), 1);
    ASSERT_EQ(novels.novels().size(), 1);
    EXPECT_EQ(novels.novels().first().toMap().value("novelId").toLongLong(), 1002);
}

} // namespace searchdatatest
