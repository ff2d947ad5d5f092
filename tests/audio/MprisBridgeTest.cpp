// The desktop's player panel on a private session bus the test starts: it reads the
// chapter's title and position and sends play, pause and next.

#include "MediaTestSupport.h"
#include "ScriptedAudioStream.h"
#include "TestSupport.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "audio/media/MprisBridge.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

#include <gtest/gtest.h>

namespace mpristest {

namespace {

// Reads one player property the way a panel does, through a Properties.Get call on the bus, so
// what comes back is what the bridge really publishes. An error reply, a timeout after five
// seconds or an empty reply gives an invalid QVariant. That reads as an empty string or 0, so a
// failed read inside a waiting loop counts as "not yet".
QVariant playerProperty(const QDBusConnection &bus, const QString &service, const QString &name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, MprisBridge::kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
    // The bridge answers from the same thread that asks. BlockWithGui keeps events running during
    // the wait; a plain Block would hold up the answer it waits for.
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Get wraps its result in a D-Bus variant, so one layer has to come off before the value can
    // be read.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The reply is dropped on purpose: callers check what the command did to the service, and a
// command that failed shows up there as a wait that runs out.
void command(const QDBusConnection &bus, const QString &service, const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, MprisBridge::kObjectPath,
                                                       QStringLiteral("org.mpris.MediaPlayer2.Player"), method);
    bus.call(call, QDBus::BlockWithGui, 5000);
}

// A map inside a D-Bus variant arrives as a QDBusArgument still to be unpacked, and toMap() on
// that would give an empty map. A plain map goes through toMap(), and an invalid value ends as an
// empty map.
QMap<QString, QVariant> demarshalled(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>()) {
        QMap<QString, QVariant> map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}

} // namespace

TEST(MprisBridge, WithoutABusNothingIsRegistered)
{
    MprisBridge bridge;
    // A QDBusConnection made from a name nobody connected is a disconnected one, which gives the
    // bridge a missing bus without touching the desktop's own.
    EXPECT_FALSE(bridge.start(QDBusConnection(QStringLiteral("not-connected"))));
    EXPECT_FALSE(bridge.isRegistered());
}

TEST(MprisBridge, EachRunningCopyRegistersANameOfItsOwn)
{
    mediatest::PrivateSessionBus bus;
    if (!bus.ok())
        GTEST_SKIP() << qPrintable(bus.problem());
    // Another copy of the application already on the bus.
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), QStringLiteral("other-copy"));
    ASSERT_TRUE(other.isConnected());
    ASSERT_TRUE(other.registerService(QStringLiteral("org.mpris.MediaPlayer2.lintrove")));
    // With both the plain name and an instance name taken, the bridge can only succeed under a
    // name that differs from both.
    ASSERT_TRUE(other.registerService(QStringLiteral("org.mpris.MediaPlayer2.lintrove.instance1")));

    const QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("this-copy"));
    MprisBridge bridge;
    ASSERT_TRUE(bridge.start(ours));
    // The process id makes the name unique on one machine: process 4321 gets
    // org.mpris.MediaPlayer2.lintrove.instance4321.
    EXPECT_EQ(bridge.serviceName(),
              QStringLiteral("org.mpris.MediaPlayer2.lintrove.instance%1").arg(QCoreApplication::applicationPid()));
    // Asks the bus itself, since serviceName() alone would not prove that the registration took
    // place.
    EXPECT_TRUE(ours.interface()->isServiceRegistered(bridge.serviceName()).value());
}

TEST(MprisBridge, ThePanelSeesWhatPlaysAndControlsIt)
{
    mediatest::PrivateSessionBus bus;
    if (!bus.ok())
        GTEST_SKIP() << qPrintable(bus.problem());
    const QDBusConnection server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("player-side"));
    // The panel has a connection of its own, so calls cross the bus as they would between two
    // programs.
    const QDBusConnection panel = QDBusConnection::connectToBus(bus.address(), QStringLiteral("panel-side"));
    ASSERT_TRUE(server.isConnected());
    ASSERT_TRUE(panel.isConnected());

    AudioPlayerService service(ScriptedAudioStream::factory(), AlbumService::sharedInstance());
    // Commands from the panel come back through the shared center, and this receiver hands them on
    // to the service.
    NowPlayingCenter::sharedInstance().setRemoteControlReceiver(
        [&service](RemoteControlEvent event) { service.remoteControlReceivedWithEvent(event); });
    MprisBridge bridge;
    ASSERT_TRUE(bridge.start(server, QStringLiteral("lintrove.test")));
    const QString name = bridge.serviceName();

    Album album;
    album.albumId = 5001;
    album.name = QStringLiteral("雾港来信");
    album.authorName = QStringLiteral("林雾");
    QList<Audio> chapters;
    for (qint64 id : {50101, 50102}) {
        Audio audio;
        audio.chapterId = id;
        audio.albumId = 5001;
        audio.chapterTitle = id == 50101 ? QStringLiteral("第一集 来信") : QStringLiteral("第二集 回信");
        audio.fileName = QStringLiteral("http://media.test/%1.wav").arg(id);
        chapters << audio;
    }
    service.addAudioList(chapters, album);
    service.playItemAtIndex(0);
    // The progress tick publishes the title and position.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !NowPlayingCenter::sharedInstance().nowPlayingInfo().isEmpty(); }, 3000));
    // The result is not checked here; the expectations below then name the property that is wrong.
    testsupport::waitUntil(
        [&] {
            return playerProperty(panel, name, "PlaybackStatus").toString() == QString("Playing")
                   && playerProperty(panel, name, "Position").toLongLong() > 0;
        },
        3000);

    EXPECT_EQ(playerProperty(panel, name, "PlaybackStatus").toString(), QString("Playing"));
    const auto metadata = demarshalled(playerProperty(panel, name, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:title").toString(), QString("第一集 来信"));
    EXPECT_EQ(metadata.value("xesam:album").toString(), QString("雾港来信"));
    EXPECT_GT(playerProperty(panel, name, "Position").toLongLong(), 0);

    command(panel, name, "Pause");
    EXPECT_TRUE(testsupport::waitUntil([&] { return !service.isPlaying(); }, 3000));
    EXPECT_EQ(playerProperty(panel, name, "PlaybackStatus").toString(), QString("Paused"));
    command(panel, name, "Play");
    EXPECT_TRUE(testsupport::waitUntil([&] { return service.isPlaying(); }, 3000));
    command(panel, name, "Next");
    EXPECT_TRUE(testsupport::waitUntil([&] { return service.audioController().currentPlaylistItemIndex() == 1; }, 3000));
    // The index can change before the new title is published, so the title gets a wait of its own.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return demarshalled(playerProperty(panel, name, "Metadata")).value("xesam:title").toString() == "第二集 回信"; },
        3000));
    // OpenUri opens nothing.
    QDBusMessage open = QDBusMessage::createMethodCall(
        name, MprisBridge::kObjectPath, QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("OpenUri"));
    open << QStringLiteral("file:///etc/passwd");
    panel.call(open, QDBus::BlockWithGui, 5000);
    // Still the two chapters queued above, so the address was not added to the playlist.
    EXPECT_EQ(service.audioController().countOfItems(), 2);
    // The center is shared and outlives this test, while the receiver refers to the local service,
    // so it is emptied before the service goes.
    NowPlayingCenter::sharedInstance().setRemoteControlReceiver({});
}

} // namespace mpristest
