/*
 * Decides by the type a variant holds whether it may become JSON, descending into lists, maps and
 * hashes until one value fails or all have passed.
 */
#include "data/store/JsonStorable.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace JsonStorable {

bool isStorable(const QVariant &value)
{
    // The held type counts, not what it could convert to: a date converts to text, yet falls to
    // the default and is refused.
    switch (value.typeId()) {
    case QMetaType::Nullptr:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    case QMetaType::Float:
    case QMetaType::Double: return std::isfinite(value.toDouble());
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        // An empty list passes; one refused element at any depth refuses the whole value.
        return std::all_of(list.cbegin(), list.cend(), isStorable);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // Map and hash iterators yield the values, so the keys are not examined.
        return std::all_of(map.cbegin(), map.cend(), isStorable);
    }
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        return std::all_of(hash.cbegin(), hash.cend(), isStorable);
    }
    default: return false;
    }
}

} // namespace JsonStorable
