/*
 * Describes the requests for novels, chapters, rankings, searches and authors as constant
 * endpoints, and turns some of their answers into plain values. Most clients only pass an endpoint
 * to CatalogueHttpClient and build a parameter map. Where one endpoint is not enough, a client
 * overrides a step: the directory picks its store and cache key by parameter, while rankings and
 * author novels build their own path. These overrides read the same parameter map the load method
 * filled, so the keys must agree.
 */
#include "data/api/requests/NovelRequests.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiPath.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/values/NSDictionaryExtension.h"

using namespace Catalogue;

namespace {

const QString kNovelRequestsNovelId = QStringLiteral("novelId");
const QString kAuthorId = QStringLiteral("authorId");
const QString kAuthorName = QStringLiteral("authorName");

// A public read kept in the common store for `seconds` unless the caller sets a lifetime.
Endpoint commonRead(const QString &path, double seconds)
{
    return {.path = path, .store = Store::Common, .cacheWhen = CacheWhen::Always, .lifetime = seconds, .cachePolicy = 3};
}

// Works on its own copy of the endpoint and replaces the whole list of checks, so it suits the
// result of commonRead, which sets none. Checks already present would be lost, not added to.
Endpoint withChecks(Endpoint endpoint, QList<Check> checks)
{
    endpoint.checks = std::move(checks);
    return endpoint;
}

const Endpoint kNovels = commonRead(QStringLiteral("/novels"), 7200);
// Shares its path with kNovelsDetails but names no store or lifetime. The two serve different
// callers: NovelGetClient always forces the load, while NovelsDetailsGetClient can be content with
// an answer up to 43200 s old, which is twelve hours.
const Endpoint kNovel{.path = QStringLiteral("/novels/{novelId}"), .checks = {nonNegative(kNovelRequestsNovelId)}};
const Endpoint kNovelsDetails = commonRead(QStringLiteral("/novels/{novelId}"), 43200);
// The store named here holds for the filtered directory only; NovelDirsGetClient::store replaces
// it for unfiltered requests. The lifetime of 1200 s, twenty minutes, is shared by both.
const Endpoint kNovelDirs{.path = QStringLiteral("/novels/{novelId}/dirs"),
                          .checks = {nonNegative(kNovelRequestsNovelId)},
                          .store = Store::Common,
                          .cacheWhen = CacheWhen::Always,
                          .lifetimeRule = Lifetime::Fixed,
                          .lifetime = 1200,
                          .cachePolicy = 3};
const Endpoint kChaps{.path = QStringLiteral("/Chaps/{chapsId}"), .checks = {nonNegative(QStringLiteral("chapsId"))}};
// 604800 s is seven days, the longest lifetime among these endpoints.
const Endpoint kNovelTypes{.path = QStringLiteral("/noveltypes"),
                           .store = Store::Common,
                           .cacheWhen = CacheWhen::Always,
                           .lifetimeRule = Lifetime::Fixed,
                           .lifetime = 604800,
                           .cachePolicy = 3};
// The path stands for the default range; RanksGetClient::constructingURL writes the path anew from
// timeRange for each request.
const Endpoint kNovelRequestsRanks = commonRead(QStringLiteral("/ranks/week/novels"), 86400);
// One list for the four searches below, so they accept and refuse the same q. It must stay above
// them, because they copy it while they are being built.
const QList<Check> kSearchChecks{notBlank(QStringLiteral("q"))};
const Endpoint kSearchReffers{.path = QStringLiteral("/search/novels/reffers"), .checks = kSearchChecks};
const Endpoint kSearchAllReffers{.path = QStringLiteral("/search/all/reffers"), .checks = kSearchChecks};
const Endpoint kSearchResult{.path = QStringLiteral("/search/novels/result"), .checks = kSearchChecks};
const Endpoint kSearchAllResult{.path = QStringLiteral("/search/all/result"), .checks = kSearchChecks};
const Endpoint kSpecialPush = commonRead(QStringLiteral("/specialpush"), 3600);
const Endpoint kAuthors = commonRead(QStringLiteral("/authors"), 172800);
const Endpoint kAuthorNovels = withChecks(commonRead(QStringLiteral("/authors/{authorId}/novels"), 172800),
                                          {[](const QVariantMap &p) {
                                              // Either way of naming the author is enough:
                                              // authorId 7 passes without a look at the name, and
                                              // an authorName passes without an id. This matches
                                              // the two load methods, each of which sends just one
                                              // of the keys.
                                              return NSDictionaryExtension::intForKey(p, kAuthorId) > 0
                                                     || !NSDictionaryExtension::stringForKey(p, kAuthorName).isNull();
                                          }});
const Endpoint kNovelFans = commonRead(QStringLiteral("/novels/{novelId}/fans"), 7200);

} // namespace

NovelsGetClient::NovelsGetClient() : CatalogueHttpClient(kNovels)
{
}

NovelGetClient::NovelGetClient() : CatalogueHttpClient(kNovel)
{
}

quint64 NovelGetClient::loadNovel(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelsDetailsGetClient::NovelsDetailsGetClient() : CatalogueHttpClient(kNovelsDetails)
{
}

quint64 NovelsDetailsGetClient::loadNovels(qint64 novelId, bool forceOnRemote)
{
    // Only novelId fills the path; expand goes along as an ordinary parameter and asks for the
    // listed extra fields in the same answer.
    return loadDataWith({{kNovelRequestsNovelId, novelId},
                         {QStringLiteral("expand"), QStringLiteral("intro,ticket,fav,typeName,tags,pointCount")}},
                        forceOnRemote);
}

NovelDirsGetClient::NovelDirsGetClient() : CatalogueHttpClient(kNovelDirs)
{
}

// Copies the nested maps into plain values, volume by volume and chapter by chapter, in the order
// of the answer. A volume without a chapterList is still added, with no chapters: two volumes
// holding three chapters and none give two entries, the second empty.
NovelDirsGetClient::Directory NovelDirsGetClient::directoryOf(const HttpClientResponse &response)
{
    using NSDictionaryExtension::boolForKey;
    using NSDictionaryExtension::floatForKey;
    using NSDictionaryExtension::longLongForKey;
    using NSDictionaryExtension::stringForKey;
    // If the answer or its "data" is not a map, toMap gives an empty map, the volume loop does not
    // run, and the directory comes back without volumes.
    const QVariantMap data = response.responseObject.toMap().value(QStringLiteral("data")).toMap();
    Directory directory;
    directory.novelId = longLongForKey(data, kNovelRequestsNovelId);
    for (const QVariant &volumeValue : data.value(QStringLiteral("volumeList")).toList()) {
        const QVariantMap volumeData = volumeValue.toMap();
        Volume volume;
        volume.volumeId = longLongForKey(volumeData, QStringLiteral("volumeId"));
        volume.sno = floatForKey(volumeData, QStringLiteral("sno"));
        volume.title = stringForKey(volumeData, QStringLiteral("title"));
        for (const QVariant &chapterValue : volumeData.value(QStringLiteral("chapterList")).toList()) {
            const QVariantMap chapterData = chapterValue.toMap();
            Chapter chapter;
            chapter.chapId = longLongForKey(chapterData, QStringLiteral("chapId"));
            chapter.sno = floatForKey(chapterData, QStringLiteral("sno"));
            chapter.title = stringForKey(chapterData, QStringLiteral("title"));
            chapter.isVip = boolForKey(chapterData, QStringLiteral("isVip"));
            chapter.needFireMoney = longLongForKey(chapterData, QStringLiteral("needFireMoney"));
            chapter.charCount = longLongForKey(chapterData, QStringLiteral("charCount"));
            volume.chapters << chapter;
        }
        directory.volumes << volume;
    }
    return directory;
}

quint64 NovelDirsGetClient::loadNovelDirs(qint64 novelId)
{
    return loadForced({{kNovelRequestsNovelId, novelId}});
}

quint64 NovelDirsGetClient::loadFullNovelDirs(qint64 novelId)
{
    // The nofilter entry does more than ask the server for the full list: store and cacheKey look
    // for it too and keep this answer apart from the filtered one.
    return loadForced({{kNovelRequestsNovelId, novelId}, {QStringLiteral("nofilter"), QStringLiteral("true")}});
}

namespace {

bool asksUnfiltered(const QVariantMap &parameters)
{
    // Tests only that the key is there, not its value, so nofilter set to "false" would count as
    // unfiltered as well. Leave the key out to get the filtered directory.
    return parameters.contains(QStringLiteral("nofilter"));
}

} // namespace

Catalogue::Store NovelDirsGetClient::store(const QVariantMap &parameters) const
{
    // The unfiltered directory goes to the account store, so it is kept with the account and not
    // shared through the common one. Other requests keep the store of the endpoint.
    return asksUnfiltered(parameters) ? Store::Account : CatalogueHttpClient::store(parameters);
}

std::optional<QString> NovelDirsGetClient::cacheKey(const QVariantMap &parameters) const
{
    // For novel 12 the keys are "novel_12_dir" and "novel_12_dir_nofilter". Parameters other than
    // novelId and nofilter do not enter the key, so requests that differ only in those would share
    // one entry.
    const QString id = ApiPath::idSegment(parameters, kNovelRequestsNovelId);
    if (asksUnfiltered(parameters))
        return QStringLiteral("novel_%1_dir_nofilter").arg(id);
    return QStringLiteral("novel_%1_dir").arg(id);
}

ChapsGetClient::ChapsGetClient() : CatalogueHttpClient(kChaps)
{
}

quint64 ChapsGetClient::loadChaps(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ChapsGetClient::ChapterText ChapsGetClient::chapterTextOf(const HttpClientResponse &response)
{
    using NSDictionaryExtension::boolForKey;
    using NSDictionaryExtension::longLongForKey;
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    const bool preview = !response.isAnswer();
    // The price and the text sit in different places. In a normal answer they are inside data's
    // "expand" map; when the response is not an answer, the code treats it as a preview and reads
    // them from data itself. So {chapId: 5, expand: {content: "abc"}} and, as a preview, {chapId:
    // 5, content: "abc"} both give "abc". The remaining fields come from data in both cases.
    const QVariantMap expand = preview ? data : data.value(QStringLiteral("expand")).toMap();
    ChapterText chapter;
    chapter.chapId = longLongForKey(data, QStringLiteral("chapId"));
    chapter.novelId = longLongForKey(data, kNovelRequestsNovelId);
    chapter.volumeId = longLongForKey(data, QStringLiteral("volumeId"));
    chapter.isVip = boolForKey(data, QStringLiteral("isVip"));
    chapter.needFireMoney = longLongForKey(expand, QStringLiteral("needFireMoney"));
    // Without a content entry this is an empty string, so an empty text does not tell a caller why
    // it is missing.
    chapter.content = expand.value(QStringLiteral("content")).toString();
    chapter.charCount = longLongForKey(data, QStringLiteral("charCount"));
    chapter.sno = longLongForKey(data, QStringLiteral("sno"));
    return chapter;
}

NovelTypesGetClient::NovelTypesGetClient() : CatalogueHttpClient(kNovelTypes)
{
}

quint64 NovelTypesGetClient::loadNovelTypesForceOnRemote(bool forceOnRemote)
{
    return loadDataWith({}, forceOnRemote);
}

RanksGetClient::RanksGetClient() : CatalogueHttpClient(kNovelRequestsRanks)
{
}

QString RanksGetClient::constructingURL(const QVariantMap &parameters) const
{
    static const QStringList ranges{QStringLiteral("week"), QStringLiteral("month"), QStringLiteral("all")};
    QString range = NSDictionaryExtension::stringForKey(parameters, QStringLiteral("timeRange"));
    // Only the three listed words reach the path, which is why it can be filled in without
    // encoding. "month" gives /ranks/month/novels, while "day" or no timeRange at all gives
    // /ranks/week/novels. The first entry is the fallback, so the order of the list matters.
    if (!ranges.contains(range))
        range = ranges.first();
    return QStringLiteral("/ranks/%1/novels").arg(range);
}

quint64 SearchGetClient::loadData(const QVariantMap &parameters)
{
    // Common to the four search clients, which differ only in the endpoint they pass; a search
    // offers no choice of a stored answer.
    return loadForced(parameters);
}

SearchReffersGetClient::SearchReffersGetClient() : SearchGetClient(kSearchReffers)
{
}
SearchAllReffersGetClient::SearchAllReffersGetClient() : SearchGetClient(kSearchAllReffers)
{
}
SearchResultGetClient::SearchResultGetClient() : SearchGetClient(kSearchResult)
{
}
SearchAllResultGetClient::SearchAllResultGetClient() : SearchGetClient(kSearchAllResult)
{
}

SpecialPushTitleGetClient::SpecialPushTitleGetClient() : CatalogueHttpClient(kSpecialPush)
{
}

quint64 SpecialPushTitleGetClient::loadTitleForceOnRemote(bool forceOnRemote)
{
    return loadDataWith({}, forceOnRemote);
}

AuthorsGetClient::AuthorsGetClient() : CatalogueHttpClient(kAuthors)
{
}

quint64 AuthorsGetClient::load(qint64 authorId, bool onRemote)
{
    return loadDataWith({{kAuthorId, authorId}}, onRemote);
}

bool AuthorsGetClient::httpClientIsCorrectWithCallbackData(BaseHttpClient *client, const QVariantMap &data)
{
    // Looks only at the data: without an authorId above 0 the answer is refused, so a delegate is
    // not handed an author that has no usable id.
    Q_UNUSED(client)
    return NSDictionaryExtension::intForKey(data, kAuthorId) > 0;
}

AuthorsGetClient::Author AuthorsGetClient::authorOf(const HttpClientResponse &response)
{
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    // Takes just the two texts a caller shows beside the id it already asked with.
    return {.avatar = NSDictionaryExtension::stringForKey(data, QStringLiteral("avatar")),
            .introduce = NSDictionaryExtension::stringForKey(data, QStringLiteral("introduce"))};
}

AuthorNovelGetClient::AuthorNovelGetClient() : CatalogueHttpClient(kAuthorNovels)
{
}

quint64 AuthorNovelGetClient::loadAuthorNovels(qint64 authorId, bool onRemote)
{
    return loadDataWith({{kAuthorId, authorId}}, onRemote);
}

quint64 AuthorNovelGetClient::loadAuthorNovelsWithName(const QString &authorName, bool onRemote)
{
    // Sends no authorId, so constructingURL takes its name branch.
    return loadDataWith({{kAuthorName, authorName}}, onRemote);
}

QString AuthorNovelGetClient::constructingURL(const QVariantMap &parameters) const
{
    const QString name = NSDictionaryExtension::stringForKey(parameters, kAuthorName);
    // The name wins when both keys are present. Without one, the base class fills {authorId} in
    // the endpoint's path, so id 7 gives /authors/7/novels.
    if (name.isNull())
        return CatalogueHttpClient::constructingURL(parameters);
    const QString segment = ApiPath::textSegment(name);
    // The name takes the place of the id, so "ann" gives /authors/ann/novels. It is free text and
    // must pass through textSegment first; a name that yields no segment gives an empty URL, not a
    // path with a gap.
    return segment.isNull() ? QString() : QStringLiteral("/authors/%1/novels").arg(segment);
}

NovelFansGetClient::NovelFansGetClient() : CatalogueHttpClient(kNovelFans)
{
}

quint64 NovelFansGetClient::loadFans(qint64 novelId, qint64 page, qint64 pageCount, bool onRemote)
{
    // pageCount travels under the key "size". For example, loadFans(5, 2, 20, false) sends novelId
    // 5, page 2 and size 20, of which novelId fills the path.
    return loadDataWith(
        {{kNovelRequestsNovelId, novelId}, {QStringLiteral("page"), page}, {QStringLiteral("size"), pageCount}}, onRemote);
}
