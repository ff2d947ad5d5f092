#pragma once
// One row of a key-value table as callers see it.

#include <QDateTime>
#include <QString>
#include <QVariant>

struct KeyValueTableItem {
    QString itemId;
    // The decoded value (a map, list, text, number or a QVariant holding nullptr).
    QVariant itemObject;
    // The time of the row's last write.
    QDateTime createdTime;

    QString description() const;
};
