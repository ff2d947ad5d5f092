#include "shell/web/BridgeData.h"

#include <QRegularExpression>

#include <cmath>

namespace BridgeData {

namespace {

bool isMissing(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

std::optional<qint64> idForKey(const QVariantMap &data, const QString &key)
{
    const QVariant value = data.value(key);
    if (isMissing(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::ULongLong: {
        bool ok = false;
        const qint64 id = value.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Beyond 2^53 a double no longer says which integer it was.
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
            return std::nullopt;
        return qint64(number);
    }
    case QMetaType::QString: {
        static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,18}$"));
        const QString text = value.toString();
        if (!decimal.match(text).hasMatch())
            return std::nullopt;
        return text.toLongLong();
    }
    default: return std::nullopt;
    }
}

std::optional<QString> textForKey(const QVariantMap &data, const QString &key)
{
    const QVariant value = data.value(key);
    if (isMissing(value))
        return QString();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> novelIdFromBookUrl(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('='));
    if (parts.size() != 2 || parts.at(1).isEmpty())
        return std::nullopt;
    return idForKey({{QStringLiteral("id"), parts.at(1)}}, QStringLiteral("id"));
}

} // namespace BridgeData
