#pragma once
// Names of the sandbox folders and of the application's cache folders, folder creation
// on demand, folder sizes and the short size text shown to users. The folders are only
// named, not created, unless an operation says so.

#include <QString>

class SandboxDirInfo {
public:
    SandboxDirInfo() = delete;

    static QString docPath();
    static QString libPath();
    static QString libCachePath();
    // Library/tmp: inside the library folder, not the sandbox's own tmp/.
    static QString tmpPath();
    // Library/Caches/Lintrove: the response caches.
    static QString libCacheQKInterfacePath();
    // Library/Caches/<bundle identifier>: the default on-disk object cache.
    static QString libCacheDefaultCachePath();
    // Library/Caches/default: the picture downloader's disk cache.
    static QString libCacheImageCachePath();
    // Library/Caches/Lintrove/CacheAccount: the per-user response cache.
    static QString libCacheUserInfoPath();
    static QString bundleIdentifier();

    // Creates the folder with its missing parents when nothing exists at `path`; gives
    // `path` back in every case.
    static QString touch(const QString &path);

    // Bytes under the folder: files and links by their own size (links not followed),
    // subfolders by their contents plus their own entry's size; 0 when it cannot be read.
    static qint64 folderSizeAtPath(const QString &path);
    static qint64 _folderSizeAtPath(const char *folderPath);

    // "%lld Bytes", "%lld K", "%lld.%lld M" or "%lld.%lld G"; the tenths digit is cut,
    // not rounded, and never above 9.
    static QString stringForFileSize(quint64 fileSize);
};
