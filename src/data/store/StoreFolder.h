#pragma once
// Where the database files live. The application shell's configuration forwards its
// database-folder operation here, so the store can find its files without the shell.

#include <QString>

namespace store {

// The sandbox's documents folder followed by "/sqlite". Created, with missing parents,
// on every call when nothing exists at that path (a failure is left to the opening of
// the database, which reports it).
QString sqliteRootDir();

} // namespace store
