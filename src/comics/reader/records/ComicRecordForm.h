#pragma once
// The two forms of a comic record, read and written through the record's one field
// table (foundation/values/RecordTable.h): `build` reads the service's (or a stored) object,
// `json` writes the stored form. A number sent as text reads as the number, a number
// sent for a text as its decimal text; a list, a map, the JSON null or a missing key
// read as "none".
//
// Service times: exactly 19 characters ("yyyy-MM-ddTHH:mm:ss"), and any other form
// without a zone, are UTC+08:00; a time with its own offset ("Z", "+hhmm", "+hh:mm") is
// read at that offset. No date otherwise. `json` writes texts unless null and dates as
// "yyyy-MM-dd'T'HH:mm:ssZ" in the device's time zone unless invalid.

#include <QVariant>
#include <QVariantMap>

#include <memory>

template <class Record>
class ComicRecordForm {
public:
    // Null for anything but an object.
    static std::shared_ptr<Record> build(const QVariant &object);
    QVariantMap json() const;
};
