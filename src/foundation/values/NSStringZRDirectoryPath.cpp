/*
 * Appends a fixed folder name to the sandbox root, which is asked for again on every call, so no
 * path is kept here.
 */
#include "foundation/values/NSStringZRDirectoryPath.h"

#include "platform/Sandbox.h"

#include <QDir>

namespace NSStringZRDirectoryPath {

QString pathCaches()
{
    return platform::Sandbox::root() + QStringLiteral("/Library/Caches");
}

QString pathDocuments()
{
    return QDir(platform::Sandbox::root()).filePath(QStringLiteral("Documents"));
}

QString pathTmp()
{
    return QDir(platform::Sandbox::root()).filePath(QStringLiteral("tmp"));
}

} // namespace NSStringZRDirectoryPath
