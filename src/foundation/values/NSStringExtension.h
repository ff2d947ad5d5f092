#pragma once
// Text helpers: tests, digests, Base64, percent-encoding, query strings and the date
// readings of texts. A missing text is a null QString; every text becomes bytes as UTF-8.

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QDateTime;

namespace NSStringExtension {

// Without leading and trailing white space and line breaks.
QString trim(const QString &text);
bool empty(const QString &text);
bool notEmpty(const QString &text);
bool is(const QString &text, const QString &other);
bool isNot(const QString &text, const QString &other);
// True for a missing text or one that is empty after trim().
bool isEmpty(const QString &text);
// Both missing: true; exactly one missing: false; else text equality.
bool stringIsEqualTo(const QString &text, const QString &other);

// "a=1&b=2" becomes {"a":"1","b":"2"} by plain replacement; nothing is escaped or parsed.
QString convertToJSONObject(const QString &text);
// Appends the text in `encoding` to an existing file, or writes a new file atomically.
// False when the text cannot be written in the encoding or the file cannot be written.
bool appendToFile(const QString &text, const QString &path, const char *encoding);
// "" for an empty text; else urlDecode().
QString asDecodeURI(const QString &text);

// 32 upper-case hexadecimal digits (MD5 and MD5EncodedString are the same).
QString MD5(const QString &text);
QString MD5EncodedString(const QString &text);
// Lower-case hexadecimal digits.
QString sha1(const QString &text);
QString sha224(const QString &text);
QString sha256(const QString &text);
QString sha384(const QString &text);
QString sha512(const QString &text);
// The 20 raw MAC bytes of the text under the key.
QByteArray HMACSHA1EncodedDataWithKey(const QString &text, const QString &key);

QString encodeBase64(const QString &text);
// None when the decoded bytes are not valid UTF-8.
QString decodeBase64(const QString &text);

// Every character but the RFC 3986 unreserved ones escaped from UTF-8, upper-case hex.
QString URLEncodedString(const QString &text);
// Always UTF-8, whatever encoding is named.
QString URLEncodedStringWithCFStringEncoding(const QString &text, const char *encoding);
QString urlEncode(const QString &text);
QString urlDecode(const QString &text);

// key=value pairs joined by "&" in the map's key order; values are read as text
// (NSObjectTypeConversion::asNSString) and percent-encoded, keys are written unchanged.
QString queryStringFromDictionary(const QVariantMap &dictionary);
// key, value, key, value …: numbers as decimal text, texts unchanged; a pair holding
// any other kind is left out. Values are percent-encoded, keys not.
QString queryStringFromArray(const QVariantList &keysAndValues);
// key, value, key, value … up to the first missing (invalid) element; a repeated key
// keeps its last value.
QString queryStringFromKeyValues(const QVariantList &keysAndValues);

bool isValidateEmail(const QString &text);
// A fresh random UUID, 36 upper-case characters in groups 8-4-4-4-12.
QString GUIDString();

// "yyyy-MM-dd HH:mm:ss" in the device's time zone; none when it does not parse; the
// default only for a missing text.
QDateTime dateWithDefault(const QString &text, const QDateTime &defaultValue);
// A 19-character text gets "+08:00" first; then NSDateExtension::dateFromISO8601String,
// or the default when that gives none.
QDateTime iso8601DateWithDefault(const QString &text, const QDateTime &defaultValue);

} // namespace NSStringExtension
