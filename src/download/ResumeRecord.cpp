#include "download/ResumeRecord.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr qsizetype kMaxRecordSize = 16 * 1024;
constexpr qsizetype kMaxValidatorSize = 512;

// A validator goes back out as a header value: visible ASCII and spaces only.
bool isHeaderSafe(const QByteArray &value)
{
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7e)
            return false;
    }
    return true;
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

std::optional<ResumeRecord> ResumeRecord::parse(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kMaxRecordSize)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue url = object.value(QLatin1String("url"));
    const QJsonValue bytes = object.value(QLatin1String("bytes"));
    const QJsonValue validator = object.value(QLatin1String("validator"));
    const QJsonValue total = object.value(QLatin1String("total"));
    if (!url.isString() || !bytes.isDouble() || !validator.isString())
        return std::nullopt;
    const double count = bytes.toDouble();
    // Exact integers only: a double beyond 2^53 could not name a byte offset.
    if (!(count >= 0) || count > 9007199254740992.0 || count != static_cast<double>(static_cast<qint64>(count)))
        return std::nullopt;
    ResumeRecord record;
    record.url = url.toString();
    record.bytes = static_cast<qint64>(count);
    record.validator = validator.toString().toLatin1();
    if (!isWebAddress(record.url) || validator.toString().size() > kMaxValidatorSize
        || validator.toString() != QString::fromLatin1(record.validator) || !isHeaderSafe(record.validator))
        return std::nullopt;
    if (total.isDouble()) {
        const double length = total.toDouble();
        if (length >= 0 && length <= 9007199254740992.0 && length == static_cast<double>(static_cast<qint64>(length)))
            record.total = static_cast<qint64>(length);
        if (record.total >= 0 && record.bytes > record.total)
            return std::nullopt;
    }
    return record;
}

QByteArray ResumeRecord::serialize() const
{
    QJsonObject object{{QStringLiteral("url"), url},
                       {QStringLiteral("bytes"), static_cast<double>(bytes)},
                       {QStringLiteral("validator"), QString::fromLatin1(validator)}};
    if (total >= 0)
        object.insert(QStringLiteral("total"), static_cast<double>(total));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ResumeRecord> ResumeRecord::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRecordSize)
        return std::nullopt;
    return parse(file.readAll());
}

bool ResumeRecord::write(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(serialize());
    return file.commit();
}
