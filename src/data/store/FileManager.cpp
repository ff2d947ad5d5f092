/*
 * Lists, empties, moves and measures folders through Qt's file classes. Listing and deleting share
 * one walk, forEachEntry, which hands each entry to a folder or a file callback; both recurse from
 * the folder callback and differ in whether a link to a folder is entered. Failures come back as
 * false, 0 or an empty list, except from createFolder, which reports nothing.
 */
#include "data/store/FileManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// How the walk treats a symbolic link: Follow goes by what it points to, AsFiles hands over the
// link itself.
enum class Links { Follow, AsFiles };

// Calls `onFolder` or `onFile` for each entry that still exists, in listing order. A
// link to a folder is a folder when links are followed, else a file of its own.
void forEachEntry(const QString &dirPath, Links links, const std::function<void(const QString &path)> &onFolder,
                  const std::function<void(const QString &path, const QString &name)> &onFile)
{
    // The names are read in full before the first callback, so a callback may delete entries
    // without disturbing the loop. Hidden entries are listed because the dot rule is the callers'
    // and applies to files alone; System also brings in links whose target is gone.
    const QStringList names = QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::Name);
    for (const QString &name : names) {
        const QString path = QDir(dirPath).filePath(name);
        const QFileInfo info(path);
        // exists() looks through a link, so one whose target is gone would be skipped below; this
        // flag keeps it in the walk so that it can be deleted.
        const bool ownLink = links == Links::AsFiles && info.isSymLink();
        if (!info.exists() && !ownLink)
            continue;
        if (info.isDir() && !ownLink)
            onFolder(path);
        else
            onFile(path, name);
    }
}

} // namespace

QVariantList FileManager::allFilesAtPath(const QString &dirPath)
{
    QVariantList result;
    // The QVariant around the recursive result keeps it as one nested element; appending the bare
    // list would merge its entries into this one. A folder with a.txt and sub/b.txt gives [a.txt,
    // [b.txt]], each as a full path.
    forEachEntry(
        dirPath, Links::Follow, [&](const QString &path) { result.append(QVariant(allFilesAtPath(path))); },
        [&](const QString &path, const QString &name) {
            if (!name.startsWith(u'.'))
                result.append(path);
        });
    return result;
}

bool FileManager::delAllFilesAtPath(const QString &dirPath)
{
    // The recursive calls' results are dropped: with only sub/a.txt below the folder, the file is
    // removed and the result is still false.
    bool removedHere = false;
    // A link is removed as the link it is: following it would empty a folder elsewhere.
    forEachEntry(
        dirPath, Links::AsFiles, [](const QString &path) { delAllFilesAtPath(path); },
        [&](const QString &path, const QString &name) {
            if (!name.startsWith(u'.') && QFile::remove(path))
                removedHere = true;
        });
    return removedHere;
}

bool FileManager::moveFile(const QString &filePath, const QString &toPath, bool isReplace)
{
    // While this name is free its canonical path is empty, so the same-file check below lets the
    // move go on.
    const QString target = QDir(toPath).filePath(QFileInfo(filePath).fileName());
    if (!QFileInfo::exists(filePath))
        return false;
    // Replacing a file by itself would delete it.
    if (QFileInfo(filePath).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return false;
    // exists() is false for a link whose target is gone, yet the link still occupies the name,
    // hence the second test.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (!isReplace)
            return false;
        // A link to a folder is taken away with a plain remove; a recursive removal is kept for
        // real folders.
        if (QFileInfo(target).isDir() && !QFileInfo(target).isSymLink())
            QDir(target).removeRecursively();
        else
            QFile::remove(target);
    }
    // QFile::rename does not overwrite, which is why the target had to be cleared first.
    return QFile::rename(filePath, target);
}

void FileManager::createFolder(const QString &path, bool isRemoveOld)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        QDir().mkpath(path);
        return;
    }
    if (isRemoveOld) {
        // This removes the folder itself along with its contents, so it has to be made again.
        QDir(path).removeRecursively();
        QDir().mkpath(path);
    }
}

quint64 FileManager::fileSizeAtPath(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? quint64(info.size()) : 0;
}

float FileManager::folderSizeAtPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return 0;
    // Bytes are summed as integers and turned into megabytes once at the end, so small files are
    // not lost to float rounding: 1572864 bytes give 1.5.
    qint64 total = 0;
    // Without the FollowSymlinks flag a linked folder is not entered; the link still adds the size
    // of what it points to.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += qint64(fileSizeAtPath(it.next()));
    return float(double(total) * (1.0 / 1048576.0));
}

bool FileManager::isExistsFile(const QString &path, bool isDirectory)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() == isDirectory;
}
