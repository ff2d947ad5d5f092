#pragma once
// How loosely typed values (decoded JSON, stored rows) are read as text, integers,
// floating numbers and truth values. Every typed getter and conversion shares these
// readings, so a number sent as text and a text sent as a number read the same.

#include <QString>
#include <QStringView>

#include <optional>

class QVariant;

namespace ValueReading {

enum class Kind { Absent, Null, Number, Text, Date, Other };

// Absent is an invalid QVariant; Null is the JSON null (a QVariant holding nullptr).
Kind kindOf(const QVariant &value);

// A text is itself; a number its shortest decimal text ("12", "1.5", "-3", a boolean
// "1" or "0"); the null value "<null>"; a date, list or map a description of it.
// An absent value gives a null QString.
QString descriptionText(const QVariant &value);

// Leading white space, an optional sign, then decimal digits up to the first other
// character; no digits give 0; out-of-range values saturate.
qint64 integerReading(QStringView text);
// Leading white space, then a decimal floating-point number with optional exponent;
// nothing readable gives 0.
double floatingReading(QStringView text);
// After leading white space, an optional sign and leading zeros, the first character
// is one of "YyTt" or a digit 1-9.
bool truthReading(QStringView text);

// A number value read as a signed 64-bit integer: truncated toward zero, saturating.
qint64 integerOfNumber(const QVariant &number);

// A number or a text read as an integer or a floating number; anything else (absent,
// null, a date, a list or a map) gives nothing.
std::optional<qint64> integerValue(const QVariant &value);
std::optional<double> floatingValue(const QVariant &value);
// A whole number and nothing else: an integer, a floating number without a fraction, or
// a text that is only an optionally signed run of decimal digits (white space around it
// allowed), each within 64 bits. A boolean, "200abc", 200.9 or an empty text give nothing.
std::optional<qint64> wholeNumber(const QVariant &value);

} // namespace ValueReading
