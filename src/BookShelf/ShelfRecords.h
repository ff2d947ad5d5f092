#pragma once
// The shelf's records and their JSON forms. `Novel`, `NovelViews` and `LocalNovel` are
// declared with the reader's data (it builds its Book from them); `Pocket` and `MyNovel`
// belong to the shelf. Each record's mapping (`NovelRecord`, `PocketRecord`, ...) reads
// and writes through the record's one field table (foundation/values/RecordTable.h): `build`
// reads the service's (or a stored) object, `json` writes the stored form.
//
// Times: the service sends 19-character times without a zone. `NovelRecord::build` and
// `NovelViewsRecord::build` read them as UTC+08:00 (the service's zone); every other
// mapping reads them as UTC. Texts with an offset are read at that offset, so a time
// written on the device comes back in the zone it was written in. `json` writes
// "yyyy-MM-dd'T'HH:mm:ssZ" in the device's time zone (2016-05-01T12:00:00+0800).

#include "foundation/values/ShelfTime.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelViews.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <memory>

class Album;
class Book;
class ComicsDetailModel;

// One of the user's shelf collections, or a built-in pseudo pocket (ids 0 and -1).
class Pocket {
public:
    qint64 pocketId = 0;
    qint64 accountId = 0;
    QDateTime createTime;
    QString name;
    qint64 count = 0;
    // 1 comics, 2 novels, 3 audio-drama albums; 0 or 1 for the pseudo pockets.
    qint64 typeId = 0;
};

// One entry of a shelf list. Exactly the reference that matches `local` is set.
class MyNovel {
public:
    enum Kind : qint64 { Online = 0, LocalText = 1, Album = 2, Comic = 3 };

    qint64 local = Online;
    std::shared_ptr<Novel> novel = nullptr;
    std::shared_ptr<LocalNovel> localNovel = nullptr;
    // The comic of kind 3 (the comic store above the shelf fills it).
    std::shared_ptr<ComicsDetailModel> comics = nullptr;
    // The album of kind 2 (the album store and the download area above the shelf fill it).
    std::shared_ptr<::Album> album = nullptr;

    static MyNovel withNovel(std::shared_ptr<Novel> novel) { return {.local = Online, .novel = std::move(novel)}; }
    static MyNovel withLocalNovel(std::shared_ptr<LocalNovel> book)
    {
        return {.local = LocalText, .localNovel = std::move(book)};
    }
    static MyNovel withAlbum(std::shared_ptr<::Album> album) { return {.local = Album, .album = std::move(album)}; }
    static MyNovel withComics(std::shared_ptr<ComicsDetailModel> comics)
    {
        return {.local = Comic, .comics = std::move(comics)};
    }

    // The local book's id for kind 1, else the novel's id (0 when no novel is set).
    qint64 getNovelId() const;
    // For kinds 0 and 1.
    Book convert2Book() const;
};

namespace NovelRecord {
// The "+08:00" rule, then the key table.
Novel build(const QVariantMap &object);
// The key table alone: a 19-character time is UTC.
Novel map(const QVariantMap &object);
QVariantMap json(const Novel &novel);
} // namespace NovelRecord

// The stored form of a shelf record read and written through its field table.
template <class Record>
struct ShelfRecordForm {
    static Record build(const QVariantMap &object);
    static QVariantMap json(const Record &record);
};

using PocketRecord = ShelfRecordForm<Pocket>;
using NovelViewsRecord = ShelfRecordForm<NovelViews>;
using LocalNovelRecord = ShelfRecordForm<LocalNovel>;
