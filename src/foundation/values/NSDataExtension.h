#pragma once
// Digests, HMAC-SHA1 and the own Base64 codec of byte buffers.

#include <QByteArray>
#include <QString>

namespace NSDataExtension {

// The 16 raw digest bytes.
QByteArray MD5(const QByteArray &data);
// 32 upper-case hexadecimal digits; these texts name files on disk, so the case stays.
QString MD5EncodedString(const QByteArray &data);
// The 20 raw MAC bytes; the key is the UTF-8 of `key`.
QByteArray HMACSHA1EncodedDataWithKey(const QByteArray &data, const QString &key);

// Standard alphabet, "=" padding, no line breaks.
QString encodBase64(const QByteArray &data);
// Never fails: bytes outside the alphabet are skipped, "=" ends the data, and values
// of an incomplete last group without "=" are dropped.
QByteArray decodBase64(const QString &text);

} // namespace NSDataExtension
