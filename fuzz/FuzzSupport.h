#pragma once
// What every fuzz target shares: set up once per process, before the first input.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzzsupport {

// A core application, Qt's messages silenced (a parser's warnings are expected here
// and would drown the fuzzer's output) and a fresh temporary sandbox root.
void setUp();

// A scratch folder inside the sandbox, made on first use.
QString scratchFolder(const QString &name);

// The input as bytes, without a copy.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input parsed as a JSON document; nothing when it is none.
std::optional<QVariant> json(const uint8_t *data, size_t size);

} // namespace fuzzsupport
