#include "shell/AppConfig.h"

#include "data/store/SandboxDirInfo.h"
#include "data/store/StoreFolder.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "shell/ReaderColor.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

QString cachesFolder(const QString &name)
{
    return SandboxDirInfo::touch(SandboxDirInfo::libCachePath() + u'/' + name);
}

QString subfolder(const QString &folder, const QString &name)
{
    QStringList parts;
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part != QLatin1String(".") && part != QLatin1String(".."))
            parts << part;
    }
    return SandboxDirInfo::touch(parts.isEmpty() ? folder : folder + u'/' + parts.join(u'/'));
}

QVariantMap readConfiguration(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Log::error(QStringLiteral("configuration not readable: %1").arg(path));
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        Log::error(QStringLiteral("configuration not a JSON object: %1 %2").arg(path, error.errorString()));
        return {};
    }
    return document.object().toVariantMap();
}

ReaderColor readerColorOf(const QVariantMap &entry)
{
    return ReaderColor(NSDictionaryExtension::intForKey(entry, QStringLiteral("id")),
                       NSDictionaryExtension::stringForKey(entry, QStringLiteral("BackgroundColor")),
                       NSDictionaryExtension::stringForKey(entry, QStringLiteral("FontColor")));
}

} // namespace

AppConfig &AppConfig::sharedInstance()
{
    static AppConfig config;
    return config;
}

AppConfig::AppConfig()
    : AppConfig(platform::Bundle::main().pathForResource(QStringLiteral("DefaultConfig"), QStringLiteral("json")))
{
}

AppConfig::AppConfig(const QString &configurationPath) : m_dict(readConfiguration(configurationPath))
{
    audioDir();
    audioTempDir();
    comicDir();
    comicTempDir();
}

QList<ReaderColor> AppConfig::readerColors() const
{
    QList<ReaderColor> colors;
    for (const QVariant &entry : m_dict.value(QStringLiteral("ReaderColor")).toList()) {
        if (entry.canConvert<QVariantMap>())
            colors << readerColorOf(entry.toMap());
    }
    return colors;
}

std::optional<ReaderColor> AppConfig::readerColorWithId(qint64 id) const
{
    for (const ReaderColor &color : readerColors()) {
        if (color._id() == id)
            return color;
    }
    return std::nullopt;
}

QString AppConfig::appWebDir()
{
    return cachesFolder(QStringLiteral("web"));
}
QString AppConfig::sqliteRootDir()
{
    return store::sqliteRootDir();
}
QString AppConfig::appAdSpreadDir()
{
    return cachesFolder(QStringLiteral("AdSpread"));
}
QString AppConfig::audioStreamerCacheDir()
{
    return cachesFolder(QStringLiteral("AudioStreamerCache"));
}
QString AppConfig::audioDir()
{
    return cachesFolder(QStringLiteral("AudioCache"));
}
QString AppConfig::audioTempDir()
{
    return cachesFolder(QStringLiteral("AudioCacheTemp"));
}
QString AppConfig::comicDir()
{
    return cachesFolder(QStringLiteral("ComicImageCache"));
}
QString AppConfig::comicTempDir()
{
    return cachesFolder(QStringLiteral("ComicImageCacheTemp"));
}
QString AppConfig::oldDBRootDir()
{
    return cachesFolder(QStringLiteral("Data"));
}

QString AppConfig::audioDirFor(const QString &name)
{
    return subfolder(audioDir(), name);
}
QString AppConfig::audioTempDirFor(const QString &name)
{
    return subfolder(audioTempDir(), name);
}
QString AppConfig::comicDirFor(const QString &name)
{
    return subfolder(comicDir(), name);
}
QString AppConfig::comicTempDirFor(const QString &name)
{
    return subfolder(comicTempDir(), name);
}
