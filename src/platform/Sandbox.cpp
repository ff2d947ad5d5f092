#include "platform/Sandbox.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace platform::Sandbox {

namespace {

QMutex rootMutex;
QString chosenRoot;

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
    }
    ensureDir(path);
    return path;
}

QString documentsPath() { return folder(QStringLiteral("Documents")); }
QString libraryPath() { return folder(QStringLiteral("Library")); }
QString cachesPath() { return folder(QStringLiteral("Library/Caches")); }
QString preferencesPath() { return folder(QStringLiteral("Library/Preferences")); }
QString tmpPath() { return folder(QStringLiteral("tmp")); }

bool ensureDir(const QString &path)
{
    QDir dir(path);
    return dir.exists() || dir.mkpath(QStringLiteral("."));
}

} // namespace platform::Sandbox
