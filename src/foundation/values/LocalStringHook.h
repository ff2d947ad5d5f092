#pragma once
// The interface language's conversion of shown texts. It belongs to the application
// shell, which sits above the foundation: the shell installs its conversion at start
// (LocaleService's localString), and until then texts pass unchanged. Every fixed
// interface text and server message the foundation shows goes through localString()
// just before it is shown.

#include <QString>

#include <functional>

namespace LocalStringHook {

using Conversion = std::function<QString(const QString &)>;

// Thread-safe; an empty conversion restores the identity.
void install(Conversion conversion);

// The text as the interface shows it; a null text stays null.
QString localString(const QString &text);
// The same for a fixed text written as a UTF-16 literal (u"...").
QString localString(const char16_t *text);

} // namespace LocalStringHook
