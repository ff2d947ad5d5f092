#pragma once
// Paths of the sandbox's standard folders as texts; the folders are neither created
// nor tested.

#include <QString>

namespace NSStringZRDirectoryPath {

QString pathCaches();
QString pathDocuments();
QString pathTmp();

} // namespace NSStringZRDirectoryPath
