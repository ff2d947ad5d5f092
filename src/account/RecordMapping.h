#pragma once
// The JSON-to-model mapping of the account records: a record is a gadget whose
// properties are its fields, and a key-path map names, per field, where its value
// sits in the JSON object ("expand.intro" reaches into a nested object). Reading is
// forgiving as the typed getters are (a number sent as text still reads); a missing or
// null value leaves the field at 0, false or a null text. Writing uses the same map, so
// a written object reads back into an equal record; null texts are left out.

#include <QMetaObject>
#include <QVariant>
#include <QVariantMap>

namespace RecordMapping {

// Fills the gadget at `record` (of type `meta`) from `json`.
void read(const QMetaObject &meta, void *record, const QVariantMap &json, const QVariantMap &keyPaths);
QVariantMap write(const QMetaObject &meta, const void *record, const QVariantMap &keyPaths);

template <class Record>
Record fromJson(const QVariantMap &json)
{
    Record record;
    read(Record::staticMetaObject, &record, json, Record::modelCustomPropertyMapper());
    return record;
}

template <class Record>
QVariantMap toJson(const Record &record)
{
    return write(Record::staticMetaObject, &record, Record::modelCustomPropertyMapper());
}

} // namespace RecordMapping
