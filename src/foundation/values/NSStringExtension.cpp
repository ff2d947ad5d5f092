#include "foundation/values/NSStringExtension.h"

#include "foundation/values/LocalDateText.h"
#include "foundation/values/NSDataExtension.h"
#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSObjectTypeConversion.h"
#include "foundation/values/NSStringZRDetection.h"
#include "foundation/values/NSStringZRURLEncoding.h"
#include "foundation/values/TextEncoding.h"
#include "foundation/values/ValueReading.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>

namespace NSStringExtension {

namespace {

QString hexDigest(const QString &text, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

QString pairText(const QString &key, const QVariant &value)
{
    return key + u'=' + URLEncodedString(NSObjectTypeConversion::asNSString(value));
}

} // namespace

QString trim(const QString &text)
{
    return text.trimmed();
}

bool empty(const QString &text)
{
    return text.isEmpty();
}

bool notEmpty(const QString &text)
{
    return !text.isEmpty();
}

bool is(const QString &text, const QString &other)
{
    return text == other;
}

bool isNot(const QString &text, const QString &other)
{
    return text != other;
}

bool isEmpty(const QString &text)
{
    return text.isNull() || text.trimmed().isEmpty();
}

bool stringIsEqualTo(const QString &text, const QString &other)
{
    if (text.isNull() || other.isNull())
        return text.isNull() && other.isNull();
    return text == other;
}

QString convertToJSONObject(const QString &text)
{
    QString json = u"{\"" + text + u"\"}";
    json.replace(u'=', QStringLiteral("\":\""));
    json.replace(u'&', QStringLiteral("\",\""));
    return json;
}

bool appendToFile(const QString &text, const QString &path, const char *encoding)
{
    const std::optional<QByteArray> encoded = TextEncoding::encode(text, encoding);
    if (!encoded)
        return false;
    const QByteArray &bytes = *encoded;
    if (QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        return file.write(bytes) == bytes.size();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QString asDecodeURI(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    return urlDecode(text);
}

QString MD5(const QString &text)
{
    return MD5EncodedString(text);
}

QString MD5EncodedString(const QString &text)
{
    return NSDataExtension::MD5EncodedString(text.toUtf8());
}

QString sha1(const QString &text)
{
    return hexDigest(text, QCryptographicHash::Sha1);
}

QString sha224(const QString &text)
{
    return hexDigest(text, QCryptographicHash::Sha224);
}

QString sha256(const QString &text)
{
    return hexDigest(text, QCryptographicHash::Sha256);
}

QString sha384(const QString &text)
{
    return hexDigest(text, QCryptographicHash::Sha384);
}

QString sha512(const QString &text)
{
    return hexDigest(text, QCryptographicHash::Sha512);
}

QByteArray HMACSHA1EncodedDataWithKey(const QString &text, const QString &key)
{
    return NSDataExtension::HMACSHA1EncodedDataWithKey(text.toUtf8(), key);
}

QString encodeBase64(const QString &text)
{
    if (text.isNull())
        return {};
    const QString encoded = QString::fromLatin1(text.toUtf8().toBase64());
    return encoded.isNull() ? QStringLiteral("") : encoded;
}

QString decodeBase64(const QString &text)
{
    if (text.isNull())
        return {};
    return TextEncoding::decode(QByteArray::fromBase64(text.toUtf8()), "UTF-8").value_or(QString());
}

QString URLEncodedString(const QString &text)
{
    return NSStringZRURLEncoding::urlEncodedString(text);
}

QString URLEncodedStringWithCFStringEncoding(const QString &text, const char *encoding)
{
    Q_UNUSED(encoding);
    return URLEncodedString(text);
}

QString urlEncode(const QString &text)
{
    return URLEncodedString(text);
}

QString urlDecode(const QString &text)
{
    return NSStringZRURLEncoding::urlDecodedString(text);
}

QString queryStringFromDictionary(const QVariantMap &dictionary)
{
    QStringList pairs;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        pairs.append(pairText(it.key(), it.value()));
    return pairs.join(u'&');
}

QString queryStringFromArray(const QVariantList &keysAndValues)
{
    const auto readable = [](const QVariant &v) {
        const auto kind = ValueReading::kindOf(v);
        return kind == ValueReading::Kind::Number || kind == ValueReading::Kind::Text;
    };
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < keysAndValues.size(); i += 2) {
        const QVariant &key = keysAndValues.at(i);
        const QVariant &value = keysAndValues.at(i + 1);
        if (readable(key) && readable(value))
            pairs.append(pairText(ValueReading::descriptionText(key), value));
    }
    return pairs.join(u'&');
}

QString queryStringFromKeyValues(const QVariantList &keysAndValues)
{
    QVariantMap dictionary;
    for (qsizetype i = 0; i + 1 < keysAndValues.size(); i += 2) {
        const QVariant &key = keysAndValues.at(i);
        const QVariant &value = keysAndValues.at(i + 1);
        if (!key.isValid() || !value.isValid())
            break;
        dictionary.insert(NSObjectTypeConversion::asNSString(key), value);
    }
    return queryStringFromDictionary(dictionary);
}

bool isValidateEmail(const QString &text)
{
    return NSStringZRDetection::isValidateEmail(text);
}

QString GUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QDateTime dateWithDefault(const QString &text, const QDateTime &defaultValue)
{
    if (text.isNull())
        return defaultValue;
    return LocalDateText::parse(text, LocalDateText::standardPattern());
}

QDateTime iso8601DateWithDefault(const QString &text, const QDateTime &defaultValue)
{
    if (text.isNull())
        return defaultValue;
    const QString work = text.size() == 19 ? text + QStringLiteral("+08:00") : text;
    const QDateTime date = NSDateExtension::dateFromISO8601String(work);
    return date.isValid() ? date : defaultValue;
}

} // namespace NSStringExtension
