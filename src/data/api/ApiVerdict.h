#pragma once
// Whether the service accepted an answer, decided here for both request styles. Each
// rule a model may judge by has a name; the plain reading, the envelope's word, is the
// default, and screens are handed its verdict to tell.

#include "foundation/values/AnswerVerdict.h"

#include <QVariant>

class ApiResponse;
class HttpClientResponse;

enum class AnswerRule {
    // status.httpCode 200..204, however the answer came.
    Envelope,
    // Envelope, on an answer from the network or a cache.
    AnsweredEnvelope,
    // Envelope, on an answer from the network only: a write is not done by a copy.
    NetworkEnvelope,
    // A cached answer (a cache keeps only accepted ones), or NetworkEnvelope.
    StoredOrNetworkEnvelope,
    // The HTTP status 200..204, whatever the envelope says.
    HttpStatus,
    // A network answer whose status.httpCode, when it sends one, else its HTTP status,
    // is 200..204.
    EnvelopeElseHttpStatus,
    // The HTTP status 200..299: the transfer itself went through.
    HttpTransfer,
    // The signal style's: the HTTP status or status.httpCode is 200..299.
    HttpOrEnvelope,
    // A purchase proof the service refused for good: an answer from the network or a
    // failure whose status.httpCode is a 4xx not about the session or the load (401,
    // 403, 408, 429) and whose errorCode names a reason other than the session (502).
    PurchaseRefused,
};

namespace ApiVerdict {

// What a rule reads of an answer.
struct Answer {
    enum class Source { Network, Cache, Failure, None };
    Source source = Source::None;
    qint64 httpStatus = 0; // 0 without an HTTP answer
    QVariant body;         // the whole parsed body

    static Answer of(const HttpClientResponse &response);
    // A signal-style answer: it came over the network (or is an offline copy served as one).
    static Answer of(const ApiResponse &response);
    static Answer ofBody(const QVariant &body);
};

bool meets(AnswerRule rule, const Answer &answer);
// The rule's verdict, with the words a tip shows when it refuses.
AnswerVerdict verdict(AnswerRule rule, const Answer &answer);

} // namespace ApiVerdict
