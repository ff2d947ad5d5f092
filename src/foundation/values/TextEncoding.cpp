#include "foundation/values/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextEncoding {

std::optional<QByteArray> encode(const QString &text, const char *encoding)
{
    // Not stateless: Qt's stateless Latin-1 encoder reports no unencodable characters.
    QStringEncoder encoder(encoding);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QString> decode(const QByteArray &bytes, const char *encoding)
{
    // Stateless, so a sequence cut at the end counts as an error instead of waiting for more.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.isNull())
        return QStringLiteral("");
    return text;
}

} // namespace TextEncoding
