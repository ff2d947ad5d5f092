// The service-announcement library's functions that the transfer server's advertiser
// calls, opened with the first of them (see platform/SystemLibrary.h). The client
// library brings its common library along, where the poll and the messages are.

#include "platform/SystemLibrary.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/thread-watch.h>

namespace {

// The bare name; with the version below it stands for libavahi-client.so.3 on Linux.
constexpr const char *kAvahiLibrary = "avahi-client";
// This is the binary interface number, not the release. It has to agree with the headers included
// above, since calling a function through a different signature is undefined.
constexpr int kAvahiVersion = 3;

} // namespace

// Each entry lists the return type, name, parameters, the arguments passed on and, last, the value
// answered when the function cannot be opened. That value copies the function's own way of
// failing: null where an object is returned, the negative AVAHI_ERR_FAILURE where an error code
// is, so a system without the library takes the caller's ordinary error path. `avahi_strerror`
// falls back to an empty text, which can still be printed. The fallback of `avahi_client_new` is
// only the null result and says nothing through `error`, so callers should initialise that
// variable before the call.
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, AvahiThreadedPoll *, avahi_threaded_poll_new, (void), (), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, void, avahi_threaded_poll_free, (AvahiThreadedPoll * p), (p), void())
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, const AvahiPoll *, avahi_threaded_poll_get, (AvahiThreadedPoll * p),
                           (p), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, int, avahi_threaded_poll_start, (AvahiThreadedPoll * p), (p),
                           AVAHI_ERR_FAILURE)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, int, avahi_threaded_poll_stop, (AvahiThreadedPoll * p), (p),
                           AVAHI_ERR_FAILURE)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, const char *, avahi_strerror, (int error), (error), "")
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, AvahiClient *, avahi_client_new,
                           (const AvahiPoll *poll_api, AvahiClientFlags flags, AvahiClientCallback callback, void *userdata,
                            int *error),
                           (poll_api, flags, callback, userdata, error), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, void, avahi_client_free, (AvahiClient * client), (client), void())
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, AvahiEntryGroup *, avahi_entry_group_new,
                           (AvahiClient * client, AvahiEntryGroupCallback callback, void *userdata),
                           (client, callback, userdata), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, int, avahi_entry_group_commit, (AvahiEntryGroup * group), (group),
                           AVAHI_ERR_FAILURE)
LINTROVE_CALL_ON_FIRST_USE(kAvahiLibrary, kAvahiVersion, int, avahi_entry_group_add_service_strlst,
                           (AvahiEntryGroup * group, AvahiIfIndex interface, AvahiProtocol protocol, AvahiPublishFlags flags,
                            const char *name, const char *type, const char *domain, const char *host, uint16_t port,
                            AvahiStringList *txt),
                           (group, interface, protocol, flags, name, type, domain, host, port, txt), AVAHI_ERR_FAILURE)
