#pragma once
// Listing, deleting, moving, creating and measuring files and folders. Stateless and
// callable from any thread; entries that vanish during a walk are skipped.

#include <QString>
#include <QVariantList>

class FileManager {
public:
    FileManager() = delete;

    // The folder as a tree: a file gives its full path (names beginning with "." are
    // left out), a subfolder gives the nested list of its own contents.
    static QVariantList allFilesAtPath(const QString &dirPath);
    // Removes every file (not starting with ".") under the folder, at any depth, and
    // keeps the folders; true when a file directly inside `dirPath` was removed. A
    // symbolic link is removed itself and never followed, so nothing outside the
    // folder is touched.
    static bool delAllFilesAtPath(const QString &dirPath);
    // Moves the file into the folder `toPath` under its own name. With something
    // already there, `isReplace` removes it first; without it, nothing moves and the
    // result is false. True only when the file was moved.
    static bool moveFile(const QString &filePath, const QString &toPath, bool isReplace);
    // Creates the folder with its parents when it is not one; an existing folder is
    // emptied when `isRemoveOld`.
    static void createFolder(const QString &path, bool isRemoveOld);
    // Size of what is at the path (links followed); 0 when nothing is there.
    static quint64 fileSizeAtPath(const QString &path);
    // Megabytes (of 1048576 bytes) of every path below the folder, folders included.
    static float folderSizeAtPath(const QString &path);
    // True when something exists at the path and it is a folder exactly when `isDirectory`.
    static bool isExistsFile(const QString &path, bool isDirectory);
};
