#pragma once
// A local text book's file as text, and the chapter headings found in it. The file's
// character set is named by uchardet and decoded as Qt decodes it (GB18030, the common
// case, by the C library's iconv wherever that makes the same text, several times
// faster); lines are found in the decoded text (UTF-16 has no line-feed bytes of its
// own), and every offset counts UTF-16 units of the decoded text. Pure and thread-safe:
// splitting runs off the main thread.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace LocalBookText {

// The detector's name for the character set of `bytes`; empty when it names none.
QByteArray detectCharset(QByteArrayView bytes);

// The decoding used for a detector's answer: one of the sets a local book may come in,
// UTF-8 for any other answer or none.
QByteArray decodingFor(const QByteArray &detectedCharset);

// `bytes` decoded as Qt's decoder for `decoding` (a name decodingFor answers) decodes
// them from a file's start, by iconv where that makes the same text; nothing where Qt's
// decoder reports an error.
std::optional<QString> decodeAs(QByteArrayView bytes, const QByteArray &decoding);

// `bytes` decoded with the decoding for `detectedCharset`; nothing when the bytes are
// not valid in it (or Qt cannot decode that set), or when what they decode to is not
// text (see looksLikeText). The detector names some single-byte set for any bytes at
// all, and those sets decode every byte, so validity alone does not tell a picture or
// an archive renamed to ".txt" from a book.
std::optional<QString> decode(QByteArrayView bytes, const QByteArray &detectedCharset);

// Whether a decoded text reads as a book: at most one character in a hundred is a
// control character other than the white-space ones (tab, line and page breaks), a
// replacement character, a lone surrogate half, a noncharacter or an unassigned code
// point.
bool looksLikeText(QStringView text);

// Detects and decodes in one step.
std::optional<QString> decode(QByteArrayView bytes);

struct Heading {
    QString title;
    // Running number from 1; 0 for the entry of the text before the first heading.
    qint64 sno = 0;
    // UTF-16 offset of the heading line's start in the text.
    qint64 pos = 0;
};

// The title of the entry for the text before the first heading.
QString prefaceTitle();

// Headings of the text's lines in order, the entry "起始" (sno 0, pos 0) right after
// the first heading when any line came before it. A heading is a line of at most 79
// characters after trimming that the heading pattern matches.
QList<Heading> findHeadings(QStringView text);

} // namespace LocalBookText
