#include "foundation/values/NSDataExtension.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace NSDataExtension {

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

QByteArray MD5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

QString MD5EncodedString(const QByteArray &data)
{
    return QString::fromLatin1(MD5(data).toHex().toUpper());
}

QByteArray HMACSHA1EncodedDataWithKey(const QByteArray &data, const QString &key)
{
    return QMessageAuthenticationCode::hash(data, key.toUtf8(), QCryptographicHash::Sha1);
}

QString encodBase64(const QByteArray &data)
{
    QString text;
    text.reserve((data.size() + 2) / 3 * 4);
    const auto byteAt = [&](qsizetype i) { return i < data.size() ? quint32(quint8(data.at(i))) : 0u; };
    for (qsizetype i = 0; i < data.size(); i += 3) {
        const quint32 group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        const qsizetype present = qMin<qsizetype>(3, data.size() - i);
        for (int k = 0; k < 4; ++k) {
            if (k <= present)
                text.append(QLatin1Char(alphabet[(group >> (18 - 6 * k)) & 0x3F]));
            else
                text.append(QLatin1Char('='));
        }
    }
    return text.isNull() ? QStringLiteral("") : text;
}

QByteArray decodBase64(const QString &text)
{
    const QByteArray input = text.toUtf8();
    QByteArray data;
    data.reserve(input.size() / 4 * 3);
    quint32 group = 0;
    int count = 0;
    for (const char c : input) {
        if (c == '=') {
            // Two values carry one byte, three carry two; a lone value carries its top bits.
            if (count == 1 || count == 2)
                data.append(char(group << (18 - 6 * (count - 1)) >> 16));
            else if (count == 3)
                data.append(char(group >> 10)).append(char(group >> 2));
            break;
        }
        const int value = base64Value(c);
        if (value < 0)
            continue;
        group = group << 6 | quint32(value);
        if (++count == 4) {
            data.append(char(group >> 16)).append(char(group >> 8)).append(char(group));
            group = 0;
            count = 0;
        }
    }
    return data;
}

} // namespace NSDataExtension
