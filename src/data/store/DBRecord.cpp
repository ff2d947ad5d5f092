/*
 * Moves values between a record's members and database columns. On the way out, stored() turns a
 * member into a StoredValue and storedValue() wraps the same result in a QVariant. On the way in,
 * setFromColumn() reads a matching column straight into the member and leaves other column types
 * to setStoredValue(). These methods pick their conversion by visiting the accessor variant, not
 * by looking at the property kind. Dates pass through the DBRecordDate functions in both
 * directions.
 */
#include "data/store/DBRecord.h"

#include "data/store/Database.h"

#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSStringExtension.h"

QString DBRecordDate::toText(const QDateTime &time)
{
    // The default is a null string, not an empty one, because stored() recognises an absent date
    // by isNull().
    return NSDateExtension::stringWithDefault(time, QString());
}

QDateTime DBRecordDate::fromText(const QString &text)
{
    return NSStringExtension::dateWithDefault(text, QDateTime());
}

// Nothing here checks that kind and access agree; DBRecordClass::Builder derives both from the
// same member type.
ClassProperty::ClassProperty(QString name, PropertyKind kind, Accessors access)
    : m_name(std::move(name)), m_kind(kind), m_access(std::move(access))
{
}

QString ClassProperty::type() const
{
    switch (m_kind) {
    case PropertyKind::Int32: return QStringLiteral("NSInteger");
    case PropertyKind::Int64: return QStringLiteral("long long");
    case PropertyKind::Float: return QStringLiteral("CGFloat");
    case PropertyKind::Text: return QStringLiteral("NSString");
    case PropertyKind::Date: return QStringLiteral("NSDate");
    case PropertyKind::Data: return QStringLiteral("NSData");
    }
    return {};
}

// Numbers are present even when 0. A text or blob is absent only when null, so QString("") is
// stored as an empty text while QString() yields std::monostate.
StoredValue ClassProperty::stored(const void *record) const
{
    return std::visit(
        [record](const auto &access) -> StoredValue {
            auto value = access.get(record);
            using S = decltype(value);
            if constexpr (std::is_same_v<S, QDateTime>) {
                QString text = DBRecordDate::toText(value);
                return text.isNull() ? StoredValue() : StoredValue(std::move(text));
            } else if constexpr (std::is_same_v<S, QString> || std::is_same_v<S, QByteArray>) {
                return value.isNull() ? StoredValue() : StoredValue(std::move(value));
            } else {
                return value;
            }
        },
        m_access);
}

QVariant ClassProperty::storedValue(const void *record) const
{
    return std::visit(
        [](auto &&value) -> QVariant {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, qint64>)
                return QVariant(qlonglong(value));
            else
                return QVariant(std::move(value));
        },
        stored(record));
}

// Conversion follows QVariant: for an integer property the text "12" gives 12, and a value that
// does not convert gives 0.
void ClassProperty::setStoredValue(void *record, const QVariant &value) const
{
    std::visit(
        [record, &value](const auto &access) {
            using S = std::invoke_result_t<decltype(access.get), const void *>;
            if constexpr (std::is_same_v<S, qint64>)
                access.set(record, value.toLongLong());
            else if constexpr (std::is_same_v<S, double>)
                access.set(record, double(value.toFloat()));
            else if constexpr (std::is_same_v<S, QString>)
                access.set(record, value.toString());
            else if constexpr (std::is_same_v<S, QByteArray>)
                access.set(record, value.toByteArray());
            else
                access.set(record, DBRecordDate::fromText(value.toString()));
        },
        m_access);
}

void ClassProperty::setFromColumn(void *record, const store::ResultSet &rs, int column) const
{
    using store::ColumnType;
    const ColumnType type = rs.columnType(column);
    // A NULL column leaves the member as it was, so a freshly made record keeps its initialiser.
    if (type == ColumnType::Null)
        return;
    // The common case, a column holding the property's own kind, skips the QVariant.
    const bool direct = std::visit(
        [&](const auto &access) {
            using S = std::invoke_result_t<decltype(access.get), const void *>;
            // Each branch compares the column type before it writes, so a false result means the
            // member is still untouched.
            if constexpr (std::is_same_v<S, qint64>) {
                if (type != ColumnType::Integer)
                    return false;
                access.set(record, rs.longLongValue(column));
            } else if constexpr (std::is_same_v<S, double>) {
                if (type != ColumnType::Real)
                    return false;
                access.set(record, rs.doubleValue(column));
            } else if constexpr (std::is_same_v<S, QString>) {
                if (type != ColumnType::Text)
                    return false;
                access.set(record, rs.stringValue(column));
            } else if constexpr (std::is_same_v<S, QByteArray>) {
                if (type != ColumnType::Blob)
                    return false;
                access.set(record, rs.dataValue(column));
            } else {
                if (type != ColumnType::Text)
                    return false;
                access.set(record, DBRecordDate::fromText(rs.stringValue(column)));
            }
            return true;
        },
        m_access);
    // SQLite can hold another type than the property's: an integer 3 in the column of a float
    // property is not Real, so it comes here and is set as 3.0.
    if (!direct)
        setStoredValue(record, rs.value(column));
}
