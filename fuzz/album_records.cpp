// The audio dramas' records as the service and the stored rows give them: an object is
// built as every album record and written back; a list is stored as an album pocket and
// as an album's chapters and volumes, and read back. Every chapter's file, cover copy and
// play address must stay inside the audio folders whatever its address says.

#include "FuzzSupport.h"

#include "audio/AlbumRecords.h"
#include "audio/AlbumService.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QVariantMap>

#include <cstdlib>

namespace {

void mustStayInside(const QString &path, const QString &root)
{
    if (!QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root + QLatin1Char('/')))
        std::abort();
}

void checkFiles(const Audio &audio)
{
    const QString audioRoot = QDir::cleanPath(QFileInfo(AppConfig::audioDir()).absoluteFilePath());
    mustStayInside(audio.getAudioFilePath(), audioRoot);
    mustStayInside(AlbumFiles::imagePath(audio.albumId, audio.cover), audioRoot);
    mustStayInside(audio.getAudioFileTmpPath(), QDir::cleanPath(QFileInfo(AppConfig::audioTempDir()).absoluteFilePath()));
    const QUrl url = audio.audioPlayUrl();
    if (!url.isEmpty() && !AlbumFiles::isPlayable(url))
        std::abort();
}

void mapRecords(const QVariantMap &object)
{
    Album::build(Album::build(object).json());
    AlbumVolume::build(object).json();
    AlbumVisits::build(object).json();
    const Audio audio = Audio::build(object);
    Audio::build(audio.json());
    checkFiles(audio);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);
    const QVariant json = QJsonDocument::fromJson(input).toVariant();
    if (json.typeId() == QMetaType::QVariantMap) {
        mapRecords(json.toMap());
    } else if (json.typeId() == QMetaType::QVariantList) {
        const QVariantList list = json.toList();
        for (const QVariant &element : list)
            mapRecords(element.toMap());
        AlbumService &store = AlbumService::sharedInstance();
        Pocket pocket;
        pocket.pocketId = 3;
        pocket.typeId = 3;
        store.saveAlbums(list, pocket);
        store.listAllAlbums();
        store.saveAlbumAudios(1, list);
        for (const Audio &audio : store.albumAudios(1))
            checkFiles(audio);
        store.saveAlbumVolumes(1, list);
        store.albumVolumes(1);
        store.saveAlbumVisits(list);
    }
    return 0;
}
