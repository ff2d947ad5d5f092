/*
 * Publishes one service through Avahi's client library, driven by a thread of its own. The
 * constructor makes the poll, attaches a client to it and starts the thread; the client's state
 * callback then creates and commits the entry group once the daemon is ready. Teardown runs the
 * other way: the thread stops before anything it uses is freed.
 */
#include "BookShelf/Transfer/TransferAdvertiser.h"

#include "platform/Log.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/thread-watch.h>

// The callback receives this struct as a plain pointer, so it has to stay at one address until the
// poll has stopped; the unique_ptr sees to that.
struct TransferAdvertiser::Impl {
    // Kept as UTF-8 bytes because the callback hands Avahi a pointer to them.
    QByteArray name;
    quint16 port = 0;
    AvahiThreadedPoll *poll = nullptr;
    AvahiClient *client = nullptr;
    AvahiEntryGroup *group = nullptr;

    // Runs on the poll's thread, with its lock held.
    static void onClientState(AvahiClient *client, AvahiClientState state, void *userData)
    {
        auto *self = static_cast<Impl *>(userData);
        // The running state can be reported more than once; a group that exists already means the
        // service was added, and it is not added twice.
        if (state != AVAHI_CLIENT_S_RUNNING || self->group)
            return;
        // Uses the client passed in: the first call can come from inside avahi_client_new, before
        // the constructor has stored its result.
        self->group = avahi_entry_group_new(client, nullptr, nullptr);
        if (!self->group)
            return;
        // No TXT records.
        const int added = avahi_entry_group_add_service_strlst(self->group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                               AvahiPublishFlags(0), self->name.constData(), "_http._tcp",
                                                               nullptr, nullptr, self->port, nullptr);
        if (added < 0 || avahi_entry_group_commit(self->group) < 0)
            Log::error(QStringLiteral("service announcement failed: %1").arg(QString::fromUtf8(avahi_strerror(added))));
    }
};

TransferAdvertiser::TransferAdvertiser(const QString &name, quint16 port) : d(std::make_unique<Impl>())
{
    // Name and port are set before the client is made, since the callback may read them during
    // that call.
    d->name = name.toUtf8();
    d->port = port;
    d->poll = avahi_threaded_poll_new();
    if (!d->poll)
        return;
    int error = 0;
    // Without a daemon the client cannot be made; that is the ordinary case off a LAN.
    d->client = avahi_client_new(avahi_threaded_poll_get(d->poll), AvahiClientFlags(0), &Impl::onClientState, d.get(), &error);
    // Either failure leaves both pointers null, so isRunning() answers false and the destructor
    // has nothing to do. The thread is not running here, so no stop is needed.
    if (!d->client || avahi_threaded_poll_start(d->poll) < 0) {
        if (d->client)
            avahi_client_free(d->client);
        d->client = nullptr;
        avahi_threaded_poll_free(d->poll);
        d->poll = nullptr;
    }
}

TransferAdvertiser::~TransferAdvertiser()
{
    if (!d->poll)
        return;
    // Stopping first ends the callbacks, so none can touch the client while it is freed; the poll
    // goes last because the client is attached to it.
    avahi_threaded_poll_stop(d->poll);
    if (d->client)
        avahi_client_free(d->client); // frees the entry group too
    avahi_threaded_poll_free(d->poll);
}

bool TransferAdvertiser::isRunning() const
{
    // The pointer changes only in the constructor, so no poll lock is needed to read it. True
    // means a client was made and its thread started, not that the entry group was committed.
    return d->client != nullptr;
}
