#pragma once
// The application's console lines: the calling function's name, a level tag and the
// text ("<function> [INFO] <text>", "<function> [ERROR] <text>"). They go through
// Qt's message log with the caller's file, line and function, so an installed
// message handler (LogService) sees where each line came from.

#include <QString>

#include <source_location>

namespace Log {

#if defined(__cpp_lib_source_location)
using Where = std::source_location;
#else
// Debian's clang 14 (the fuzz builds) offers no std::source_location over libstdc++ 12;
// its builtins give the same facts.
struct Where {
    static constexpr Where current(const char *file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                   const char *function = __builtin_FUNCTION()) noexcept
    {
        return Where{file, line, function};
    }
    constexpr const char *file_name() const noexcept { return m_file; }
    constexpr unsigned line() const noexcept { return m_line; }
    constexpr const char *function_name() const noexcept { return m_function; }

    const char *m_file;
    unsigned m_line;
    const char *m_function;
};
#endif

void info(const QString &text, const Where &where = Where::current());
void error(const QString &text, const Where &where = Where::current());

// "void ns::Class::method(int) const" -> "ns::Class::method": the qualified name of a
// compiler's function signature, without return type, parameters or qualifiers.
QString functionName(const char *signature);

} // namespace Log
