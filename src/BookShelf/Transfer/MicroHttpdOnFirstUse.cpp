// The HTTP server library's functions that the transfer server calls, opened with the
// first of them (see platform/SystemLibrary.h): the library and the TLS libraries it
// depends on are not loaded at every start.

#include "platform/SystemLibrary.h"

#include <cstdarg>
#include <microhttpd.h>

namespace {

// This name and the version below go to each lookup here, in MHD_start_daemon and in the macro
// lines alike, so the functions come from one library and can share its daemon, connection and
// response objects.
constexpr const char *kMicroHttpdLibrary = "microhttpd";
// The signatures come from microhttpd.h when this is built, while the functions are found by name
// when the program runs, and nothing compares the two. Header and number therefore have to change
// together.
constexpr int kMicroHttpdVersion = 12;

} // namespace

// The options follow the callbacks as a list; the library takes the same list as a
// va_list in its _va form.
extern "C" MHD_Daemon *MHD_start_daemon(unsigned int flags, uint16_t port, MHD_AcceptPolicyCallback apc, void *apc_cls,
                                        MHD_AccessHandlerCallback dh, void *dh_cls, ...)
{
    using Function = MHD_Daemon *(*)(unsigned int, uint16_t, MHD_AcceptPolicyCallback, void *, MHD_AccessHandlerCallback,
                                     void *, va_list);
    // Looked up once, on the first call, and kept for the process; a failed lookup is kept too and
    // not tried again. The name asked for is the _va form because a function taking "..." cannot
    // pass its arguments on to another one. The cast is unchecked, so Function must agree with
    // MHD_start_daemon_va parameter by parameter.
    static const Function function = reinterpret_cast<Function>(
        platform::SystemLibrary::resolve(kMicroHttpdLibrary, kMicroHttpdVersion, "MHD_start_daemon_va"));
    // The library itself answers null when a daemon cannot start, so a caller handles a library
    // that is not there with the same check.
    if (!function)
        return nullptr;
    va_list options;
    // dh_cls is named because it is the last parameter before the "..."; a parameter added after
    // it has to be named here instead.
    va_start(options, dh_cls);
    // The library reads options until it meets MHD_OPTION_END, so the caller's list has to finish
    // with it. After the call the position in the list is indeterminate, and only va_end may
    // follow.
    MHD_Daemon *daemon = function(flags, port, apc, apc_cls, dh, dh_cls, options);
    // Every va_start needs its va_end in the same function, which is why the daemon waits in a
    // variable rather than being returned straight from the call.
    va_end(options);
    return daemon;
}

// The information types asked for (client address, socket, bound port) take no further
// argument.
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, const MHD_ConnectionInfo *, MHD_get_connection_info,
                           (MHD_Connection * connection, MHD_ConnectionInfoType info_type, ...), (connection, info_type),
                           nullptr)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, const MHD_DaemonInfo *, MHD_get_daemon_info,
                           (MHD_Daemon * daemon, MHD_DaemonInfoType info_type, ...), (daemon, info_type), nullptr)

LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, void, MHD_stop_daemon, (MHD_Daemon * daemon), (daemon),
                           void())
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_Result, MHD_add_response_header,
                           (MHD_Response * response, const char *header, const char *content), (response, header, content),
                           MHD_NO)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_PostProcessor *, MHD_create_post_processor,
                           (MHD_Connection * connection, size_t buffer_size, MHD_PostDataIterator iter, void *iter_cls),
                           (connection, buffer_size, iter, iter_cls), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_Response *, MHD_create_response_from_buffer,
                           (size_t size, void *buffer, MHD_ResponseMemoryMode mode), (size, buffer, mode), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_Result, MHD_destroy_post_processor,
                           (MHD_PostProcessor * pp), (pp), MHD_NO)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, void, MHD_destroy_response, (MHD_Response * response),
                           (response), void())
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, const char *, MHD_lookup_connection_value,
                           (MHD_Connection * connection, MHD_ValueKind kind, const char *key), (connection, kind, key),
                           nullptr)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_Result, MHD_post_process,
                           (MHD_PostProcessor * pp, const char *post_data, size_t post_data_len),
                           (pp, post_data, post_data_len), MHD_NO)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_Result, MHD_queue_response,
                           (MHD_Connection * connection, unsigned int status_code, MHD_Response *response),
                           (connection, status_code, response), MHD_NO)
LINTROVE_CALL_ON_FIRST_USE(kMicroHttpdLibrary, kMicroHttpdVersion, MHD_Response *, MHD_create_response_from_fd64,
                           (uint64_t size, int fd), (size, fd), nullptr)
