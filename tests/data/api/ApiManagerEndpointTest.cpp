// What each endpoint operation of the API managers and the two request services sends.

#include "data/api/AudioApiManager.h"
#include "data/api/BookLibService.h"
#include "data/api/ComiscApiManager.h"
#include "data/api/NovelApiManager.h"
#include "data/api/UserInterfaceService.h"
#include "data/api/VipApiManager.h"

#include "SignalTestSupport.h"

#include <QUrlQuery>

using namespace signaltest;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

// One row of the tables below. make is a function and not a finished signal, so that the signal is
// created inside check, after the earlier requests have been cleared. params holds the values with
// their types; check compares them as text in a query and as JSON in a body.
struct Endpoint {
    const char *name;
    std::function<ApiSession::Signal()> make;
    QByteArray method;
    QByteArray path; // as sent, still encoded
    QVariantMap params;
};

// Values are decoded so that they can be compared with plain text. A key sent twice would keep
// only its last value here.
QMap<QString, QString> queryOf(const RecordedRequest &request)
{
    QMap<QString, QString> items;
    for (const auto &item : request.query().queryItems(QUrl::FullyDecoded))
        items.insert(item.first, item.second);
    return items;
}

// A query carries no types, so the expected values are turned into text as well: 20 becomes "20".
// A list has no such text form, so list parameters belong in rows whose request has a body.
QMap<QString, QString> asTexts(const QVariantMap &params)
{
    QMap<QString, QString> items;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        items.insert(it.key(), it.value().toString());
    return items;
}

// The base class must be set up first, because the handler is installed on its server. Any request
// gets the same successful envelope, so a wrong path or method shows up as a failed comparison
// that names the operation and not as a failed request.
struct EndpointTest : ServerFixture {
    void SetUp() override
    {
        ServerFixture::SetUp();
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(200, QVariantMap{{"ok", 1}}); });
    }

    // Runs the rows one after another. A failed ASSERT leaves this function, so later rows of the
    // same table are not tried, while a failed EXPECT goes on to the next comparison.
    void check(const QList<Endpoint> &endpoints)
    {
        for (const Endpoint &e : endpoints) {
            // Without this the count below would include the requests of earlier rows.
            server.clearRequests();
            const SignalRecorder r = run(e.make());
            // Exactly one value and one request: an operation that repeats its request or delivers
            // twice fails here. The check on the values also protects the call to first() further
            // down.
            ASSERT_EQ(r.values.size(), 1) << e.name;
            ASSERT_EQ(server.requestCount(), 1) << e.name;
            const RecordedRequest seen = server.lastRequest();
            EXPECT_EQ(seen.method, e.method) << e.name;
            EXPECT_EQ(seen.path, e.path) << e.name;
            // These three methods carry their parameters in the query and send no body. The
            // others, POST and PUT, send a JSON object and leave the query empty, so a parameter
            // in the wrong place fails one of the two checks.
            if (e.method == "GET" || e.method == "HEAD" || e.method == "DELETE") {
                EXPECT_EQ(queryOf(seen), asTexts(e.params)) << e.name;
                EXPECT_TRUE(seen.body.isEmpty()) << e.name;
            } else {
                // JSON keeps numbers, truth values and texts apart, so a 5 sent as "5" would be
                // noticed here, unlike in a query.
                EXPECT_EQ(seen.json().object(), QJsonObject::fromVariantMap(e.params)) << e.name;
                EXPECT_TRUE(seen.rawQuery.isEmpty()) << e.name;
            }
            // The response also hands back the parameters of its request, and here they are
            // compared before any conversion to text or JSON.
            EXPECT_EQ(r.values.first().requestParams, e.params) << e.name;
        }
    }
};

// The fields that loadChapWithContent asks for by itself; its caller passes only the chapter id.
const QString kChapExpand = QStringLiteral("content,needFireMoney");

} // namespace

// An expand argument left out means no "expand" key at all, not an empty one. loadUserNovels takes
// no argument and adds its own fixed list. Listing and adding applys share one path and differ
// only in the method.
TEST_F(EndpointTest, NovelAndVipOperations)
{
    check({
        {"loadChapWithContent",
         [] { return NovelApiManager::loadChapWithContent(9); },
         "GET",
         "/chaps/9",
         {{"expand", kChapExpand}}},
        {"loadChaps", [] { return NovelApiManager::loadChaps(9, "title"); }, "GET", "/chaps/9", {{"expand", "title"}}},
        {"loadChaps without expand", [] { return NovelApiManager::loadChaps(9); }, "GET", "/chaps/9", {}},
        {"loadNovelDir", [] { return NovelApiManager::loadNovelDir(5); }, "GET", "/novels/5/dirs", {}},
        {"loadNovelVolumes", [] { return NovelApiManager::loadNovelVolumes(5); }, "GET", "/novels/5/volumes", {}},
        {"loadVolumesChapter", [] { return NovelApiManager::loadVolumesChapter(6); }, "GET", "/volumes/6/chaps", {}},
        {"loadNovelApplys", [] { return NovelApiManager::loadNovelApplys(5); }, "GET", "/novels/5/applys", {}},
        {"addNovelApplys", [] { return NovelApiManager::addNovelApplys(5); }, "POST", "/novels/5/applys", {}},
        {"addNovel",
         [] { return NovelApiManager::addNovel(QString::fromUtf8("书"), "http://c/1.jpg", "intro", 3); },
         "POST",
         "/user/novels",
         {{"novelName", QString::fromUtf8("书")}, {"novelCover", "http://c/1.jpg"}, {"intro", "intro"}, {"typeId", 3}}},
        {"loadUserNovels",
         [] { return NovelApiManager::loadUserNovels(); },
         "GET",
         "/user/novels",
         {{"expand", "ticket,applyStatus"}}},
        {"buyNovel",
         [] {
             // The two flags are easy to swap: the first becomes orderAll and the second
             // autoOrder. The novel id is sent twice, in the path and in the body.
             return VipApiManager::buyNovel(5, {11, 12}, false, true);
         },
         "POST",
         "/novels/5/orderedchaps",
         {{"orderAll", false}, {"autoOrder", true}, {"chapIds", QVariantList{11, 12}}, {"novelId", 5}}},
    });
}

// The pocket operations take the comic first and the pocket second, while the path has them the
// other way round: removeComics(42, 3) becomes /pockets/3/comics/42. Adding sends the comic id in
// the body instead. Loading and counting comments use the same path, with GET and HEAD.
TEST_F(EndpointTest, ComicOperations)
{
    // An empty filter becomes "latest", whereas an empty expand is left out. Page 0 is sent like
    // any other page. The chapter path "ch 1/x" must stay a single segment, so its space becomes
    // %20 and its slash %2F; a bare slash would split it and address something else.
    check({
        {"loadComicsFilter",
         [] { return ComiscApiManager::loadComicsFilter("recom", "intro", 9, 0); },
         "GET",
         "/comics",
         {{"filter", "recom"}, {"expand", "intro"}, {"size", 9}, {"page", 0}}},
        {"loadComicsFilter defaults",
         [] { return ComiscApiManager::loadComicsFilter({}, {}, 20, 1); },
         "GET",
         "/comics",
         {{"filter", "latest"}, {"size", 20}, {"page", 1}}},
        {"loadComicsData",
         [] { return ComiscApiManager::loadComicsData({}, 20, 0); },
         "GET",
         "/comics",
         {{"size", 20}, {"page", 0}}},
        {"loadComiscWithId", [] { return ComiscApiManager::loadComiscWithId(7, "tags"); }, "GET", "/comics/7", {{"expand", "tags"}}},
        {"loadComiscSerials", [] { return ComiscApiManager::loadComiscSerials(); }, "GET", "/serials", {}},
        {"loadComiscChapsWithId", [] { return ComiscApiManager::loadComiscChapsWithId(7); }, "GET", "/comics/7/chaps", {}},
        {"loadComiscChappicsWithId",
         [] { return ComiscApiManager::loadComiscChappicsWithId(7, "ch 1/x"); },
         "GET",
         "/comics/7/chappics/ch%201%2Fx",
         {}},
        {"addComics", [] { return ComiscApiManager::addComics(42, 3); }, "POST", "/pockets/3/comics", {{"comicId", 42}}},
        {"removeComics", [] { return ComiscApiManager::removeComics(42, 3); }, "DELETE", "/pockets/3/comics/42", {}},
        {"removeComicsInAllPocket",
         [] { return ComiscApiManager::removeComicsInAllPocket(42); },
         "DELETE",
         "/user/pockets/comic/42",
         {}},
        {"addFavs4Comics", [] { return ComiscApiManager::addFavs4Comics(7); }, "POST", "/comics/7/favs", {}},
        {"addPoint4Comics", [] { return ComiscApiManager::addPoint4Comics(7, 4); }, "POST", "/comics/7/points", {{"point", 4}}},
        {"loadComicsCmtsWith",
         [] { return ComiscApiManager::loadComicsCmtsWith(7, "stick", 0, 10); },
         "GET",
         "/comics/7/comiccmts",
         {{"type", "stick"}, {"page", 0}, {"size", 10}}},
        {"loadComicsCmtsCountWith", [] { return ComiscApiManager::loadComicsCmtsCountWith(7); }, "HEAD", "/comics/7/comiccmts", {}},
        {"addComicsCmt", [] { return ComiscApiManager::addComicsCmt(7, "hi"); }, "POST", "/comics/7/comiccmts", {{"content", "hi"}}},
        {"loadComicsCmtReplysWith",
         [] { return ComiscApiManager::loadComicsCmtReplysWith(8, 2, 10); },
         "GET",
         "/comiccmts/8/replys",
         {{"page", 2}, {"size", 10}}},
        {"addComicsCmtReply",
         [] { return ComiscApiManager::addComicsCmtReply(8, "re"); },
         "POST",
         "/comiccmts/8/replys",
         {{"content", "re"}}},
        {"loadComicsCmtsDetailWith", [] { return ComiscApiManager::loadComicsCmtsDetailWith(8); }, "GET", "/comiccmts/8", {}},
        {"loadComicsAuthorsWith", [] { return ComiscApiManager::loadComicsAuthorsWith(2); }, "GET", "/authors/2/comics", {}},
        {"loadComicvisits", [] { return ComiscApiManager::loadComicvisits(); }, "GET", "/user/comicvisits", {}},
        {"loadComicvisitsWithId", [] { return ComiscApiManager::loadComicvisitsWithId(7); }, "GET", "/user/comicvisits/7", {}},
        {"visitComic",
         [] { return ComiscApiManager::visitComic(7, 31, "ch31"); },
         "PUT",
         "/user/comicvisits/7",
         {{"serialId", 31}, {"chapterPath", "ch31"}}},
    });
}

// The album operations mostly mirror the comic ones, with the pocket again second in the arguments
// and first in the path. removeAlbums and deleteAlbum send the same request, so a change to one of
// them needs a look at the other.
TEST_F(EndpointTest, AlbumOperations)
{
    // Two names differ by one letter but not in meaning alone: loadAlbumsVolumesWith takes an
    // album id and lists its volumes, and loadAlbumVolumesWith takes a volume id and lists its
    // chapters. A comment type that is empty is left out of the query, and page 0 is kept.
    check({
        {"loadAlbumsFilter",
         [] { return AudioApiManager::loadAlbumsFilter({}, "intro", 9, 0); },
         "GET",
         "/albums",
         {{"filter", "latest"}, {"expand", "intro"}, {"size", 9}, {"page", 0}}},
        {"loadAlbumsWithPage",
         [] { return AudioApiManager::loadAlbumsWithPage(1, 20); },
         "GET",
         "/albums",
         {{"page", 1}, {"size", 20}}},
        {"loadAlbumsWithId",
         [] { return AudioApiManager::loadAlbumsWithId(4, "intro"); },
         "GET",
         "/albums/4",
         {{"expand", "intro"}}},
        {"loadAlbumsWithNovelId",
         [] { return AudioApiManager::loadAlbumsWithNovelId(77, "chaptercount"); },
         "GET",
         "/albums/novelid/77",
         {{"expand", "chaptercount"}}},
        {"loadAudioWith", [] { return AudioApiManager::loadAudioWith(12); }, "GET", "/albumchaps/12", {}},
        {"loadAlbumsVolumesWith", [] { return AudioApiManager::loadAlbumsVolumesWith(4); }, "GET", "/albums/4/volumes", {}},
        {"loadAlbumsChapsWith", [] { return AudioApiManager::loadAlbumsChapsWith(4); }, "GET", "/albums/4/chaps", {}},
        {"loadAlbumVolumesWith",
         [] { return AudioApiManager::loadAlbumVolumesWith(6, "x"); },
         "GET",
         "/albumvolumes/6/chaps",
         {{"expand", "x"}}},
        {"addAlbums", [] { return AudioApiManager::addAlbums(4, 3); }, "POST", "/pockets/3/albums", {{"albumId", 4}}},
        {"removeAlbums", [] { return AudioApiManager::removeAlbums(4, 3); }, "DELETE", "/pockets/3/albums/4", {}},
        {"deleteAlbum", [] { return AudioApiManager::deleteAlbum(4, 3); }, "DELETE", "/pockets/3/albums/4", {}},
        {"addFavs4Albums", [] { return AudioApiManager::addFavs4Albums(4); }, "POST", "/albums/4/favs", {}},
        {"loadAlbumsVisits", [] { return AudioApiManager::loadAlbumsVisits(); }, "GET", "/user/albumvisits", {}},
        {"saveAlbum", [] { return AudioApiManager::saveAlbum(4, 12); }, "PUT", "/user/albumvisits/4", {{"chapterId", 12}}},
        {"loadAlbumCmtsWith",
         [] { return AudioApiManager::loadAlbumCmtsWith(4, "normal", 0, 10); },
         "GET",
         "/albums/4/albumcmts",
         {{"type", "normal"}, {"page", 0}, {"size", 10}}},
        {"loadAlbumCmtsWith without type",
         [] { return AudioApiManager::loadAlbumCmtsWith(4, {}, 0, 10); },
         "GET",
         "/albums/4/albumcmts",
         {{"page", 0}, {"size", 10}}},
        {"loadAlbumCmtsCountWith", [] { return AudioApiManager::loadAlbumCmtsCountWith(4); }, "HEAD", "/albums/4/albumcmts", {}},
        {"addAlbumCmt", [] { return AudioApiManager::addAlbumCmt(4, "hi"); }, "POST", "/albums/4/albumcmts", {{"content", "hi"}}},
        {"loadAlbumCmtReplysWith",
         [] { return AudioApiManager::loadAlbumCmtReplysWith(8, 0, 10); },
         "GET",
         "/albumcmts/8/replys",
         {{"page", 0}, {"size", 10}}},
        {"addAlbumCmtReply",
         [] { return AudioApiManager::addAlbumCmtReply(8, "re"); },
         "POST",
         "/albumcmts/8/replys",
         {{"content", "re"}}},
        {"loadAlbumCmtsDetailWith", [] { return AudioApiManager::loadAlbumCmtsDetailWith(8); }, "GET", "/albumcmts/8", {}},
        {"loadAlbumauthrosWith", [] { return AudioApiManager::loadAlbumauthrosWith(2); }, "GET", "/albumauthors/2/albums", {}},
    });
}

// Paths are compared exactly, including their capitals: /novels/5/Cmts, /Chaps and /Volumes stand
// beside /cmts, /lcmts and /novels. Making them uniform would break these rows.
// postVolumeDetailToServer sends a PUT in spite of its name, and only its path without an id sets
// it apart from putVolumeDetailToServer.
TEST_F(EndpointTest, BookLibraryOperations)
{
    BookLibService &lib = BookLibService::sharedInstance();
    // Here page 0 is left out, unlike in the comic and album lists, while pages 1 and 2 are sent.
    // A charlen of 0 and an empty order are left out too. Chapter content is different: a null
    // text is still sent, as an empty string, so the key is present in the body. The author name
    // "a/b&c" is encoded to a%2Fb%26c to remain one path segment.
    check({
        {"getNovelDetailFromServer",
         [&] { return lib.getNovelDetailFromServer(5, {}, "intro,ticket,fav,typeName,tags"); },
         "GET",
         "/novels/5",
         {{"expand", "intro,ticket,fav,typeName,tags"}}},
        {"putNovelInfoToServer",
         [&] { return lib.putNovelInfoToServer(5, true, false, "new intro"); },
         "PUT",
         "/novels/5",
         {{"allowDown", true}, {"finish", false}, {"intro", "new intro"}}},
        {"getMyNovelListByNameFromServer",
         [&] { return lib.getMyNovelListByNameFromServer("a/b&c", 0, 10, "f", {}); },
         "GET",
         "/authors/a%2Fb%26c/novels",
         {{"size", 10}, {"fields", "f"}}},
        {"getShortCommedListFromServer",
         [&] { return lib.getShortCommedListFromServer(2, 10, 5, "stick"); },
         "GET",
         "/novels/5/Cmts",
         {{"page", 2}, {"size", 10}, {"type", "stick"}}},
        {"deleteShortCmtsToServer", [&] { return lib.deleteShortCmtsToServer(8); }, "DELETE", "/cmts/8", {}},
        {"getLongCommedListFromServer",
         [&] { return lib.getLongCommedListFromServer(0, 10, 5, 0, "ticket", "desc"); },
         "GET",
         "/novels/5/lcmts",
         {{"size", 10}, {"sort", "ticket"}, {"order", "desc"}}},
        {"getLongCommedListFromServer empty order",
         [&] { return lib.getLongCommedListFromServer(1, 10, 5, 300, "addtime", ""); },
         "GET",
         "/novels/5/lcmts",
         {{"page", 1}, {"size", 10}, {"charlen", 300}, {"sort", "addtime"}}},
        {"getDirectoryListFromServer", [&] { return lib.getDirectoryListFromServer(5); }, "GET", "/novels/5/dirs", {}},
        {"getChapterDetailFromServer",
         [&] { return lib.getChapterDetailFromServer(9, "content"); },
         "GET",
         "/Chaps/9",
         {{"expand", "content"}}},
        {"putChapterDetailToServer",
         [&] { return lib.putChapterDetailToServer(9, "t", "c"); },
         "PUT",
         "/Chaps/9",
         {{"title", "t"}, {"content", "c"}}},
        {"postChapterDetailToServer",
         [&] { return lib.postChapterDetailToServer(6, "t", {}); },
         "POST",
         "/Chaps",
         {{"volumeId", 6}, {"title", "t"}, {"content", ""}}},
        {"putVolumeDetailToServer", [&] { return lib.putVolumeDetailToServer(6, "v"); }, "PUT", "/Volumes/6", {{"title", "v"}}},
        {"postVolumeDetailToServer",
         [&] { return lib.postVolumeDetailToServer(5, "v"); },
         "PUT",
         "/Volumes",
         {{"novelId", 5}, {"title", "v"}}},
        {"deleteCmtsStickToServer", [&] { return lib.deleteCmtsStickToServer(8); }, "DELETE", "/cmts/8/action/stick", {}},
        {"putCmtsStickToServer", [&] { return lib.putCmtsStickToServer(8); }, "PUT", "/cmts/8/action/stick", {}},
        {"putLcmtsFavoriteToServer", [&] { return lib.putLcmtsFavoriteToServer(8); }, "PUT", "/lcmts/8/action/fav", {}},
    });
}

// The rule for pages differs between operations of the same service. The message list drops page
// 0, but the order list sends it and drops -1, so a caller of the order list passes -1 to ask
// without a page.
TEST_F(EndpointTest, UserServiceOperations)
{
    UserInterfaceService &user = UserInterfaceService::sharedInstance();
    // The product type is a path segment, so "iap" gives /user/iap/Orders. A nickname goes into
    // the JSON body and needs no encoding for a path. One message path serves three operations,
    // told apart by GET, PUT and DELETE.
    check({
        {"headUserTicketCount", [&] { return user.headUserTicketCount(); }, "HEAD", "/user/tickets", {}},
        {"getUserMessageListFromServer",
         [&] { return user.getUserMessageListFromServer(0, 20); },
         "GET",
         "/user/Messages",
         {{"size", 20}}},
        {"postOtherUserMessageToServer",
         [&] { return user.postOtherUserMessageToServer(QString::fromUtf8("小明"), "hi"); },
         "POST",
         "/user/Messages",
         {{"toNickname", QString::fromUtf8("小明")}, {"content", "hi"}}},
        {"deleteUserMessageFromServer", [&] { return user.deleteUserMessageFromServer(3); }, "DELETE", "/user/Messages/3", {}},
        {"getRelationUserMessageListFromServer",
         [&] { return user.getRelationUserMessageListFromServer(3, 1, 20); },
         "GET",
         "/user/Messages/3",
         {{"page", 1}, {"size", 20}}},
        {"putUserMessageFromServer", [&] { return user.putUserMessageFromServer(3); }, "PUT", "/user/Messages/3", {}},
        {"getUserConsumesFromServercurPage",
         [&] { return user.getUserConsumesFromServercurPage(2, 20); },
         "GET",
         "/user/consumes",
         {{"page", 2}, {"size", 20}}},
        {"getProductOrderFromServer",
         [&] { return user.getProductOrderFromServer("iap", 0, 20); },
         "GET",
         "/user/iap/Orders",
         {{"page", 0}, {"size", 20}}},
        {"getProductOrderFromServer page -1",
         [&] { return user.getProductOrderFromServer("iap", -1, 20); },
         "GET",
         "/user/iap/Orders",
         {{"size", 20}}},
    });
}

// Uploads have a table of their own because check expects a JSON body for a PUT, and these send
// multipart data.
TEST_F(EndpointTest, UploadsSendOneJpegPart)
{
    struct Upload {
        const char *name;
        std::function<ApiSession::Signal()> make;
        QByteArray path;
        QByteArray part;
    };
    // The expected bytes run from the field name to the line break after the content, so they fix
    // the names, the content type and the blank line before the data. The boundary is not part of
    // the comparison. A cover's file name contains the novel id, cover5.jpg for novel 5, while an
    // avatar's is fixed.
    const Upload uploads[] = {
        {"putNovelCoverToServer", [] { return BookLibService::sharedInstance().putNovelCoverToServer(5, "JPEG"); },
         "/novels/5/Cover", "name=\"cover\"; filename=\"cover5.jpg\"\r\nContent-Type: image/jpeg\r\n\r\nJPEG\r\n"},
        {"putUserAvatarToServer", [] { return UserInterfaceService::sharedInstance().putUserAvatarToServer("JPEG"); },
         "/user/Avatar", "name=\"logo\"; filename=\"logo.jpg\"\r\nContent-Type: image/jpeg\r\n\r\nJPEG\r\n"},
    };
    for (const Upload &u : uploads) {
        run(u.make());
        // Requests are not cleared between the two uploads. If the second one sent nothing, this
        // would return the first one again, and the path check would fail because the two paths
        // differ.
        const RecordedRequest seen = server.lastRequest();
        EXPECT_EQ(seen.method, "PUT") << u.name;
        EXPECT_EQ(seen.path, u.path) << u.name;
        EXPECT_TRUE(seen.header("content-type").startsWith("multipart/form-data")) << u.name;
        EXPECT_TRUE(seen.body.contains(u.part)) << u.name;
    }
}

// Percent encoding cannot help with these texts: a dot needs no encoding, and "." and ".." have a
// meaning of their own in a path. "/comics/7/chappics/.." would resolve to the comic itself, and
// an empty text would leave a segment out. Such calls are refused before anything is sent.
TEST_F(EndpointTest, TextsThatCanBeNoPathSegmentSendNothing)
{
    // The cases cover "..", a null text, "." and an empty text, spread over the three classes that
    // put a caller's text into a path.
    const std::function<ApiSession::Signal()> refused[] = {
        [] { return ComiscApiManager::loadComiscChappicsWithId(7, ".."); },
        [] { return ComiscApiManager::loadComiscChappicsWithId(7, {}); },
        [] { return BookLibService::sharedInstance().getMyNovelListByNameFromServer(".", 0, 10, {}, {}); },
        [] { return UserInterfaceService::sharedInstance().getProductOrderFromServer("", 0, 20); },
    };
    for (const auto &make : refused) {
        const SignalRecorder r = run(make());
        // The refusal arrives through the signal as its only event, without a value or a
        // completion. A caller therefore handles it like any other error and needs no separate
        // check of the return value.
        ASSERT_EQ(r.order, QStringList{"error"});
        EXPECT_TRUE(r.allOnMainThread);
        EXPECT_EQ(r.errors.first().domain, ApiSession::kRequestErrorDomain);
    }
    // Counted once after the loop, so it covers all four calls.
    EXPECT_EQ(server.requestCount(), 0);
}

// An answer to HEAD has no body, so the total can only come from a header. The two spellings,
// X-Total-Count and x-total-count, check that the case of the header name does not matter.
TEST_F(EndpointTest, CommentCountsComeInTheHeader)
{
    server.respond("HEAD", "/comics/7/comiccmts",
                   ScriptedResponse::raw("", 200, "application/json").withHeader("X-Total-Count", "5"));
    server.respond("HEAD", "/user/tickets",
                   ScriptedResponse::raw("", 200, "application/json").withHeader("x-total-count", "3"));
    // value(0) gives a default response when no value arrived, so a failed request shows up as a
    // wrong count and not as an access past the end of the list.
    EXPECT_EQ(run(ComiscApiManager::loadComicsCmtsCountWith(7)).values.value(0).totalCount(), 5);
    EXPECT_EQ(run(UserInterfaceService::sharedInstance().headUserTicketCount()).values.value(0).totalCount(), 3);
}

TEST_F(EndpointTest, PocketOperationsEndTheSessionOnce)
{
    // The signal layer ends the session for the answer and the pocket step asks again;
    // with the account service's state in place the second request finds it ended.
    bool signedIn = true;
    int ended = 0;
    // Both hooks refer to local variables of this test, so they must not be called after it has
    // ended.
    ApiHooks::setHasAccountSessionQuery([&signedIn] { return signedIn; });
    ApiHooks::setLostAccountSessionsHandler([&] {
        // This is what makes the second question find no session. If the flag stayed true, the
        // signal layer and the pocket step would each end the session and the count would be 2.
        signedIn = false;
        ++ended;
    });
    // The envelope's httpCode is 200, and only the error code 502 tells that the session is lost.
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(200, {}, 502); });
    const SignalRecorder r = run(ComiscApiManager::addComics(42, 3));
    // A lost session is still delivered as a value followed by completion and not as an error, so
    // the caller finds out from the errorCode.
    EXPECT_EQ(r.order, (QStringList{"value", "completed"}));
    EXPECT_EQ(r.values.first().errorCode, 502);
    EXPECT_EQ(ended, 1);

    // Signing in again makes the next 502 count once more, so a session is ended once each time
    // and not once per run of the program. The albums' visits go without a pocket step, and there
    // too the count rises by exactly one.
    signedIn = true;
    run(AudioApiManager::loadAlbumsVisits());
    EXPECT_EQ(ended, 2);
}
