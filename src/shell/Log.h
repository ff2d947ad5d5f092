#pragma once
// The application's console lines: the calling function's name, a level tag and the
// text ("<function> [INFO] <text>", "<function> [ERROR] <text>"). They go through
// Qt's message log with the caller's file, line and function, so an installed
// message handler (LogService) sees where each line came from.

#include <QString>

#include <source_location>

namespace Log {

void info(const QString &text, const std::source_location &where = std::source_location::current());
void error(const QString &text, const std::source_location &where = std::source_location::current());

// "void ns::Class::method(int) const" -> "ns::Class::method": the qualified name of a
// compiler's function signature, without return type, parameters or qualifiers.
QString functionName(const char *signature);

} // namespace Log
