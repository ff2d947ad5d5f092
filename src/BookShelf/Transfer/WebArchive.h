#pragma once
// Unpacks the transfer page's zip archives with minizip. Entries replace files of the
// same name; an entry whose name would leave the target folder is refused.

#include <QString>

namespace WebArchive {

// false with a reason in |error| when the archive cannot be read or an entry not written.
bool unpack(const QString &archivePath, const QString &targetDir, QString *error = nullptr);

} // namespace WebArchive
