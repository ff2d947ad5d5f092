// The shelf's records as the service and the stored rows give them: an input that is
// JSON is mapped through every record's `build` (and the balance record's answer reading)
// and written back with `json`; a list is
// stored as a pocket answer by the bookcase store and listed back, pocket by pocket.
// The input as text is also read as a shelf time, with and without a zone of its own.

#include "FuzzSupport.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "account/AccountMoney.h"

#include <QJsonDocument>
#include <QVariantMap>

namespace {

void mapRecords(const QVariantMap &object)
{
    NovelRecord::json(NovelRecord::build(object));
    NovelRecord::json(NovelRecord::map(object));
    PocketRecord::json(PocketRecord::build(object));
    NovelViewsRecord::json(NovelViewsRecord::build(object));
    LocalNovelRecord::json(LocalNovelRecord::build(object));
    if (const auto money = AccountMoney::fromAnswer(object))
        money->json();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);

    const QString text = QString::fromUtf8(input);
    for (const int zoneless : {0, 8 * 3600})
        ShelfTime::format(ShelfTime::parse(text, zoneless));

    const QVariant json = QJsonDocument::fromJson(input).toVariant();
    if (json.typeId() == QMetaType::QVariantMap) {
        mapRecords(json.toMap());
    } else if (json.typeId() == QMetaType::QVariantList) {
        const QVariantList pockets = json.toList();
        for (const QVariant &element : pockets)
            mapRecords(element.toMap());
        BookcaseService &shelf = BookcaseService::sharedInstance();
        shelf.saveMyPocketNovels(pockets);
        for (const Pocket &pocket : shelf.listAllPockets())
            shelf.listNovelsWithPocketId(pocket.pocketId);
    }
    return 0;
}
