#include "audio/AlbumRecords.h"

#include "BookShelf/ShelfRecords.h"
#include "foundation/values/NSDataReallyMapped.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/RecordFields.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/PictureDecoding.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString kExpand = QStringLiteral("expand");
constexpr int kServiceOffset = 8 * 3600;

// A count sent as a fractional number ("12.0") still names a whole count; a number
// sent for a text reads as its text.
qint64 integer(const QVariantMap &object, const char *key)
{
    return RecordFields::integer(object.value(QLatin1String(key)), RecordFields::Integers::CountOrFraction);
}

QString text(const QVariantMap &object, const char *key)
{
    return RecordFields::text(object.value(QLatin1String(key)), RecordFields::Texts::AnyScalar);
}

// The service's own times of 19 characters are in its zone (UTC+08:00).
QDateTime serviceTime(const QVariantMap &object, const char *key)
{
    const QString value = text(object, key);
    return ShelfTime::parse(value, value.size() == 19 ? kServiceOffset : 0);
}

QDateTime plainTime(const QVariantMap &object, const char *key)
{
    return ShelfTime::parse(text(object, key));
}

using ShelfJson::putDate;
using ShelfJson::putText;

// A suffix kept on a copied file only when it is a short plain one ("mp3", "png").
QString plainSuffix(const QString &url)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    const QString suffix = QFileInfo(QUrl(url).path()).suffix();
    return plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix.toLower() : QString();
}

QImage imageAt(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    const auto mapped = NSDataReallyMapped::dataWithContentsOfReallyMappedFile(path);
    if (!mapped)
        return {};
    return platform::PictureDecoding::fromData(mapped->bytes()).copy();
}

void deliver(const AlbumImageCompletion &completion, const QImage &image, const QByteArray &data, const QString &error)
{
    if (!completion)
        return;
    platform::Dispatch::mainAsync([completion, image, data, error] { completion(image, data, error); });
}

void loadAlbumImage(qint64 albumId, const QString &url, AlbumImageCompletion completion)
{
    const QString path = AlbumFiles::imagePath(albumId, url);
    QFile file(path);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        deliver(completion, platform::PictureDecoding::fromData(data), data, {});
        return;
    }
    platform::ImageDownloader::shared().download(QUrl(url), true, [path, completion](const QByteArray &data,
                                                                                       const QString &error) {
        if (!error.isEmpty()) {
            deliver(completion, {}, {}, error);
            return;
        }
        // A copy that appeared meanwhile stays; the caller still gets what came down.
        if (!QFileInfo::exists(path)) {
            QSaveFile out(path);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(data);
                out.commit();
            }
        }
        deliver(completion, platform::PictureDecoding::fromData(data), data, {});
    });
}

} // namespace

QString AlbumFiles::albumFolder(qint64 albumId)
{
    return AppConfig::audioDirFor(QString::number(albumId));
}

QString AlbumFiles::imagePath(qint64 albumId, const QString &url)
{
    return albumFolder(albumId) + QLatin1Char('/') + NSStringExtension::sha1(url) + plainSuffix(url);
}

bool AlbumFiles::isPlayable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (!url.isLocalFile())
        return false;
    const QString root = QDir(AppConfig::audioDir()).canonicalPath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

Album Album::build(const QVariantMap &object)
{
    const QVariantMap expand = object.value(kExpand).toMap();
    Album album;
    album.albumId = integer(object, "albumId");
    album.authorId = integer(object, "authorId");
    album.coverBig = text(object, "coverBig");
    album.coverSmall = text(object, "coverSmall");
    album.lastUpdateTime = serviceTime(object, "lastUpdateTime");
    album.latestChapterId = integer(object, "latestChapterId");
    album.visitTimes = integer(object, "visitTimes");
    album.name = text(object, "name");
    album.novelId = integer(object, "novelId");
    album.authoravatar = text(expand, "authoravatar");
    album.coverMedium = text(object, "coverMedium");
    album.intro = text(expand, "intro");
    album.authorName = text(expand, "authorName");
    album.authorIntro = text(expand, "authorIntro");
    album.chapterCount = integer(expand, "chapterCount");
    album.markCount = integer(expand, "markCount");
    album.fav = integer(expand, "fav");
    album.novelchaptercount = integer(expand, "novelchaptercount");
    album.novellastupdatetimes = plainTime(expand, "novellastupdatetimes");
    album.latestchaptitle = text(expand, "latestchaptitle");
    album.latestchapintro = text(expand, "latestchapintro");
    album.listenTime = plainTime(object, "listenTime");
    return album;
}

QVariantMap Album::json() const
{
    QVariantMap object{{QStringLiteral("albumId"), albumId},
                       {QStringLiteral("authorId"), authorId},
                       {QStringLiteral("latestChapterId"), latestChapterId},
                       {QStringLiteral("visitTimes"), visitTimes},
                       {QStringLiteral("novelId"), novelId}};
    putText(object, "coverBig", coverBig);
    putText(object, "coverSmall", coverSmall);
    putDate(object, "lastUpdateTime", lastUpdateTime);
    putText(object, "name", name);
    putText(object, "coverMedium", coverMedium);
    putDate(object, "listenTime", listenTime);
    QVariantMap expand{{QStringLiteral("chapterCount"), chapterCount},
                       {QStringLiteral("markCount"), markCount},
                       {QStringLiteral("fav"), fav},
                       {QStringLiteral("novelchaptercount"), novelchaptercount}};
    putText(expand, "authoravatar", authoravatar);
    putText(expand, "intro", intro);
    putText(expand, "authorName", authorName);
    putText(expand, "authorIntro", authorIntro);
    putDate(expand, "novellastupdatetimes", novellastupdatetimes);
    putText(expand, "latestchaptitle", latestchaptitle);
    putText(expand, "latestchapintro", latestchapintro);
    object.insert(kExpand, expand);
    return object;
}

void Album::loadImage(const QString &url, AlbumImageCompletion completion) const
{
    loadAlbumImage(albumId, url, std::move(completion));
}

QImage Album::localImage(const QString &url) const
{
    return url.isEmpty() ? QImage() : imageAt(AlbumFiles::imagePath(albumId, url));
}

AlbumVolume AlbumVolume::build(const QVariantMap &object)
{
    AlbumVolume volume;
    volume.volumeId = integer(object, "volumeId");
    volume.albumId = integer(object, "albumId");
    volume.sno = integer(object, "sno");
    volume.volumeTitle = text(object, "volumeTitle");
    return volume;
}

QVariantMap AlbumVolume::json() const
{
    QVariantMap object{{QStringLiteral("volumeId"), volumeId},
                       {QStringLiteral("albumId"), albumId},
                       {QStringLiteral("sno"), sno}};
    putText(object, "volumeTitle", volumeTitle);
    return object;
}

AlbumVolume AlbumVolume::allAlbumVolume(qint64 albumId)
{
    AlbumVolume volume;
    volume.albumId = albumId;
    volume.volumeTitle = QStringLiteral("所有");
    return volume;
}

Audio Audio::build(const QVariantMap &object)
{
    Audio audio;
    audio.chapterId = integer(object, "chapterId");
    audio.albumId = integer(object, "albumId");
    audio.volumeId = integer(object, "volumeId");
    audio.novelChapterId = integer(object, "novelChapterId");
    audio.visitTimes = integer(object, "visitTimes");
    audio.fileSize = integer(object, "fileSize");
    audio.duration = integer(object, "duration");
    audio.fileName = text(object, "fileName");
    audio.chapterTitle = text(object, "chapterTitle");
    audio.cover = text(object, "cover");
    audio.sno = integer(object, "sno");
    audio.intro = text(object, "intro");
    return audio;
}

QVariantMap Audio::json() const
{
    QVariantMap object{{QStringLiteral("chapterId"), chapterId},
                       {QStringLiteral("albumId"), albumId},
                       {QStringLiteral("volumeId"), volumeId},
                       {QStringLiteral("novelChapterId"), novelChapterId},
                       {QStringLiteral("visitTimes"), visitTimes},
                       {QStringLiteral("fileSize"), fileSize},
                       {QStringLiteral("duration"), duration},
                       {QStringLiteral("sno"), sno}};
    putText(object, "fileName", fileName);
    putText(object, "chapterTitle", chapterTitle);
    putText(object, "cover", cover);
    putText(object, "intro", intro);
    return object;
}

QString Audio::getAudioFilePath() const
{
    // Named by the chapter, never by the address's last component: two chapters whose
    // addresses end alike would otherwise share (and overwrite) one file.
    const QString stem = chapterId != 0 ? QString::number(chapterId) : NSStringExtension::sha1(fileName);
    return AlbumFiles::albumFolder(albumId) + QLatin1Char('/') + stem + plainSuffix(fileName);
}

bool Audio::isDownloaded() const
{
    return QFileInfo::exists(getAudioFilePath());
}

QUrl Audio::audioPlayUrl() const
{
    const QString path = getAudioFilePath();
    if (QFileInfo(path).isFile())
        return QUrl::fromLocalFile(path);
    const QUrl remote(fileName, QUrl::StrictMode);
    const QString scheme = remote.scheme().toLower();
    if (remote.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !remote.host().isEmpty())
        return remote;
    return {};
}

QString Audio::getAudioFileTmpPath() const
{
    return AppConfig::audioTempDir() + QLatin1Char('/') + NSStringExtension::MD5EncodedString(fileName);
}

QImage Audio::coverImage() const
{
    return cover.isEmpty() ? QImage() : imageAt(AlbumFiles::imagePath(albumId, cover));
}

void Audio::loadImage(const QString &url, AlbumImageCompletion completion) const
{
    loadAlbumImage(albumId, url, std::move(completion));
}

AlbumVisits AlbumVisits::build(const QVariantMap &object)
{
    AlbumVisits visits;
    visits.accountId = integer(object, "accountId");
    visits.albumId = integer(object, "albumId");
    visits.chapterId = integer(object, "chapterId");
    visits.lastVisitTime = serviceTime(object, "lastVisitTime");
    return visits;
}

QVariantMap AlbumVisits::json() const
{
    QVariantMap object{{QStringLiteral("accountId"), accountId},
                       {QStringLiteral("albumId"), albumId},
                       {QStringLiteral("chapterId"), chapterId}};
    putDate(object, "lastVisitTime", lastVisitTime);
    return object;
}
