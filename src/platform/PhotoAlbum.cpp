/*
 * Encodes a picture to PNG on the calling thread, under a name taken from the clock, and hands the
 * resulting error text to a callback queued on the main thread.
 */
#include "platform/PhotoAlbum.h"

#include "platform/Dispatch.h"
#include "platform/Sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace platform::PhotoAlbum {

QString path()
{
    return QDir(Sandbox::root()).filePath(QStringLiteral("Pictures"));
}

namespace {

QString write(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("no picture");
    const QString folder = path();
    if (!Sandbox::ensureDir(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("the album cannot be created");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name;
    // The stamp is only as fine as a second, so a second picture saved within it finds its name
    // taken and gets _1 before the extension, the next _2.
    for (int n = 0;; ++n) {
        name = QDir(folder).filePath(QStringLiteral("IMG_%1%2.png").arg(stamp, n ? QStringLiteral("_%1").arg(n) : QString()));
        if (!QFileInfo::exists(name))
            break;
    }
    // Data goes to a temporary file until commit() renames it, so a failed encode leaves no
    // partial picture in the album.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("the picture cannot be written") : file.errorString();
    return QString();
}

} // namespace

void saveImage(const QImage &image, std::function<void(const QString &error)> completion)
{
    const QString error = write(image);
    // The album reports back later, as the phone's does.
    Dispatch::mainAsync([completion = std::move(completion), error] {
        // An empty completion is accepted, and the error is then dropped.
        if (completion)
            completion(error);
    });
}

} // namespace platform::PhotoAlbum
