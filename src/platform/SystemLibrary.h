#pragma once
// System libraries that only a feature the first screen does not show needs (the Wi-Fi
// transfer's HTTP server and its announcement, its archives, the character-set
// detector) are opened when first called rather than at every start: a library loaded
// at start is mapped, relocated and initialised (with every library it depends on)
// before the first frame, whether or not it is used.
//
// The project does not link such a library. One source file beside its users defines
// each of its functions that they call, with the signature its header declares (the
// compiler holds the two together), as a call of the library's own function found on
// the first call (LINTROVE_CALL_ON_FIRST_USE). A library that cannot be opened, or lacks
// the function, is logged once and the call answers `fallback`, the value the library
// itself answers for a failure.

#include <QByteArray>

namespace platform::SystemLibrary {

// The function `symbol` of the library `name` (as linked: "uchardet" for
// libuchardet.so.<version>), opening it on the first call; nullptr when it cannot be
// had. A library that failed to open is not tried again. Thread-safe.
void *resolve(const char *name, int version, const char *symbol);

} // namespace platform::SystemLibrary

// Defines the C function `name` (return type `type`, parameter list `parameters` as the
// library's header declares them) as a call with `arguments` of the library's own.
#define LINTROVE_CALL_ON_FIRST_USE(library, version, type, name, parameters, arguments, fallback)                           \
    extern "C" type name parameters                                                                                         \
    {                                                                                                                       \
        using Function = type(*) parameters;                                                                                \
        static const Function function = reinterpret_cast<Function>(                                                        \
            ::platform::SystemLibrary::resolve(library, version, #name));                                                   \
        if (!function)                                                                                                      \
            return fallback;                                                                                                \
        return function arguments;                                                                                          \
    }
