// The playlist controller over the scripted stream: holders, starting by index,
// stepping, moving on by itself and the audio session it switches.

#include "ScriptedAudioStream.h"

#include "audio/QKAudioController.h"
#include "audio/media/AudioSession.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace controllertest {

namespace {

std::shared_ptr<QKPlaylistItem> item(qint64 chapterId, qint64 albumId = 1)
{
    Audio audio;
    audio.chapterId = chapterId;
    audio.albumId = albumId;
    audio.fileName = QStringLiteral("http://media.test/%1.mp3").arg(chapterId);
    return std::make_shared<QKPlaylistItem>(audio);
}

// Ids count from 1 and indexes from 0, so index 2 holds chapter 3.
QList<std::shared_ptr<QKPlaylistItem>> items(int count)
{
    QList<std::shared_ptr<QKPlaylistItem>> list;
    for (int i = 1; i <= count; ++i)
        list << item(i);
    return list;
}

// The unchecked cast holds only because each controller in these tests is built with
// ScriptedAudioStream::factory(). Call it again after a step to another item, since the active
// stream changes.
ScriptedAudioStream *current(QKAudioController &controller)
{
    return static_cast<ScriptedAudioStream *>(controller.activeStream());
}

// Refuses preloading unless a test sets allow, and counts in told how often the controller reports
// a preload as started.
class Delegate : public QKAudioControllerDelegate {
public:
    bool audioControllerAllowPreloadingForStream(QKAudioController *, AudioStream *) override { return allow; }
    void audioControllerPreloadStartedForStream(QKAudioController *, AudioStream *) override { ++told; }
    bool allow = false;
    int told = 0;
};

} // namespace

TEST(QKAudioController, AskingWhetherItPlaysMakesTheItemlessHolderThatTheItemsFollow)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    // This question is not free of effects: it makes a holder without an item. The three items
    // added next bring the count to 4, not 3.
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_EQ(controller.streamHolderCount(), 1);
    controller.addItems(items(3));
    EXPECT_EQ(controller.streamHolderCount(), 4);
    controller.playItemAtIndex(2);
    EXPECT_EQ(current(controller)->url(), QUrl("http://media.test/3.mp3"));
    EXPECT_TRUE(controller.isPlaying());
}

TEST(QKAudioController, IndexesOutsideThePlaylistChangeNothing)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    // On an empty playlist even index 0 is outside.
    controller.playItemAtIndex(0);
    EXPECT_FALSE(controller.readyToPlay());
    controller.addItems(items(2));
    controller.playItemAtIndex(0);
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    controller.playItemAtIndex(2);
    controller.playItemAtIndex(-1);
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 0);
    // A single entry shows that the two bad indexes did not restart the current chapter either.
    EXPECT_EQ(current(controller)->playedUrls, QList<QUrl>{QUrl("http://media.test/1.mp3")});
}

TEST(QKAudioController, AFinishedChapterStartsTheNextAndKeepsTheSessionOn)
{
    AudioSession &session = AudioSession::sharedInstance();
    QKAudioController controller(ScriptedAudioStream::factory());
    Delegate delegate;
    controller.setDelegate(&delegate);
    controller.addItems(items(3));
    controller.playItemAtIndex(0);
    EXPECT_TRUE(session.isActive());
    // The session is shared with other tests, so its count may not start at 0 and only the
    // difference means anything.
    const int deactivations = session.deactivations();

    ScriptedAudioStream *first = current(controller);
    // The step to the next chapter happens inside this call, so the checks below need no waiting.
    first->finish();
    // The delegate is told even though it refused the preload; the stream's own preloads counter
    // below stays at 0.
    EXPECT_EQ(delegate.told, 1);
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 1);
    ScriptedAudioStream *second = current(controller);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->playedUrls.last(), QUrl("http://media.test/2.mp3"));
    EXPECT_EQ(second->preloads, 0); // the delegate said no
    EXPECT_TRUE(second->isPlaying());
    // An off-and-on between the two chapters would leave isActive() true, and only the count would
    // show it.
    EXPECT_EQ(session.deactivations(), deactivations);
    EXPECT_TRUE(session.isActive());

    // The last chapter ends: nothing more starts and the session stays as it was.
    controller.playItemAtIndex(2);
    current(controller)->finish();
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 2);
    EXPECT_FALSE(controller.isPlaying());
}

TEST(QKAudioController, PauseOnlyPausesAndResumeGoesOnWhereItStopped)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    controller.addItems(items(1));
    controller.playItemAtIndex(0);
    ScriptedAudioStream *stream = current(controller);
    controller.pause();
    // The second pause must leave the stream paused and not toggle it back to playing.
    controller.pause();
    EXPECT_EQ(stream->state(), AudioStreamState::Paused);
    controller.resume();
    EXPECT_EQ(stream->state(), AudioStreamState::Playing);
    // One play() for the start and one for the resume. The scripted stream keeps its position when
    // played from Paused, so going on with the same stream means going on from the same place.
    EXPECT_EQ(stream->plays, 2);
    EXPECT_EQ(current(controller), stream);
}

TEST(QKAudioController, VolumeReadsZeroUntilGivenAndThenReachesNewStreams)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    controller.addItems(items(2));
    controller.playItemAtIndex(0);
    EXPECT_EQ(controller.volume(), 0.0f);
    // No volume has been sent to the stream, so the 0 above is what the controller reports and not
    // a muted stream.
    EXPECT_TRUE(current(controller)->volumes.isEmpty());
    controller.setVolume(0.5f);
    EXPECT_EQ(current(controller)->volumes, QList<float>{0.5f});
    controller.playNextItem();
    // The second chapter has a new stream, and its list holds one entry: the volume was passed on
    // once, without another setVolume().
    EXPECT_EQ(current(controller)->volumes, QList<float>{0.5f});
}

TEST(QKAudioController, AChapterDownloadedWhileQueuedPlaysFromItsFile)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    const auto chapter = item(77, 4);
    controller.addItem(chapter);
    // The file appears after the item was queued, so the test passes only if the address is chosen
    // when playing starts. An empty file is enough, because only its presence counts here.
    QFile file(chapter->audio().getAudioFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    controller.playItemAtIndex(0);
    EXPECT_EQ(current(controller)->url(), QUrl::fromLocalFile(chapter->audio().getAudioFilePath()));
}

TEST(QKAudioController, StepsStopAtTheEndsOfTheList)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    controller.addItems(items(2));
    controller.playItemAtIndex(0);
    controller.playPreviousItem();
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 0);
    controller.playNextItem();
    // Already on the last index, so this second step neither moves on nor wraps round to the
    // first.
    controller.playNextItem();
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 1);
    EXPECT_EQ(current(controller)->playedUrls.last(), QUrl("http://media.test/2.mp3"));
    controller.playPreviousItem();
    EXPECT_EQ(current(controller)->playedUrls.last(), QUrl("http://media.test/1.mp3"));
}

TEST(QKAudioController, TheCurrentItemCannotBeRemovedOrReplacedAndMovesWithItsIndex)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    const auto list = items(4);
    controller.addItems(list);
    controller.playItemAtIndex(1);
    controller.removeItemAtIndex(1);
    controller.replaceItemAtIndex(1, item(9));
    EXPECT_EQ(controller.playlistItems(), list);
    // Chapters 1 2 3 4 become 1 3 4 2, and the playing chapter 2 goes from index 1 to 3.
    controller.moveItemAtIndex(1, 3);
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 3);
    EXPECT_EQ(controller.playlistItems().at(3), list.at(1));
    // Moving chapter 1 from the front to the end gives 3 4 2 1, so the playing chapter slides down
    // to index 2.
    controller.moveItemAtIndex(0, 3);
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 2);
    // A new item in front gives 10 3 4 2 1 and pushes the playing chapter up to index 3.
    controller.insertItem(item(10), 0);
    EXPECT_EQ(controller.currentPlaylistItemIndex(), 3);
    EXPECT_EQ(controller.currentPlaylistItem(), list.at(1));
}

TEST(QKAudioController, PlayBeforeAnythingIsQueuedReportsRetrievingOnTheNextTurn)
{
    QKAudioController controller(ScriptedAudioStream::factory());
    QList<AudioStreamState> states;
    controller.setOnStateChange([&](AudioStreamState state) { states << state; });
    controller.play();
    // Nothing may be reported inside play() itself; the state arrives only once the event loop
    // runs.
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !states.isEmpty(); }));
    EXPECT_EQ(states, QList<AudioStreamState>{AudioStreamState::RetrievingURL});
    EXPECT_FALSE(controller.isPlaying());
}

} // namespace controllertest
