#pragma once
// What counts as "no object" for the lock-guarded collections: an invalid QVariant, a
// null QString, a null pointer of any kind. Other element types are never missing.

#include <QString>
#include <QVariant>

#include <type_traits>

namespace MissingValue {

template <typename T>
bool isMissing(const T &value)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return !value.isValid();
    else if constexpr (std::is_same_v<T, QString>)
        return value.isNull();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}

} // namespace MissingValue
