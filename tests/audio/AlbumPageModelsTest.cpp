// The album page's models: its row map and compacted texts, the player header's status
// and commands over a scripted player, the detail data cache-first, collect and like
// against the fixture service, and the album list in pages.

#include "../BookShelf/ShelfTestSupport.h"
#include "ScriptedAudioStream.h"

#include "FixtureAudio.h"
#include "TestHttpServer.h"

#include "BookShelf/BookcaseService.h"
#include "audio/AlbumListViewModel.h"
#include "audio/AlbumService.h"
#include "audio/AudioListViewModel.h"
#include "audio/AudioPlayViewModel.h"
#include "audio/AudioPlayerService.h"
#include "audio/MediaDetailActionViewModel.h"
#include "audio/MediaDetailMainViewModel.h"
#include "audio/MediaDetailTable.h"
#include "data/api/AudioApiManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/MainClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace albumpagetest {

using namespace std::chrono_literals;
using MediaDetailTable::Row;
using MediaDetailTable::Section;

// --- Row map ------------------------------------------------------------------------------------

TEST(MediaDetailTable, FiveSectionsWithoutATextVersionAndSixWithOne)
{
    EXPECT_EQ(MediaDetailTable::sectionCount(false), 5);
    EXPECT_EQ(MediaDetailTable::sectionCount(true), 6);
    const QList<Section> without{Section::Action, Section::Introduce, Section::Comments, Section::Recommend, Section::Author};
    const QList<Section> with{Section::Action,   Section::ToText,    Section::Introduce,
                              Section::Comments, Section::Recommend, Section::Author};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MediaDetailTable::sectionAt(i, false), without.at(i)) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(MediaDetailTable::sectionAt(i, true), with.at(i)) << i;
}

TEST(MediaDetailTable, CommentRowsByTheNumberOfComments)
{
    struct Case {
        qint64 comments;
        QList<Row> rows;
    };
    const QList<Case> cases{
        {0, {Row::WriteComment, Row::NoCommentTip}},
        {1, {Row::WriteComment, Row::Comment, Row::AllComments}},
        {2, {Row::WriteComment, Row::Comment, Row::Comment, Row::AllComments}},
        {5, {Row::WriteComment, Row::Comment, Row::Comment, Row::AllComments}},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(MediaDetailTable::rowCount(Section::Comments, c.comments), c.rows.size()) << c.comments;
        for (int row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(MediaDetailTable::rowAt(Section::Comments, row, c.comments), c.rows.at(row))
                << c.comments << " row " << row;
    }
}

TEST(MediaDetailTable, FixedHeightsAndFooterLines)
{
    EXPECT_EQ(MediaDetailTable::fixedHeight(Row::Action), 68);
    EXPECT_EQ(MediaDetailTable::fixedHeight(Row::NoCommentTip), 150);
    EXPECT_EQ(MediaDetailTable::fixedHeight(Row::AllComments), 80);
    for (Row row : {Row::ToText, Row::IntroduceTitle, Row::WriteComment, Row::RecommendTitle})
        EXPECT_EQ(MediaDetailTable::fixedHeight(row), 44);
    for (Row row : {Row::Introduce, Row::Comment, Row::Recommend, Row::Author, Row::AuthorWorks})
        EXPECT_LT(MediaDetailTable::fixedHeight(row), 0);
    EXPECT_EQ(MediaDetailTable::headerHeight(0), 0);
    EXPECT_DOUBLE_EQ(MediaDetailTable::headerHeight(3), 0.1);
    // By index in either layout: 4 loses its bottom line, 5 both.
    for (int section = 0; section < 4; ++section) {
        EXPECT_TRUE(MediaDetailTable::footerShowsTopLine(section, false));
        EXPECT_TRUE(MediaDetailTable::footerShowsBottomLine(section));
    }
    EXPECT_TRUE(MediaDetailTable::footerShowsTopLine(4, false));
    EXPECT_FALSE(MediaDetailTable::footerShowsBottomLine(4));
    EXPECT_FALSE(MediaDetailTable::footerShowsTopLine(5, false));
    // Under a last row with a line of its own, the spacer draws no second one.
    EXPECT_FALSE(MediaDetailTable::footerShowsTopLine(2, true));
    EXPECT_FALSE(MediaDetailTable::endsWithALine(MediaDetailTable::Section::Introduce));
    EXPECT_TRUE(MediaDetailTable::endsWithALine(MediaDetailTable::Section::Recommend));
    EXPECT_FALSE(MediaDetailTable::endsWithALine(MediaDetailTable::Section::Comments));
    EXPECT_FALSE(MediaDetailTable::footerShowsBottomLine(5));
}

TEST(MediaDetailTable, CompactedTextKeepsTheTrimmedNonEmptyLines)
{
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("  第一行  \n\n\t第二行\r\n   \n第三行"), QStringLiteral("第一行\n第二行\n第三行")},
        {QStringLiteral("     "), QString()},
        {QString(), QString()},
        {QStringLiteral("一行"), QStringLiteral("一行")},
        {QStringLiteral("\n\n  两端  \n"), QStringLiteral("两端")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(MediaDetailTable::compactedText(in), out) << in.toStdString();
}

// --- Player header ------------------------------------------------------------------------------

TEST(AudioPlayViewModelRules, ResumeFractionAndHeaderHeight)
{
    struct Case {
        qint64 seconds;
        qint64 duration;
        double fraction;
    };
    for (const Case &c : QList<Case>{{0, 100, 0}, {1, 100, 0.01}, {2, 100, 0.02}, {150, 100, 0}, {5, 0, 0}, {100, 100, 1}})
        EXPECT_DOUBLE_EQ(AudioPlayViewModel::resumeFraction(c.seconds, c.duration), c.fraction) << c.seconds;
    EXPECT_DOUBLE_EQ(AudioPlayViewModel::defaultHeight(375), 208);
    EXPECT_DOUBLE_EQ(AudioPlayViewModel::heightForPicture(375, 750, 500, 208), 258);
    // A picture without width keeps the height it had.
    EXPECT_DOUBLE_EQ(AudioPlayViewModel::heightForPicture(375, 0, 500, 208), 208);
    // Past the widest phone a tall cover stops at the first height; a wide one still fits.
    struct Cap {
        double screen;
        double width;
        double height;
        double header;
    };
    for (const Cap &c :
         QList<Cap>{{414, 300, 400, 560}, {1024, 300, 400, 554.1333333333333}, {1024, 1024, 256, 264}, {768, 600, 800, 417.6}})
        EXPECT_NEAR(AudioPlayViewModel::heightForPicture(c.screen, c.width, c.height, 0), c.header, 1e-9) << c.screen;
}

namespace {

Album albumRecord(qint64 albumId)
{
    Album album;
    album.albumId = albumId;
    album.name = QStringLiteral("专辑%1").arg(albumId);
    return album;
}

QVariantList chapterObjects(qint64 albumId, const QList<qint64> &ids, qint64 duration = 100)
{
    QVariantList list;
    for (qint64 id : ids)
        list << QVariantMap{{"chapterId", id},
                            {"albumId", albumId},
                            {"chapterTitle", QStringLiteral("第%1集").arg(id)},
                            {"intro", QStringLiteral("简介%1").arg(id)},
                            {"cover", QStringLiteral("http://media.test/c%1.png").arg(id)},
                            {"duration", duration},
                            {"fileName", QStringLiteral("http://media.test/%1.mp3").arg(id)}};
    return list;
}

QList<Audio> audios(const QVariantList &objects)
{
    QList<Audio> list;
    for (const QVariant &object : objects)
        list << Audio::build(object.toMap());
    return list;
}

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = std::make_unique<AudioPlayerService>(ScriptedAudioStream::factory(), AlbumService::sharedInstance());
    }
    void TearDown() override { service.reset(); }
    // The header's chapter list answers from its cache, as after an earlier visit.
    void cacheChapters(qint64 albumId, const QVariantList &objects)
    {
        AudioApiManager::sharedInstance().setObject(objects, AudioListViewModel::cacheKey(albumId),
                                                    AudioListViewModel::kCacheSeconds);
    }
    std::unique_ptr<AudioPlayViewModel> header(qint64 albumId)
    {
        auto model = std::make_unique<AudioPlayViewModel>(albumId, *service, AlbumService::sharedInstance());
        model->setAlbum(albumRecord(albumId));
        return model;
    }
    QUrl playingUrl() const
    {
        auto *stream = static_cast<ScriptedAudioStream *>(service->audioController().activeStream());
        return stream ? stream->url() : QUrl();
    }

    platform::ManualClock clock;
    std::unique_ptr<AudioPlayerService> service;
};

} // namespace

TEST_F(HeaderTest, AppliesOnlyTheStatusOfItsOwnAlbum)
{
    auto model = header(5001);
    const Audio chapter = audios(chapterObjects(5001, {11})).first();
    model->applyStatus({{"album", QVariant::fromValue(albumRecord(5002))}, {"playTime", "0:10"}, {"playStatus", true}});
    EXPECT_EQ(model->playTime.value(), QStringLiteral("00:00"));
    EXPECT_FALSE(model->playing.value());
    model->applyStatus({{"album", QVariant::fromValue(albumRecord(5001))},
                        {"audio", QVariant::fromValue(chapter)},
                        {"playTime", "0:10"},
                        {"totalTime", "1:40"},
                        {"progressSliderValue", 0.1},
                        {"bufferedDataFromTotal", 0.5},
                        {"playStatus", true}});
    EXPECT_EQ(model->playTime.value(), QStringLiteral("0:10"));
    EXPECT_EQ(model->totalTime.value(), QStringLiteral("1:40"));
    EXPECT_TRUE(model->playing.value());
    EXPECT_NEAR(model->progress.value(), 0.1, 1e-6);
    EXPECT_EQ(model->chapterId.value(), 11);
    EXPECT_EQ(model->title.value(), QStringLiteral("第11集"));
    EXPECT_EQ(model->chapIntro.value(), QStringLiteral("简介11"));
    EXPECT_EQ(model->coverImageUrl.value(), QStringLiteral("http://media.test/c11.png"));
}

TEST_F(HeaderTest, PlayResumesAVisitedChapterAtItsSavedSecond)
{
    cacheChapters(5001, chapterObjects(5001, {11, 12, 13}));
    AlbumService::sharedInstance().saveAlbumVisits({QVariantMap{{"albumId", 5001}, {"chapterId", 12}}});
    AlbumService::sharedInstance().saveDuration(30, 12);
    auto model = header(5001);
    model->play();
    EXPECT_EQ(playingUrl(), QUrl(QStringLiteral("http://media.test/12.mp3")));
    clock.advance(1500ms);
    auto *stream = static_cast<ScriptedAudioStream *>(service->audioController().activeStream());
    ASSERT_FALSE(stream->seeks.isEmpty());
    EXPECT_NEAR(stream->seeks.last(), 0.3, 1e-3);
}

TEST_F(HeaderTest, AChapterHeardForOnePercentOrLessStartsFromTheBeginning)
{
    cacheChapters(5001, chapterObjects(5001, {11, 12}));
    AlbumService::sharedInstance().saveAlbumVisits({QVariantMap{{"albumId", 5001}, {"chapterId", 11}}});
    AlbumService::sharedInstance().saveDuration(1, 11);
    auto model = header(5001);
    model->play();
    clock.advance(1500ms);
    auto *stream = static_cast<ScriptedAudioStream *>(service->audioController().activeStream());
    EXPECT_EQ(stream->url(), QUrl(QStringLiteral("http://media.test/11.mp3")));
    EXPECT_TRUE(stream->seeks.isEmpty());
}

TEST_F(HeaderTest, TheVisitedChapterIsFoundInTheServicePlaylistById)
{
    // The service already holds this album with a chapter the header's list lacks, so
    // the header's own index would name another chapter there.
    service->addAudioList(audios(chapterObjects(5001, {10, 11, 12})), albumRecord(5001));
    cacheChapters(5001, chapterObjects(5001, {12, 11}));
    AlbumService::sharedInstance().saveAlbumVisits({QVariantMap{{"albumId", 5001}, {"chapterId", 11}}});
    auto model = header(5001);
    model->play();
    EXPECT_EQ(playingUrl(), QUrl(QStringLiteral("http://media.test/11.mp3")));
}

TEST_F(HeaderTest, PlayNeverResumesAnotherAlbumAndPauseNeverPausesIt)
{
    cacheChapters(5001, chapterObjects(5001, {11}));
    service->addAudioList(audios(chapterObjects(5002, {21})), albumRecord(5002));
    service->playItemAtIndex(0);
    ASSERT_TRUE(service->isPlaying());
    auto model = header(5001);
    model->pause();
    EXPECT_TRUE(service->isPlaying()) << "the header paused another album";
    EXPECT_FALSE(model->isPause());
    service->pause();
    model->play();
    ASSERT_TRUE(service->album());
    EXPECT_EQ(service->album()->albumId, 5001);
    EXPECT_EQ(playingUrl(), QUrl(QStringLiteral("http://media.test/11.mp3")));
}

TEST_F(HeaderTest, PauseThenPlayResumesWithoutRebuildingThePlaylist)
{
    cacheChapters(5001, chapterObjects(5001, {11, 12}));
    auto model = header(5001);
    model->play();
    auto *stream = static_cast<ScriptedAudioStream *>(service->audioController().activeStream());
    ASSERT_TRUE(stream);
    model->pause();
    EXPECT_TRUE(model->isPause());
    EXPECT_FALSE(service->isPlaying());
    model->play();
    EXPECT_FALSE(model->isPause());
    EXPECT_TRUE(service->isPlaying());
    EXPECT_EQ(service->audioController().activeStream(), stream);
}

TEST_F(HeaderTest, APauseMadeElsewhereIsNotResumedButTheAlbumStartsAgainAtItsSavedSecond)
{
    cacheChapters(5001, chapterObjects(5001, {11, 12}));
    AlbumService::sharedInstance().saveAlbumVisits({QVariantMap{{"albumId", 5001}, {"chapterId", 12}}});
    AlbumService::sharedInstance().saveDuration(40, 12);
    auto model = header(5001);
    model->play();
    clock.advance(1500ms);
    auto *stream = static_cast<ScriptedAudioStream *>(service->audioController().activeStream());
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->seeks.size(), 1);
    // The lock screen or another page pauses: the header did not, so it remembers nothing.
    service->pause();
    EXPECT_FALSE(model->isPause());
    model->play();
    clock.advance(1500ms);
    EXPECT_TRUE(service->isPlaying());
    EXPECT_EQ(playingUrl(), QUrl(QStringLiteral("http://media.test/12.mp3")));
    auto *again = static_cast<ScriptedAudioStream *>(service->audioController().activeStream());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->seeks.size(), 2) << "the paused stream was resumed instead of the album started again";
    EXPECT_NEAR(again->seeks.last(), 0.4, 1e-3);
}

TEST_F(HeaderTest, AHeaderMadeFromTheRecordTakesItsIdNameAndIntroduction)
{
    Album album = albumRecord(5003);
    album.intro = QStringLiteral("专辑简介");
    AudioPlayViewModel model(album, *service, AlbumService::sharedInstance());
    EXPECT_EQ(model.albumId(), 5003);
    EXPECT_EQ(model.title.value(), QStringLiteral("专辑5003"));
    EXPECT_EQ(model.chapIntro.value(), QStringLiteral("专辑简介"));
    EXPECT_EQ(model.playTime.value(), QStringLiteral("00:00"));
}

TEST_F(HeaderTest, ASeekWhileNothingPlaysIsDropped)
{
    cacheChapters(5001, chapterObjects(5001, {11}));
    auto model = header(5001);
    model->seek(0.5);
    clock.advance(1500ms);
    EXPECT_FALSE(service->isSeeking());
    for (const QPointer<ScriptedAudioStream> &stream : ScriptedAudioStream::made()) {
        if (stream) {
            EXPECT_TRUE(stream->seeks.isEmpty());
        }
    }
}

// --- Detail data ----------------------------------------------------------------------------------

namespace {

struct Recorder {
    QStringList statuses;
    int remote = 0;
    void watch(MediaDetailMainViewModel &model)
    {
        model.reloadSignal().subscribe([this](const QString &s) { statuses << s; });
        model.reladFromRemoteSignal().subscribe([this](int) { ++remote; });
    }
};

int requestsTo(const testsupport::TestHttpServer &http, const QString &path)
{
    int count = 0;
    for (const auto &request : http.requests())
        count += request.decodedPath() == path ? 1 : 0;
    return count;
}

} // namespace

TEST(MediaDetailMainViewModel, FirstLoadAsksTheServiceThenTheCacheAnswers)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    {
        MediaDetailMainViewModel model(0, 5001, QString());
        Recorder seen;
        seen.watch(model);
        model.loadData();
        EXPECT_EQ(seen.remote, 1);
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return seen.statuses.contains("200") && seen.statuses.contains("202") && seen.statuses.contains("203"); },
            10000))
            << seen.statuses.join(',').toStdString();
        EXPECT_EQ(model.albumDetailDict().value("name").toString(), QStringLiteral("雾港来信"));
        EXPECT_EQ(model.authorId(), 801);
        EXPECT_FALSE(model.authorNovelList().isEmpty());
        EXPECT_EQ(model.novelRemommendList().size(), 9);
    }
    const int detailRequests = requestsTo(server.http(), "/albums/5001");
    MediaDetailMainViewModel again(0, 5001, QString());
    Recorder seen;
    seen.watch(again);
    again.loadData();
    EXPECT_EQ(seen.statuses, QStringList{"200"});
    EXPECT_EQ(seen.remote, 0);
    EXPECT_FALSE(again.authorNovelList().isEmpty());
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(requestsTo(server.http(), "/albums/5001"), detailRequests);
}

TEST(MediaDetailMainViewModel, ADetailWhoseDataIsNoObjectFailsAndStoresNothing)
{
    testsupport::TestHttpServer http;
    http.route("GET", "/albums/77", testsupport::ScriptedResponse::envelope(200, QVariantList{1, 2}, 0, "数据有误"));
    ApiContext::sharedInstance().setOnlineApiBaseUrl(http.baseUrl().toString());
    platform::Reachability::shared().setStatus(2);
    MediaDetailMainViewModel model(0, 77, QString());
    Recorder seen;
    seen.watch(model);
    model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.statuses.contains(QStringLiteral("数据有误")); }, 10000))
        << seen.statuses.join(',').toStdString();
    EXPECT_FALSE(seen.statuses.contains("200"));
    EXPECT_TRUE(model.albumDetailDict().isEmpty());
    EXPECT_FALSE(QKCache::commonCache().hasObjectForKey(model.detailCacheKey()));
}

// --- Collect and like -----------------------------------------------------------------------------

TEST(MediaDetailActionViewModel, CollectAddsToTheAlbumPocketOnceAndLikeIsSent)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    // 5101 is not in the fixture's pocket; 5001 is.
    MediaDetailActionViewModel model(5101);
    EXPECT_FALSE(model.inPocket());
    QStringList pockets, adds, likes;
    model.loadPocketSignal().subscribe([&](const QString &s) { pockets << s; });
    model.addToPocketSignal().subscribe([&](const QString &s) { adds << s; });
    model.addFavorSignal().subscribe([&](const QString &s) { likes << s; });
    model.loadPockets();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !pockets.isEmpty(); }, 10000));
    EXPECT_EQ(pockets.first(), "200");
    ASSERT_TRUE(model.albumPocket());
    EXPECT_EQ(model.albumPocket()->pocketId, 391);
    // The pocket answer does not list this album, so it is not marked collected.
    EXPECT_FALSE(model.inPocket());
    model.addToPocket(391);
    ASSERT_TRUE(testsupport::waitUntil([&] { return adds.contains("201"); }, 10000));
    EXPECT_TRUE(model.inPocket());
    EXPECT_TRUE(server.service().audio().pocketAlbumIds().contains(5101));
    // A second collect is not sent and says nothing.
    const int before = requestsTo(server.http(), "/pockets/391/albums");
    model.addToPocket(391);
    EXPECT_EQ(adds.last(), QString());
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_EQ(requestsTo(server.http(), "/pockets/391/albums"), before);
    model.addFavor();
    ASSERT_TRUE(testsupport::waitUntil([&] { return likes.contains("201"); }, 10000));
    EXPECT_EQ(server.service().audio().likes().value(5101), 1);
}

TEST(MediaDetailActionViewModel, TheStoredPocketMarksTheAlbumAndSignedOutNeverDoes)
{
    {
        MediaDetailActionViewModel signedOut(5001);
        EXPECT_FALSE(signedOut.inPocket());
    }
    fixture::FixtureServer server;
    shelftest::signIn(server);
    BookcaseService::sharedInstance().loadPocket(true);
    ASSERT_TRUE(testsupport::waitUntil([] { return AlbumService::sharedInstance().getAlbumCount() == 2; }, 10000));
    EXPECT_TRUE(MediaDetailActionViewModel(5001).inPocket());
    EXPECT_FALSE(MediaDetailActionViewModel(5101).inPocket());
}

TEST(MediaDetailActionViewModel, AFailedAddKeepsTheCountAndSaysWhy)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    MediaDetailActionViewModel model(5101);
    QStringList adds;
    model.addToPocketSignal().subscribe([&](const QString &s) { adds << s; });
    model.addToPocket(9999);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !adds.isEmpty(); }, 10000));
    EXPECT_NE(adds.first(), "201");
    EXPECT_FALSE(adds.first().isEmpty());
    EXPECT_FALSE(model.inPocket());
}

// Delivered with HTTP 200 is not taken: an envelope that refuses the collect or the like
// fails with its words (or the page's own) and marks nothing.
TEST(MediaDetailActionViewModel, ActionsRefusedInsideA200SayWhyAndMarkNothing)
{
    using testsupport::ScriptedResponse;
    fixture::FixtureServer server;
    shelftest::signIn(server);
    server.http().route("POST", "/pockets/391/albums", ScriptedResponse::envelope(500, QVariantMap{}, 500, "收藏失败"));
    server.http().route("POST", "/albums/5101/favs", ScriptedResponse::envelope(403, QVariantMap{}));
    MediaDetailActionViewModel model(5101);
    QStringList adds, likes;
    model.addToPocketSignal().subscribe([&](const QString &s) { adds << s; });
    model.addFavorSignal().subscribe([&](const QString &s) { likes << s; });
    model.addToPocket(391);
    model.addFavor();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !adds.isEmpty() && !likes.isEmpty(); }, 10000));
    EXPECT_EQ(adds, QStringList{QStringLiteral("收藏失败")});
    EXPECT_EQ(likes, QStringList{MediaDetailMainViewModel::kFailureText});
    EXPECT_FALSE(model.inPocket());
    EXPECT_FALSE(server.service().audio().pocketAlbumIds().contains(5101));
}

TEST(MediaDetailActionViewModel, APocketListWithoutPocketsKeepsTheShelfAndIsNotTaken)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    MediaDetailActionViewModel model(5101);
    QStringList pockets;
    model.loadPocketSignal().subscribe([&](const QString &s) { pockets << s; });
    BookcaseService &bookcase = BookcaseService::sharedInstance();
    for (const shelftest::UnusablePockets &bad : shelftest::unusablePocketAnswers()) {
        SCOPED_TRACE(bad.what);
        server.http().route("GET", "/user/Pockets", bad.answer);
        // Novel pockets only: without an album pocket the page asks the service.
        ASSERT_TRUE(bookcase.saveMyPocketNovels(shelftest::twoPocketsOfFourNovels()));
        pockets.clear();
        model.loadPockets();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !pockets.isEmpty(); }, 10000));
        EXPECT_NE(pockets.first(), QStringLiteral("200"));
        EXPECT_EQ(bookcase.listOnlinePockets().size(), 2);
        EXPECT_EQ(bookcase.listAllNovels().size(), 4);
        EXPECT_FALSE(model.albumPocket());
        EXPECT_FALSE(model.inPocket());
    }
}

// --- Album list ---------------------------------------------------------------------------------

TEST(AlbumListViewModel, LoadsInPagesOfTenUntilAnEmptyPage)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    AlbumListViewModel model;
    int changes = 0;
    model.reloadSignal().subscribe([&](int value) {
        EXPECT_EQ(value, 4);
        ++changes;
    });
    model.load();
    EXPECT_EQ(changes, 0) << "nothing cached on a fresh installation";
    ASSERT_TRUE(testsupport::waitUntil([&] { return changes == 1; }, 10000));
    EXPECT_EQ(model.audioList().size(), 10);
    EXPECT_EQ(model.currentPage(), 0);
    // One request at a time: a second ask while one runs sends nothing.
    model.loadNext();
    model.loadNext();
    ASSERT_TRUE(testsupport::waitUntil([&] { return changes == 2; }, 10000));
    EXPECT_EQ(model.audioList().size(), 20);
    model.loadNext();
    ASSERT_TRUE(testsupport::waitUntil([&] { return changes == 3; }, 10000));
    EXPECT_EQ(model.audioList().size(), 23);
    EXPECT_FALSE(model.loadAll());
    model.loadNext();
    ASSERT_TRUE(testsupport::waitUntil([&] { return changes == 4; }, 10000));
    EXPECT_TRUE(model.loadAll());
    const int sent = requestsTo(server.http(), "/albums");
    EXPECT_EQ(sent, 4);
    // Past the end nothing is sent, but the screen still hears of it.
    model.loadNext();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(requestsTo(server.http(), "/albums"), sent);
    // A refresh loads page 0 again and clears the end mark.
    model.reload();
    ASSERT_TRUE(testsupport::waitUntil([&] { return changes == 6; }, 10000));
    EXPECT_EQ(model.audioList().size(), 10);
    EXPECT_FALSE(model.loadAll());
}

TEST(AlbumListViewModel, TheFirstPageIsCachedAndShownAtOnce)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    {
        AlbumListViewModel first;
        int changes = 0;
        first.reloadSignal().subscribe([&](int) { ++changes; });
        first.load();
        ASSERT_TRUE(testsupport::waitUntil([&] { return changes == 1; }, 10000));
    }
    AlbumListViewModel second;
    int changes = 0;
    second.reloadSignal().subscribe([&](int) { ++changes; });
    second.load();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(second.audioList().size(), 10);
    EXPECT_TRUE(second.isloading());
}

TEST(AlbumListViewModel, AFailedLoadTellsTheScreenAndKeepsTheList)
{
    testsupport::TestHttpServer http;
    http.route("GET", "/albums", testsupport::ScriptedResponse::envelope(500, {}, 500, "服务器开小差了", 500));
    ApiContext::sharedInstance().setOnlineApiBaseUrl(http.baseUrl().toString());
    platform::Reachability::shared().setStatus(2);
    AlbumListViewModel model;
    QStringList failures;
    int changes = 0;
    model.failSignal().subscribe([&](const QString &text) { failures << text; });
    model.reloadSignal().subscribe([&](int) { ++changes; });
    model.reload();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failures.isEmpty(); }, 10000));
    EXPECT_EQ(failures.first(), QStringLiteral("服务器开小差了"));
    EXPECT_FALSE(model.isloading());
    EXPECT_EQ(changes, 0);
}

TEST(AlbumListViewModelRules, LoadsAheadOnlyWithinTheLastSevenRows)
{
    struct Case {
        qint64 row, count;
        bool loadAll, ahead;
    };
    for (const Case &c : QList<Case>{{3, 10, false, true},
                                     {2, 10, false, false},
                                     {9, 10, true, false},
                                     {0, 3, false, false},
                                     {0, 7, false, true},
                                     {12, 20, false, false},
                                     {13, 20, false, true}})
        EXPECT_EQ(AlbumListViewModel::shouldLoadAhead(c.row, c.count, c.loadAll), c.ahead) << c.row << "/" << c.count;
}

} // namespace albumpagetest
