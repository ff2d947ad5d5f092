/*
 * Describes the author's write requests as constant endpoints and gives each one a small client
 * class. An entry method passes its parameters to loadForced(); the base class tests them against
 * the endpoint's checks and fills the path from them. The static readers then pick the new chapter
 * id or cover address out of an answer. The cover client also keeps the image and novel id in the
 * object, as the upload needs more than the parameters.
 */
#include "data/api/requests/AuthorWorkspaceRequests.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"

using namespace Catalogue;

namespace {

// These keys must stay above the endpoints: objects in one file are initialised in order of
// definition, and the checks copy the key while an endpoint is being built.
const QString kTitle = QStringLiteral("title");
const QString kContent = QStringLiteral("content");
const QString kNovelId = QStringLiteral("novelId");

// A missing `volumeId` reads as 0 and so passes; a negative one stops the request.
const Endpoint kCreateChaps{.verb = HttpRequestPost,
                            .path = QStringLiteral("/Chaps"),
                            .checks = {nonNegative(QStringLiteral("volumeId")), notEmpty(kTitle), notEmpty(kContent)}};
// `chapsId` is both checked and placed in the path: 7 gives "/Chaps/7".
const Endpoint kModifyChaps{.verb = HttpRequestPut,
                            .path = QStringLiteral("/Chaps/{chapsId}"),
                            .checks = {nonNegative(QStringLiteral("chapsId")), notEmpty(kTitle), notEmpty(kContent)}};
const Endpoint kCreateVolume{
    .verb = HttpRequestPost, .path = QStringLiteral("/Volumes"), .checks = {nonNegative(kNovelId), notEmpty(kTitle)}};
const Endpoint kModifyVolume{.verb = HttpRequestPut,
                             .path = QStringLiteral("/Volumes/{volumeId}"),
                             .checks = {nonNegative(QStringLiteral("volumeId")), notEmpty(kTitle)}};
const Endpoint kModifyNovel{.verb = HttpRequestPut,
                            .path = QStringLiteral("/novels/{novelId}"),
                            .checks = {nonNegative(kNovelId), notEmpty(QStringLiteral("intro"))}};
const Endpoint kCover{
    .verb = HttpRequestPutMultipart, .path = QStringLiteral("/novels/{novelId}/Cover"), .checks = {nonNegative(kNovelId)}};

} // namespace

// The base class keeps a reference to the endpoint, not a copy, so it must be a static object like
// this one.
CreateChapsPostClient::CreateChapsPostClient() : CatalogueHttpClient(kCreateChaps)
{
}

qint64 CreateChapsPostClient::chapterIdOf(const HttpClientResponse &response)
{
    // Each step falls back quietly: data that is no map becomes an empty one, and an absent or
    // non-numeric id converts to 0.
    return ApiEnvelope::data(response).toMap().value(QStringLiteral("chapterId")).toLongLong();
}

quint64 CreateChapsPostClient::createChaps(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ModifyChapsPutClient::ModifyChapsPutClient() : CatalogueHttpClient(kModifyChaps)
{
}

quint64 ModifyChapsPutClient::modifyChaps(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

CreateVolumePostClient::CreateVolumePostClient() : CatalogueHttpClient(kCreateVolume)
{
}

quint64 CreateVolumePostClient::createVolume(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ModifyVolumePutClient::ModifyVolumePutClient() : CatalogueHttpClient(kModifyVolume)
{
}

quint64 ModifyVolumePutClient::modifyVolume(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ModifyNovelPutClient::ModifyNovelPutClient() : CatalogueHttpClient(kModifyNovel)
{
}

quint64 ModifyNovelPutClient::modifyNovel(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelCoverPutClient::NovelCoverPutClient() : ImageUploadHttpClient(kCover, QStringLiteral("cover"))
{
}

QString NovelCoverPutClient::coverOf(const HttpClientResponse &response)
{
    const QVariant address = ApiEnvelope::data(response).toMap().value(QStringLiteral("cover"));
    // The type is tested first because toString() would also turn a number such as 5 into "5",
    // which would then pass for an address.
    return address.typeId() == QMetaType::QString ? address.toString() : QString();
}

quint64 NovelCoverPutClient::updateConver(const QImage &conver, qint64 novelId)
{
    // Image and id are set before the load because fileName() reads the id from the object, not
    // from the parameters. A further call on the same object replaces both.
    setConver(conver);
    setNovelId(novelId);
    // The id is needed here as well, for the endpoint's check and the "{novelId}" in its path.
    return loadForced({{kNovelId, novelId}});
}

QString NovelCoverPutClient::fileName() const
{
    return QStringLiteral("cover%1.jpg").arg(novelId());
}
