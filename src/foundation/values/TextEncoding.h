#pragma once
// Texts to bytes and back in a named encoding ("UTF-8", "GB18030" …), failing instead
// of substituting characters the encoding cannot hold.

#include <QByteArray>
#include <QString>

#include <optional>

namespace TextEncoding {

std::optional<QByteArray> encode(const QString &text, const char *encoding);
// An empty input gives an empty, not a null, text.
std::optional<QString> decode(const QByteArray &bytes, const char *encoding);

} // namespace TextEncoding
