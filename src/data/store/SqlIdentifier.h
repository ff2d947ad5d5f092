#pragma once
// Table names reach SQL text only through these: a name is accepted when it is a plain
// identifier (a letter or "_", then letters, digits or "_", at most 128 characters, not
// in SQLite's reserved "sqlite_" space), and is always written quoted.

#include <QString>

namespace SqlIdentifier {

bool isValid(const QString &name);
// The name between double quotes; only call it with a valid name.
QString quoted(const QString &name);

} // namespace SqlIdentifier
