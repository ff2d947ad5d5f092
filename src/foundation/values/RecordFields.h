#pragma once
// How the record readers (shelf, audio drama, comic records) take a field out of an
// object decoded from the service's JSON or from a stored record. A reader reads every
// field through these rules, naming its own; the rules differ where the readers
// always differed, so each keeps reading its fields as it did:
//
//   integers  Converted: a number, a boolean or a text of a whole number (QVariant's
//                        own conversion); anything else 0.
//             CountOrFraction: the same, and a fractional number or text ("12.5")
//                        truncated toward zero.
//             Lenient:   ValueReading's rule (a text's leading digits, "12abc" is 12).
//   texts     TextOnly:  a text; anything else a null text.
//             AnyScalar: a text, a number or a boolean as its text; a null, a list or
//                        a map a null text.
//             TextOrNumber: a text, or a number as its shortest decimal text.
//   truths    Converted: QVariant's own conversion ("false", "0" and "" are false).
//             Lenient:   a number is true unless 0; a text by ValueReading's rule.
//
// A missing key or the JSON null reads as 0, false or a null text under every rule.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace RecordFields {

enum class Integers { Converted, CountOrFraction, Lenient };
enum class Texts { TextOnly, AnyScalar, TextOrNumber };
enum class Truths { Converted, Lenient };

qint64 integer(const QVariant &value, Integers rule);
QString text(const QVariant &value, Texts rule);
bool truth(const QVariant &value, Truths rule);

// One reader's rules, reading a field of an object by key.
struct Rules {
    Integers integers;
    Texts texts;
    Truths truths;

    qint64 integer(const QVariantMap &object, const QString &key) const
    {
        return RecordFields::integer(object.value(key), integers);
    }
    QString text(const QVariantMap &object, const QString &key) const
    {
        return RecordFields::text(object.value(key), texts);
    }
    bool boolean(const QVariantMap &object, const QString &key) const
    {
        return RecordFields::truth(object.value(key), truths);
    }
};

// A list (or a list of texts) as a list; anything else nothing.
std::optional<QVariantList> list(const QVariant &value);

} // namespace RecordFields
