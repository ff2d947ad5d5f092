#pragma once
// The C library's time parser in the C locale (English day and month names, whatever
// the process locale is), for formats that end in a numeric zone ("%z").

#include <QByteArray>

#include <optional>

namespace CTimeParse {

// Seconds since 1970 of `text` read with `format`; the text's "%z" offset decides the
// instant. Nothing when the parser fails.
std::optional<qint64> secondsSince1970(const QByteArray &text, const char *format);

} // namespace CTimeParse
