#include "data/store/SandboxDirInfo.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

#include <string>

QString SandboxDirInfo::docPath()
{
    return platform::Sandbox::documentsPath();
}

QString SandboxDirInfo::libPath()
{
    return platform::Sandbox::libraryPath();
}

QString SandboxDirInfo::libCachePath()
{
    return libPath() + QStringLiteral("/Caches");
}

QString SandboxDirInfo::tmpPath()
{
    return libPath() + QStringLiteral("/tmp");
}

QString SandboxDirInfo::libCacheQKInterfacePath()
{
    return libPath() + QStringLiteral("/Caches/Lintrove");
}

QString SandboxDirInfo::libCacheDefaultCachePath()
{
    return libCachePath() + u'/' + bundleIdentifier();
}

QString SandboxDirInfo::libCacheImageCachePath()
{
    return platform::Sandbox::pictureCachePath();
}

QString SandboxDirInfo::libCacheUserInfoPath()
{
    return libCacheQKInterfacePath() + QStringLiteral("/CacheAccount");
}

QString SandboxDirInfo::bundleIdentifier()
{
    return platform::Bundle::identifier();
}

QString SandboxDirInfo::touch(const QString &path)
{
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

qint64 SandboxDirInfo::folderSizeAtPath(const QString &path)
{
    return _folderSizeAtPath(path.toUtf8().constData());
}

qint64 SandboxDirInfo::_folderSizeAtPath(const char *folderPath)
{
    DIR *dir = opendir(folderPath);
    if (!dir)
        return 0;
    std::string base(folderPath);
    if (base.empty() || base.back() != '/')
        base += '/';
    qint64 total = 0;
    while (const dirent *entry = readdir(dir)) {
        const std::string name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const std::string child = base + name;
        struct stat status {};
        if (lstat(child.c_str(), &status) != 0)
            continue;
        // Some file systems leave the entry type unknown; the status tells it then.
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN)
            type = S_ISDIR(status.st_mode)   ? DT_DIR
                   : S_ISREG(status.st_mode) ? DT_REG
                   : S_ISLNK(status.st_mode) ? DT_LNK
                                             : DT_UNKNOWN;
        if (type == DT_DIR)
            total += _folderSizeAtPath(child.c_str()) + status.st_size;
        else if (type == DT_REG || type == DT_LNK)
            total += status.st_size;
    }
    closedir(dir);
    return total;
}

QString SandboxDirInfo::stringForFileSize(quint64 fileSize)
{
    constexpr quint64 kKilo = 1024;
    constexpr quint64 kMega = 1024 * kKilo;
    constexpr quint64 kGiga = 1024 * kMega;
    const auto withTenths = [](quint64 size, quint64 unit, quint64 tenthDivisor, const char *suffix) {
        const quint64 tenths = qMin<quint64>((size % unit) / tenthDivisor, 9);
        return QStringLiteral("%1.%2 %3").arg(size / unit).arg(tenths).arg(QLatin1String(suffix));
    };
    if (fileSize < kKilo)
        return QStringLiteral("%1 Bytes").arg(fileSize);
    if (fileSize < kMega)
        return QStringLiteral("%1 K").arg(fileSize / kKilo);
    if (fileSize < kGiga)
        return withTenths(fileSize, kMega, 102 * kKilo, "M");
    return withTenths(fileSize, kGiga, 102 * kMega, "G");
}
