#pragma once
// The application's own corner of the file system. Every path the system uses lies
// under one root holding Documents/, Library/ (with Caches/ and Preferences/) and tmp/;
// each folder is created on first use.
//
// What lies under the root is the user's alone, on a machine others share: the first
// use of a root makes it and its standard folders owner-only (0700) and sets the
// process's file-creation mask, so every folder made afterwards is 0700 and every file
// 0600 (databases, caches, preferences, identifiers, downloads, uploaded books), whatever
// mask the process was started with. Files an older run left open stay as they are, but
// no one else can reach them through the closed root.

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
// Library/Caches/default: the disk cache of downloaded pictures.
QString pictureCachePath();

// Creates `path` with its missing parents; true when it exists as a folder afterwards.
bool ensureDir(const QString &path);

// Makes `root` owner-only as above. root() does this for every root it hands out.
void keepPrivate(const QString &root);

} // namespace platform::Sandbox
