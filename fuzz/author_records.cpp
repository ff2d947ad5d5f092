// The author's records as the service gives them: an object is mapped through the
// novel, volume and chapter records and written back with `json`, and through both
// directory builders (the manage model's and the record service's); a list is taken as
// a review-mode volume or chapter list; the input as text is read as a service time.

#include "FuzzSupport.h"

#include "author/phone/ManagerNovelViewModel.h"
#include "author/records/AuthorChapter.h"
#include "author/records/AuthorNovel.h"
#include "author/records/AuthorNovelService.h"
#include "author/records/AuthorVolume.h"

#include <QJsonDocument>
#include <QVariantMap>

namespace {

void mapRecords(const QVariantMap &object)
{
    AuthorNovel::build(AuthorNovel::build(object)->json());
    AuthorVolume::build(AuthorVolume::build(object)->json());
    AuthorChapter::build(AuthorChapter::build(object)->json());
    AuthorNovelService service;
    service.buildDir(object);
    ManagerNovelViewModel model(1, QString());
    model.buildDir(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);
    mapRecords({{QStringLiteral("lastUpdateTime"), QString::fromUtf8(input)}});

    const QVariant json = QJsonDocument::fromJson(input).toVariant();
    if (json.typeId() == QMetaType::QVariantMap) {
        mapRecords(json.toMap());
    } else if (json.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : json.toList()) {
            AuthorNovelService::dirVolume(element.toMap());
            AuthorNovelService::dirChapter(element.toMap());
        }
    }
    return 0;
}
