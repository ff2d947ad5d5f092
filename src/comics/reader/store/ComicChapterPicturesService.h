#pragma once
// The comic picture files: one folder per comic under Library/Caches/ComicImageCache,
// one sub-folder per chapter, each picture the bytes exactly as downloaded. The offline
// downloads write finished pictures into the same places (fileNameForUrl, chapterFolder),
// so a downloaded chapter is read without a network.
//
// Names come from outside (chapter keys and addresses in the service's answers), so
// none is used as given: a chapter key names its folder only when it is made of
// [A-Za-z0-9_-], else a digest of it does, and a picture's file is named by the SHA-256
// of its whole address with its extension. Every path is checked to stay under the
// cache folder, and two addresses never share a file.
//
// A missing picture is fetched under the network gate: nothing without a network, on
// mobile data only after the reader said to go on (ComicsConfigurationer), otherwise
// (Wi-Fi, or a status not known yet) at once. Only http and https addresses are
// fetched, through the picture downloader (no cookie or credential of the service),
// with the service's root as "Referer" on that one request. A failed download writes
// nothing, so the next request tries again. A finished one is announced with
// kDownloadFinishNotification (user info "picUrl", "comicId", "pathName") on the main
// thread.

#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>

class ComicChapterPicturesService {
public:
    static const QString kDownloadFinishNotification;

    static ComicChapterPicturesService &sharedInstance();

    QString cacheRootDir() const { return m_cacheRootDir; }
    // The folder a chapter key names: the key itself when made of [A-Za-z0-9_-], else
    // "~" and the SHA-256 of the key (so it can never equal a key's own folder).
    static QString chapterFolder(const QString &pathName);
    static QString fileNameForUrl(const QString &url);

    // The comic's folder, or its chapter's when the key is not blank; created when
    // missing. Null when the path would leave the cache folder.
    QString buildComicPatchNameCacheDir(qint64 comicId, const QString &pathName) const;
    // Where the picture's file lies or will lie; null when no folder can hold it.
    QString filePath(const QString &url, qint64 comicId, const QString &pathName) const;

    // Returns at once; the fetch runs on the default-priority queue.
    void fetchImage(const QString &url, qint64 comicId, const QString &pathName, bool needNotification);
    void fetchImage(const QString &url, qint64 comicId, const QString &pathName, bool highPriority, bool needNotification);
    // Writes atomically unless a file is there; false when nothing was written.
    static bool saveImageData(const QByteArray &data, const QString &path);
    // The decoded picture when its file exists; otherwise starts an announced fetch and
    // answers a null picture.
    QImage image(const QString &url, qint64 comicId, const QString &pathName);
    bool imageExistAt(const QString &url, qint64 comicId, const QString &pathName) const;
    // The file's path when it exists, else null; nothing is started.
    QString imagePath(const QString &url, qint64 comicId, const QString &pathName) const;
    // Deletes the comic's folder with everything in it.
    void clearImagesAt(qint64 comicId);

    // Whether the gate lets a picture be fetched now.
    static bool networkAllowsFetch();
    // The service's root ("scheme://host[:port]/") sent as "Referer".
    static QByteArray refererForPictures();

private:
    ComicChapterPicturesService();
    bool isUnderRoot(const QString &path) const;

    QString m_cacheRootDir;
    QMutex m_fetchingMutex;
    QSet<QString> m_fetching; // files with a download under way
};
