#include "data/store/StoreFolder.h"

#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>

namespace store {

QString sqliteRootDir()
{
    const QString path = platform::Sandbox::documentsPath() + QStringLiteral("/sqlite");
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

} // namespace store
