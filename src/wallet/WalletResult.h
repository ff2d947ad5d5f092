#pragma once
// What the wallet tells of the service's answers; whether one succeeded is asked by
// AnswerRule::StoredOrNetworkEnvelope (a network or cache answer whose status httpCode
// is 200..204; a cache keeps only such answers).

#include <QString>
#include <QVariant>

class HttpClientResponse;

namespace WalletResult {

// The status msg of the answer; empty when it has none.
QString message(const HttpClientResponse &response);

} // namespace WalletResult
