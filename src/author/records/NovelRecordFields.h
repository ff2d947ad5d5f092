#pragma once
// The base of the tablet's directory records, which keep the service's dictionaries as
// they came: every field is a key of the wrapped dictionary. An absent key and the JSON
// null read alike (-1 for an integer, a null text); a negative integer or a null text is
// written as the JSON null. Integers are read through their 32-bit value.

#include "data/api/QSInterfaceBase.h"

#include <QString>

class NovelRecordFields : public QSInterfaceBase {
public:
    NovelRecordFields() = default;
    // The map is copied: later changes through the record leave the caller's alone.
    explicit NovelRecordFields(const QVariantMap &data) : QSInterfaceBase(QVariant(data)) {}

    // The record's own dictionary; callers that keep it share it from then on.
    QVariantMap &dictionary() { return *getMemberships(); }
    QVariantMap values() const;

protected:
    qint32 integerFor(const QString &key) const;
    void setInteger(const QString &key, qint32 value);
    QString textFor(const QString &key) const;
    void setText(const QString &key, const QString &value);
};
