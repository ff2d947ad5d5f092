#pragma once
// Records of the object database. A record class derives from DBRecord (which holds the
// integer key `_id`) and declares, in a static recordClass(), its table name and the
// properties that are columns, in declaration order, each by name with a member or a
// getter/setter pair:
//
//     struct Keyword : DBRecord {
//         QString name;
//         qint64 searchTime = 0;
//         bool suggestion = false;          // not declared: never stored
//         static const DBRecordClass &recordClass()
//         {
//             static const DBRecordClass cls = DBRecordClass::of<Keyword>("Keyword")
//                 .field("_id", &Keyword::_id)
//                 .field("name", &Keyword::name)
//                 .field("searchTime", &Keyword::searchTime);
//             return cls;
//         }
//     };
//
// Column kinds follow the C++ type: int ("NSInteger"), qint64 or long ("long long"),
// float ("CGFloat"), QString ("NSString"), QDateTime ("NSDate", stored as local
// "yyyy-MM-dd HH:mm:ss" text) and QByteArray ("NSData"). Other types do not compile as
// columns: booleans, doubles and the like stay in memory only.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <variant>

namespace store {
class ResultSet;
} // namespace store

class DBRecord {
public:
    qint64 _id = 0;
};

enum class PropertyKind { Int32, Int64, Float, Text, Date, Data };

// A property's value as stored, without a QVariant around it: absent (a null text, date
// or data), an integer, a real, a text (a date as its text) or a blob.
using StoredValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// One mapped property: its name (also the column's) and its type tag.
class ClassProperty {
public:
    // Reads and writes the member in the form a column kind keeps in memory: integers
    // as qint64, floats as double, texts, dates and data as themselves.
    template <class S>
    struct Access {
        std::function<S(const void *record)> get;
        std::function<void(void *record, S value)> set;
    };
    using Accessors = std::variant<Access<qint64>, Access<double>, Access<QString>, Access<QDateTime>, Access<QByteArray>>;

    ClassProperty(QString name, PropertyKind kind, Accessors access);

    QString name() const { return m_name; }
    // "NSInteger", "long long", "CGFloat", "NSString", "NSDate" or "NSData".
    QString type() const;
    PropertyKind kind() const { return m_kind; }

    // The value as stored: a number, a text (dates as their text), a blob, or an empty
    // QVariant when the property is absent (a null text, date or data).
    QVariant storedValue(const void *record) const;
    StoredValue stored(const void *record) const;
    // Sets the property from a stored value; a date text that does not parse sets an
    // invalid date.
    void setStoredValue(void *record, const QVariant &value) const;
    // The same from a column of the row the set stands on (not NULL), read straight into
    // the member when the column holds the property's own kind.
    void setFromColumn(void *record, const store::ResultSet &rs, int column) const;

private:
    QString m_name;
    PropertyKind m_kind;
    Accessors m_access;
};

namespace DBRecordDate {
// Local wall-clock text "yyyy-MM-dd HH:mm:ss"; null for an invalid date.
QString toText(const QDateTime &time);
// Parses that form in the local time zone; invalid when it does not parse.
QDateTime fromText(const QString &text);
} // namespace DBRecordDate

namespace dbrecord_detail {

template <class T, class = void>
struct KindOf;
template <>
struct KindOf<int> : std::integral_constant<PropertyKind, PropertyKind::Int32> {
};
template <>
struct KindOf<long> : std::integral_constant<PropertyKind, PropertyKind::Int64> {
};
template <>
struct KindOf<long long> : std::integral_constant<PropertyKind, PropertyKind::Int64> {
};
template <>
struct KindOf<float> : std::integral_constant<PropertyKind, PropertyKind::Float> {
};
template <>
struct KindOf<QString> : std::integral_constant<PropertyKind, PropertyKind::Text> {
};
template <>
struct KindOf<QDateTime> : std::integral_constant<PropertyKind, PropertyKind::Date> {
};
template <>
struct KindOf<QByteArray> : std::integral_constant<PropertyKind, PropertyKind::Data> {
};

// The form a property of type T takes in memory between the record and the column.
template <class T>
using StorageOf = std::conditional_t<std::is_integral_v<T>, qint64, std::conditional_t<std::is_same_v<T, float>, double, T>>;

} // namespace dbrecord_detail

// A record class's table name and mapped properties.
class DBRecordClass {
public:
    template <class R>
    class Builder;

    template <class R>
    static Builder<R> of(const QString &tableName);

    QString name() const { return m_name; }
    const QList<ClassProperty> &properties() const { return m_properties; }

private:
    QString m_name;
    QList<ClassProperty> m_properties;
};

template <class R>
class DBRecordClass::Builder {
    static_assert(std::is_base_of_v<DBRecord, R>, "a record class derives from DBRecord");

public:
    explicit Builder(const QString &tableName) { m_class.m_name = tableName; }

    template <class T, class Owner>
    Builder &field(const char *name, T Owner::*member)
    {
        static_assert(std::is_base_of_v<Owner, R>, "the member belongs to the record class");
        using namespace dbrecord_detail;
        using S = StorageOf<T>;
        m_class.m_properties.append(
            ClassProperty(QString::fromLatin1(name), KindOf<T>::value,
                          ClassProperty::Access<S>{
                              [member](const void *record) { return S(static_cast<const R *>(record)->*member); },
                              [member](void *record, S value) { static_cast<R *>(record)->*member = T(std::move(value)); }}));
        return *this;
    }

    template <class Getter, class Setter>
    Builder &property(const char *name, Getter get, Setter set)
    {
        using namespace dbrecord_detail;
        using T = std::remove_cvref_t<std::invoke_result_t<Getter, const R &>>;
        using S = StorageOf<T>;
        m_class.m_properties.append(ClassProperty(
            QString::fromLatin1(name), KindOf<T>::value,
            ClassProperty::Access<S>{
                [get](const void *record) { return S(std::invoke(get, *static_cast<const R *>(record))); },
                [set](void *record, S value) { std::invoke(set, *static_cast<R *>(record), T(std::move(value))); },
            }));
        return *this;
    }

    operator DBRecordClass() const { return m_class; }

private:
    DBRecordClass m_class;
};

template <class R>
DBRecordClass::Builder<R> DBRecordClass::of(const QString &tableName)
{
    return Builder<R>(tableName);
}
