/*
 * Walks a zip archive entry by entry and writes it below a target folder, passing each name
 * through the path check before anything is created for it. Files go through a temporary that
 * replaces the old one at commit, so a failed entry leaves the earlier file as it was. A failing
 * entry ends the call with a reason, and the entries written before it stay.
 */
#include "BookShelf/Transfer/WebArchive.h"

#include "BookShelf/Transfer/TransferRules.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <minizip/unzip.h>

#include <memory>

namespace WebArchive {

namespace {

// unzClose runs on each return path; unique_ptr skips it for a null handle.
struct Closer {
    void operator()(void *archive) const { unzClose(archive); }
};

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool unpack(const QString &archivePath, const QString &targetDir, QString *error)
{
    const std::unique_ptr<void, Closer> archive(unzOpen64(QFile::encodeName(archivePath).constData()));
    if (!archive)
        return fail(error, QStringLiteral("cannot open the archive"));
    if (!QDir().mkpath(targetDir))
        return fail(error, QStringLiteral("cannot create %1").arg(targetDir));
    for (int step = unzGoToFirstFile(archive.get()); step == UNZ_OK; step = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        char rawName[1024];
        if (unzGetCurrentFileInfo64(archive.get(), &info, rawName, sizeof rawName, nullptr, 0, nullptr, 0) != UNZ_OK)
            return fail(error, QStringLiteral("unreadable entry"));
        QString name = QString::fromUtf8(rawName);
        const bool folder = name.endsWith(QLatin1Char('/'));
        if (folder)
            name.chop(1);
        // The slash cut off above lets folders and files take the same check: "img/" is tested as
        // "/img", "img/a.png" as "/img/a.png". An empty answer means refused.
        const QString relative = TransferRules::webFilePath(QLatin1Char('/') + name);
        if (name.isEmpty() || relative.isEmpty())
            return fail(error, QStringLiteral("entry outside the folder: %1").arg(name));
        const QString target = targetDir + QLatin1Char('/') + relative;
        if (folder) {
            if (!QDir().mkpath(target))
                return fail(error, QStringLiteral("cannot create %1").arg(target));
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (unzOpenCurrentFile(archive.get()) != UNZ_OK)
            return fail(error, QStringLiteral("cannot read %1").arg(name));
        QSaveFile out(target);
        bool ok = out.open(QIODevice::WriteOnly);
        char buffer[16384];
        // A read of 0 is the end of the entry and a negative one an error; an error or a short
        // write clears ok and ends the loop.
        for (int read = 0; ok && (read = unzReadCurrentFile(archive.get(), buffer, sizeof buffer)) != 0;) {
            ok = read > 0 && out.write(buffer, read) == read;
        }
        // A bad checksum shows at the close of the entry.
        ok = unzCloseCurrentFile(archive.get()) == UNZ_OK && ok;
        // Leaving without commit makes QSaveFile drop its temporary.
        if (!ok || !out.commit())
            return fail(error, QStringLiteral("cannot write %1").arg(target));
    }
    return true;
}

} // namespace WebArchive
