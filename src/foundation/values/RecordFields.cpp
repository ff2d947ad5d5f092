/*
 * Converts one decoded value to an integer, text, truth or list under the rule the caller names.
 * Values that do not fit fall back to 0, a null text, false or no list, with no error reported.
 * The lenient rules and TextOrNumber rely on ValueReading to classify or parse the value.
 */
#include "foundation/values/RecordFields.h"

#include "foundation/values/ValueReading.h"

namespace RecordFields {

qint64 integer(const QVariant &value, Integers rule)
{
    switch (rule) {
    case Integers::Converted: return value.isNull() ? 0 : value.toLongLong();
    case Integers::CountOrFraction: {
        if (!value.isValid() || value.isNull())
            return 0;
        bool ok = false;
        // The integer conversion comes first because a double cannot hold every large whole
        // number, for example 9007199254740993.
        const qint64 number = value.toLongLong(&ok);
        if (ok)
            return number;
        const double real = value.toDouble(&ok);
        // The bounds keep the cast within qint64, where a larger value would be undefined; "1e30"
        // and NaN give 0, "12.5" gives 12.
        return ok && real > -9.2e18 && real < 9.2e18 ? static_cast<qint64>(real) : 0;
    }
    case Integers::Lenient: return ValueReading::integerValue(value).value_or(0);
    }
    return 0;
}

QString text(const QVariant &value, Texts rule)
{
    switch (rule) {
    case Texts::TextOnly: return value.typeId() == QMetaType::QString ? value.toString() : QString();
    case Texts::AnyScalar:
        if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::QVariantMap
            || value.typeId() == QMetaType::QVariantList)
            return {};
        return value.toString();
    case Texts::TextOrNumber: {
        const ValueReading::Kind kind = ValueReading::kindOf(value);
        if (kind != ValueReading::Kind::Text && kind != ValueReading::Kind::Number)
            return {};
        return ValueReading::descriptionText(value);
    }
    }
    return {};
}

bool truth(const QVariant &value, Truths rule)
{
    switch (rule) {
    case Truths::Converted: return value.isNull() ? false : value.toBool();
    case Truths::Lenient:
        switch (ValueReading::kindOf(value)) {
        case ValueReading::Kind::Number:
            // Booleans arrive under the Number kind too, and are read directly instead of through
            // a floating value.
            return value.typeId() == QMetaType::Bool ? value.toBool() : ValueReading::floatingValue(value).value_or(0) != 0;
        case ValueReading::Kind::Text: return ValueReading::truthReading(value.toString());
        default: return false;
        }
    }
    return false;
}

std::optional<QVariantList> list(const QVariant &value)
{
    // The type is tested first because toList() alone would turn other values into an empty list.
    // A list that is present but empty stays distinct from nothing.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return value.toList();
}

} // namespace RecordFields
