#pragma once
// What the data layers reach of the application service (AppService.h), without
// widgets: the network status the service keeps, the system search the service feeds,
// the guest login the server configuration asks for, and the caches: their size and
// their clearing, with the cleaners the areas above add. AppService is one of these,
// so AppService::networkStatus() and the like read the same. This part is the library
// lintrove_shell_core, which the data libraries link instead of the shell's screens.

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class AppServiceCore {
public:
    // The last status the reachability monitor reported: -1 not yet known, 0 none,
    // 1 mobile data, 2 Wi-Fi.
    static qint64 networkStatus();
    // Only a known "none" is unreachable; a status not yet known counts as reachable.
    static bool isNetworkUnReachable();

    // One record handed to the system search: its kind ("novel", "album", "comic"),
    // id, title, description, and the cover file to use as thumbnail.
    struct SpotlightRecord {
        QString kind;
        qint64 id = 0;
        QString title;
        QString intro;
        QString coverPath;
        // Novels without a cover file: loads the cover and calls back with it.
        std::function<void(std::function<void(const QImage &cover)> done)> loadCover;
    };
    static void addNovelToSpotlight(const QList<SpotlightRecord> &novels);
    static void addAlbumToSpotlight(const QList<SpotlightRecord> &albums);
    static void addCommicToSpotlight(const QList<SpotlightRecord> &comics);

    // The guest login the server configuration asks for while nobody is signed in.
    static void setGuestLoginHandler(std::function<void()> handler);

    // The size of the clearable caches as a size text.
    static QString appCacheSize();
    static qint64 appCacheBytes();
    // Empties the caches. Databases, bookmarks, reading records, downloaded books and
    // the user's own files are not caches and stay.
    static void cleanCache();
    // What the areas above empty when the caches are cleared, each at its step: the
    // pictures held in memory go before the picture files, then the albums, the novels'
    // chapter texts and pictures, the audio player's files and the comics, whatever the
    // order the areas joined in.
    enum class CacheStep { PictureMemory, Albums, Novels, AudioPlayer, Comics };
    static void addCacheCleaner(CacheStep step, std::function<void()> cleaner);
    // The answers kept by the system's URL loading (the web pages'), which the settings
    // pages drop after the caches; installed by the layer that shows web pages.
    static void setUrlCacheClearer(std::function<void()> clearer);
    static void clearUrlCache();
    static QString encodeToBase64String(const QImage &image);

protected:
    AppServiceCore() = default;
    ~AppServiceCore() = default;

    // The reachability monitor's report, kept for networkStatus().
    static void setNetworkStatus(qint64 status);
    // Runs the guest login handler, when one is installed.
    static void guestLogin();
};
