/*
 * Turns album, volume, audio and visit records into maps and back, and looks after the pictures
 * and sound files kept for them. Each record type has one field table, which build reads through
 * and json writes through. A picture asked for with loadImage comes from the album's folder or is
 * downloaded and stored there; either way deliver decodes it on a background queue and answers on
 * the main thread. localImage and coverImage look only on disk and decode on the calling thread.
 * Sound files lie in the same folders, and audioPlayUrl prefers such a copy to the remote address.
 */
#include "audio/AlbumRecords.h"

#include "foundation/values/NSDataReallyMapped.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/RecordTable.h"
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

using RecordTable::Place;
using RecordTable::Zoneless;

// A count sent as a fractional number ("12.0") still names a whole count; a number
// sent for a text reads as its text. The service's own times of 19 characters are in
// its zone (UTC+08:00).
constexpr RecordFields::Rules kAlbumRecordRules{RecordFields::Integers::CountOrFraction, RecordFields::Texts::AnyScalar,
                                                RecordFields::Truths::Converted};

// Declared without a general definition: a new record type needs its own specialisation below and
// an explicit instantiation further down, or its build and json will not link.
template <class Record>
extern const RecordTable::Table<Record> kAlbumRecordFields;

// A row ties a key to the member it fills and serves both reading and writing, so renaming a key
// changes what is accepted and what is written.
template <>
const RecordTable::Table<Album> kAlbumRecordFields<Album>{
    kAlbumRecordRules,
    {{"albumId", &Album::albumId},
     {"authorId", &Album::authorId},
     {"coverBig", &Album::coverBig},
     {"coverSmall", &Album::coverSmall},
     {"lastUpdateTime", &Album::lastUpdateTime, Place::Object, Zoneless::ServiceWhole},
     {"latestChapterId", &Album::latestChapterId},
     {"visitTimes", &Album::visitTimes},
     {"name", &Album::name},
     {"novelId", &Album::novelId},
     {"authoravatar", &Album::authoravatar, Place::Expand},
     {"coverMedium", &Album::coverMedium},
     {"intro", &Album::intro, Place::Expand},
     {"authorName", &Album::authorName, Place::Expand},
     {"authorIntro", &Album::authorIntro, Place::Expand},
     {"chapterCount", &Album::chapterCount, Place::Expand},
     {"markCount", &Album::markCount, Place::Expand},
     {"fav", &Album::fav, Place::Expand},
     {"novelchaptercount", &Album::novelchaptercount, Place::Expand},
     {"novellastupdatetimes", &Album::novellastupdatetimes, Place::Expand},
     {"latestchaptitle", &Album::latestchaptitle, Place::Expand},
     {"latestchapintro", &Album::latestchapintro, Place::Expand},
     {"listenTime", &Album::listenTime}},
};

template <>
const RecordTable::Table<AlbumVolume> kAlbumRecordFields<AlbumVolume>{
    kAlbumRecordRules,
    {{"volumeId", &AlbumVolume::volumeId},
     {"albumId", &AlbumVolume::albumId},
     {"sno", &AlbumVolume::sno},
     {"volumeTitle", &AlbumVolume::volumeTitle}},
};

template <>
const RecordTable::Table<Audio> kAlbumRecordFields<Audio>{
    kAlbumRecordRules,
    {{"chapterId", &Audio::chapterId},
     {"albumId", &Audio::albumId},
     {"volumeId", &Audio::volumeId},
     {"novelChapterId", &Audio::novelChapterId},
     {"visitTimes", &Audio::visitTimes},
     {"fileSize", &Audio::fileSize},
     {"duration", &Audio::duration},
     {"fileName", &Audio::fileName},
     {"chapterTitle", &Audio::chapterTitle},
     {"cover", &Audio::cover},
     {"sno", &Audio::sno},
     {"intro", &Audio::intro}},
};

template <>
const RecordTable::Table<AlbumVisits> kAlbumRecordFields<AlbumVisits>{
    kAlbumRecordRules,
    {{"accountId", &AlbumVisits::accountId},
     {"albumId", &AlbumVisits::albumId},
     {"chapterId", &AlbumVisits::chapterId},
     {"lastVisitTime", &AlbumVisits::lastVisitTime, Place::Object, Zoneless::ServiceWhole}},
};

// A suffix kept on a copied file only when it is a short plain one ("mp3", "png").
QString plainSuffix(const QString &url)
{
    // The suffix is taken from the URL's path, so a query after it does not count: a path ending
    // in "Song.MP3" gives ".mp3". "jpeg_large" is too long and has an underscore, so the file gets
    // no suffix at all.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    const QString suffix = QFileInfo(QUrl(url).path()).suffix();
    return plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix.toLower() : QString();
}

// Album covers are served in the formats the reader decodes scaled; any other is refused
// before it is decoded whole.
constexpr auto kServed = platform::PictureDecoding::Formats::Served;

// Works on the calling thread and gives a null image when the file is missing or cannot be mapped.
QImage imageAt(const QString &path, QSize pixels)
{
    if (!QFileInfo::exists(path))
        return {};
    const auto mapped = NSDataReallyMapped::dataWithContentsOfReallyMappedFile(path);
    if (!mapped)
        return {};
    // The deep copy gives the image its own pixels, whatever the decoder handed back, because
    // `mapped` is let go of on return.
    return platform::PictureDecoding::fromData(mapped->bytes(), pixels, Qt::KeepAspectRatioByExpanding, nullptr, kServed).copy();
}

// Decodes off the main thread and answers on it. The worker hands the completion on
// rather than keep a copy: what it holds is let go of on the main thread.
void deliver(AlbumImageCompletion completion, const QByteArray &data, QSize pixels)
{
    // With nobody to answer, the decoding is skipped altogether.
    if (!completion)
        return;
    // The lambda is mutable so that the completion can be moved out of it; in a const lambda
    // std::move would quietly copy.
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Low, [completion = std::move(completion), data,
                                                                        pixels]() mutable {
        const QImage image = platform::PictureDecoding::fromData(data, pixels, Qt::KeepAspectRatioByExpanding, nullptr,
                                                                 kServed);
        // The error is empty here whatever the decoding gave, so a caller has to look at the image
        // itself.
        platform::Dispatch::mainAsync([completion = std::move(completion), image, data] { completion(image, data, {}); });
    });
}

// A stored copy is read on the calling thread and no download is started; only the decoding is put
// off. The completion may be empty, in which case the picture is still fetched and stored.
void loadAlbumImage(qint64 albumId, const QString &url, AlbumImageCompletion completion, QSize pixels)
{
    const QString path = AlbumFiles::imagePath(albumId, url);
    QFile file(path);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        deliver(completion, file.readAll(), pixels);
        return;
    }
    platform::ImageDownloader::shared().download(QUrl(url), true,
                                                 [path, completion, pixels](const QByteArray &data, const QString &error) {
                                                     // A failed download stores nothing, so the next call
                                                     // for this picture tries again.
                                                     if (!error.isEmpty()) {
                                                         if (completion)
                                                             completion({}, {}, error);
                                                         return;
                                                     }
                                                     // A copy that appeared meanwhile stays; the caller still gets what came down.
                                                     if (!QFileInfo::exists(path)) {
                                                         // QSaveFile writes to a temporary file and renames
                                                         // it on commit, so a reader never finds half a
                                                         // picture at `path`. If it cannot be opened or
                                                         // committed, the picture is simply not stored and
                                                         // the caller still gets the bytes.
                                                         QSaveFile out(path);
                                                         if (out.open(QIODevice::WriteOnly)) {
                                                             out.write(data);
                                                             out.commit();
                                                         }
                                                     }
                                                     deliver(completion, data, pixels);
                                                 });
}

} // namespace

template <class Record>
Record AlbumRecordForm<Record>::build(const QVariantMap &object)
{
    return kAlbumRecordFields<Record>.read(object);
}

template <class Record>
QVariantMap AlbumRecordForm<Record>::json() const
{
    // The cast holds only because each Record derives from AlbumRecordForm of itself.
    return kAlbumRecordFields<Record>.write(static_cast<const Record &>(*this));
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here.
template class AlbumRecordForm<Album>;
template class AlbumRecordForm<AlbumVolume>;
template class AlbumRecordForm<Audio>;
template class AlbumRecordForm<AlbumVisits>;

QString AlbumFiles::albumFolder(qint64 albumId)
{
    return AppConfig::audioDirFor(QString::number(albumId));
}

// The hash covers the whole address, so two addresses that differ only in their query get separate
// files. The folder is the album's, so one address used by two albums is stored twice.
QString AlbumFiles::imagePath(qint64 albumId, const QString &url)
{
    return albumFolder(albumId) + QLatin1Char('/') + NSStringExtension::sha1(url) + plainSuffix(url);
}

// Accepts a web address that names a host, or an existing local file inside the audio folder;
// every other scheme is refused.
bool AlbumFiles::isPlayable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (!url.isLocalFile())
        return false;
    // Canonical paths have links and ".." resolved, and are empty when the target does not exist,
    // which the checks below refuse. The slash added to the root keeps a sibling out: "/x/audio"
    // does not admit "/x/audio2/a.mp3".
    const QString root = QDir(AppConfig::audioDir()).canonicalPath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

void Album::loadImage(const QString &url, AlbumImageCompletion completion, QSize pixels) const
{
    loadAlbumImage(albumId, url, std::move(completion), pixels);
}

// Never downloads: a picture not yet stored by loadImage gives a null image.
QImage Album::localImage(const QString &url, QSize pixels) const
{
    return url.isEmpty() ? QImage() : imageAt(AlbumFiles::imagePath(albumId, url), pixels);
}

// Makes a volume locally to stand for the whole album: only the album's id and the title, "all" in
// Chinese, are set, and the other fields keep their defaults.
AlbumVolume AlbumVolume::allAlbumVolume(qint64 albumId)
{
    AlbumVolume volume;
    volume.albumId = albumId;
    volume.volumeTitle = QStringLiteral("所有");
    return volume;
}

// Chapter 42 with an address ending in ".mp3" is kept as "42.mp3" in its album's folder; with
// chapterId 0 the stem is the hash of the address instead. The path is only worked out, not
// checked.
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

// An ordinary file on disk wins. Otherwise the address must be http or https with a host, and
// anything else gives an empty QUrl, which callers have to expect.
QUrl Audio::audioPlayUrl() const
{
    const QString path = getAudioFilePath();
    if (QFileInfo(path).isFile())
        return QUrl::fromLocalFile(path);
    // Strict mode rejects a malformed address, where the default mode would try to repair it.
    const QUrl remote(fileName, QUrl::StrictMode);
    const QString scheme = remote.scheme().toLower();
    if (remote.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !remote.host().isEmpty())
        return remote;
    return {};
}

// Named by the address alone, without album or chapter, so two records with the same fileName
// share one temporary file.
QString Audio::getAudioFileTmpPath() const
{
    return AppConfig::audioTempDir() + QLatin1Char('/') + NSStringExtension::MD5EncodedString(fileName);
}

QImage Audio::coverImage() const
{
    // The default QSize is invalid, so no target size is named for the decoding.
    return cover.isEmpty() ? QImage() : imageAt(AlbumFiles::imagePath(albumId, cover), {});
}

void Audio::loadImage(const QString &url, AlbumImageCompletion completion, QSize pixels) const
{
    loadAlbumImage(albumId, url, std::move(completion), pixels);
}
