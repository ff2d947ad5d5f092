/*
 * Turns text into percent-encoded bytes of a named encoding and back. Encoding converts the whole
 * text first and then escapes byte by byte; decoding gathers neighbouring escapes and converts
 * them together, since one character may span several bytes. A null result stands for failure or
 * null input, so successful results pass through present() to stay non-null even when empty.
 */
#include "foundation/values/NSStringZRURLEncoding.h"

#include "foundation/values/TextEncoding.h"

#include <QByteArray>

namespace NSStringZRURLEncoding {

namespace {

// Plain ASCII ranges are compared instead of locale-dependent character tests, so bytes of 0x80
// and above are always escaped.
bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_'
           || c == '~';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Empty results are texts, not "none".
QString present(QString text)
{
    if (text.isNull())
        return QStringLiteral("");
    return text;
}

} // namespace

QString urlEncodedString(const QString &text)
{
    return urlEncodedStringUsingEncoding(text, "UTF-8");
}

QString urlEncodedStringUsingEncoding(const QString &text, const char *encoding)
{
    if (text.isNull())
        return {};
    const std::optional<QByteArray> encoded = TextEncoding::encode(text, encoding);
    if (!encoded)
        return {};
    const QByteArray &bytes = *encoded;
    static const char digits[] = "0123456789ABCDEF";
    QString result;
    // Three characters per byte is the worst case, when every byte is escaped.
    result.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            result.append(QLatin1Char(c));
        } else {
            // Where char is signed, a byte such as 0xE4 is negative and its shift would give a
            // negative index; as unsigned it yields "E4".
            const auto byte = static_cast<unsigned char>(c);
            result.append(QLatin1Char('%'));
            result.append(QLatin1Char(digits[byte >> 4]));
            result.append(QLatin1Char(digits[byte & 0xF]));
        }
    }
    return present(result);
}

QString urlDecodedString(const QString &text)
{
    return urlDecodedStringUsingEncoding(text, "UTF-8");
}

QString urlDecodedStringUsingEncoding(const QString &text, const char *encoding)
{
    if (text.isNull())
        return {};
    // Each run of escapes is one byte sequence in the encoding; other characters stay.
    QString result;
    QByteArray run;
    // Converts the gathered bytes and empties the run; false means they were not valid in the
    // encoding. An empty run succeeds without a conversion.
    const auto flushRun = [&]() {
        if (run.isEmpty())
            return true;
        const std::optional<QString> decoded = TextEncoding::decode(run, encoding);
        run.clear();
        if (decoded)
            result.append(*decoded);
        return decoded.has_value();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'%') {
            // The run goes out before the plain character, which keeps the order of the text.
            if (!flushRun())
                return {};
            result.append(text.at(i));
            continue;
        }
        // The bounds test covers both digits, so "%4" at the end is rejected without reading past
        // the text.
        const int high = i + 2 < text.size() ? hexValue(text.at(i + 1)) : -1;
        const int low = high >= 0 ? hexValue(text.at(i + 2)) : -1;
        if (low < 0)
            return {};
        run.append(char(high << 4 | low));
        // With the loop's own step this passes all three characters of the escape.
        i += 2;
    }
    // A text ending in an escape, such as "%41", still has its bytes waiting here.
    if (!flushRun())
        return {};
    return present(result);
}

} // namespace NSStringZRURLEncoding
