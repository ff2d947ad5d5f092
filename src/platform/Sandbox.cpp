#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace platform::Sandbox {

namespace {

QMutex rootMutex;
QString chosenRoot;
QString privateRoot; // the last root made private

const char *const kStandardFolders[] = {"Documents", "Library", "Library/Caches", "Library/Preferences", "tmp"};

QString folder(const QString &relative)
{
    const QString path = QDir(root()).filePath(relative);
    ensureDir(path);
    return path;
}

} // namespace

void setRoot(const QString &newRoot)
{
    QMutexLocker lock(&rootMutex);
    chosenRoot = newRoot.isEmpty() ? QString() : QDir(newRoot).absolutePath();
}

QString defaultRoot()
{
    const QString fromEnv = qEnvironmentVariable("LINTROVE_HOME");
    if (!fromEnv.isEmpty())
        return QDir(fromEnv).absolutePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(dataHome).filePath(QStringLiteral("Lintrove"));
}

QString root()
{
    QString path;
    {
        QMutexLocker lock(&rootMutex);
        if (chosenRoot.isEmpty())
            chosenRoot = defaultRoot();
        path = chosenRoot;
        // Before anything is written under it, so nothing is ever made open there.
        if (privateRoot != path) {
            keepPrivate(path);
            privateRoot = path;
            // Qt's own widgets (the file dialog) keep their state in user-scope settings;
            // those stay under the root with the rest, not in the user's shared folder.
            const QString preferences = QDir(path).filePath(QStringLiteral("Library/Preferences"));
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences);
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, preferences);
        }
    }
    ensureDir(path);
    return path;
}

void keepPrivate(const QString &root)
{
    ::umask(S_IRWXG | S_IRWXO);
    ensureDir(root);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QFile::setPermissions(root, ownerOnly);
    for (const char *relative : kStandardFolders) {
        const QString folder = QDir(root).filePath(QLatin1String(relative));
        if (QFileInfo(folder).isDir())
            QFile::setPermissions(folder, ownerOnly);
    }
}

QString documentsPath()
{
    return folder(QStringLiteral("Documents"));
}
QString libraryPath()
{
    return folder(QStringLiteral("Library"));
}
QString cachesPath()
{
    return folder(QStringLiteral("Library/Caches"));
}
QString preferencesPath()
{
    return folder(QStringLiteral("Library/Preferences"));
}
QString tmpPath()
{
    return folder(QStringLiteral("tmp"));
}
QString pictureCachePath()
{
    return libraryPath() + QStringLiteral("/Caches/default");
}

bool ensureDir(const QString &path)
{
    QDir dir(path);
    return dir.exists() || dir.mkpath(QStringLiteral("."));
}

} // namespace platform::Sandbox
