#pragma once
// Processes a media test starts for itself: a PulseAudio server with only a null sink,
// so that real playback runs on a machine without a sound device, and a private D-Bus
// session bus. Each stops with its holder; either reports why it could not start.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace mediatest {

// Also used by the benchmarks, which link no test support.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A program the test runs beside it, stopped with its holder; `problem` says why it
// could not start.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess() { stop(); }
    bool ok() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

protected:
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    QProcess m_process;
    QString m_problem;
};

class NullAudioSink : public ChildProcess {
public:
    NullAudioSink()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            m_problem = QStringLiteral("pulseaudio is not installed (scripts/setup installs it)");
            return;
        }
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString socket = m_dir.filePath(QStringLiteral("pulse.sock"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                  QStringLiteral("--disallow-exit"), QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                                  QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                                  QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
        if (!m_process.waitForStarted(5000)
            || !waitFor([&] { return QFileInfo::exists(socket) || m_process.state() == QProcess::NotRunning; }, 10000)
            || !QFileInfo::exists(socket)) {
            m_problem = QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(m_process.readAll());
            return;
        }
        // Read when the media back end first looks for devices.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    // Stopped before its folder goes.
    ~NullAudioSink() { stop(); }

private:
    QTemporaryDir m_dir;
};

class PrivateSessionBus : public ChildProcess {
public:
    PrivateSessionBus()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            m_problem = QStringLiteral("dbus-daemon is not installed (scripts/setup installs it)");
            return;
        }
        m_process.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                  QStringLiteral("--print-address=1")});
        if (!m_process.waitForStarted(5000)
            || !waitFor([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 10000)
            || !m_process.canReadLine()) {
            m_problem = QStringLiteral("dbus-daemon did not start: ")
                        + QString::fromLocal8Bit(m_process.readAllStandardError());
            return;
        }
        m_address = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    QString address() const { return m_address; }

private:
    QString m_address;
};

} // namespace mediatest
