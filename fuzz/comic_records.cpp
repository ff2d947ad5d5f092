// The comic records and lists as the service and the stored rows give them: an object
// is mapped through every comic record's `build` and written back with `json`; a list
// is taken as a chapter list and as a picture list (stored and read back by the comic
// store, with the folder and file each picture would get); the input as text is read as
// a chapter key, a picture address and a service time.

#include "FuzzSupport.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsService.h"

#include <QDir>
#include <QJsonDocument>
#include <QVariantMap>

#include <cstdlib>

namespace {

void mapRecords(const QVariant &object)
{
    if (const auto comic = ComicsDetailModel::build(object))
        ComicsDetailModel::build(comic->json());
    if (const auto chapter = ComicsChaps::build(object))
        chapter->json();
    if (const auto visit = ComicsVisits::build(object))
        ComicsVisits::build(visit->json());
    if (const auto record = ComicsReadingRecord::build(object))
        record->json();
}

// Whatever a name comes to, the path stays in the cache folder.
void checkPath(const QString &path)
{
    const QString root = ComicChapterPicturesService::sharedInstance().cacheRootDir();
    if (!path.isNull() && !QDir::cleanPath(path).startsWith(root + QLatin1Char('/')))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();

    const QString text = QString::fromUtf8(input);
    mapRecords(QVariantMap{{QStringLiteral("lastUpdateTime"), text}, {QStringLiteral("lastVisitTime"), text}});
    checkPath(pictures.filePath(text, 1, text));

    const QVariant json = QJsonDocument::fromJson(input).toVariant();
    if (json.typeId() == QMetaType::QVariantMap) {
        mapRecords(json);
    } else if (json.typeId() == QMetaType::QVariantList) {
        ComicsService &store = ComicsService::sharedInstance();
        const QVariantList list = json.toList();
        for (const QVariant &element : list)
            mapRecords(element);
        store.saveComcis(1, list);
        for (const auto &chapter : store.comicsChaps(1)) {
            QStringList urls;
            for (const QVariant &element : list)
                urls << element.toString();
            store.saveChapComicsPic(1, chapter->pathName, urls);
            for (const QString &url : store.comicsChapPics(1, chapter->pathName).value_or(QStringList{}))
                checkPath(pictures.filePath(url, 1, chapter->pathName));
        }
        store.saveComics(list, {});
        store.listAllComics();
        store.saveComicVisits(list);
    }
    return 0;
}
