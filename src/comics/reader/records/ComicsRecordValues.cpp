#include "comics/reader/records/ComicsRecordValues.h"

#include "BookShelf/ShelfRecords.h"
#include "foundation/values/ValueReading.h"

namespace ComicsRecordValues {

namespace {
constexpr int kServiceOffset = 8 * 3600;
}

qint64 integer(const QVariantMap &object, const QString &key)
{
    return ValueReading::integerValue(object.value(key)).value_or(0);
}

bool boolean(const QVariantMap &object, const QString &key)
{
    const QVariant value = object.value(key);
    switch (ValueReading::kindOf(value)) {
    case ValueReading::Kind::Number:
        return value.typeId() == QMetaType::Bool ? value.toBool() : ValueReading::floatingValue(value).value_or(0) != 0;
    case ValueReading::Kind::Text:
        return ValueReading::truthReading(value.toString());
    default:
        return false;
    }
}

QString text(const QVariantMap &object, const QString &key)
{
    const QVariant value = object.value(key);
    const ValueReading::Kind kind = ValueReading::kindOf(value);
    if (kind != ValueReading::Kind::Text && kind != ValueReading::Kind::Number)
        return {};
    return ValueReading::descriptionText(value);
}

std::optional<QVariantList> list(const QVariantMap &object, const QString &key)
{
    const QVariant value = object.value(key);
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return value.toList();
}

QDateTime serviceTime(const QVariantMap &object, const QString &key)
{
    const QVariant value = object.value(key);
    if (value.typeId() != QMetaType::QString)
        return {};
    QString time = value.toString();
    if (time.size() == 19)
        time += QStringLiteral("+08:00");
    // A zoneless time of another form (a fraction of a second) is the service's too.
    return ShelfTime::parse(time, kServiceOffset);
}

} // namespace ComicsRecordValues
