/*
 * Ties each request of the signed-in user to one constant endpoint description, built when the
 * program loads and handed to the base client by the constructor. The methods do little more than
 * turn their arguments into a parameter map and pass it to loadForced() or loadDataWith(). A key
 * in that map has to match both the placeholder in the endpoint's path and the name its checks
 * look up, so the three change together. Answers are read by static functions that need no client,
 * and their optional results keep "no usable answer" apart from an empty one.
 */
#include "data/api/requests/UserRequests.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/HttpClientResponse.h"

#include "foundation/values/ValueReading.h"

#include <algorithm>

using namespace Catalogue;

namespace {

// The keys stand above the endpoints because constants of one file that need run-time
// initialisation are built in the order they are defined. An endpoint placed before its key could
// copy a string that is not built yet.
const QString kUserRequestsNovelId = QStringLiteral("novelId");
const QString kPocketId = QStringLiteral("pocketId");
const QString kName = QStringLiteral("name");

// Describes a read that is kept for the signed-in account. The verb is not named, so it stays at
// Endpoint's default, and an empty `fixedKey` means that the request brings no key of its own.
Endpoint accountRead(const QString &path, Lifetime rule, double seconds, const QString &fixedKey = {})
{
    // Designated initialisers must follow the order in which Endpoint declares its members;
    // swapping two of these lines does not compile.
    return {.path = path,
            .store = Store::AccountForeground,
            .cacheWhen = CacheWhen::Always,
            .lifetimeRule = rule,
            .lifetime = seconds,
            .fixedKey = fixedKey,
            .cachePolicy = 2};
}

// Describes a change sent to the service. No store or lifetime is named, so those stay at
// Endpoint's defaults.
Endpoint userWrite(uint verb, const QString &path, QList<Check> checks = {})
{
    // `checks` is taken by value and moved on, which spares a second copy of the list built at the
    // call.
    return {.verb = verb, .path = path, .checks = std::move(checks)};
}

// The 0 is only a filler: with Lifetime::StoreDefault the store decides how long the answer is
// kept.
const Endpoint kUser = accountRead(QStringLiteral("/user"), Lifetime::StoreDefault, 0);
const Endpoint kUpdateUser = userWrite(HttpRequestPut, QStringLiteral("/user"));
const Endpoint kAvatar = userWrite(HttpRequestPutMultipart, QStringLiteral("/user/Avatar"));
// Shares its path with kUser and kUpdateUser; the verb alone makes it a registration.
const Endpoint kRegister = userWrite(HttpRequestPost, QStringLiteral("/user"));
const Endpoint kPockets = accountRead(QStringLiteral("/user/Pockets"), Lifetime::Fixed, 3600);
const Endpoint kCreatePocket = userWrite(HttpRequestPost, QStringLiteral("/user/Pockets"), {notEmpty(kName)});
const Endpoint kUpdatePocket = userWrite(HttpRequestPut, QStringLiteral("/user/Pockets/{pocketId}"),
                                         {nonNegative(kPocketId), notEmpty(kName)});
const Endpoint kRemovePocket = userWrite(HttpRequestDelete, QStringLiteral("/user/Pockets/{pocketId}"),
                                         {nonNegative(kPocketId)});
// This path and its check use the key `packetId`, not the `pocketId` of the other pocket requests.
// A map filled for kUpdatePocket therefore does not fit here.
const Endpoint kAddNovel = userWrite(HttpRequestPost, QStringLiteral("/pockets/{packetId}/novels"),
                                     {nonNegative(kUserRequestsNovelId), atLeast(QStringLiteral("packetId"), -1)});
// The path names the novel but no pocket, so the caller cannot choose which pocket it is taken
// from.
const Endpoint kRemoveNovel = userWrite(HttpRequestDelete, QStringLiteral("/user/pockets/novels/{novelId}"),
                                        {nonNegative(kUserRequestsNovelId)});
const Endpoint kNovelViews = accountRead(QStringLiteral("/user/NovelViews"), Lifetime::Fixed, 1200,
                                         QStringLiteral("user_novel_views"));
// `chapterId` is not part of the path but is checked all the same, so the caller's map must hold
// it beside `novelId`.
const Endpoint kUpdateNovelViews = userWrite(HttpRequestPut, QStringLiteral("/user/NovelViews/{novelId}"),
                                             {nonNegative(kUserRequestsNovelId), nonNegative(QStringLiteral("chapterId"))});
const Endpoint kUserRequestsAddFav = userWrite(HttpRequestPost, QStringLiteral("/novels/{novelId}/favs"),
                                               {nonNegative(kUserRequestsNovelId)});
// A score is 1 to 10; a missing one reads 0 and is refused.
const Endpoint kAddPoint = userWrite(HttpRequestPost, QStringLiteral("/novels/{novelId}/points"),
                                     {nonNegative(kUserRequestsNovelId), between(QStringLiteral("point"), 1, 10)});
const Endpoint kAddTicket = userWrite(HttpRequestPost, QStringLiteral("/novels/{novelId}/tickets"),
                                      {nonNegative(kUserRequestsNovelId), atLeast(QStringLiteral("num"), 1)});
// An amount of 0 passes this check and -1 does not, whereas a ticket vote needs at least 1.
const Endpoint kPayBonus = userWrite(HttpRequestPost, QStringLiteral("/novels/{novelId}/bonus"),
                                     {nonNegative(kUserRequestsNovelId), nonNegative(QStringLiteral("fireMoney"))});

} // namespace

UserGetClient::UserGetClient() : CatalogueHttpClient(kUser)
{
}

quint64 UserGetClient::fetchOnlineUserInfo()
{
    return loadForced({{QStringLiteral("expand"), QStringLiteral("intro")}});
}

quint64 UserGetClient::fetchUserInfo()
{
    return loadDataWith({}, false);
}

UpdateUserPutClient::UpdateUserPutClient() : CatalogueHttpClient(kUpdateUser)
{
}

quint64 UpdateUserPutClient::updatePassword(const QString &oldPassword, const QString &newPassword)
{
    return loadForced({{QStringLiteral("oldPassword"), oldPassword}, {QStringLiteral("newPassword"), newPassword}});
}

UpdateAvatarPutClient::UpdateAvatarPutClient() : ImageUploadHttpClient(kAvatar, QStringLiteral("logo"))
{
}

// Reads the address without converting it: a missing or non-text value gives none instead of a
// made-up text.
std::optional<QString> UpdateAvatarPutClient::avatarOf(const HttpClientResponse &response)
{
    // Data that is not a map turns into an empty map here, and its missing "avatar" into an
    // invalid value, so the type test below covers every such case.
    const QVariant address = ApiEnvelope::data(response).toMap().value(QStringLiteral("avatar"));
    // A number such as 5 would become "5" through toString(); the type test refuses it first. An
    // empty text still passes and is returned as it is.
    if (address.typeId() != QMetaType::QString)
        return std::nullopt;
    return address.toString();
}

quint64 UpdateAvatarPutClient::updateAvatar(const QImage &avatar)
{
    // The picture travels in the client's own state and not in the parameters, so it must be set
    // before the request is started. A later call replaces it.
    setAvatar(avatar);
    return loadForced({});
}

QString UpdateAvatarPutClient::fileName() const
{
    return QStringLiteral("logo.jpg");
}

RegisterPostClient::RegisterPostClient() : CatalogueHttpClient(kRegister)
{
}

quint64 RegisterPostClient::registerWithUserName(const QString &userName, const QString &nickName, const QString &passWord,
                                                 const QString &email)
{
    // The key is spelled `passWord` here, unlike the `oldPassword` and `newPassword` of the
    // password change.
    return loadForced({{QStringLiteral("userName"), userName},
                       {QStringLiteral("nickName"), nickName},
                       {QStringLiteral("passWord"), passWord},
                       {QStringLiteral("email"), email}});
}

void RegisterPostClient::afterPerformFinishWithResponse(const HttpClientResponse &response)
{
    // The base class finishes its own handling first, so the device report goes out only after
    // that. Answers of any other type send no report.
    CatalogueHttpClient::afterPerformFinishWithResponse(response);
    if (response.responseType == HttpClientResponse::Network)
        ApiHooks::sendbackDeviceInfo();
}

PocketsGetClient::PocketsGetClient() : CatalogueHttpClient(kPockets)
{
}

// Asks for novels, albums and comics to be expanded whichever way the flag is set. loadPockets()
// adds nothing, so its caller must supply `expand` if the contents are wanted.
quint64 PocketsGetClient::loadPocketsForceOnRemote(bool forceOnRemote)
{
    return loadDataWith({{QStringLiteral("expand"), QStringLiteral("novels,albums,comics")}}, forceOnRemote);
}

quint64 PocketsGetClient::loadPockets(const QVariantMap &parameters, bool onRemote)
{
    return loadDataWith(parameters, onRemote);
}

// An empty list and no list mean different things: an accepted answer with [] returns an empty
// list, a user without pockets, while a refused or malformed one returns nullopt.
std::optional<QVariantList> PocketsGetClient::pocketsOf(const HttpClientResponse &response)
{
    const QVariant pockets = ApiEnvelope::data(response);
    // The list is taken whole or not at all: nine good pockets and one entry with `pocketId` 0
    // give nullopt, so a caller never works from a partial list.
    if (!response.accepted(AnswerRule::AnsweredEnvelope) || pockets.typeId() != QMetaType::QVariantList
        || !arePockets(pockets.toList()))
        return std::nullopt;
    return pockets.toList();
}

bool PocketsGetClient::isPocket(const QVariant &entry)
{
    if (entry.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap pocket = entry.toMap();
    const std::optional<qint64> pocketId = ValueReading::wholeNumber(pocket.value(QStringLiteral("pocketId")));
    // The optional is tested before it is read. An id of 1 passes; 0, -1 and a value that is no
    // whole number do not.
    return pocketId && *pocketId > 0;
}

bool PocketsGetClient::arePockets(const QVariantList &entries)
{
    // std::all_of is true for an empty range, which is what lets an empty list count as a valid
    // answer in pocketsOf().
    return std::all_of(entries.cbegin(), entries.cend(), &PocketsGetClient::isPocket);
}

CreatePocketsPostClient::CreatePocketsPostClient() : CatalogueHttpClient(kCreatePocket)
{
}

quint64 CreatePocketsPostClient::create(const QString &name)
{
    // The name is sent a second time as the description, and `typeId` is fixed at 2. An empty name
    // is stopped by the check in kCreatePocket.
    return loadForced({{kName, name}, {QStringLiteral("descr"), name}, {QStringLiteral("typeId"), 2}});
}

UpdatePocketPutClient::UpdatePocketPutClient() : CatalogueHttpClient(kUpdatePocket)
{
}

quint64 UpdatePocketPutClient::updatePocket(const QVariantMap &parameters)
{
    // The map must hold `pocketId` for the path and a `name` that is not empty, even if the caller
    // means to change something else.
    return loadForced(parameters);
}

RemovePocketsDeleteClient::RemovePocketsDeleteClient() : CatalogueHttpClient(kRemovePocket)
{
}

quint64 RemovePocketsDeleteClient::removePocket(qint64 pocketId)
{
    return loadForced({{kPocketId, pocketId}});
}

AddNovelToPocketPostClient::AddNovelToPocketPostClient() : CatalogueHttpClient(kAddNovel)
{
}

quint64 AddNovelToPocketPostClient::addPocketNovel(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

RemoveNovelDeleteClient::RemoveNovelDeleteClient() : CatalogueHttpClient(kRemoveNovel)
{
}

quint64 RemoveNovelDeleteClient::removeNovel(qint64 novelId)
{
    return loadForced({{kUserRequestsNovelId, novelId}});
}

NovelViewsGetClient::NovelViewsGetClient() : CatalogueHttpClient(kNovelViews)
{
}

quint64 NovelViewsGetClient::loadNovelViews()
{
    // Forced on every call; unlike the pocket requests, this one leaves the caller no choice.
    return loadForced({});
}

UpdateNovelViewsPutClient::UpdateNovelViewsPutClient() : CatalogueHttpClient(kUpdateNovelViews)
{
}

quint64 UpdateNovelViewsPutClient::updateNovelViews(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelAddFavPostClient::NovelAddFavPostClient() : CatalogueHttpClient(kUserRequestsAddFav)
{
}

quint64 NovelAddFavPostClient::addFav(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelAddPointPostClient::NovelAddPointPostClient() : CatalogueHttpClient(kAddPoint)
{
}

quint64 NovelAddPointPostClient::addPoint(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelAddTicketPostClient::NovelAddTicketPostClient() : CatalogueHttpClient(kAddTicket)
{
}

quint64 NovelAddTicketPostClient::payTicket(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelPayBonusPostClient::NovelPayBonusPostClient() : CatalogueHttpClient(kPayBonus)
{
}

quint64 NovelPayBonusPostClient::payBouns(const QVariantMap &parameters)
{
    return loadForced(parameters);
}
