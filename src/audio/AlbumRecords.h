#pragma once
// The audio-drama records: an album, its volumes, its chapters (one audio file each) and
// the chapter an account listened to last. `build` reads the service's (or a stored)
// object, `json` writes the stored form, both through the record's one field table
// (foundation/values/RecordTable.h); a stored record read again equals the one written.
// Missing or null keys leave 0, a null text or no time.
//
// Times: "lastUpdateTime" and "lastVisitTime" of exactly 19 characters (the service's
// zone-less form) are read as UTC+08:00; every other zone-less time as UTC. `json`
// writes "yyyy-MM-dd'T'HH:mm:ssZ" in the device's zone and leaves out times that are not set.
//
// Files: an album keeps its downloaded chapters and cover copies in its own folder,
// Library/Caches/AudioCache/<albumId>. A chapter's file is named by its chapter id (by
// the SHA-1 of its whole address when it has none) and a cover copy by the SHA-1 of its
// address, so two chapters never share a file and no outside text names a path.

#include <QDateTime>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QByteArray;

// Delivers a picture of the album on the main thread: from its copy in the album
// folder, else downloaded and copied there. On failure `image` is null and `error` set.
// The picture is decoded off the main thread, to fill the pixels asked for (aspect kept,
// never larger than the picture; its own size when none are asked for), and `data` is
// the file as it came.
using AlbumImageCompletion = std::function<void(const QImage &image, const QByteArray &data, const QString &error)>;

// The two forms of an album record, read and written through its field table.
template <class Record>
class AlbumRecordForm {
public:
    static Record build(const QVariantMap &object);
    QVariantMap json() const;

    bool operator==(const AlbumRecordForm &other) const = default;
};

class Album : public AlbumRecordForm<Album> {
public:
    qint64 albumId = 0;
    qint64 authorId = 0;
    QString coverBig;
    QString coverSmall;
    QDateTime lastUpdateTime;
    qint64 latestChapterId = 0;
    qint64 visitTimes = 0;
    QString name;
    qint64 novelId = 0;
    QString authoravatar;
    QString coverMedium;
    QString intro;
    QString authorName;
    QString authorIntro;
    qint64 chapterCount = 0;
    qint64 markCount = 0;
    qint64 fav = 0;
    qint64 novelchaptercount = 0;
    QDateTime novellastupdatetimes;
    QString latestchaptitle;
    QString latestchapintro;
    // Local only: the album's date on the shelf.
    QDateTime listenTime;

    // The copies in the album folder, decoded at once to fill `pixels` (a view's) as the
    // completions below are; null when there is no copy.
    QImage coverBigImage(QSize pixels = {}) const { return localImage(coverBig, pixels); }
    QImage coverMediumImage(QSize pixels = {}) const { return localImage(coverMedium, pixels); }
    QImage coverSmallImage(QSize pixels = {}) const { return localImage(coverSmall, pixels); }
    void getCoverBigCompleted(AlbumImageCompletion completion, QSize pixels = {}) const
    {
        loadImage(coverBig, std::move(completion), pixels);
    }
    void getCoverMediumCompleted(AlbumImageCompletion completion, QSize pixels = {}) const
    {
        loadImage(coverMedium, std::move(completion), pixels);
    }
    void getCoverSmallCompleted(AlbumImageCompletion completion, QSize pixels = {}) const
    {
        loadImage(coverSmall, std::move(completion), pixels);
    }
    void loadImage(const QString &url, AlbumImageCompletion completion, QSize pixels = {}) const;
    QImage localImage(const QString &url, QSize pixels = {}) const;

    bool operator==(const Album &other) const = default;
};

class AlbumVolume : public AlbumRecordForm<AlbumVolume> {
public:
    qint64 volumeId = 0;
    qint64 albumId = 0;
    qint64 sno = 0;
    QString volumeTitle;

    // The volume of an album without volumes: "所有", id 0.
    static AlbumVolume allAlbumVolume(qint64 albumId);

    bool operator==(const AlbumVolume &other) const = default;
};

class Audio : public AlbumRecordForm<Audio> {
public:
    qint64 chapterId = 0;
    qint64 albumId = 0;
    qint64 volumeId = 0;
    qint64 novelChapterId = 0;
    qint64 visitTimes = 0;
    qint64 fileSize = 0;
    qint64 duration = 0;
    // The remote address of the audio file.
    QString fileName;
    QString chapterTitle;
    QString cover;
    qint64 sno = 0;
    QString intro;

    // The downloaded file's path in the album folder (created when missing).
    QString getAudioFilePath() const;
    bool isDownloaded() const;
    // The downloaded file when it exists, else the remote address when it is http or
    // https; an empty URL otherwise.
    QUrl audioPlayUrl() const;
    // The download's resume data: AudioCacheTemp/<MD5 of the address>.
    QString getAudioFileTmpPath() const;

    QImage coverImage() const;
    void getCoverCompleted(AlbumImageCompletion completion, QSize pixels = {}) const
    {
        loadImage(cover, std::move(completion), pixels);
    }
    void loadImage(const QString &url, AlbumImageCompletion completion, QSize pixels = {}) const;

    bool operator==(const Audio &other) const = default;
};

class AlbumVisits : public AlbumRecordForm<AlbumVisits> {
public:
    qint64 accountId = 0;
    qint64 albumId = 0;
    qint64 chapterId = 0;
    QDateTime lastVisitTime;

    bool operator==(const AlbumVisits &other) const = default;
};

namespace AlbumFiles {
// Library/Caches/AudioCache/<albumId>, created when missing.
QString albumFolder(qint64 albumId);
// Where a picture of the album is copied: the album folder, the SHA-1 of the address
// and the address's own suffix when it is a plain short one.
QString imagePath(qint64 albumId, const QString &url);
// Whether the stream may open `url`: a web address (http, https), or a local file
// inside the audio folder.
bool isPlayable(const QUrl &url);
} // namespace AlbumFiles

Q_DECLARE_METATYPE(Album)
Q_DECLARE_METATYPE(Audio)
