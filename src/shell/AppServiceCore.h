#pragma once
// What the data layers reach of the application service (AppService.h), without
// widgets: the network status the service keeps, the system search the service feeds,
// and the cache cleaners it runs when the caches are cleared. AppService is one of
// these, so AppService::networkStatus() and the like read the same.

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

    // What the areas above empty when the caches are cleared, in the order they join.
    static void addCacheCleaner(std::function<void()> cleaner);

protected:
    AppServiceCore() = default;
    ~AppServiceCore() = default;
};
