#include "data/store/DBRecord.h"

#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSStringExtension.h"

QString DBRecordDate::toText(const QDateTime &time)
{
    return NSDateExtension::stringWithDefault(time, QString());
}

QDateTime DBRecordDate::fromText(const QString &text)
{
    return NSStringExtension::dateWithDefault(text, QDateTime());
}

ClassProperty::ClassProperty(QString name, PropertyKind kind, Reader read, Writer write)
    : m_name(std::move(name)), m_kind(kind), m_read(std::move(read)), m_write(std::move(write))
{
}

QString ClassProperty::type() const
{
    switch (m_kind) {
    case PropertyKind::Int32:
        return QStringLiteral("NSInteger");
    case PropertyKind::Int64:
        return QStringLiteral("long long");
    case PropertyKind::Float:
        return QStringLiteral("CGFloat");
    case PropertyKind::Text:
        return QStringLiteral("NSString");
    case PropertyKind::Date:
        return QStringLiteral("NSDate");
    case PropertyKind::Data:
        return QStringLiteral("NSData");
    }
    return {};
}

QVariant ClassProperty::storedValue(const void *record) const
{
    QVariant value = m_read(record);
    switch (m_kind) {
    case PropertyKind::Text:
        return value.toString().isNull() ? QVariant() : value;
    case PropertyKind::Data:
        return value.toByteArray().isNull() ? QVariant() : value;
    case PropertyKind::Date: {
        const QString text = DBRecordDate::toText(value.toDateTime());
        return text.isNull() ? QVariant() : QVariant(text);
    }
    default:
        return value;
    }
}

void ClassProperty::setStoredValue(void *record, const QVariant &value) const
{
    if (m_kind == PropertyKind::Date)
        m_write(record, QVariant(DBRecordDate::fromText(value.toString())));
    else
        m_write(record, value);
}
