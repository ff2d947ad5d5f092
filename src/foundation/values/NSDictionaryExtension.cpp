#include "foundation/values/NSDictionaryExtension.h"

#include "foundation/values/NSStringExtension.h"
#include "foundation/values/ValueReading.h"

#include <QDateTime>
#include <QMetaObject>
#include <QMetaProperty>

using ValueReading::Kind;

namespace NSDictionaryExtension {

QString stringForKey(const QVariantMap &dictionary, const QString &key)
{
    return ValueReading::descriptionText(dictionary.value(key));
}

qint64 intForKey(const QVariantMap &dictionary, const QString &key)
{
    return ValueReading::integerValue(dictionary.value(key)).value_or(0);
}

qint64 longForKey(const QVariantMap &dictionary, const QString &key)
{
    return intForKey(dictionary, key);
}

qint64 longLongForKey(const QVariantMap &dictionary, const QString &key)
{
    return intForKey(dictionary, key);
}

QVariant numberForKey(const QVariantMap &dictionary, const QString &key)
{
    if (!dictionary.contains(key))
        return {};
    return QVariant(qlonglong(intForKey(dictionary, key)));
}

float floatForKey(const QVariantMap &dictionary, const QString &key)
{
    return float(doubleForKey(dictionary, key));
}

double doubleForKey(const QVariantMap &dictionary, const QString &key)
{
    return ValueReading::floatingValue(dictionary.value(key)).value_or(0);
}

bool boolForKey(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    switch (ValueReading::kindOf(value)) {
    case Kind::Number: return value.toDouble() != 0;
    case Kind::Text: return ValueReading::truthReading(value.toString());
    default: return false;
    }
}

QDateTime dateForKey(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    switch (ValueReading::kindOf(value)) {
    case Kind::Text: return NSStringExtension::dateWithDefault(value.toString(), QDateTime());
    case Kind::Date: return value.toDateTime();
    default: return {};
    }
}

QDateTime iso8601DateForKey(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    switch (ValueReading::kindOf(value)) {
    case Kind::Text: return NSStringExtension::iso8601DateWithDefault(value.toString(), QDateTime());
    case Kind::Date: return value.toDateTime();
    default: return {};
    }
}

QVariantMap qk_identityPropertyMapWithModel(const QMetaObject &model)
{
    QVariantMap map;
    for (int i = model.propertyOffset(); i < model.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(model.property(i).name());
        map.insert(name, name);
    }
    return map;
}

} // namespace NSDictionaryExtension
