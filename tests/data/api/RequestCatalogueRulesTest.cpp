// What the catalogue's members do beyond their table rows: outside text in paths,
// keys that must never be shared, writes and caches, the account of an order, uploads,
// counts, the message summary and the device report after a registration.

#include "CatalogueTestSupport.h"

#include "data/api/ApiPath.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/MessageRequests.h"
#include "data/api/requests/NovelRequests.h"
#include "data/api/requests/UserRequests.h"
#include "data/api/requests/WalletRequests.h"

#include <QBuffer>
#include <QImageReader>

using namespace catalogue;

namespace {

// Small, and wider than it is high, so a swapped width and height would show in the decoded size.
QImage picture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

// The bytes of the file part named `name` of a multipart body, with its headers.
struct FilePart {
    // Starts at the name attribute, so the text before it on the same header line is not included.
    QByteArray headers;
    QByteArray data;
};

// Cuts one part out of a raw multipart body: finds its name, then the blank line that ends its
// headers, then the next boundary. Gives an empty part when the name does not occur.
FilePart filePart(const RecordedRequest &seen, const QByteArray &name)
{
    // Takes what follows the last equals sign, which works as long as the boundary is the final
    // parameter, is not quoted and has no equals sign of its own.
    const QByteArray boundary = seen.header("content-type").split('=').last();
    const QByteArray marker = "name=\"" + name + "\"";
    const qsizetype start = seen.body.indexOf(marker);
    if (start < 0)
        return {};
    const qsizetype headersEnd = seen.body.indexOf("\r\n\r\n", start);
    // The line break before the boundary belongs to the delimiter and not to the data, so it is
    // part of the search text.
    const qsizetype end = seen.body.indexOf(QByteArray("\r\n--" + boundary), headersEnd);
    // The 4 is the length of the blank line's two line breaks. With the headers ending at 100 and
    // the part at 400, the data starts at 104 and is 296 bytes long.
    return {seen.body.mid(start, headersEnd - start), seen.body.mid(headersEnd + 4, end - headersEnd - 4)};
}

} // namespace

using CatalogueRules = CatalogueFixture;

// Two ways of putting outside text into a path. Text segments are percent-encoded whole, while id
// placeholders keep just the number in front.
TEST(CataloguePaths, OutsideTextStaysInsideItsSegment)
{
    // The slashes are encoded, so the text remains one segment and the dots in it can't climb.
    EXPECT_EQ(ApiPath::textSegment("12/../x"), "12%2F..%2Fx");
    EXPECT_EQ(ApiPath::textSegment(QString::fromUtf8("第1话?a=1#b")), "%E7%AC%AC1%E8%AF%9D%3Fa%3D1%23b");
    // The percent sign is encoded too, so text that is already encoded can't decode into two dots.
    EXPECT_EQ(ApiPath::textSegment("%2E%2E"), "%252E%252E");
    for (const char *climbing : {"", ".", ".."})
        EXPECT_TRUE(ApiPath::textSegment(QString::fromLatin1(climbing)).isNull()) << climbing;
    // Only the leading 12 is used, and a missing id becomes 0 rather than leaving the placeholder
    // in the path.
    EXPECT_EQ(ApiPath::withIds("/novels/{novelId}/dirs", {{"novelId", "12/../x"}}), "/novels/12/dirs");
    EXPECT_EQ(ApiPath::withIds("/novels/{novelId}/dirs", {}), "/novels/0/dirs");
}

// Sends hostile looking names and ids through real clients and compares the path that reached the
// server. A name that can't form a segment must be refused before a request goes out.
TEST_F(CatalogueRules, OutsideTextNeverChangesWhichEndpointIsAsked)
{
    struct Case {
        const char *name;
        std::function<quint64()> load;
        QByteArray path; // empty: refused without a request
    };
    AuthorNovelGetClient authorNovels;
    NovelGetClient novel;
    RemovePocketsDeleteClient removePocket;
    NovelShortCmtPostClient comment;
    SearchResultGetClient search;
    // Holds characters that would end a value, start a fragment or climb a path if they went out
    // unencoded.
    const QString words = QStringLiteral("a&size=1000#x/../../user");
    // clang-format off
    const Case cases[] = {
        {"name with a climb", [&] { return authorNovels.loadAuthorNovelsWithName("12/../x", true); },
         "/authors/12%2F..%2Fx/novels"},
        {"name with a query", [&] { return authorNovels.loadAuthorNovelsWithName("a?b=1#c", true); },
         "/authors/a%3Fb%3D1%23c/novels"},
        {"name of two dots", [&] { return authorNovels.loadAuthorNovelsWithName("..", true); }, {}},
        {"name of one dot", [&] { return authorNovels.loadAuthorNovelsWithName(".", true); }, {}},
        {"empty name", [&] { return authorNovels.loadAuthorNovelsWithName("", true); }, {}},
        {"novel id with a climb", [&] { return novel.loadNovel({{"novelId", "12/../../user"}}); }, "/novels/12"},
        {"pocket id with a climb",
         [&] { return removePocket.loadDataWith({{"pocketId", "1/../../secure/apple/iapverify"}}, true); },
         "/user/Pockets/1"},
        {"novel id with a query", [&] { return comment.postCmt({{"novelId", "3?x=1"}, {"content", "c"}}); },
         "/novels/3/Cmts"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        apitest::Recorder recorder;
        // The recorder lives for one row, so the four clients are pointed at the new one each
        // time, whichever of them the row uses.
        for (BaseHttpClient *client : std::initializer_list<BaseHttpClient *>{&authorNovels, &novel, &removePocket, &comment})
            client->setDelegate(&recorder);
        const quint64 id = c.load();
        ASSERT_TRUE(recorder.waitFor(1));
        // A refusal returns 0 as the request id but is still reported to the delegate, so a caller
        // that waits for the callback is not left hanging.
        if (c.path.isEmpty()) {
            EXPECT_EQ(id, 0u);
            EXPECT_EQ(recorder.types(), QList<uint>{HttpClientResponse::ParamsError});
            EXPECT_EQ(server.requestCount(), 0);
        } else {
            EXPECT_EQ(recorder.types(), QList<uint>{HttpClientResponse::Network});
            EXPECT_EQ(server.lastRequest().path, c.path);
        }
    }
    // Search words stay one value of the query.
    server.clearRequests();
    apitest::Recorder recorder;
    search.setDelegate(&recorder);
    search.loadData({{"q", words}});
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(server.lastRequest().path, "/search/novels/result");
    const QUrlQuery query = server.lastRequest().query();
    // Exactly one pair must come back. Had the ampersand not been encoded, size would show up as a
    // second parameter.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded), (QList<QPair<QString, QString>>{{"q", words}}));
}

// Counts are HEAD requests whose total comes in a header. As their body is empty, storing one
// under the list's key would wipe out the stored list, which the last part of the test rules out.
TEST_F(CatalogueRules, CountsReadTheTotalAndNeverShareAKeyWithTheList)
{
    // A HEAD gets no body, only the total of 17; other requests get a list of three, so the two
    // kinds of answer can't be confused.
    server.setHandler([](const RecordedRequest &r) {
        if (r.method == "HEAD")
            return ScriptedResponse::raw("", 200, "application/json").withHeader("x-total-count", "17");
        return ScriptedResponse::envelope(200, QVariantList{1, 2, 3});
    });
    const QVariantMap novel{{"novelId", 3}};
    NovelShortCmtGetClient list;
    NovelShortCmtCoutHeadClient count;
    UserTicketsHeadClient tickets;
    apitest::Recorder recorder;
    list.setDelegate(&recorder);
    count.setDelegate(&recorder);
    tickets.setDelegate(&recorder);
    // Both clients must have a key for these parameters, as the values are read without a check;
    // the keys must differ though the novel is the same.
    EXPECT_NE(*list.cacheKey(novel), *count.cacheKey(novel));

    // The store is empty, so this goes to the server and leaves the list behind for the load at
    // the end.
    list.loadCmt(novel, false);
    ASSERT_TRUE(recorder.waitFor(1));
    count.loadCmtCount(novel);
    tickets.loadTicketCount({});
    ASSERT_TRUE(recorder.waitFor(3));
    // The two counts are started together and may finish in either order, so both are held to the
    // same expectations.
    for (int i : {1, 2}) {
        const HttpClientResponse &r = recorder.responses.at(i);
        EXPECT_EQ(r.responseType, HttpClientResponse::Network);
        EXPECT_TRUE(r.responseObject.isNull());
        EXPECT_EQ(r.totalCount(), 17);
        // The server sent this name in lower case, so the lookup must ignore case.
        EXPECT_EQ(r.headerField("X-Total-Count"), "17");
    }

    // The count left the stored list alone: the next list load is answered from it.
    server.clearRequests();
    list.loadCmt(novel, false);
    ASSERT_TRUE(recorder.waitFor(4));
    EXPECT_EQ(recorder.responses.at(3).responseType, HttpClientResponse::Cache);
    EXPECT_EQ(recorder.responses.at(3).responseObject.toMap().value("data").toList().size(), 3);
    EXPECT_EQ(server.requestCount(), 0);
}

// The author's directory and the reader's are the same path with different parameters. Each must
// be stored under its own key, or a reader without network would be shown the author's chapters.
TEST_F(CatalogueRules, TheAuthorsUnfilteredDirectoryNeverReachesTheReader)
{
    // The number of chapters tells the two apart: 5 with nofilter, 3 without it.
    server.setHandler([](const RecordedRequest &r) {
        const bool full = r.query().hasQueryItem("nofilter");
        return ScriptedResponse::envelope(200, QVariantMap{{"chapters", full ? 5 : 3}});
    });
    NovelDirsGetClient dirs;
    apitest::Recorder recorder;
    dirs.setDelegate(&recorder);
    const auto chapters = [&](int i) {
        return recorder.responses.at(i).responseObject.toMap().value("data").toMap().value("chapters").toInt();
    };

    // The unfiltered directory is loaded first, so it is the only one in store when the network
    // goes away.
    dirs.loadFullNovelDirs(12);
    ASSERT_TRUE(recorder.waitFor(1));
    platform::Reachability::shared().setStatus(0);
    dirs.loadNovelDirs(12);
    ASSERT_TRUE(recorder.waitFor(2));
    // Reporting no network is right here: the stored unfiltered directory must not stand in for
    // the reader's.
    EXPECT_EQ(recorder.responses.at(1).responseType, HttpClientResponse::NoNetwork);

    // Back online, so the reader's directory is fetched and stored as well.
    platform::Reachability::shared().setStatus(2);
    dirs.loadNovelDirs(12);
    ASSERT_TRUE(recorder.waitFor(3));
    platform::Reachability::shared().setStatus(0);
    // Offline again with both in store. The answers are expected in the order of these calls, so
    // index 3 is the reader's and index 4 the author's.
    dirs.loadNovelDirs(12);
    dirs.loadFullNovelDirs(12);
    ASSERT_TRUE(recorder.waitFor(5));
    EXPECT_EQ(recorder.types().mid(3), (QList<uint>{HttpClientResponse::Cache, HttpClientResponse::Cache}));
    EXPECT_EQ(chapters(3), 3);
    EXPECT_EQ(chapters(4), 5);
}

// Posts a review once online and once offline with the same parameters. If the first answer had
// been stored, the second post could look as if it had been sent.
TEST_F(CatalogueRules, AWriteIsNeverAnsweredFromTheStore)
{
    const QVariantMap review{{"novelId", 3}, {"title", "t"}, {"content", "c"}};
    NovelLongCmtPostClient post;
    apitest::Recorder recorder;
    post.setDelegate(&recorder);
    post.postCmt(review);
    ASSERT_TRUE(recorder.waitFor(1));
    // The answer to a post is not kept at all.
    const std::optional<QString> key = post.cacheKey(review);
    // A client without a key for this request passes at once; one with a key must have stored
    // nothing under it.
    EXPECT_TRUE(!key || !QKCache::commonCache().hasObjectForKey(*key));

    // Posted again offline: reported as not sent, never as sent.
    platform::Reachability::shared().setStatus(0);
    // The return value 0 says that no request was started; the delegate still hears about it.
    EXPECT_EQ(post.postCmt(review), 0u);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.responses.at(1).responseType, HttpClientResponse::NoNetwork);
    EXPECT_EQ(recorder.responses.at(1).msg, QString::fromUtf8("没有网络"));
    // Still the one request from the first post.
    EXPECT_EQ(server.requestCount(), 1);
}

// The order names the account it is for, and it goes out only if that is the account signed in.
// Otherwise it ends as a parameter error without reaching the server.
TEST_F(CatalogueRules, AnOrderIsOnlyPlacedForTheSignedInAccount)
{
    struct Case {
        const char *name;
        std::optional<qint64> signedIn;
        QVariantMap order;
        bool sent;
    };
    // The account may come as text or as a number. Trailing text is not forgiven: 42 followed by a
    // space does not match 42, though a lenient number reader would accept it.
    const Case cases[] = {
        {"same account", 42, {{"productIdentifier", "p"}, {"accountId", "42"}}, true},
        {"same account as a number", 42, {{"productIdentifier", "p"}, {"accountId", 42}}, true},
        {"another account", 42, {{"productIdentifier", "p"}, {"accountId", "7"}}, false},
        {"the account with trailing text", 42, {{"productIdentifier", "p"}, {"accountId", "42 "}}, false},
        {"nobody signed in", std::nullopt, {{"productIdentifier", "p"}, {"accountId", "42"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Copied so that the provider holds its own value; it stays installed when the row ends.
        const std::optional<qint64> signedIn = c.signedIn;
        ApiHooks::setCurrentAccountIdProvider([signedIn] { return signedIn; });
        CreateOrderPostClient order;
        apitest::Recorder recorder;
        order.setDelegate(&recorder);
        order.submitOrder(c.order);
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.types(), QList<uint>{c.sent ? HttpClientResponse::Network : HttpClientResponse::ParamsError});
        EXPECT_EQ(server.requestCount(), c.sent ? 1 : 0);
    }
    // Until the account service installs its provider nobody is signed in.
    ApiHooks::setCurrentAccountIdProvider({});
    EXPECT_FALSE(ApiHooks::currentAccountId().has_value());
}

// Sends a picture through both upload clients and takes the raw body apart: the method and path,
// the headers of the file part, the image itself, and whether the novel id goes along as a form
// field.
TEST_F(CatalogueRules, UploadsArriveAsJpegFileParts)
{
    struct Case {
        const char *name;
        // Gets the row's recorder, because each row installs its own as the delegate before it
        // starts the upload.
        std::function<quint64(apitest::Recorder &)> upload;
        QByteArray path;
        QByteArray part;
        QByteArray fileName;
        QByteArray novelIdField; // empty: no form field
    };
    // Declared outside the loop because the cover client is asked for its novel id after the loop.
    UpdateAvatarPutClient avatar;
    NovelCoverPutClient cover;
    // clang-format off
    const Case cases[] = {
        {"avatar",
         [&](apitest::Recorder &r) {
             avatar.setDelegate(&r);
             return avatar.updateAvatar(picture());
         },
         "/user/Avatar", "logo", "logo.jpg", {}},
        {"cover",
         [&](apitest::Recorder &r) {
             cover.setDelegate(&r);
             return cover.updateConver(picture(), 77);
         },
         "/novels/77/Cover", "cover", "cover77.jpg", "77"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        apitest::Recorder recorder;
        // A request id other than 0 means the upload was started and not refused.
        EXPECT_NE(c.upload(recorder), 0u);
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.types(), QList<uint>{HttpClientResponse::Network});
        const RecordedRequest seen = server.lastRequest();
        EXPECT_EQ(seen.method, "PUT");
        EXPECT_EQ(seen.path, c.path);
        EXPECT_TRUE(seen.header("content-type").startsWith("multipart/form-data; boundary="));
        const FilePart file = filePart(seen, c.part);
        // Compared as a whole, so the order of name, file name and content type matters. The
        // cover's file name carries the novel id: cover77.jpg for 77.
        EXPECT_EQ(file.headers, "name=\"" + c.part + "\"; filename=\"" + c.fileName + "\"\r\nContent-Type: image/jpeg");
        // The buffer wants a pointer it could write through; it is only read here, so the cast
        // changes nothing.
        QBuffer buffer(const_cast<QByteArray *>(&file.data));
        QImageReader reader(&buffer, "jpeg");
        const QImage decoded = reader.read();
        // JPEG loses detail, so the size is compared and not the colours.
        EXPECT_EQ(decoded.size(), QSize(8, 6)) << reader.errorString().toStdString();
        // The avatar must not carry the field. For the cover, the blank line before the value and
        // the line break after it make sure that the value is exactly 77.
        if (c.novelIdField.isEmpty())
            EXPECT_FALSE(seen.body.contains("name=\"novelId\""));
        else
            EXPECT_TRUE(seen.body.contains(QByteArray("name=\"novelId\"\r\n\r\n" + c.novelIdField + "\r\n")));
    }
    // The client remembers which novel the cover was for.
    EXPECT_EQ(cover.novelId(), 77);
}

// A screen that reloads the summary from the callback of a change must not be given the old one.
// The test therefore looks at the store from inside the callback, not after it.
TEST_F(CatalogueRules, ChangingMessagesDropsTheStoredSummaryBeforeTheCallback)
{
    MessageGetClient summary;
    apitest::Recorder summaries;
    summary.setDelegate(&summaries);
    // Takes the running total of summaries, since the recorder keeps the earlier ones, and does
    // not force a reload, so a stored summary may answer.
    const auto loadSummary = [&](int expected) {
        summary.loadMessagesOnRemote(false);
        return summaries.waitFor(expected);
    };
    ASSERT_TRUE(loadSummary(1));
    // The second load comes from the cache, which proves that a summary is stored at all and that
    // the checks below have something to lose.
    ASSERT_TRUE(loadSummary(2));
    EXPECT_EQ(summaries.types(), (QList<uint>{HttpClientResponse::Network, HttpClientResponse::Cache}));
    EXPECT_EQ(server.requestCount(), 1);

    // Each change, refused or sent, leaves no summary behind by the time its owner hears.
    SentMessagesPostClient send;
    RemoveMessagesDeleteClient remove;
    SetMessageReadPutClient read;
    // Notes at the very moment of the callback whether the summary is still stored. A look from
    // the test body would come later and could miss a removal that happened too late.
    struct Watcher : HttpClientDelegate {
        QList<bool> summaryKept;
        void httpClient(BaseHttpClient *, const HttpClientResponse &) override
        {
            summaryKept << QKCache::accountCache().hasObjectForKey(QStringLiteral("user_message"));
        }
    } watcher;
    const std::function<void()> changes[] = {
        [&] { send.sendMessage("hi", ""); },
        [&] { remove.removeAccountMessage(42); },
        [&] { read.readAccountMassage(42); },
    };
    // Two summaries have been loaded so far; every round below adds one.
    int expected = 2;
    for (const auto &change : changes) {
        // Loads the summary again, because the previous round's change dropped it and there would
        // be nothing left to drop.
        ASSERT_TRUE(loadSummary(++expected));
        send.setDelegate(&watcher);
        remove.setDelegate(&watcher);
        read.setDelegate(&watcher);
        change();
        // The rounds bring the expected total to 3, 4 and 5 while the watcher has heard 1, 2 and 3
        // times, hence the difference of 2.
        ASSERT_TRUE(testsupport::waitUntil([&] { return watcher.summaryKept.size() == expected - 2; }));
        EXPECT_FALSE(watcher.summaryKept.last());
    }
    // Cleared so that the count below covers the last load alone, which must go to the server
    // because the last change dropped the summary.
    server.clearRequests();
    ASSERT_TRUE(loadSummary(++expected));
    EXPECT_EQ(summaries.responses.last().responseType, HttpClientResponse::Network);
    EXPECT_EQ(server.requestCount(), 1);
}

// Three registrations in turn: refused by the service, tried without network, and accepted. The
// counter of device reports may move only on the last.
TEST_F(CatalogueRules, ARegistrationAnsweredByTheServiceSendsTheDeviceReport)
{
    // The user name decides the answer, so the test can have a refusal and a success from the same
    // handler.
    server.setHandler([](const RecordedRequest &r) {
        if (r.json().object().value("userName").toString() == "taken")
            return ScriptedResponse::envelope(500, {}, 1001, "taken", 500);
        return ScriptedResponse::envelope(200, QVariantMap{{"id", 9}});
    });
    RegisterPostClient registration;
    apitest::Recorder recorder;
    registration.setDelegate(&recorder);
    registration.registerWithUserName("taken", "n", "p", "e");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.responses.at(0).responseType, HttpClientResponse::Failure);
    EXPECT_EQ(deviceReports, 0);

    platform::Reachability::shared().setStatus(0);
    registration.registerWithUserName("new", "n", "p", "e");
    ASSERT_TRUE(recorder.waitFor(2));
    // Without network the registration never reached the service, so there is nothing to report
    // yet.
    EXPECT_EQ(deviceReports, 0);

    platform::Reachability::shared().setStatus(2);
    registration.registerWithUserName("new", "n", "p", "e");
    ASSERT_TRUE(recorder.waitFor(3));
    EXPECT_EQ(recorder.responses.at(2).responseType, HttpClientResponse::Network);
    EXPECT_EQ(deviceReports, 1);
}

// Reads a directory answer built by hand, with numbers as text, a title as a number, an entry that
// is no chapter, and a map where a list belongs.
TEST(NovelDirectoryAnswer, VolumesAndChaptersAreReadInTheAnswersOrderAndLooseValuesReadForgivingly)
{
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    // Volume 12 stands before volume 11, so a reader that sorted by id would be caught out by the
    // checks below.
    response.responseObject = QVariantMap{
        {"data",
         QVariantMap{{"novelId", "1001"},
                     {"volumeList", QVariantList{
                                        QVariantMap{{"volumeId", 12},
                                                    {"sno", "2.5"},
                                                    {"title", "第二卷"},
                                                    {"chapterList", QVariantList{QVariantMap{{"chapId", "202"},
                                                                                             {"sno", 1},
                                                                                             {"title", 7},
                                                                                             {"isVip", "1"},
                                                                                             {"needFireMoney", "12"},
                                                                                             {"charCount", 4100}},
                                                                                 "not a chapter"}}},
                                        QVariantMap{{"volumeId", 11},
                                                    {"title", QVariant::fromValue(nullptr)},
                                                    {"chapterList", QVariantMap{{"chapId", 1}}}},
                                    }}}}};

    const NovelDirsGetClient::Directory directory = NovelDirsGetClient::directoryOf(response);
    EXPECT_EQ(directory.novelId, 1001);
    ASSERT_EQ(directory.volumes.size(), 2);
    const NovelDirsGetClient::Volume &first = directory.volumes.at(0);
    EXPECT_EQ(first.volumeId, 12);
    // The position is a fraction sent as text and must keep its half; reading it as a whole number
    // would lose it.
    EXPECT_FLOAT_EQ(first.sno, 2.5f);
    EXPECT_EQ(first.title, QString::fromUtf8("第二卷"));
    // The entry that is no chapter still takes a place, so the list keeps the length and positions
    // it has in the answer.
    ASSERT_EQ(first.chapters.size(), 2);
    EXPECT_EQ(first.chapters.at(0).chapId, 202);
    EXPECT_EQ(first.chapters.at(0).title, QStringLiteral("7"));
    EXPECT_TRUE(first.chapters.at(0).isVip);
    EXPECT_EQ(first.chapters.at(0).needFireMoney, 12);
    EXPECT_EQ(first.chapters.at(0).charCount, 4100);
    EXPECT_EQ(first.chapters.at(1).chapId, 0); // a chapter that is no object reads as empty
    // A chapter list that is no list holds no chapters.
    EXPECT_EQ(directory.volumes.at(1).volumeId, 11);
    EXPECT_TRUE(directory.volumes.at(1).chapters.isEmpty());

    // An error body without data gives an empty directory, not a failure.
    response.responseObject = QVariantMap{{"status", QVariantMap{{"httpCode", 404}}}};
    EXPECT_TRUE(NovelDirsGetClient::directoryOf(response).volumes.isEmpty());
}

// The same chapter is read from a full answer and from a refusal. Price and text come from the
// expand part in the first case and from the chapter's own fields in the second.
TEST(ChapterTextAnswer, AFullTextKeepsItsTextAndPriceUnderExpandAndAPreviewBesideTheOtherFields)
{
    // Price and text are present twice with different values, 30 and preview outside, 12 and full
    // under expand, so the result shows which place was read.
    const QVariantMap chapter{{"chapId", "202"},
                              {"novelId", 1001},
                              {"volumeId", "12"},
                              {"isVip", "1"},
                              {"charCount", 4100},
                              {"sno", "3"},
                              {"needFireMoney", 30},
                              {"content", "preview"},
                              {"expand", QVariantMap{{"needFireMoney", "12"}, {"content", "full"}}}};
    struct Case {
        const char *name;
        HttpClientResponse::Type type;
        QVariant body;
        qint64 chapId;
        qint64 needFireMoney;
        QString content;
    };
    // The refusal has the expand part as well, yet must give 30 and preview. A cached answer is
    // read like one from the network. The last three rows have no chapter map and give zeros and
    // an empty text.
    const Case cases[] = {
        {"full text", HttpClientResponse::Network, QVariantMap{{"data", chapter}}, 202, 12, "full"},
        {"full text from the cache", HttpClientResponse::Cache, QVariantMap{{"data", chapter}}, 202, 12, "full"},
        {"refusal with a preview", HttpClientResponse::Failure,
         QVariantMap{{"status", QVariantMap{{"httpCode", 403}, {"errorCode", 643}}}, {"data", chapter}}, 202, 30, "preview"},
        {"no data", HttpClientResponse::Network, QVariantMap{{"status", QVariantMap{{"httpCode", 404}}}}, 0, 0, {}},
        {"data that is no object", HttpClientResponse::Network, QVariantMap{{"data", QVariantList{chapter}}}, 0, 0, {}},
        {"no object at all", HttpClientResponse::Network, QVariantList{chapter}, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpClientResponse response;
        response.responseType = c.type;
        response.responseObject = c.body;
        const ChapsGetClient::ChapterText text = ChapsGetClient::chapterTextOf(response);
        EXPECT_EQ(text.chapId, c.chapId);
        EXPECT_EQ(text.needFireMoney, c.needFireMoney);
        EXPECT_EQ(text.content, c.content);
        // An id of 0 marks the rows without a chapter; the shared fields are compared only where
        // there is one.
        if (c.chapId != 0) {
            EXPECT_EQ(text.novelId, 1001);
            EXPECT_EQ(text.volumeId, 12);
            EXPECT_TRUE(text.isVip);
            EXPECT_EQ(text.charCount, 4100);
            EXPECT_EQ(text.sno, 3);
        }
    }
}

// Reads the author from a hand-built answer: a number given as the introduction becomes text, and
// data that is no map yields an author with both fields empty.
TEST(AuthorAnswer, TheAvatarAndIntroductionAreReadForgivinglyAndNothingFromAnAnswerWithoutAnAuthor)
{
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    response.responseObject = QVariantMap{{"data", QVariantMap{{"avatar", "http://h/a.png"}, {"introduce", 12}}}};
    AuthorsGetClient::Author author = AuthorsGetClient::authorOf(response);
    EXPECT_EQ(author.avatar, QStringLiteral("http://h/a.png"));
    EXPECT_EQ(author.introduce, QStringLiteral("12"));

    // The list does hold a map with an avatar, but the reader must not look inside it.
    response.responseObject = QVariantMap{{"data", QVariantList{QVariantMap{{"avatar", "x"}}}}};
    // Assigned over the first result, so an avatar left from the earlier answer would show up
    // here.
    author = AuthorsGetClient::authorOf(response);
    EXPECT_TRUE(author.avatar.isEmpty());
    EXPECT_TRUE(author.introduce.isEmpty());
}
