#pragma once
// How the wallet reads the service's answers: success is a network or cache answer
// whose status httpCode is 200..204 (a cache keeps only such answers).

#include <QString>
#include <QVariant>

class HttpClientResponse;

namespace WalletResult {

bool succeeded(const HttpClientResponse &response);
// The status msg of the answer; empty when it has none.
QString message(const HttpClientResponse &response);

} // namespace WalletResult
