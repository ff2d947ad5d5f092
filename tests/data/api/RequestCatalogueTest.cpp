// Every request class of the catalogue against the loopback server, one table per
// group of the catalogue: the request each entry sends, where its answer is kept, and
// which parameters it refuses.

#include "CatalogueTestSupport.h"

#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/InstallationRequests.h"
#include "data/api/requests/MessageRequests.h"
#include "data/api/requests/NovelRequests.h"
#include "data/api/requests/UserRequests.h"
#include "data/api/requests/WalletRequests.h"

using namespace catalogue;

namespace {

// Drives request classes through tables: a row pairs a call on a client with the HTTP method, path
// and parameters expected on the wire and, where the answer is kept, the store, key and lifetime.
// The accepted calls go to runRows, and the calls a class must turn down go to runRefused.
// Expected GET, HEAD and DELETE parameters are text, because a query string has no types, while
// POST and PUT rows compare the typed values. Cache keys are built by requestKey from the
// untouched typed map, so a map often appears twice in a row, once through texts() and once as it
// is. The parameter maps are locals that most lambdas capture by reference, so they must be
// declared before the table and outlive the run.
constexpr uint kNet = HttpClientResponse::Network;
// Rows that keep their answer end in two of these source values, and the second is kCache in each
// of them. The first depends on the call: the month ranking passes true and expects kNet, while
// the "Week" ranking passes false and expects kCache. Some rows expect kNet although they pass
// false, such as page 2 of the orders, so the flag alone does not decide it.
constexpr uint kCache = HttpClientResponse::Cache;
constexpr uint kNoNet = HttpClientResponse::NoNetwork;

// What a query carries: every value as text.
QVariantMap texts(const QVariantMap &parameters)
{
    // The copy has the same keys as the input, so no insert can overwrite another; {"page", 0}
    // becomes {"page", "0"}. The caller's map stays typed, because the same map is also handed to
    // requestKey.
    QVariantMap out;
    // Iterators are used because a range-based for over a QMap yields the values without their
    // keys. toString() suits numbers, booleans and strings; a QVariantList would turn into an
    // empty string, so a map such as buy must not pass through here.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        out.insert(it.key(), it.value().toString());
    return out;
}

// Expects the answer in the device-wide store. Both flags are left to the caller because they vary
// independently: the first novels page has true and true, the second page true and false, the
// directory and the categories false and true.
Kept common(const QString &key, double lifetime, bool setTimeApplies, bool longTerm)
{
    // Kept is filled by position, so the order of store, key, lifetime and the two flags must
    // match its declaration; swapping the two booleans would still compile and check the wrong
    // thing.
    return {&QKCache::commonCache, key, lifetime, setTimeApplies, longTerm};
}

// Expects the answer in the store that belongs to the account. Both flags are fixed to false, so a
// row that needs either of them cannot use this helper. The author's unfiltered directory goes
// through here, while the reader's directory of the same novel goes through common().
Kept account(const QString &key, double lifetime)
{
    return {&QKCache::accountCache, key, lifetime, false, false};
}

// Same shape as account() but with a different store, so a class that wrote to the plain account
// store would not match. It serves the profile, the pockets and the reading positions.
Kept accountForeground(const QString &key, double lifetime)
{
    return {&QKCache::accountForegroundCache, key, lifetime, false, false};
}

// Decodes a literal explicitly as UTF-8, which keeps Chinese text intact: the six bytes of 张三
// become two characters. The source and the compiler's literal encoding must both be UTF-8 for
// this to hold.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

using RequestCatalogue = CatalogueFixture;

// Covers reading and searching. An id in the path is also expected in the query, so /novels/12
// still carries novelId=12. The refused rows fix the lower limits: negative novel and chapter ids,
// an author id of 0, search words that are only whitespace, and a missing q. Every refused call
// differs from an accepted one by its parameters, not by the method called, except that the plain
// hints and the full results stand in for their sibling search classes.
TEST_F(RequestCatalogue, NovelChapterAndSearchRequests)
{
    // Differs from page1 only in the page number, which isolates its effect: both pages have a
    // lifetime of 7200 and the same first flag, but only page 0 expects the long-term flag. Both
    // are asked for with false and expect kCache first.
    const QVariantMap page0{{"page", 0}, {"size", 10}, {"filter", "latest"}};
    const QVariantMap page1{{"page", 1}, {"size", 10}, {"filter", "latest"}};
    // The call passes only 12 and false, so the expand list must come from the class itself. Its
    // spelling and order matter twice, in the query and in the map that requestKey receives.
    const QVariantMap details{{"novelId", 12}, {"expand", "intro,ticket,fav,typeName,tags,pointCount"}};
    // Unlike the novel details, the expand list is supplied by the caller here and must pass
    // through unchanged. chapsId 7 ends up both in /Chaps/7 and in the query, and the row names no
    // store for the text.
    const QVariantMap chapter{{"chapsId", 7}, {"expand", "content,needFireMoney"}};
    // The capital letter is the point: the path must use the lower-case week, while the query and
    // the key's parameters keep "Week" exactly as the caller wrote it.
    const QVariantMap week{{"timeRange", "Week"}, {"rtype", "view"}};
    // The one range in this table that leads to a path other than week. It is requested with true,
    // so the first expected source is the network even though the answer is cacheable.
    const QVariantMap month{{"timeRange", "month"}};
    // A range without a path of its own falls back to /ranks/week/novels. Only the path changes:
    // the query still says day, and the key is built from the week path together with the day
    // parameter.
    const QVariantMap day{{"timeRange", "day"}};
    // Holds a space and non-ASCII characters, so the words have to survive URL encoding on the way
    // out. The value is already text, which is why the four search rows use the map without
    // texts().
    const QVariantMap search{{"q", u("三体 2")}};
    // Spells out the positional arguments of loadFans(12, 0, 10, false): novel, page, size. The
    // final false is the remote flag and must not show up among the parameters.
    const QVariantMap fans{{"novelId", 12}, {"page", 0}, {"size", 10}};
    // Shared by two classes that place the id differently: /authors carries it in the query alone,
    // while /authors/12/novels has it in the path and the query.
    const QVariantMap author{{"authorId", 12}};
    // The path holds the name percent-encoded as UTF-8, with 张 as %E5%BC%A0 and 三 as %E4%B8%89,
    // and the cache key is built from that encoded path. The parameter itself stays unencoded, so
    // the two forms must not be swapped.
    const QVariantMap authorName{{"authorName", u("张三")}};

    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        row<NovelsGetClient>("novels, first page", [&](auto &c) { return c.loadDataWith(page0, false); },
                             "GET", "/novels", texts(page0),
                             common(requestKey("/novels", "GET", page0), 7200, true, true), kCache, kCache),
        row<NovelsGetClient>("novels, second page", [&](auto &c) { return c.loadDataWith(page1, false); },
                             "GET", "/novels", texts(page1),
                             common(requestKey("/novels", "GET", page1), 7200, true, false), kCache, kCache),
        row<NovelGetClient>("one novel", [](auto &c) { return c.loadNovel({{"novelId", 12}}); },
                            "GET", "/novels/12", {{"novelId", "12"}}),
        row<NovelsDetailsGetClient>("novel details", [](auto &c) { return c.loadNovels(12, false); },
                                    "GET", "/novels/12", texts(details),
                                    common(requestKey("/novels/12", "GET", details), 43200, true, true), kCache,
                                    kCache),
        row<NovelDirsGetClient>("reader's directory", [](auto &c) { return c.loadNovelDirs(12); },
                                "GET", "/novels/12/dirs", {{"novelId", "12"}},
                                common("novel_12_dir", 1200, false, true), kNet, kCache),
        row<NovelDirsGetClient>("author's full directory", [](auto &c) { return c.loadFullNovelDirs(12); },
                                "GET", "/novels/12/dirs", {{"novelId", "12"}, {"nofilter", "true"}},
                                // only the author gets it: kept with the account, never device-wide
                                account("novel_12_dir_nofilter", 1200), kNet, kCache),
        row<ChapsGetClient>("chapter text", [&](auto &c) { return c.loadChaps(chapter); },
                            "GET", "/Chaps/7", texts(chapter)),
        row<NovelTypesGetClient>("categories", [](auto &c) { return c.loadNovelTypesForceOnRemote(false); },
                                 "GET", "/noveltypes", {},
                                 common(requestKey("/noveltypes", "GET", {}), 604800, false, true), kCache, kCache),
        row<RanksGetClient>("ranking, unknown spelling", [&](auto &c) { return c.loadDataWith(week, false); },
                            "GET", "/ranks/week/novels", texts(week),
                            common(requestKey("/ranks/week/novels", "GET", week), 86400, true, true), kCache, kCache),
        row<RanksGetClient>("ranking, month", [&](auto &c) { return c.loadDataWith(month, true); },
                            "GET", "/ranks/month/novels", texts(month),
                            common(requestKey("/ranks/month/novels", "GET", month), 86400, true, true), kNet, kCache),
        row<RanksGetClient>("ranking, unknown range", [&](auto &c) { return c.loadDataWith(day, true); },
                            "GET", "/ranks/week/novels", texts(day),
                            common(requestKey("/ranks/week/novels", "GET", day), 86400, true, true), kNet, kCache),
        row<SearchReffersGetClient>("search hints", [&](auto &c) { return c.loadData(search); },
                                    "GET", "/search/novels/reffers", search),
        row<SearchAllReffersGetClient>("search hints, all", [&](auto &c) { return c.loadData(search); },
                                       "GET", "/search/all/reffers", search),
        row<SearchResultGetClient>("search results", [&](auto &c) { return c.loadData(search); },
                                   "GET", "/search/novels/result", search),
        row<SearchAllResultGetClient>("search results, all", [&](auto &c) { return c.loadData(search); },
                                      "GET", "/search/all/result", search),
        row<SpecialPushTitleGetClient>("special push title", [](auto &c) { return c.loadTitleForceOnRemote(false); },
                                       "GET", "/specialpush", {},
                                       common(requestKey("/specialpush", "GET", {}), 3600, true, true), kCache, kCache),
        row<AuthorsGetClient>("author", [](auto &c) { return c.load(12, false); },
                              "GET", "/authors", texts(author),
                              common(requestKey("/authors", "GET", author), 172800, true, false), kCache, kCache),
        row<AuthorNovelGetClient>("author's novels by id", [](auto &c) { return c.loadAuthorNovels(12, false); },
                                  "GET", "/authors/12/novels", texts(author),
                                  common(requestKey("/authors/12/novels", "GET", author), 172800, true, false),
                                  kCache, kCache),
        row<AuthorNovelGetClient>("author's novels by name",
                                  [](auto &c) { return c.loadAuthorNovelsWithName(u("张三"), true); },
                                  "GET", "/authors/%E5%BC%A0%E4%B8%89/novels", authorName,
                                  common(requestKey("/authors/%E5%BC%A0%E4%B8%89/novels", "GET", authorName), 172800,
                                         true, false),
                                  kNet, kCache),
        row<NovelFansGetClient>("fans", [](auto &c) { return c.loadFans(12, 0, 10, false); },
                                "GET", "/novels/12/fans", texts(fans),
                                common(requestKey("/novels/12/fans", "GET", fans), 7200, true, true), kCache, kCache),
    });
    // clang-format on

    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<NovelGetClient>("negative novel", [](auto &c) { return c.loadNovel({{"novelId", -1}}); }),
        refused<NovelDirsGetClient>("negative directory", [](auto &c) { return c.loadNovelDirs(-1); }),
        refused<ChapsGetClient>("negative chapter", [](auto &c) { return c.loadChaps({{"chapsId", -3}}); }),
        refused<SearchReffersGetClient>("blank words", [](auto &c) { return c.loadData({{"q", " \n\t "}}); }),
        refused<SearchAllResultGetClient>("no words", [](auto &c) { return c.loadData({}); }),
        refused<AuthorNovelGetClient>("no author", [](auto &c) { return c.loadAuthorNovels(0, true); }),
    });
    // clang-format on
}

// Short comments and reviews have parallel classes that differ mainly in the path, Cmts or cmts
// against lcmts, so a mix-up between them shows as a wrong path. List and single reads are kept in
// the common store, while counts and writes name no store. The refusals cover negative ids and
// text that is empty or missing altogether.
TEST_F(RequestCatalogue, CommentRequests)
{
    // Page 0 of the short comments is expected with a lifetime of 86400 and the long-term flag.
    // The novel id picks the path /novels/3/Cmts, whose capital C differs from the /cmts used for
    // a single comment.
    const QVariantMap shortList{{"novelId", 3}, {"page", 0}, {"size", 12}};
    // Page 1 of the reviews expects the shorter lifetime of 7200 and no long-term flag, although
    // it is still looked up in the cache first because the call passes false.
    const QVariantMap longList{{"novelId", 3}, {"page", 1}, {"size", 6}};
    // The two count requests use the same paths as the two lists and differ from them only by the
    // HEAD method and by carrying no paging parameters.
    const QVariantMap count{{"novelId", 3}};
    // The same number serves a short comment and a review. The keys are built from /cmts/5 and
    // /lcmts/5, so the path is what tells the two answers apart in the common store.
    const QVariantMap one{{"cmtId", 5}};
    // Used for both kinds of replies, as with the single comments: cmtId chooses the path and also
    // stays in the query beside the paging values.
    const QVariantMap replies{{"cmtId", 5}, {"page", 0}, {"size", 20}};
    // One space marks the limit of the content check: it is sent as it is, while "" and a missing
    // content are refused. The search classes are stricter and refuse words made only of
    // whitespace.
    const QVariantMap shortPost{{"novelId", 3}, {"content", " "}};
    // Both title and content are given because a review with content but no title is refused. The
    // point stays the number 8 in the body, not the text "8".
    const QVariantMap review{{"novelId", 3}, {"title", u("好书")}, {"content", u("很好")}, {"point", 8}};
    // cmtId 5 selects the path and remains in the body with the novelId, which plays no part in
    // the path. The map goes to both reply classes, leading to /cmts/5/replys and /lcmts/5/replys.
    const QVariantMap reply{{"cmtId", 5}, {"content", u("同意")}, {"novelId", 3}};

    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        row<NovelShortCmtGetClient>("short comments", [&](auto &c) { return c.loadCmt(shortList, false); },
                                    "GET", "/novels/3/Cmts", texts(shortList),
                                    common(requestKey("/novels/3/Cmts", "GET", shortList), 86400, true, true), kCache,
                                    kCache),
        row<NovelLongCmtGetClient>("reviews, second page", [&](auto &c) { return c.loadLongCmt(longList, false); },
                                   "GET", "/novels/3/lcmts", texts(longList),
                                   common(requestKey("/novels/3/lcmts", "GET", longList), 7200, true, false), kCache,
                                   kCache),
        // A HEAD answer has no body: nothing is kept and offline there is no count.
        row<NovelShortCmtCoutHeadClient>("short comment count", [&](auto &c) { return c.loadCmtCount(count); },
                                         "HEAD", "/novels/3/Cmts", texts(count)),
        row<NovelLongCmtCoutHeadClient>("review count", [&](auto &c) { return c.loadCmtCount(count); },
                                        "HEAD", "/novels/3/lcmts", texts(count)),
        row<NovelSigleShortCmtGetClient>("one short comment", [&](auto &c) { return c.loadDataWith(one, false); },
                                         "GET", "/cmts/5", texts(one),
                                         common(requestKey("/cmts/5", "GET", one), 86400, true, true), kCache, kCache),
        row<NovelSigleLongCmtGetClient>("one review", [&](auto &c) { return c.loadDataWith(one, false); },
                                        "GET", "/lcmts/5", texts(one),
                                        common(requestKey("/lcmts/5", "GET", one), 86400, true, true), kCache, kCache),
        row<ShortCmtReplysGetClient>("short comment replies", [&](auto &c) { return c.loadDataWith(replies, false); },
                                     "GET", "/cmts/5/replys", texts(replies),
                                     common(requestKey("/cmts/5/replys", "GET", replies), 86400, true, true), kCache,
                                     kCache),
        row<LongCmtReplysGetClient>("review replies", [&](auto &c) { return c.loadDataWith(replies, false); },
                                    "GET", "/lcmts/5/replys", texts(replies),
                                    common(requestKey("/lcmts/5/replys", "GET", replies), 86400, true, true), kCache,
                                    kCache),
        row<NovelShortCmtPostClient>("post a comment of one space", [&](auto &c) { return c.postCmt(shortPost); },
                                     "POST", "/novels/3/Cmts", shortPost),
        row<NovelLongCmtPostClient>("post a review", [&](auto &c) { return c.postCmt(review); },
                                    "POST", "/novels/3/lcmts", review),
        row<ReplyShortCmtPostClient>("reply to a comment", [&](auto &c) { return c.replyCmt(reply); },
                                     "POST", "/cmts/5/replys", reply),
        row<ReplyLongCmtPostClient>("reply to a review", [&](auto &c) { return c.replyCmt(reply); },
                                    "POST", "/lcmts/5/replys", reply),
        row<LongCmtAddFavPutClient>("like a review", [](auto &c) { return c.addFav(7); },
                                    "PUT", "/lcmts/7/action/fav", {{"commentId", 7}}),
    });
    // clang-format on

    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<NovelShortCmtGetClient>("negative novel", [](auto &c) { return c.loadCmt({{"novelId", -1}}, true); }),
        refused<NovelLongCmtCoutHeadClient>("negative count", [](auto &c) { return c.loadCmtCount({{"novelId", -1}}); }),
        refused<NovelSigleLongCmtGetClient>("negative review", [](auto &c) { return c.loadDataWith({{"cmtId", -1}}, true); }),
        refused<ShortCmtReplysGetClient>("negative replies", [](auto &c) { return c.loadDataWith({{"cmtId", -2}}, true); }),
        refused<NovelShortCmtPostClient>("empty comment",
                                         [](auto &c) { return c.postCmt({{"novelId", 3}, {"content", ""}}); }),
        refused<NovelShortCmtPostClient>("no comment", [](auto &c) { return c.postCmt({{"novelId", 3}}); }),
        refused<NovelLongCmtPostClient>("review without title",
                                        [](auto &c) { return c.postCmt({{"novelId", 3}, {"content", "x"}}); }),
        refused<ReplyShortCmtPostClient>("empty reply", [](auto &c) { return c.replyCmt({{"cmtId", 5}, {"content", ""}}); }),
        refused<ReplyLongCmtPostClient>("reply to a negative review",
                                        [](auto &c) { return c.replyCmt({{"cmtId", -5}, {"content", "x"}}); }),
        refused<LongCmtAddFavPutClient>("like a negative review", [](auto &c) { return c.addFav(-1); }),
    });
    // clang-format on
}

// Covers what belongs to a signed-in reader. Profile, pockets and reading positions are kept in
// the foreground account store; the writes name no store. Limits are tested from both sides where
// there is a range: scores 1 and 10 are sent, while 0, 11 and a missing score are refused. The
// avatar class appears only with a null picture, which must be refused.
TEST_F(RequestCatalogue, UserPocketAndReadingPositionRequests)
{
    // Only the network variant of the profile sends this expansion. The plain fetch sends no
    // parameters and has its key built from an empty map, so each row must use its own map for the
    // key.
    const QVariantMap online{{"expand", "intro"}};
    // The expand list is added by the class, since the caller passes nothing but the remote flag.
    const QVariantMap pockets{{"expand", "novels,albums,comics"}};
    // pocketId goes into the path and stays in the body. When a pocket is created instead, the
    // caller gives just a name, and the class must fill descr with that name and typeId with 2.
    const QVariantMap pocket{{"pocketId", 4}, {"name", "n"}, {"descr", "d"}, {"typeId", 2}};
    // A packetId of -1 names the default pocket and is sent literally as /pockets/-1/novels; -2 is
    // refused. This exception holds for adding a novel only, because renaming or removing pocket
    // -1 is refused.
    const QVariantMap addNovel{{"packetId", -1}, {"novelId", 12}};
    // Only the novel id appears in the path /user/NovelViews/12; the chapter travels in the body.
    // Both are plain numbers, and a negative chapter is refused even with a valid novel.
    const QVariantMap position{{"novelId", 12}, {"chapterId", 99}};
    // One ticket is the smallest number accepted here, with 0 refused. The map has no message, so
    // the class must not demand one.
    const QVariantMap ticket{{"novelId", 12}, {"num", 1}};
    // The empty cmtBody must be sent and not dropped or refused: a bounty needs no words, unlike a
    // comment. A fireMoney of -1 is refused.
    const QVariantMap bonus{{"novelId", 12}, {"fireMoney", 100}, {"cmtBody", ""}};

    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        // The profile stays for the store's own lifetime, whatever the caller set.
        row<UserGetClient>("profile from the network", [](auto &c) { return c.fetchOnlineUserInfo(); },
                           "GET", "/user", online,
                           accountForeground(requestKey("/user", "GET", online), 86400), kNet, kCache),
        row<UserGetClient>("profile", [](auto &c) { return c.fetchUserInfo(); },
                           "GET", "/user", {},
                           accountForeground(requestKey("/user", "GET", {}), 86400), kCache, kCache),
        row<UpdateUserPutClient>("password", [](auto &c) { return c.updatePassword("old", "new"); },
                                 "PUT", "/user", {{"oldPassword", "old"}, {"newPassword", "new"}}),
        row<RegisterPostClient>("registration",
                                [](auto &c) { return c.registerWithUserName("u", u("昵称"), "p", "e@x.org"); },
                                "POST", "/user",
                                {{"userName", "u"}, {"nickName", u("昵称")}, {"passWord", "p"}, {"email", "e@x.org"}}),
        row<PocketsGetClient>("pockets", [](auto &c) { return c.loadPocketsForceOnRemote(false); },
                              "GET", "/user/Pockets", pockets,
                              accountForeground(requestKey("/user/Pockets", "GET", pockets), 3600), kCache, kCache),
        row<CreatePocketsPostClient>("new pocket", [](auto &c) { return c.create(u("收藏")); },
                                     "POST", "/user/Pockets", {{"name", u("收藏")}, {"descr", u("收藏")}, {"typeId", 2}}),
        row<UpdatePocketPutClient>("rename pocket", [&](auto &c) { return c.updatePocket(pocket); },
                                   "PUT", "/user/Pockets/4", pocket),
        row<RemovePocketsDeleteClient>("remove pocket", [](auto &c) { return c.removePocket(3); },
                                       "DELETE", "/user/Pockets/3", {{"pocketId", "3"}}),
        row<AddNovelToPocketPostClient>("add to the default pocket", [&](auto &c) { return c.addPocketNovel(addNovel); },
                                        "POST", "/pockets/-1/novels", addNovel),
        row<RemoveNovelDeleteClient>("remove a novel", [](auto &c) { return c.removeNovel(12); },
                                     "DELETE", "/user/pockets/novels/12", {{"novelId", "12"}}),
        row<NovelViewsGetClient>("reading positions", [](auto &c) { return c.loadNovelViews(); },
                                 "GET", "/user/NovelViews", {}, accountForeground("user_novel_views", 1200), kNet,
                                 kCache),
        row<UpdateNovelViewsPutClient>("reading position", [&](auto &c) { return c.updateNovelViews(position); },
                                       "PUT", "/user/NovelViews/12", position),
        row<NovelAddFavPostClient>("like", [](auto &c) { return c.addFav({{"novelId", 12}}); },
                                   "POST", "/novels/12/favs", {{"novelId", 12}}),
        row<NovelAddPointPostClient>("score 10", [](auto &c) { return c.addPoint({{"novelId", 12}, {"point", 10}}); },
                                     "POST", "/novels/12/points", {{"novelId", 12}, {"point", 10}}),
        row<NovelAddPointPostClient>("score 1", [](auto &c) { return c.addPoint({{"novelId", 12}, {"point", 1}}); },
                                     "POST", "/novels/12/points", {{"novelId", 12}, {"point", 1}}),
        row<NovelAddTicketPostClient>("ticket without message", [&](auto &c) { return c.payTicket(ticket); },
                                      "POST", "/novels/12/tickets", ticket),
        row<NovelPayBonusPostClient>("bounty", [&](auto &c) { return c.payBouns(bonus); },
                                     "POST", "/novels/12/bonus", bonus),
    });
    // clang-format on

    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<CreatePocketsPostClient>("unnamed pocket", [](auto &c) { return c.create(""); }),
        refused<UpdatePocketPutClient>("negative pocket",
                                       [](auto &c) { return c.updatePocket({{"pocketId", -1}, {"name", "n"}}); }),
        refused<UpdatePocketPutClient>("renamed to nothing",
                                       [](auto &c) { return c.updatePocket({{"pocketId", 1}, {"name", ""}}); }),
        refused<RemovePocketsDeleteClient>("remove a negative pocket", [](auto &c) { return c.removePocket(-1); }),
        refused<AddNovelToPocketPostClient>("pocket -2",
                                            [](auto &c) { return c.addPocketNovel({{"packetId", -2}, {"novelId", 1}}); }),
        refused<AddNovelToPocketPostClient>("negative novel",
                                            [](auto &c) { return c.addPocketNovel({{"packetId", 1}, {"novelId", -1}}); }),
        refused<RemoveNovelDeleteClient>("remove a negative novel", [](auto &c) { return c.removeNovel(-1); }),
        refused<UpdateNovelViewsPutClient>("negative chapter",
                                           [](auto &c) { return c.updateNovelViews({{"novelId", 1}, {"chapterId", -1}}); }),
        refused<NovelAddFavPostClient>("like a negative novel", [](auto &c) { return c.addFav({{"novelId", -1}}); }),
        refused<NovelAddPointPostClient>("score 0", [](auto &c) { return c.addPoint({{"novelId", 1}, {"point", 0}}); }),
        refused<NovelAddPointPostClient>("score 11", [](auto &c) { return c.addPoint({{"novelId", 1}, {"point", 11}}); }),
        refused<NovelAddPointPostClient>("no score", [](auto &c) { return c.addPoint({{"novelId", 1}}); }),
        refused<NovelAddTicketPostClient>("no tickets", [](auto &c) { return c.payTicket({{"novelId", 1}, {"num", 0}}); }),
        refused<NovelPayBonusPostClient>("negative bounty",
                                         [](auto &c) { return c.payBouns({{"novelId", 1}, {"fireMoney", -1}}); }),
        refused<UpdateAvatarPutClient>("no picture", [](auto &c) { return c.updateAvatar(QImage()); }),
    });
    // clang-format on
}

// The summary is kept under the fixed key user_message instead of one built by requestKey, and a
// single conversation names no store. The account id is expected as the text "42" in the GET and
// DELETE queries but as the number 42 in the PUT body. sendMessage takes the content first and the
// nickname second, and the refused rows leave each of them empty in turn.
TEST_F(RequestCatalogue, PrivateMessageRequests)
{
    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        row<MessageGetClient>("summary", [](auto &c) { return c.loadMessagesOnRemote(false); },
                              "GET", "/user/Messages", {}, account("user_message", 600), kCache, kCache),
        row<SomeBodyMessageGetClient>("conversation", [](auto &c) { return c.loadAccountMessages(42); },
                                      "GET", "/user/Messages/42", {{"accountId", "42"}}),
        row<SentMessagesPostClient>("send", [](auto &c) { return c.sendMessage(u("你好"), u("小明")); },
                                    "POST", "/user/Messages", {{"content", u("你好")}, {"toNickname", u("小明")}}),
        row<SetMessageReadPutClient>("mark read", [](auto &c) { return c.readAccountMassage(42); },
                                     "PUT", "/user/Messages/42", {{"accountId", 42}}),
        row<RemoveMessagesDeleteClient>("delete", [](auto &c) { return c.removeAccountMessage(42); },
                                        "DELETE", "/user/Messages/42", {{"accountId", "42"}}),
    });
    // clang-format on

    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<SomeBodyMessageGetClient>("negative account", [](auto &c) { return c.loadAccountMessages(-1); }),
        refused<SentMessagesPostClient>("to nobody", [](auto &c) { return c.sendMessage("hi", ""); }),
        refused<SentMessagesPostClient>("nothing to say", [](auto &c) { return c.sendMessage("", "bob"); }),
        refused<SetMessageReadPutClient>("read a negative account", [](auto &c) { return c.readAccountMassage(-1); }),
        refused<RemoveMessagesDeleteClient>("delete a negative account",
                                            [](auto &c) { return c.removeAccountMessage(-1); }),
    });
    // clang-format on
}

// Covers money, purchases and subscriptions. Kept answers go to the account store, except the
// product list, which is expected in the common store with both flags false. Several reads go to
// the network first although the call passes false, so a row's expected source has to be taken
// from its class and page, not from the flag alone.
TEST_F(RequestCatalogue, WalletPurchaseAndSubscriptionRequests)
{
    // The first page of the records, asked for with false, may be answered from the cache. The
    // type must be a known kind: "vip" and a missing type are both refused.
    const QVariantMap chaps0{{"type", "chaps"}, {"page", 0}, {"size", 10}};
    // The same call as for chaps0 with another page, yet the network is expected first. The answer
    // is still kept for 1800 under its own key, and the cache remains the second expected source.
    const QVariantMap chaps1{{"type", "chaps"}, {"page", 1}, {"size", 10}};
    // accountId is text here and is compared as text. The order for account 42 is sent, while one
    // for account 7 must be refused, so the value has to agree with the account the fixture signs
    // in.
    const QVariantMap order{{"productIdentifier", "coins.60"}, {"accountId", "42"}, {"type", "syn"}};
    // The page is text while the size is a number. texts() would hide that difference in the
    // query, but requestKey receives the mixed types, so they must be kept as written. The size
    // does not come from the call, which passes only the page and the flag.
    const QVariantMap orders2{{"page", "2"}, {"size", 10}};
    // Page 0 of the orders expects the cache first, where page 2 expects the network, although
    // both calls pass false.
    const QVariantMap orders0{{"page", "0"}, {"size", 10}};
    // Empty texts are accepted as long as the entries exist: this receipt is sent unchanged. The
    // refused receipt has real values for the order and the receipt but lacks the transaction
    // identifier, so presence counts and not content.
    const QVariantMap receipt{{"type", "syn"}, {"orderId", ""}, {"transactionReceipt", ""}, {"transactionIdentifier", ""}};
    // Although this is page 0 and the call passes false, the network is expected first, unlike the
    // first page of the records or the orders. The fields list is the caller's and must pass
    // through unchanged.
    const QVariantMap ordered{{"page", 0}, {"size", 10}, {"fields", "autoOrder,novelId,novelName"}};
    // The switch is sent as a real boolean, with novelId both in the path /user/orderednovels/12
    // and in the body.
    const QVariantMap autoOrder{{"novelId", 12}, {"autoOrder", true}};
    // The chapter list must reach the body as a list of numbers and the two switches as booleans,
    // which is why the map is used without texts(). novelId 12 gives the path
    // /novels/12/orderedchaps.
    const QVariantMap buy{{"novelId", 12}, {"orderAll", false}, {"autoOrder", true}, {"chapIds", QVariantList{1, 2}}};

    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        row<UserMoneyGetClient>("balance", [](auto &c) { return c.loadUserMoney(); }, "GET", "/user/money", {}),
        row<UserTicketsHeadClient>("ticket count", [](auto &c) { return c.loadTicketCount({}); },
                                   "HEAD", "/user/tickets", {}),
        row<ConsumesGetClient>("records, first page", [&](auto &c) { return c.loadConsumes(chaps0, false); },
                               "GET", "/user/consumes", texts(chaps0),
                               account(requestKey("/user/consumes", "GET", chaps0), 1800), kCache, kCache),
        row<ConsumesGetClient>("records, second page", [&](auto &c) { return c.loadConsumes(chaps1, false); },
                               "GET", "/user/consumes", texts(chaps1),
                               account(requestKey("/user/consumes", "GET", chaps1), 1800), kNet, kCache),
        row<ProductsGetClient>("products", [](auto &c) { return c.loadProductsOnRemote(false); },
                               "GET", "/user/iap/Products", {},
                               {&QKCache::commonCache, requestKey("/user/iap/Products", "GET", {}), 43200, false, false},
                               kNet, kCache),
        row<CreateOrderPostClient>("order", [&](auto &c) { return c.submitOrder(order); },
                                   "POST", "/user/iap/orders", order),
        row<OrderGetClient>("orders, page 2", [](auto &c) { return c.loadOrders(2, false); },
                            "GET", "/user/iap/orders", texts(orders2),
                            account(requestKey("/user/iap/orders", "GET", orders2), 1800), kNet, kCache),
        row<OrderGetClient>("orders, first page", [](auto &c) { return c.loadOrders(0, false); },
                            "GET", "/user/iap/orders", texts(orders0),
                            account(requestKey("/user/iap/orders", "GET", orders0), 1800), kCache, kCache),
        row<IapverifyPutClient>("receipt with empty texts", [&](auto &c) { return c.verifyOrder(receipt); },
                                "PUT", "/secure/apple/iapverify", receipt),
        row<OrderedNovelsGetClient>("subscriptions", [&](auto &c) { return c.loadNovels(ordered, false); },
                                    "GET", "/user/orderednovels", texts(ordered),
                                    account(requestKey("/user/orderednovels", "GET", ordered), 1800), kNet, kCache),
        row<OrderedNovelsPutClient>("subscription switch", [&](auto &c) { return c.updateNovels(autoOrder); },
                                    "PUT", "/user/orderednovels/12", autoOrder),
        row<NovelOrderVIPPostClient>("buy chapters", [&](auto &c) { return c.buy(buy); },
                                     "POST", "/novels/12/orderedchaps", buy),
    });
    // clang-format on

    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<ConsumesGetClient>("unknown record kind",
                                   [](auto &c) { return c.loadConsumes({{"type", "vip"}, {"page", 0}}, true); }),
        refused<ConsumesGetClient>("no record kind", [](auto &c) { return c.loadConsumes({}, true); }),
        refused<IapverifyPutClient>("receipt without transaction",
                                    [](auto &c) { return c.verifyOrder({{"orderId", "1"}, {"transactionReceipt", "r"}}); }),
        refused<OrderedNovelsPutClient>("negative subscription",
                                        [](auto &c) { return c.updateNovels({{"novelId", -1}}); }),
        refused<NovelOrderVIPPostClient>("negative purchase", [](auto &c) { return c.buy({{"novelId", -1}}); }),
        refused<CreateOrderPostClient>("order for another account",
                                       [](auto &c) { return c.submitOrder({{"productIdentifier", "coins.60"}, {"accountId", "7"}}); }),
    });
    // clang-format on
}

// Checks the author's writes, none of which names a store. New chapters and volumes are posted to
// a collection path and keep the parent id in the body; edits put the item's own id in the path as
// well. Text fields must be present and not empty, and ids must not be negative. The cover class
// is exercised only through calls it must refuse.
TEST_F(RequestCatalogue, AuthorWorkspaceRequests)
{
    // isVip is the text "false", not a boolean, and must be sent that way. volumeId stays in the
    // body, since the path is just /Chaps; a volumeId of -3 or an empty content is refused.
    const QVariantMap chapter{
        {"volumeId", 3}, {"title", u("第一章")}, {"content", u("正文正文正文正文正文")}, {"isVip", "false"}};
    // The smallest edit accepted here has the chapter id, a title and a content; the same id and
    // content without a title are refused.
    const QVariantMap edit{{"chapsId", 9}, {"title", "t"}, {"content", "c"}};
    // novelId appears in the body only, as the path is plain /Volumes and names no novel.
    const QVariantMap volume{{"novelId", 5}, {"title", u("第一卷")}};
    // A title of one space is accepted, as with the short comment, while a new volume with an
    // empty title is refused.
    const QVariantMap rename{{"volumeId", 6}, {"title", " "}};
    // finish is accepted here alongside the intro and allowDown, but the refused row shows that
    // finish alone is not enough to make a valid edit. The booleans stay typed in the body.
    const QVariantMap novel{{"novelId", 12}, {"intro", u("简介")}, {"allowDown", true}, {"finish", false}};

    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        row<CreateChapsPostClient>("new chapter", [&](auto &c) { return c.createChaps(chapter); },
                                   "POST", "/Chaps", chapter),
        row<ModifyChapsPutClient>("edit chapter", [&](auto &c) { return c.modifyChaps(edit); },
                                  "PUT", "/Chaps/9", edit),
        row<CreateVolumePostClient>("new volume", [&](auto &c) { return c.createVolume(volume); },
                                    "POST", "/Volumes", volume),
        row<ModifyVolumePutClient>("rename volume to a space", [&](auto &c) { return c.modifyVolume(rename); },
                                   "PUT", "/Volumes/6", rename),
        row<ModifyNovelPutClient>("edit novel", [&](auto &c) { return c.modifyNovel(novel); },
                                  "PUT", "/novels/12", novel),
    });
    // clang-format on

    QImage cover(4, 4, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels, so filling it gives the picture defined
    // content. It is a real picture paired with novel -1, and the other cover row pairs a null
    // picture with novel 77, so each refusal has a single cause.
    cover.fill(Qt::red);
    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<CreateChapsPostClient>("empty chapter",
                                       [](auto &c) { return c.createChaps({{"volumeId", 3}, {"title", "t"}, {"content", ""}}); }),
        refused<CreateChapsPostClient>("negative volume",
                                       [](auto &c) { return c.createChaps({{"volumeId", -3}, {"title", "t"}, {"content", "c"}}); }),
        refused<ModifyChapsPutClient>("chapter without title",
                                      [](auto &c) { return c.modifyChaps({{"chapsId", 9}, {"content", "c"}}); }),
        refused<CreateVolumePostClient>("untitled volume",
                                        [](auto &c) { return c.createVolume({{"novelId", 5}, {"title", ""}}); }),
        refused<ModifyVolumePutClient>("negative volume",
                                       [](auto &c) { return c.modifyVolume({{"volumeId", -6}, {"title", "t"}}); }),
        refused<ModifyNovelPutClient>("only the finish flag",
                                      [](auto &c) { return c.modifyNovel({{"novelId", 12}, {"finish", true}}); }),
        refused<NovelCoverPutClient>("negative novel's cover", [cover](auto &c) { return c.updateConver(cover, -1); }),
        refused<NovelCoverPutClient>("no cover", [](auto &c) { return c.updateConver(QImage(), 77); }),
    });
    // clang-format on
}

// Covers the requests about the app and the device; none of their rows names a store. Reading and
// changing the push switch share one path and differ in the method and the enablePush value.
// Feedback is refused when its content is empty or missing, even if an email address is given.
TEST_F(RequestCatalogue, ConfigurationPushDeviceReportAndFeedbackRequests)
{
    // Joined as bytes from the bundle and the device identifier, in that order, without any
    // percent-encoding at this point. Building it once keeps the GET and PUT rows on the same
    // path.
    const QByteArray pushPath = "/iospushsetting/" + kBundle.toUtf8() + "/" + kIdfa.toUtf8();
    // The account, token and idfv are empty on purpose: a device report must go out with those
    // keys present and empty, neither dropped nor refused.
    const QVariantMap device{{"bundleid", kBundle}, {"version", "1.0"}, {"buildversion", "1"}, {"accountid", ""},
                             {"token", ""},         {"idfa", kIdfa},    {"idfv", ""}};
    // The runs of spaces and the line break inside the content must arrive exactly as written,
    // without trimming or collapsing. email and qq are empty and still sent, since only the
    // content is required.
    const QVariantMap feedback{{"content", u("建议  \n \n 设备")}, {"email", ""}, {"qq", ""}, {"phone", "123"}};

    // A row to a request, laid out by hand: the call, what it sends, how it is cached.
    // clang-format off
    runRows({
        row<ConfigGetClient>("configuration", [](auto &c) { return c.loadConfig(); }, "GET", "/ioscfg", {}),
        row<PushSettingGetClient>("push switch", [](auto &c) { return c.loadPushSetting(); }, "GET", pushPath, {}),
        row<PushSettingPutClient>("push off", [](auto &c) { return c.putPushSettting(false); },
                                  "PUT", pushPath, {{"enablePush", false}}),
        row<DeviceInfosPostClient>("device report", [&](auto &c) { return c.sendbackInfo(device); },
                                   "POST", "/user/deviceinfos", device),
        row<CreateFeedBackPostClient>("feedback", [&](auto &c) { return c.createFeedBack(feedback); },
                                      "POST", "/FeedBacks", feedback),
    });
    // clang-format on

    // A row to a request, laid out by hand.
    // clang-format off
    runRefused({
        refused<CreateFeedBackPostClient>("empty feedback", [](auto &c) { return c.createFeedBack({{"content", ""}}); }),
        refused<CreateFeedBackPostClient>("no feedback", [](auto &c) { return c.createFeedBack({{"email", "a@b"}}); }),
    });
    // clang-format on
}
