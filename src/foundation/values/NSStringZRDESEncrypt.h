#pragma once
// Single DES in CBC mode with PKCS#7 padding, to upper-case hexadecimal text. An old
// obfuscation kept for what peers expect; it protects nothing and must not be used
// for secrets. The Base64 pair does what NSStringExtension's does.

#include <QString>

namespace NSStringZRDESEncrypt {

// Key and initialisation vector are both the first 8 UTF-8 bytes of `key`. None for a
// key shorter than 8 bytes, for 1024 or more bytes of input, or when the cipher fails.
QString hexStringByDesEncryptWithString(const QString &text, const QString &key);

QString encodeBase64(const QString &text);
QString decodeBase64(const QString &text);

} // namespace NSStringZRDESEncrypt
