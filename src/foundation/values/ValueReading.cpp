#include "foundation/values/ValueReading.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ValueReading {

namespace {

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

bool isFloatingType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool isUnsignedType(int typeId)
{
    return typeId == QMetaType::UInt || typeId == QMetaType::ULongLong || typeId == QMetaType::ULong
           || typeId == QMetaType::UShort || typeId == QMetaType::UChar;
}

qsizetype skipSpace(QStringView text, qsizetype i)
{
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

Kind kindOf(const QVariant &value)
{
    if (!value.isValid())
        return Kind::Absent;
    const int type = value.typeId();
    if (type == QMetaType::Nullptr)
        return Kind::Null;
    if (isNumberType(type))
        return Kind::Number;
    if (type == QMetaType::QString)
        return Kind::Text;
    if (type == QMetaType::QDateTime)
        return Kind::Date;
    return Kind::Other;
}

QString descriptionText(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::Absent: return {};
    case Kind::Null: return QStringLiteral("<null>");
    case Kind::Text: return value.toString();
    case Kind::Number: {
        const int type = value.typeId();
        if (type == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        if (isFloatingType(type))
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (isUnsignedType(type))
            return QString::number(value.toULongLong());
        return QString::number(value.toLongLong());
    }
    case Kind::Date: return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    case Kind::Other: break;
    }
    const QJsonDocument json = QJsonDocument::fromVariant(value);
    if (!json.isNull())
        return QString::fromUtf8(json.toJson(QJsonDocument::Indented));
    return value.toString();
}

qint64 integerReading(QStringView text)
{
    qsizetype i = skipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Accumulate toward the sign so the smallest value is reachable without overflow.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    qint64 result = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i) {
        const int digit = text.at(i).unicode() - u'0';
        if (negative) {
            if (result < (min + digit) / 10)
                return min;
            result = result * 10 - digit;
        } else {
            if (result > (max - digit) / 10)
                return max;
            result = result * 10 + digit;
        }
    }
    return result;
}

double floatingReading(QStringView text)
{
    const qsizetype begin = skipSpace(text, 0);
    qsizetype i = begin;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i)
        ++digits;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        for (; i < text.size() && isAsciiDigit(text.at(i)); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype e = i + 1;
        if (e < text.size() && (text.at(e) == u'+' || text.at(e) == u'-'))
            ++e;
        if (e < text.size() && isAsciiDigit(text.at(e))) {
            while (e < text.size() && isAsciiDigit(text.at(e)))
                ++e;
            i = e;
        }
    }
    const QByteArray number = text.mid(begin, i - begin).toLatin1();
    const char *first = number.constBegin();
    if (*first == '+')
        ++first; // from_chars reads no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(first, number.constEnd(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Too large saturates to infinity, too small to zero, keeping the sign as C's reading does.
        const bool negative = number.startsWith('-');
        const qsizetype e = std::max(number.indexOf('e'), number.indexOf('E'));
        const bool tiny = e >= 0 && number.indexOf('-', e) > e;
        value = tiny ? 0.0 : HUGE_VAL;
        return negative ? -value : value;
    }
    return value;
}

bool truthReading(QStringView text)
{
    qsizetype i = skipSpace(text, 0);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text.at(i);
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

qint64 integerOfNumber(const QVariant &number)
{
    const int type = number.typeId();
    if (isFloatingType(type)) {
        const double value = number.toDouble();
        if (std::isnan(value))
            return 0;
        if (value >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (value <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(value);
    }
    if (isUnsignedType(type)) {
        const quint64 value = number.toULongLong();
        return value > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(value);
    }
    return number.toLongLong();
}

std::optional<qint64> integerValue(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::Number: return integerOfNumber(value);
    case Kind::Text: return integerReading(value.toString());
    default: return std::nullopt;
    }
}

std::optional<double> floatingValue(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::Number: return value.toDouble();
    case Kind::Text: return floatingReading(value.toString());
    default: return std::nullopt;
    }
}

std::optional<qint64> wholeNumber(const QVariant &value)
{
    const int type = value.typeId();
    if (kindOf(value) == Kind::Text) {
        const QString text = value.toString().trimmed();
        qsizetype i = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
        if (i >= text.size())
            return std::nullopt;
        for (; i < text.size(); ++i)
            if (!isAsciiDigit(text.at(i)))
                return std::nullopt;
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    if (kindOf(value) != Kind::Number || type == QMetaType::Bool)
        return std::nullopt;
    if (isFloatingType(type)) {
        const double number = value.toDouble();
        // 2^63 itself is out of range; every double below it in magnitude converts exactly.
        if (!std::isfinite(number) || std::trunc(number) != number || number >= 9223372036854775808.0
            || number < -9223372036854775808.0)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (isUnsignedType(type)) {
        const quint64 number = value.toULongLong();
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    return value.toLongLong();
}

} // namespace ValueReading
