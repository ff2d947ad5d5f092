#pragma once
// The device's own address on the local network, as text ("192.168.1.20"), for a
// computer on the same network to type. The machine's interfaces answer unless a test
// installs a source of its own.

#include <QString>

#include <functional>

namespace platform::NetworkAddress {

// An IPv4 address of the first interface that is up, running and not a loopback,
// wireless interfaces first; a null text when there is none.
QString localAddress();

// Replaces the machine's answer; an empty function gives the machine's back.
void setSource(std::function<QString()> source);

} // namespace platform::NetworkAddress
