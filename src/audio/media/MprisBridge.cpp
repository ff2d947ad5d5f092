/*
 * Exports one D-Bus object whose two adaptors read their properties through MprisBridge and pass
 * the panel's commands to NowPlayingCenter. start() registers the object and then the service
 * name, keeps a snapshot of status and metadata, and installs itself as the centre's change
 * observer. From then on a change in the centre runs nowPlayingChanged(), which compares the new
 * values with the snapshot and sends PropertiesChanged for those that differ. The destructor takes
 * down the observer and the registrations.
 */
#include "audio/media/MprisBridge.h"

#include "audio/media/MprisAdaptors.h"
#include "audio/media/NowPlayingCenter.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {
// Goes out as the first argument of PropertiesChanged, to say whose properties changed; the signal
// itself belongs to org.freedesktop.DBus.Properties.
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The event reaches the receiver within this call, so the D-Bus method returns after the handler
// has run. With no receiver installed the command is dropped.
void send(RemoteControlEvent event)
{
    NowPlayingCenter::sharedInstance().sendRemoteControlEvent(event);
}
} // namespace

const QString MprisBridge::kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

MprisRootAdaptor::MprisRootAdaptor(MprisBridge *bridge) : QDBusAbstractAdaptor(bridge)
{
}

QString MprisRootAdaptor::identity() const
{
    return QCoreApplication::applicationName();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisBridge *bridge) : QDBusAbstractAdaptor(bridge), m_bridge(bridge)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_bridge->playbackStatus();
}
QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_bridge->metadata();
}
qlonglong MprisPlayerAdaptor::position() const
{
    return m_bridge->position();
}
void MprisPlayerAdaptor::Next()
{
    send(RemoteControlEvent::NextTrack);
}
void MprisPlayerAdaptor::Previous()
{
    send(RemoteControlEvent::PreviousTrack);
}
void MprisPlayerAdaptor::Pause()
{
    send(RemoteControlEvent::Pause);
}
void MprisPlayerAdaptor::PlayPause()
{
    send(RemoteControlEvent::TogglePlayPause);
}
void MprisPlayerAdaptor::Stop()
{
    send(RemoteControlEvent::Stop);
}
void MprisPlayerAdaptor::Play()
{
    send(RemoteControlEvent::Play);
}

// QDBusConnection has no default constructor, so the member needs a name here; start() assigns the
// connection that is used.
MprisBridge::MprisBridge(QObject *parent) : QObject(parent), m_connection(QString())
{
    // The adaptors must be children of the bridge before registerObject() runs, because
    // ExportAdaptors looks for them there. As children they are deleted with it.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
}

MprisBridge::~MprisBridge()
{
    // The observer holds a bare pointer to this bridge, so it has to go before the bridge does.
    NowPlayingCenter::sharedInstance().setChangeObserver({});
    if (m_registered) {
        m_connection.unregisterObject(kObjectPath);
        m_connection.unregisterService(m_serviceName);
    }
}

bool MprisBridge::startOnSessionBus()
{
    return start(QDBusConnection::sessionBus());
}

bool MprisBridge::start(const QDBusConnection &connection, const QString &name)
{
    // A second call changes nothing, even with another connection or name.
    if (m_registered)
        return true;
    if (!connection.isConnected()) {
        Log::info(QStringLiteral("no session bus: the desktop's player panel is not told what plays"));
        return false;
    }
    m_connection = connection;
    // Each running copy has a name of its own, as the desktop convention has it, so a
    // second copy is offered to the panel too.
    m_serviceName = QStringLiteral("org.mpris.MediaPlayer2.%1.instance%2").arg(name).arg(QCoreApplication::applicationPid());
    // ExportAdaptors publishes the adaptors and leaves the bridge's own members off the bus. The
    // object comes before the name, so that a client that sees the name appear finds the object
    // already there.
    if (!m_connection.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        Log::info(
            QStringLiteral("the media-player object could not be registered: %1").arg(m_connection.lastError().message()));
        return false;
    }
    if (!m_connection.registerService(m_serviceName)) {
        Log::info(
            QStringLiteral("the media-player name %1 is taken: %2").arg(m_serviceName, m_connection.lastError().message()));
        // Undoes the first half, so a failed start leaves no object behind and can be tried again.
        m_connection.unregisterObject(kObjectPath);
        return false;
    }
    m_registered = true;
    // The snapshot is taken before the observer is installed, so the first change is measured
    // against the state at registration.
    m_lastStatus = playbackStatus();
    m_lastMetadata = metadata();
    NowPlayingCenter::sharedInstance().setChangeObserver([this] { nowPlayingChanged(); });
    return true;
}

// The playing flag wins, even over an empty map. When it is off, a filled map reads as Paused and
// an empty one as Stopped.
QString MprisBridge::playbackStatus() const
{
    const NowPlayingCenter &center = NowPlayingCenter::sharedInstance();
    if (center.isPlaying())
        return QStringLiteral("Playing");
    return center.nowPlayingInfo().isEmpty() ? QStringLiteral("Stopped") : QStringLiteral("Paused");
}

QVariantMap MprisBridge::metadata() const
{
    const QVariantMap info = NowPlayingCenter::sharedInstance().nowPlayingInfo();
    QVariantMap metadata{{QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/Track/current")))}};
    if (info.contains(NowPlayingKey::title))
        metadata.insert(QStringLiteral("xesam:title"), info.value(NowPlayingKey::title).toString());
    if (info.contains(NowPlayingKey::artist))
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{info.value(NowPlayingKey::artist).toString()});
    if (info.contains(NowPlayingKey::albumTitle))
        metadata.insert(QStringLiteral("xesam:album"), info.value(NowPlayingKey::albumTitle).toString());
    if (info.contains(NowPlayingKey::playbackDuration))
        metadata.insert(QStringLiteral("mpris:length"),
                        static_cast<qlonglong>(info.value(NowPlayingKey::playbackDuration).toDouble() * 1e6));
    return metadata;
}

// Microseconds as well: 12.5 seconds give 12500000, and a missing elapsed time gives 0.
qlonglong MprisBridge::position() const
{
    return static_cast<qlonglong>(
        NowPlayingCenter::sharedInstance().nowPlayingInfo().value(NowPlayingKey::elapsedPlaybackTime).toDouble() * 1e6);
}

// The centre calls this on each setNowPlayingInfo(), changed or not. An update that moves just the
// elapsed time leaves status and metadata equal, so no signal goes out.
void MprisBridge::nowPlayingChanged()
{
    QVariantMap changed;
    const QString status = playbackStatus();
    if (status != m_lastStatus)
        changed.insert(QStringLiteral("PlaybackStatus"), status);
    const QVariantMap meta = metadata();
    if (meta != m_lastMetadata)
        changed.insert(QStringLiteral("Metadata"), meta);
    m_lastStatus = status;
    m_lastMetadata = meta;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The argument order is fixed by the Properties interface: interface name, changed values,
    // then names of properties whose values are withheld. That last list is empty because the new
    // values are sent along.
    signal << kPlayerInterface << changed << QStringList();
    m_connection.send(signal);
}
