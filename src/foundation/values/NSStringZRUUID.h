#pragma once

#include <QString>

namespace NSStringZRUUID {

// A fresh random UUID as 32 lower-case hexadecimal digits, without hyphens.
QString stringUUID();

} // namespace NSStringZRUUID
