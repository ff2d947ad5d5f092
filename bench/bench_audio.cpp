// From play to the playing state, through the playback service and its Qt Multimedia
// stream, beside a bare Qt media player on the same sources: a downloaded chapter (a
// file in the album folder) and a streamed one (the fixture service over loopback, in
// byte ranges). Both sides play the same generated tone on a null sound sink the
// benchmark starts; each iteration times one side after the other and the ratio
// (service / bare player) is printed per source.

#include "../tests/audio/MediaTestSupport.h"

#include "FixtureAudio.h"
#include "FixtureServer.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "audio/media/MediaPlayerAudioStream.h"
#include "platform/Sandbox.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kTimeoutMs = 15000;

fixture::FixtureServer &server()
{
    static fixture::FixtureServer instance;
    return instance;
}

Audio chapter(bool downloaded)
{
    Audio audio = Audio::build(server().service().audio().chapters(5001, server().baseUrl().toString()).first().toMap());
    if (downloaded) {
        QFile file(audio.getAudioFilePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(server().service().audio().tone(QStringLiteral("tone_a.wav")));
    } else {
        QFile::remove(audio.getAudioFilePath());
    }
    return audio;
}

double serviceSeconds(const Audio &audio)
{
    AudioPlayerService service(MediaPlayerAudioStream::factory(), AlbumService::sharedInstance());
    Album album;
    album.albumId = audio.albumId;
    service.addAudio(audio, album);
    QElapsedTimer timer;
    timer.start();
    service.playItemAtIndex(0);
    const bool playing = mediatest::waitFor([&] { return service.isPlaying(); }, kTimeoutMs);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    service.stop();
    return playing ? seconds : -1;
}

double bareSeconds(const QUrl &url)
{
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    QElapsedTimer timer;
    timer.start();
    player.setSource(url);
    player.play();
    const bool playing = mediatest::waitFor(
        [&] {
            return player.playbackState() == QMediaPlayer::PlayingState && player.mediaStatus() == QMediaPlayer::BufferedMedia;
        },
        kTimeoutMs);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    player.stop();
    return playing ? seconds : -1;
}

void sideBySide(benchmark::State &state, bool downloaded)
{
    if (!MediaPlayerAudioStream::hasAudioOutput()) {
        state.SkipWithError("no audio output opens, not even the null sink");
        return;
    }
    const Audio audio = chapter(downloaded);
    const QUrl url = audio.audioPlayUrl();
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        const double a = serviceSeconds(audio);
        const double b = bareSeconds(url);
        if (a < 0 || b < 0) {
            state.SkipWithError("a player did not reach the playing state");
            return;
        }
        ours += a;
        bare += b;
        state.SetIterationTime(a);
    }
    state.counters["service_ms"] = ours * 1000 / static_cast<double>(state.iterations());
    state.counters["bare_player_ms"] = bare * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / bare;
    std::printf("%s: service / bare Qt player = %.2f\n", downloaded ? "downloaded" : "streamed", ours / bare);
}

void BM_PlayToPlaying_Downloaded(benchmark::State &state)
{
    sideBySide(state, true);
}
void BM_PlayToPlaying_Streamed(benchmark::State &state)
{
    sideBySide(state, false);
}

} // namespace

BENCHMARK(BM_PlayToPlaying_Downloaded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlayToPlaying_Streamed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    platform::Sandbox::setRoot(home.path());
    QGuiApplication app(argc, argv);
    mediatest::NullAudioSink sink;
    if (!sink.ok())
        std::fprintf(stderr, "%s\n", qPrintable(sink.problem()));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
