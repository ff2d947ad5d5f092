// What the offline downloads read back from disk: a resume record left by an
// interrupted transfer (it must either be refused or read back as written, and a
// validator that goes out as a header holds no line break), and a queue row of either
// queue, whose files must stay inside the cache folders whatever its texts say.

#include "FuzzSupport.h"

#include "data/store/KeyValueService.h"
#include "download/ComicImageDownload.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadComicManager.h"
#include "download/ResumeRecord.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QVariantMap>

#include <cstdlib>

namespace {

void mustStayInside(const QString &path, const QString &root)
{
    if (path.isEmpty())
        return;
    if (!QDir::cleanPath(QFileInfo(path).absoluteFilePath())
             .startsWith(QDir::cleanPath(QFileInfo(root).absoluteFilePath()) + QLatin1Char('/')))
        std::abort();
}

void checkRecord(const QByteArray &input)
{
    const std::optional<ResumeRecord> record = ResumeRecord::parse(input);
    if (!record)
        return;
    if (record->bytes < 0 || record->validator.contains('\n') || record->validator.contains('\r'))
        std::abort();
    if (ResumeRecord::parse(record->serialize()) != record)
        std::abort();
}

void checkRow(const QVariantMap &row)
{
    const ComicImageDownload image = ComicImageDownload::build(row);
    mustStayInside(image.getFilePath(), AppConfig::comicDir());
    mustStayInside(image.getTempFilePath(), AppConfig::comicTempDir());
    if (ComicImageDownload::build(image.json()) != image)
        std::abort();
    const Audio audio = Audio::build(row);
    mustStayInside(audio.getAudioFilePath(), AppConfig::audioDir());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);
    checkRecord(input);
    const QVariant json = QJsonDocument::fromJson(input).toVariant();
    QVariantList rows;
    if (json.typeId() == QMetaType::QVariantMap)
        rows.append(json);
    else if (json.typeId() == QMetaType::QVariantList)
        rows = json.toList();
    for (const QVariant &row : rows)
        checkRow(row.toMap());
    if (!rows.isEmpty()) {
        // The rows as a queue finds them after a restart.
        QKDownloadComicManager comics(KeyValueService::sharedInstance());
        QStringList ids;
        for (int i = 0; i < rows.size(); ++i)
            ids.append(ComicImageDownload::build(rows.at(i).toMap()).rowId());
        KeyValueService::sharedInstance().putObjects(rows, ids, QKDownloadComicManager::kTaskTable);
        for (const ComicImageDownload &image :
             comics.listDownloadImageForDownloadOfComic(ComicImageDownload::build(rows.first().toMap()).comicId))
            mustStayInside(image.getFilePath(), AppConfig::comicDir());
        KeyValueService::sharedInstance().clearTable(QKDownloadComicManager::kTaskTable);
    }
    return 0;
}
