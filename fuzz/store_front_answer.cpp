// A store-front list answer as the store front reads it: the envelope's data taken as a
// novel list by the selection page's model, the banner lists filtered, the search
// answers (suggestions, the novel, album and comic results) and the categories, and
// every item read through the store front's novel records, the shelf's novel mapping
// and the item-text reading the cells use.

#include "FuzzSupport.h"

#include "BookShelf/ShelfRecords.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "library/phone/LibrarySelectionCommendPagerViewModel.h"
#include "library/phone/LibraryTypeCollectionViewCell.h"
#include "library/phone/StoreFrontAnswers.h"
#include "library/records/BookLibNovel.h"
#include "library/search/SearchViewModel.h"

#include "foundation/values/NSDictionaryExtension.h"

namespace {

void readNovel(const QVariant &item)
{
    BookLibNovelDetail detail(item);
    detail.novelId();
    detail.novelName();
    detail.novelCover();
    detail.authorId();
    detail.authorName();
    detail.typeId();
    detail.charCount();
    detail.viewTimes();
    detail.markCount();
    detail.point();
    detail.isFinish();
    detail.allowDown();
    detail.lastUpdateTime();
    detail.signStatus();
    detail.intro();
    detail.ticket();
    detail.fav();
    detail.pointCount();
    detail.typeName();
    detail.tags();
    detail.unlockHours();
    detail.chaptercount();
    detail.setTicket(detail.ticket() + 1);
    detail.setMemberships(item);
    const QVariantMap map = item.toMap();
    NovelRecord::build(map);
    for (const QString &key :
         {QStringLiteral("novelName"), QStringLiteral("authorName"), QStringLiteral("imgUrl"), QStringLiteral("link"),
          QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("coverMedium"), QStringLiteral("latestchaptitle"),
          QStringLiteral("comicName"), QStringLiteral("comicCover"), QStringLiteral("typeName")})
        StoreFrontAnswers::textOf(map, key);
    NSDictionaryExtension::intForKey(map, QStringLiteral("point"));
    LibraryTypeCollectionViewCell::pictureNameFor(NSDictionaryExtension::intForKey(map, QStringLiteral("typeId")));
}

void readSearch(const QVariant &answerData)
{
    SearchViewModel::suggestionsOf(answerData);
    for (SearchViewModel::Scope scope : {SearchViewModel::Scope::All, SearchViewModel::Scope::Novels}) {
        const SearchViewModel::ResultLists results = SearchViewModel::resultsOf(scope, answerData);
        for (const QVariantList &list : {results.novels, results.albums, results.comics})
            for (const QVariant &item : list)
                readNovel(item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const std::optional<QVariant> body = fuzzsupport::json(data, size);
    if (!body)
        return 0;
    const QVariant object = *body;
    const QVariant answerData = ApiEnvelope::data(object);

    for (const QVariant &item : answerData.toList())
        readNovel(item);
    const QVariantMap banners = answerData.toMap();
    for (const QString &list : {QStringLiteral("homePush"), QStringLiteral("vipPush")})
        for (const QVariant &banner : StoreFrontAnswers::bannersWithoutAndroidWeb(banners.value(list)))
            readNovel(banner);

    readSearch(answerData);

    LibrarySelectionCommendPagerViewModel model;
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    response.responseObject = object;
    for (const char *filter : {"viphotpush", "vipnewpush", "finishpush", "other"}) {
        response.parameters = {{QStringLiteral("filter"), QLatin1String(filter)}};
        model.httpClient(nullptr, response);
    }
    for (const QVariant &item : model.vipHotPushList())
        readNovel(item);
    // The same answer read as the banners-and-title answer of a pager.
    const StoreFrontAnswers::PagerAnswer title = StoreFrontAnswers::pagerAnswer(true, response);
    for (const QString &list : {QStringLiteral("homePush"), QStringLiteral("vipPush")})
        for (const QVariant &banner : title.banners(list).value_or(QVariantList()))
            readNovel(banner);
    return 0;
}
