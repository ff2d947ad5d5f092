#pragma once
// One row of the table "Setting": a setting's text value by key.

#include "data/store/DBRecord.h"

#include <QDateTime>
#include <QString>

struct Setting : DBRecord {
    QString key;
    // Null when the row holds no value.
    QString value;
    // Declared by the table, never written.
    QDateTime updateTime;

    static const DBRecordClass &recordClass()
    {
        static const DBRecordClass cls = DBRecordClass::of<Setting>(QStringLiteral("Setting"))
                                             .field("_id", &Setting::_id)
                                             .field("key", &Setting::key)
                                             .field("value", &Setting::value)
                                             .field("updateTime", &Setting::updateTime);
        return cls;
    }
};
