// The playback service over the scripted stream on a manual clock: the status it
// publishes, its progress, the debounced seek with its fade, the listening records and
// the play commands.

#include "ScriptedAudioStream.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/MainClock.h"
#include "shell/AppConfig.h"

#include "LogCapture.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

namespace playertest {

using namespace std::chrono_literals;

// Being inline, the namespace lets the tests below use these names without a qualifier.
inline namespace local {

// The fixed name and author come back as album title and artist in the now-playing checks.
Album album(qint64 albumId)
{
    Album a;
    a.albumId = albumId;
    a.name = QStringLiteral("雾港来信");
    a.authorName = QStringLiteral("林雾");
    return a;
}

QList<Audio> chapters(qint64 albumId, QList<qint64> ids)
{
    QList<Audio> list;
    for (qint64 id : ids) {
        Audio audio;
        audio.chapterId = id;
        audio.albumId = albumId;
        audio.chapterTitle = QStringLiteral("第%1集").arg(id);
        audio.fileName = QStringLiteral("http://media.test/%1.mp3").arg(id);
        list << audio;
    }
    return list;
}

// Each test gets its own service, and each status it publishes is appended to `published`. Tests
// move time with advance() and then read last(), because a change shows up in a status only at a
// later tick.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = std::make_unique<AudioPlayerService>(ScriptedAudioStream::factory(), AlbumService::sharedInstance());
        service->playSignal().subscribe([this](const QVariantMap &status) { published << status; });
    }
    // The subscription writes into `published`, which is declared after `service` and so would be
    // destroyed before it. Dropping the service here ends it while the list still exists.
    void TearDown() override { service.reset(); }

    // The cast is unchecked and holds because the service gets its streams from
    // ScriptedAudioStream::factory(). The active stream can change with the chapter, so ask again
    // after starting another one.
    ScriptedAudioStream *stream() { return static_cast<ScriptedAudioStream *>(service->audioController().activeStream()); }
    // Only queues the chapters; a test starts playback itself.
    void load(QList<qint64> ids, qint64 albumId = 5001) { service->addAudioList(chapters(albumId, ids), album(albumId)); }
    void advance(std::chrono::nanoseconds by) { clock.advance(by); }
    // With nothing published the map is empty, so a lookup gives an invalid QVariant instead of
    // reading past an empty list.
    QVariantMap last() const { return published.isEmpty() ? QVariantMap() : published.last(); }

    platform::ManualClock clock;
    std::unique_ptr<AudioPlayerService> service;
    QList<QVariantMap> published;
};

} // namespace local

TEST_F(PlayerTest, BeforeAnythingPlaysTheStatusSaysSoOnceASecond)
{
    // The first status falls exactly on one second, not at 999 ms; two more seconds bring two
    // more, three in all.
    advance(999ms);
    EXPECT_TRUE(published.isEmpty());
    advance(1ms);
    ASSERT_EQ(published.size(), 1);
    advance(2s);
    EXPECT_EQ(published.size(), 3);
    const QVariantMap status = last();
    EXPECT_EQ(status.value("showErrorStatus"), QVariant(QString("")));
    EXPECT_EQ(status.value("showStatus"), QVariant(QString("")));
    EXPECT_EQ(status.value("progressSliderEnabled"), QVariant(false));
    EXPECT_EQ(status.value("playStatus"), QVariant(false));
    EXPECT_EQ(status.value("progressSliderValue"), QVariant(0.0));
    EXPECT_EQ(status.value("bufferingIndicatorProgress"), QVariant(0.0));
    EXPECT_EQ(status.value("bufferedDataFromTotal"), QVariant(0.0));
    EXPECT_EQ(status.value("playTime"), QVariant(QString("00:00")));
    EXPECT_EQ(status.value("totalTime"), QVariant(QString("00:00")));
    // Without a chapter the two keys are absent, not present with empty values.
    EXPECT_FALSE(status.contains("audio"));
    EXPECT_FALSE(status.contains("album"));
}

TEST_F(PlayerTest, PlayWithNothingQueuedShowsRetrievingAndPlaysNothing)
{
    service->play();
    // The text set by play() is read from the next one-second status.
    advance(1s);
    EXPECT_EQ(last().value("showStatus"), QVariant(QString("Retrieving URL...")));
    EXPECT_TRUE(service->networkActivityIndicatorVisible());
    EXPECT_FALSE(service->isPlaying());
}

TEST_F(PlayerTest, StreamStatesBecomeStatusTexts)
{
    // With autoPlay off the stream does not start by itself, so the table alone decides which
    // states it goes through.
    ScriptedAudioStream::autoPlay = false;
    load({1});
    service->playItemAtIndex(0);
    struct Case {
        AudioStreamState state;
        const char *showStatus;
        const char *showErrorStatus;
        bool sliderEnabled;
    };
    // The rows share one stream and run in order, each inheriting the texts left by those before
    // it. "Failed to retry playback" set by the third row is therefore still expected in the last,
    // and moving a row changes what the later ones must expect.
    const Case cases[] = {
        {AudioStreamState::Buffering, "Buffering 100000 bytes...", "", false},
        {AudioStreamState::RetryingStarted, "Attempt to retry playback...", "", false},
        {AudioStreamState::RetryingFailed, "Attempt to retry playback...", "Failed to retry playback", false},
        {AudioStreamState::Seeking, "Seeking...", "Failed to retry playback", false},
        // No state clears a text: each keeps its last value until another replaces it.
        {AudioStreamState::Playing, "Seeking...", "Failed to retry playback", true},
        // Once the progress timer runs, its next tick enables the slider whatever the state.
        {AudioStreamState::Stopped, "Seeking...", "Failed to retry playback", true},
    };
    for (const Case &c : cases) {
        stream()->reach(c.state);
        advance(1s);
        EXPECT_EQ(last().value("showStatus").toString(), QString::fromLatin1(c.showStatus)) << int(c.state);
        EXPECT_EQ(last().value("showErrorStatus").toString(), QString::fromLatin1(c.showErrorStatus)) << int(c.state);
        EXPECT_EQ(last().value("progressSliderEnabled").toBool(), c.sliderEnabled) << int(c.state);
    }
    // autoPlay is static and would stay off for the tests that follow. The loop uses only EXPECT,
    // so a failing row still reaches this line.
    ScriptedAudioStream::autoPlay = true;
}

TEST_F(PlayerTest, FailuresAreNamedAndKeptWhenPlaybackRunsAgain)
{
    load({1});
    // The text for the error comes first, then the detail given to failWith, here 404, after a
    // colon and two spaces.
    const std::pair<AudioStreamError, const char *> cases[] = {
        {AudioStreamError::Open, "Cannot open the audio stream:  404"},
        {AudioStreamError::StreamParse, "Cannot read the audio stream:  404"},
        {AudioStreamError::Network, "Network failed: cannot play the audio stream:  404"},
        {AudioStreamError::UnsupportedFormat, "Unsupported format:  404"},
        {AudioStreamError::StreamBouncing, "Network failed: cannot get enough data to play:  404"},
        {AudioStreamError::Terminated, "Unknown error occurred:  404"},
    };
    for (const auto &[error, text] : cases) {
        // Each failure ends playback, so the chapter is started again for the next case.
        service->playItemAtIndex(0);
        stream()->failWith(error, "404");
        advance(1s);
        EXPECT_EQ(last().value("showErrorStatus").toString(), QString::fromLatin1(text));
        EXPECT_FALSE(last().value("playStatus").toBool());
    }
    service->playItemAtIndex(0);
    advance(1s);
    // The last case is Terminated, so "Unknown error occurred:  404" is still published although
    // playStatus is true again.
    EXPECT_EQ(last().value("showErrorStatus").toString(), QString::fromLatin1(cases[std::size(cases) - 1].second));
    EXPECT_TRUE(last().value("playStatus").toBool());
}

TEST_F(PlayerTest, ProgressTicksEveryHalfSecondOnceItPlays)
{
    load({1});
    // Progress ticks fall between the status ticks: the last status before 76 s holds
    // the progress of 75.7 s, 75.5 s into the chapter.
    advance(200ms);
    service->playItemAtIndex(0);
    stream()->duration = 125;
    stream()->length = 1000;
    stream()->prebuffered = 250;
    // 0.2 s and 75.8 s make 76.0 s on the clock, just enough for the status tick at 76 s to fire.
    advance(75800ms);
    const QVariantMap status = last();
    // Times are cut to whole seconds and the minutes are not padded: 75.5 s gives 1:15 and 125 s
    // gives 2:05.
    EXPECT_EQ(status.value("playTime").toString(), QString("1:15"));
    EXPECT_EQ(status.value("totalTime").toString(), QString("2:05"));
    // The slider is a share of the duration, 75.5 / 125 = 0.604; the buffered part is a share of
    // the length, 250 / 1000 = 0.25.
    EXPECT_NEAR(status.value("progressSliderValue").toDouble(), 75.5 / 125.0, 0.001);
    EXPECT_NEAR(status.value("bufferedDataFromTotal").toDouble(), 0.25, 1e-6);
    EXPECT_EQ(status.value("bufferingIndicatorProgress").toDouble(), 0.0);
    EXPECT_TRUE(status.value("progressSliderEnabled").toBool());
    EXPECT_EQ(status.value("audio").value<Audio>().chapterId, 1);
    EXPECT_EQ(status.value("album").value<Album>().albumId, 5001);
    const QVariantMap info = NowPlayingCenter::sharedInstance().nowPlayingInfo();
    EXPECT_EQ(info.value(NowPlayingKey::title).toString(), QString("第1集"));
    EXPECT_EQ(info.value(NowPlayingKey::artist).toString(), QString("林雾"));
    EXPECT_EQ(info.value(NowPlayingKey::albumTitle).toString(), QString("雾港来信"));
    EXPECT_NEAR(info.value(NowPlayingKey::elapsedPlaybackTime).toDouble(), 75.5, 0.01);

    // A live stream has no position to show: both times become empty texts and the slider is
    // disabled. The two half seconds reach the status at 77 s, after a progress tick has seen the
    // change.
    stream()->live = true;
    advance(500ms);
    EXPECT_FALSE(service->statusInfo().isEmpty());
    advance(500ms);
    EXPECT_FALSE(last().value("progressSliderEnabled").toBool());
    EXPECT_EQ(last().value("playTime").toString(), QString(""));
    EXPECT_EQ(last().value("totalTime").toString(), QString(""));
}

TEST_F(PlayerTest, SeeksWithinASecondEndInOneSeekToTheLastPosition)
{
    load({1});
    service->playItemAtIndex(0);
    advance(2s);
    // Two statuses are out by now. The seeks then hold back the one due at 3 s, so the count stays
    // the same until playback has resumed.
    const qsizetype before = published.size();
    // Each call restarts the one-second wait. The calls come at 2.0, 2.3 and 2.6 s, so the single
    // seek happens at 3.6 s, to 0.6.
    service->seek(0.2);
    advance(300ms);
    service->seek(0.4);
    advance(300ms);
    service->seek(0.6);
    advance(999ms);
    EXPECT_TRUE(stream()->seeks.isEmpty());
    advance(1ms);
    // Runs the Qt events still queued before the stream's seeks are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(stream()->seeks, QList<float>{0.6f});
    EXPECT_TRUE(service->isSeeking());
    // Nothing is published until half a second after it plays again.
    EXPECT_EQ(published.size(), before);
    advance(499ms);
    EXPECT_EQ(published.size(), before);
    advance(1s);
    EXPECT_FALSE(service->isSeeking());
    EXPECT_GT(published.size(), before);
    // About 1.5 s have played since the seek in a chapter taken as 60 s long, so 0.6 + 0.025 =
    // 0.625. The tolerance covers progress being a tick behind.
    EXPECT_NEAR(last().value("progressSliderValue").toDouble(), 0.6 + 1.5 / 60, 0.02);
}

TEST_F(PlayerTest, WithAVolumeTheSeekFadesOutAndBackIn)
{
    load({1});
    service->playItemAtIndex(0);
    service->changeVolume(1.0f);
    // Forgets the volume changes made so far, so that only those of the fade are compared.
    stream()->volumes.clear();
    service->seek(0.5);
    // The second of waiting passes first; the fade begins after it.
    advance(1s);
    // Five steps of 0.2 bring the volume from 1.0 to 0.0, and the loop gives one tick more than
    // that. The seek is expected after it, in the silence.
    for (int tick = 0; tick < 6; ++tick)
        advance(50ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(stream()->seeks, QList<float>{0.5f});
    for (int tick = 0; tick < 6; ++tick)
        advance(50ms);
    const QList<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    // The size is asserted first, because at(i) below must not run past a shorter list.
    ASSERT_EQ(stream()->volumes.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(stream()->volumes.at(i), expected.at(i), 1e-5) << i;
}

TEST_F(PlayerTest, ListeningIsRecordedEveryFiveSecondsWhilePlaying)
{
    AlbumService &store = AlbumService::sharedInstance();
    load({1, 2});
    service->playItemAtIndex(0);
    advance(12s);
    // Records fall at 5 s and 10 s, so after 12 s the stored duration is 10, not 12.
    EXPECT_EQ(store.getDurationForAudio(1), 10);
    ASSERT_TRUE(store.albumVisitsWithId(5001));
    EXPECT_EQ(store.albumVisitsWithId(5001)->chapterId, 1);

    service->pause();
    // The ten seconds spent paused must add nothing to the record.
    advance(10s);
    EXPECT_EQ(store.getDurationForAudio(1), 10);

    // Another chapter: a new visit at the next tick.
    service->playNext();
    advance(5s);
    EXPECT_EQ(store.albumVisitsWithId(5001)->chapterId, 2);
    // Chapter 2 starts at 22 s and the clock stops at 27 s. The five-second tick between them
    // falls at 25 s, when the chapter has played for 3 s.
    EXPECT_EQ(store.getDurationForAudio(2), 3);
}

TEST_F(PlayerTest, PlayAndPauseDoWhatTheySayWhateverTheState)
{
    load({1, 2});
    service->playItemAtIndex(0);
    // Kept so that the checks below look at this same stream; asking again could hide a restart
    // with a new one.
    ScriptedAudioStream *playing = stream();
    advance(3s);
    service->play(); // already playing: not restarted
    EXPECT_EQ(playing->plays, 1);
    service->pause();
    service->pause(); // still paused, not resumed
    EXPECT_EQ(playing->state(), AudioStreamState::Paused);
    EXPECT_TRUE(service->isPaused());
    advance(3s);
    service->play();
    EXPECT_EQ(playing->state(), AudioStreamState::Playing);
    // Three seconds played and three paused leave the position at 3.0, so play() resumes where the
    // chapter stood.
    EXPECT_NEAR(playing->currentTimePlayedSeconds(), 3.0, 1e-6);
    EXPECT_FALSE(service->isPaused());
}

TEST_F(PlayerTest, RemoteCommandsFollowTheRealState)
{
    load({1, 2});
    service->playItemAtIndex(0);
    struct Step {
        RemoteControlEvent event;
        qsizetype index;
        bool playing;
    };
    // Each row starts from the state the row before it left and gives the index and playing state
    // expected after its event. SeekForward and Stop change neither, so playback is still running
    // after Stop.
    const Step steps[] = {
        {RemoteControlEvent::TogglePlayPause, 0, false},
        {RemoteControlEvent::TogglePlayPause, 0, true},
        {RemoteControlEvent::Pause, 0, false},
        {RemoteControlEvent::Play, 0, true},
        {RemoteControlEvent::NextTrack, 1, true},
        {RemoteControlEvent::NextTrack, 1, true}, // the last chapter: nothing
        {RemoteControlEvent::PreviousTrack, 0, true},
        {RemoteControlEvent::SeekForward, 0, true},
        {RemoteControlEvent::Stop, 0, true},
    };
    for (const Step &step : steps) {
        service->remoteControlReceivedWithEvent(step.event);
        EXPECT_EQ(service->audioController().currentPlaylistItemIndex(), step.index) << int(step.event);
        EXPECT_EQ(service->isPlaying(), step.playing) << int(step.event);
    }
}

TEST_F(PlayerTest, ChaptersJoinOnceAndAnotherAlbumReplacesThem)
{
    load({1, 2});
    // The same album, so the lists are joined: chapter 2 is already held and is skipped, and 3 is
    // added at the end.
    load({2, 3});
    QList<qint64> held;
    for (const auto &item : service->audioController().playlistItems())
        held << item->audio().chapterId;
    EXPECT_EQ(held, (QList<qint64>{1, 2, 3}));

    service->playItemAtIndex(1);
    // Replacing the album may delete this stream. QPointer then becomes null, and the last check
    // accepts either a deleted stream or one that no longer plays.
    const QPointer<ScriptedAudioStream> old = stream();
    // A different album id drops the chapters held so far, including the one playing.
    load({7}, 6001);
    held.clear();
    for (const auto &item : service->audioController().playlistItems())
        held << item->audio().chapterId;
    EXPECT_EQ(held, QList<qint64>{7});
    EXPECT_EQ(service->album()->albumId, 6001);
    EXPECT_FALSE(old && old->isPlaying());
}

TEST_F(PlayerTest, ClearingTheCacheKeepsThePlayingChaptersFiles)
{
    load({1});
    service->playItemAtIndex(0);
    const QDir cache(AppConfig::audioStreamerCacheDir());
    const QString digest = NSStringExtension::sha1(QStringLiteral("http://media.test/1.mp3"));
    // The playing chapter's files are known by the SHA-1 of its address within the name. The
    // second name, with an x in front, shows that the digest need not come first; the last two
    // names lack it and must go.
    for (const QString &name : QStringList{digest + ".cache", "x" + digest + ".meta", "other.cache", "zzz"}) {
        QFile file(cache.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    service->clearCache();
    EXPECT_EQ(cache.entryList(QDir::Files, QDir::Name),
              (QStringList{QString(digest + ".cache"), QString("x" + digest + ".meta")}));
}

TEST_F(PlayerTest, AStreamsMetadataBecomesTheNowPlayingTitleAndArtist)
{
    load({1});
    service->playItemAtIndex(0);
    struct Case {
        QVariantMap metaData;
        QVariantMap nowPlaying;
        const char *logged;
    };
    const QString title = QStringLiteral("MPMediaItemPropertyTitle");
    const QString artist = QStringLiteral("MPMediaItemPropertyArtist");
    const QString streamTitle = QStringLiteral("StreamTitle");
    // The title falls back to StreamTitle when there is none of its own, while the artist has no
    // fallback. The log line reads "artist - title" only when both are given; otherwise it carries
    // StreamTitle, or nothing if that is missing too.
    const Case cases[] = {
        {{{title, "雾港"}, {artist, "林雾"}, {streamTitle, "电台"}},
         {{NowPlayingKey::title, "雾港"}, {NowPlayingKey::artist, "林雾"}},
         "Meta data received: 林雾 - 雾港"},
        {{{streamTitle, "电台"}}, {{NowPlayingKey::title, "电台"}}, "Meta data received: 电台"},
        // Without an artist the line names the stream's own title, whatever the title was.
        {{{title, "雾港"}, {streamTitle, "电台"}}, {{NowPlayingKey::title, "雾港"}}, "Meta data received: 电台"},
        {{{artist, "林雾"}}, {{NowPlayingKey::artist, "林雾"}}, "Meta data received: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture log;
        stream()->metaData(c.metaData);
        // The whole map is compared, so the stream's data replaces the chapter's entries, album
        // title and times included, and is not merged into them.
        EXPECT_EQ(NowPlayingCenter::sharedInstance().nowPlayingInfo(), c.nowPlaying);
        // Only the end of the log is compared, which leaves room for whatever comes before the
        // message.
        EXPECT_TRUE(LogCapture::text().endsWith(QString::fromUtf8(c.logged))) << LogCapture::text().toStdString();
    }
}

} // namespace playertest
