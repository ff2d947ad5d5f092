#pragma once
// The chapter picture cache: one folder per novel under Library/Caches/NovelImageCache,
// named after the novel's book id in decimal, holding the pictures of its chapter texts
// (and the shelf's saved cover) exactly as downloaded.
//
// A picture's file is named by the SHA-256 of its whole address with an extension from
// a fixed list (the address's own when it is one of them), never by a part of the
// address: two addresses that end alike keep two files, and no address can name a file
// outside its folder. Folder names are single path segments; "", "." and ".." or a name
// with a slash are refused.
//
// Pictures on disk are never downloaded again; prefetching asks the downloader for
// normal priority, a page waiting for its picture for high priority. Writes are atomic
// and skipped when the file exists, so two downloads of one picture leave one whole file.

#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

class PrefetchImageService {
public:
    static PrefetchImageService &sharedInstance();

    // The novel's folder, created if missing.
    static QString buildNovelCacheDir(qint64 novelId);
    static void addPrefetchURLs(const QStringList &urls, const QString &name);
    static void fetchImage(const QString &url, const QString &name);
    static bool imageExistAt(const QString &url, const QString &name);
    // The file path when the file exists, else a null text.
    static QString imagePath(const QString &url, const QString &name);
    // The decoded picture when its file exists; otherwise starts a download and answers
    // a null picture.
    static QImage imageT(const QString &url, const QString &name);
    // Whether a download of the picture into the named folder is under way.
    static bool isFetching(const QString &url, const QString &name);
    static void clearImagesAt(const QString &name);
    static void clearCache();

    // The file name a picture's address is kept under.
    static QString fileNameForUrl(const QString &url);

    QString cacheRootDir() const { return m_cacheRootDir; }
    // The named folder, created if missing; a null text for a name that is no single
    // path segment.
    QString buildCacheDir(const QString &name) const;
    // The path of the picture's file in the named folder (existing or not); null for a
    // refused folder name.
    QString filePath(const QString &url, const QString &name) const;
    // The addresses worth fetching, in order: present, longer than 6 characters when
    // trimmed, and not stored yet.
    QStringList filterImageUrl(const QStringList &urls, const QString &name) const;
    void fetchImages(const QStringList &urls, const QString &name);
    void fetchImage(const QString &url, const QString &name, bool highPriority);
    // Writes atomically unless a file exists at `path`; false when nothing was written.
    static bool saveImageData(const QByteArray &data, const QString &path);
    // Removes the folder of every novel that has no chapter entries stored (low priority
    // queue).
    void doClearCache();

private:
    PrefetchImageService();
    QString m_cacheRootDir;
    // Paths with a download under way: a picture is asked for again while a page
    // waits for it, and one download is enough.
    QMutex m_fetchingMutex;
    QSet<QString> m_fetching;
};
