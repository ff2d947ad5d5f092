#include "account/RecordMapping.h"

#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/ValueReading.h"

#include <QMetaProperty>
#include <QStringList>

namespace RecordMapping {

namespace {

QVariant valueAt(const QVariantMap &json, const QStringList &path)
{
    QVariantMap level = json;
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        level = level.value(path.at(i)).toMap();
    return level.value(path.last());
}

void insertAt(QVariantMap &json, const QStringList &path, const QVariant &value)
{
    if (path.size() == 1) {
        json.insert(path.first(), value);
        return;
    }
    QVariantMap nested = json.value(path.first()).toMap();
    insertAt(nested, path.mid(1), value);
    json.insert(path.first(), nested);
}

// One field's value read the way the typed getters read it.
QVariant fieldValue(QMetaType type, const QVariant &raw)
{
    const QVariantMap one{{QStringLiteral("v"), raw}};
    switch (type.id()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return NSDictionaryExtension::longLongForKey(one, QStringLiteral("v"));
    case QMetaType::Bool: return NSDictionaryExtension::boolForKey(one, QStringLiteral("v"));
    case QMetaType::Double: return NSDictionaryExtension::doubleForKey(one, QStringLiteral("v"));
    default: return ValueReading::descriptionText(raw);
    }
}

} // namespace

void read(const QMetaObject &meta, void *record, const QVariantMap &json, const QVariantMap &keyPaths)
{
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant raw = valueAt(json, keyPaths.value(name, name).toString().split(QLatin1Char('.')));
        const ValueReading::Kind kind = ValueReading::kindOf(raw);
        if (kind == ValueReading::Kind::Absent || kind == ValueReading::Kind::Null)
            continue;
        property.writeOnGadget(record, fieldValue(property.metaType(), raw));
    }
}

QVariantMap write(const QMetaObject &meta, const void *record, const QVariantMap &keyPaths)
{
    QVariantMap json;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant value = property.readOnGadget(record);
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            continue;
        insertAt(json, keyPaths.value(name, name).toString().split(QLatin1Char('.')), value);
    }
    return json;
}

} // namespace RecordMapping
