#pragma once
// One row of the table "Setting": a setting's text value by key.

#include <QDateTime>
#include <QString>

class Setting {
public:
    qint64 _id() const { return m_id; }
    void set_id(qint64 id) { m_id = id; }
    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    // Declared by the table, never written.
    QDateTime updateTime() const { return m_updateTime; }
    void setUpdateTime(const QDateTime &time) { m_updateTime = time; }

private:
    qint64 m_id = 0;
    QString m_key;
    QString m_value;
    QDateTime m_updateTime;
};
