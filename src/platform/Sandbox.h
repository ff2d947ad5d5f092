#pragma once
// The application's own corner of the file system. Every path the system uses lies
// under one root holding Documents/, Library/ (with Caches/ and Preferences/) and tmp/;
// each folder is created on first use.

#include <QString>

namespace platform::Sandbox {

// Chooses the root. Call before the first path is asked for; a later call moves
// every later path (tests use this to start from a fresh root).
void setRoot(const QString &root);
// The root chosen by setRoot(), else $LINTROVE_HOME, else "Lintrove" under the
// user's data home.
QString root();
QString defaultRoot();

QString documentsPath();
QString libraryPath();
QString cachesPath();
QString preferencesPath();
QString tmpPath();

// Creates `path` with its missing parents; true when it exists as a folder afterwards.
bool ensureDir(const QString &path);

} // namespace platform::Sandbox
