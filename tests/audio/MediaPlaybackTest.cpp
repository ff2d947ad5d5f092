// Real playback of the fixture's generated tones through Qt Multimedia, on a null
// sound sink the test starts itself: a downloaded chapter plays to its end and the next
// follows, a streamed one comes from the fixture service without the service's
// credentials, and an address that is no web address is refused before anything opens.

#include "MediaTestSupport.h"
#include "TestSupport.h"

#include "../BookShelf/ShelfTestSupport.h"

#include "FixtureAudio.h"
#include "TestHttpServer.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "audio/media/MediaPlayerAudioStream.h"
#include "data/api/ApiContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace playbacktest {

namespace {

// Asks the fixture's data directly, so building the list sends no request over HTTP, and turns
// each map into an Audio with Audio::build.
QList<Audio> fixtureChapters(fixture::FixtureServer &server, qint64 albumId)
{
    QList<Audio> list;
    for (const QVariant &chapter : server.service().audio().chapters(albumId, server.baseUrl().toString()))
        list << Audio::build(chapter.toMap());
    return list;
}

Album fixtureAlbum(fixture::FixtureServer &server, qint64 albumId)
{
    return Album::build(server.service().audio().album(albumId, server.baseUrl().toString()));
}

} // namespace

TEST(MediaPlayback, ADownloadedChapterPlaysToItsEndAndTheNextFollows)
{
    // Declared first and so destroyed last: the player is gone before the sound server it plays to
    // is stopped.
    mediatest::NullAudioSink sink;
    if (!sink.ok())
        GTEST_SKIP() << qPrintable(sink.problem());
    // Has to come after the sink, whose constructor sets PULSE_SERVER; the media back end reads
    // that when it first looks for devices.
    if (!MediaPlayerAudioStream::hasAudioOutput())
        GTEST_SKIP() << "no audio output opens on this machine, not even the null sink";
    fixture::FixtureServer server;
    const QList<Audio> chapters = fixtureChapters(server, 5001).mid(0, 2);
    for (const Audio &chapter : chapters) {
        // Writing the tone to the path the chapter itself names makes it count as downloaded, so
        // the player opens the file and not the web address. Both chapters get the same tone.
        QFile file(chapter.getAudioFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(server.service().audio().tone(QStringLiteral("tone_a.wav")));
    }
    AudioPlayerService service(MediaPlayerAudioStream::factory(), AlbumService::sharedInstance());
    QList<AudioStreamState> states;
    service.addAudioList(chapters, fixtureAlbum(server, 5001));
    service.playItemAtIndex(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.isPlaying(); }, 10000))
        << qPrintable(service.statusInfo().value("showErrorStatus").toString());
    EXPECT_TRUE(service.audioController().activeStream()->url().isLocalFile());
    // No command is given here: the index moves to 1 because the first chapter reached its end.
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.audioController().currentPlaylistItemIndex() == 1; }, 15000));
    // The index can change before the new stream is running, so playing is awaited separately.
    EXPECT_TRUE(testsupport::waitUntil([&] { return service.isPlaying(); }, 10000));
    EXPECT_GT(service.audioController().activeStream()->durationSeconds(), 1.0);
}

TEST(MediaPlayback, AStreamedChapterComesWithoutTheServicesCredentials)
{
    mediatest::NullAudioSink sink;
    if (!sink.ok())
        GTEST_SKIP() << qPrintable(sink.problem());
    if (!MediaPlayerAudioStream::hasAudioOutput())
        GTEST_SKIP() << "no audio output opens on this machine, not even the null sink";
    fixture::FixtureOptions options;
    // The fixture's credentials are also given to ApiContext, and the test signs in. Without
    // credentials and a session to send, their absence from the media requests would show nothing.
    options.appUser = QStringLiteral("app");
    options.appPassword = QStringLiteral("secret");
    fixture::FixtureServer server(options);
    ApiContext::sharedInstance().setOnlineBasicAuthName(options.appUser);
    ApiContext::sharedInstance().setOnlineBasicAuthPassword(options.appPassword);
    shelftest::signIn(server);

    AudioPlayerService service(MediaPlayerAudioStream::factory(), AlbumService::sharedInstance());
    service.addAudioList(fixtureChapters(server, 5002), fixtureAlbum(server, 5002));
    service.playItemAtIndex(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.isPlaying(); }, 15000))
        << qPrintable(service.statusInfo().value("showErrorStatus").toString());
    // No file was written for this album, so the chapter is played from its http address.
    EXPECT_EQ(service.audioController().activeStream()->url().scheme(), QString("http"));
    const auto requests = server.service().audio().mediaRequests();
    // With no recorded request the loop below would pass without checking anything.
    ASSERT_FALSE(requests.isEmpty());
    for (const auto &request : requests) {
        EXPECT_TRUE(request.header("authorization").isEmpty());
        // Only the session cookie is ruled out; another cookie would not fail the test.
        EXPECT_FALSE(request.header("cookie").contains(fixture::FixtureService::kSessionCookie));
    }
}

TEST(MediaPlayback, AnAddressThatIsNoWebAddressIsRefused)
{
    AudioPlayerService service(MediaPlayerAudioStream::factory(), AlbumService::sharedInstance());
    Audio chapter;
    chapter.chapterId = 1;
    chapter.albumId = 2;
    // A file address in place of a web address: it must be refused even where such a file exists.
    chapter.fileName = QStringLiteral("file:///etc/passwd");
    Album album;
    album.albumId = 2;
    service.addAudio(chapter, album);
    service.playItemAtIndex(0);
    EXPECT_FALSE(service.isPlaying());
    // The item still gets a stream, but the refused address never reaches it.
    EXPECT_TRUE(service.audioController().activeStream()->url().isEmpty());
    service.playSignal();
    // The error text is not expected at once, so the test waits up to three seconds for it.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !service.statusInfo().value("showErrorStatus").toString().isEmpty(); }, 3000));
    EXPECT_EQ(service.statusInfo().value("showErrorStatus").toString(),
              QString("Cannot open the audio stream:  address refused"));
}

TEST(FixtureAudio, MediaIsServedInRanges)
{
    fixture::FixtureServer server;
    const QByteArray whole = server.service().audio().tone(QStringLiteral("tone_b.wav"));
    ASSERT_EQ(whole.size(), 24044);
    struct Case {
        QByteArray range;
        int status;
        QByteArray contentRange;
        QByteArray body;
    };
    // Both ends of a range are included: 0-99 is 100 bytes, and 24000- runs to 24043, the last
    // byte of 24044. -10 asks for the last ten bytes, from 24034. A start past the end gives 416
    // with the size alone and an empty body.
    const Case cases[] = {
        {{}, 200, {}, whole},
        {"bytes=0-99", 206, "bytes 0-99/24044", whole.left(100)},
        {"bytes=24000-", 206, "bytes 24000-24043/24044", whole.mid(24000)},
        {"bytes=-10", 206, "bytes 24034-24043/24044", whole.right(10)},
        {"bytes=30000-", 416, "bytes */24044", {}},
    };
    for (const Case &c : cases) {
        testsupport::RecordedRequest request;
        request.method = "GET";
        request.target = request.path = "/media/tone_b.wav";
        // The first row sends no range header at all, which is why it expects the whole file with
        // status 200.
        if (!c.range.isEmpty())
            request.headers.append({"range", c.range});
        // The request is handed straight to the service, with no socket or event loop in between.
        const testsupport::ScriptedResponse answer = server.service().answer(request);
        EXPECT_EQ(answer.status, c.status) << c.range.constData();
        // Stays empty when the answer has no such header, which is what the first row expects.
        QByteArray contentRange;
        for (const auto &header : answer.headers) {
            if (header.first.toLower() == "content-range")
                contentRange = header.second;
        }
        EXPECT_EQ(contentRange, c.contentRange) << c.range.constData();
        EXPECT_EQ(answer.body, c.body) << c.range.constData();
    }
}

} // namespace playbacktest
