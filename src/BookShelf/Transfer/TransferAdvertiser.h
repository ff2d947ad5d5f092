#pragma once
// Announces the transfer server on the local network as an "_http._tcp" service
// through the Avahi daemon, for as long as the object lives. Where no daemon runs (a
// desktop without one, CI) it does nothing and says nothing: the address on the
// screen is all a browser needs.

#include <QString>

#include <memory>

class TransferAdvertiser {
public:
    TransferAdvertiser(const QString &name, quint16 port);
    ~TransferAdvertiser();
    TransferAdvertiser(const TransferAdvertiser &) = delete;
    TransferAdvertiser &operator=(const TransferAdvertiser &) = delete;

    // Whether a daemon took the service (the announcement may still be in flight).
    bool isRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
