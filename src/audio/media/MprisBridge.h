#pragma once
// The desktop's media-player interface (MPRIS over D-Bus): publishes what the
// now-playing centre holds (title, artist, album, length, position, playing or paused)
// and turns the player panel's and media keys' commands into remote-control events.
// Where no session bus runs, start() answers false and nothing else changes. Opening
// addresses and seeking from the bus are not offered.

#include <QDBusConnection>
#include <QObject>
#include <QString>

class MprisBridge : public QObject {
    Q_OBJECT
public:
    static const QString kObjectPath; // "/org/mpris/MediaPlayer2"

    explicit MprisBridge(QObject *parent = nullptr);
    ~MprisBridge() override;

    // Registers on `connection` under "org.mpris.MediaPlayer2.<name>.instance<pid>";
    // false (with the reason logged) when the bus is not there or the name is taken.
    bool start(const QDBusConnection &connection, const QString &name = QStringLiteral("lintrove"));
    // The session bus when one runs.
    bool startOnSessionBus();
    bool isRegistered() const { return m_registered; }
    QString serviceName() const { return m_serviceName; }

    // What the adaptors read.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const;

private:
    void nowPlayingChanged();

    QDBusConnection m_connection;
    QString m_serviceName;
    bool m_registered = false;
    QString m_lastStatus;
    QVariantMap m_lastMetadata;
};
