#pragma once
// A fuzz input as a request's network answer, the way a request class hands it to the
// typed accessors: the body parsed as JSON.

#include "FuzzSupport.h"

#include "data/api/HttpClientResponse.h"

#include <optional>

namespace fuzzsupport {

// Sets the fuzzing process up; none when the input is no JSON.
inline std::optional<HttpClientResponse> networkAnswer(const uint8_t *data, size_t size)
{
    setUp();
    const std::optional<QVariant> body = json(data, size);
    if (!body)
        return std::nullopt;
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    response.responseObject = *body;
    return response;
}

} // namespace fuzzsupport
