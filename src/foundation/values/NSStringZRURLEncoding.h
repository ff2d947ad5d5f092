#pragma once
// Percent-encoding of texts in URLs. Only the RFC 3986 unreserved characters
// (ASCII letters, digits, "-", ".", "_", "~") stay as they are; every other byte is
// written as "%" and two upper-case hexadecimal digits. Encodings are named as
// QStringEncoder knows them ("UTF-8", "GB18030", "Big5" …).

#include <QString>

namespace NSStringZRURLEncoding {

QString urlEncodedString(const QString &text);
// None when the text cannot be written in the encoding.
QString urlEncodedStringUsingEncoding(const QString &text, const char *encoding);

// Decodes every "%" with two hexadecimal digits; "+" stays "+". None when a "%" lacks
// its two digits or the bytes are not valid text in the encoding.
QString urlDecodedString(const QString &text);
QString urlDecodedStringUsingEncoding(const QString &text, const char *encoding);

} // namespace NSStringZRURLEncoding
