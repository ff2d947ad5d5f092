#pragma once
// One table of a record's fields serves both of its forms: `read` takes the service's
// (or a stored) object into the record and `write` gives the stored form. A field names
// its member, its key, whether it sits in the object's "expand" map and, for a time, how
// a time without a zone is read. Reading takes every field through the table's
// RecordFields rules (a text may name a rule of its own); writing puts numbers and
// truths always (or, for a field that says so, unless 0), texts unless null, times as
// ShelfTime::format unless invalid, lists as they are, a list that may be missing only
// when present, and the "expand" map whenever it holds a field.

#include "foundation/values/RecordFields.h"
#include "foundation/values/ShelfTime.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace RecordTable {

// The service's zone, UTC+08:00.
constexpr int kServiceOffsetSeconds = 8 * 3600;

enum class Place { Object, Expand };

// How a time without a zone is read: as UTC, in the service's zone, or in the service's
// zone only in its own 19-character form ("yyyy-MM-ddTHH:mm:ss", no fraction).
enum class Zoneless { Utc, Service, ServiceWhole };

// Whether a number is written when it is 0.
enum class Written { Always, UnlessZero };

template <class Record>
struct Field {
    using Member = std::variant<qint64 Record::*, QString Record::*, bool Record::*, QDateTime Record::*,
                                QVariantList Record::*, std::optional<QVariantList> Record::*>;

    const char *key;
    Member member;
    Place place = Place::Object;
    Zoneless zoneless = Zoneless::Utc;
    // A text read under another rule than the table's.
    std::optional<RecordFields::Texts> texts = std::nullopt;
    Written written = Written::Always;
};

template <class Record>
class Table {
public:
    Table(RecordFields::Rules rules, std::initializer_list<Field<Record>> fields) : m_rules(rules), m_fields(fields) {}

    // Times the table reads in the service's zone are read at `serviceOffsetSeconds`.
    Record read(const QVariantMap &object, int serviceOffsetSeconds = kServiceOffsetSeconds) const
    {
        const QVariantMap expand = object.value(kExpandKey).toMap();
        Record record;
        for (const Field<Record> &field : m_fields) {
            const QVariantMap &from = field.place == Place::Expand ? expand : object;
            const QString key = QLatin1String(field.key);
            std::visit(
                [&](auto member) {
                    using Value = std::remove_reference_t<decltype(record.*member)>;
                    if constexpr (std::is_same_v<Value, qint64>)
                        record.*member = m_rules.integer(from, key);
                    else if constexpr (std::is_same_v<Value, QString>)
                        record.*member = RecordFields::text(from.value(key), field.texts.value_or(m_rules.texts));
                    else if constexpr (std::is_same_v<Value, bool>)
                        record.*member = m_rules.boolean(from, key);
                    else if constexpr (std::is_same_v<Value, QDateTime>)
                        record.*member = time(from, key, field.zoneless, serviceOffsetSeconds);
                    else if constexpr (std::is_same_v<Value, QVariantList>)
                        record.*member = from.value(key).toList();
                    else
                        record.*member = RecordFields::list(from.value(key));
                },
                field.member);
        }
        return record;
    }

    QVariantMap write(const Record &record) const
    {
        QVariantMap object;
        QVariantMap expand;
        for (const Field<Record> &field : m_fields) {
            QVariantMap &to = field.place == Place::Expand ? expand : object;
            const QString key = QLatin1String(field.key);
            std::visit(
                [&](auto member) {
                    const auto &value = record.*member;
                    using Value = std::remove_cvref_t<decltype(value)>;
                    if constexpr (std::is_same_v<Value, QString>)
                        ShelfJson::putText(to, key, value);
                    else if constexpr (std::is_same_v<Value, QDateTime>)
                        ShelfJson::putDate(to, key, value);
                    else if constexpr (std::is_same_v<Value, std::optional<QVariantList>>) {
                        if (value)
                            to.insert(key, *value);
                    } else if constexpr (std::is_same_v<Value, qint64>) {
                        if (value != 0 || field.written == Written::Always)
                            to.insert(key, value);
                    } else
                        to.insert(key, value);
                },
                field.member);
        }
        if (!expand.isEmpty())
            object.insert(kExpandKey, expand);
        return object;
    }

private:
    static inline const QString kExpandKey = QStringLiteral("expand");

    QDateTime time(const QVariantMap &from, const QString &key, Zoneless zoneless, int serviceOffsetSeconds) const
    {
        const QString text = m_rules.text(from, key);
        const bool inServiceZone = zoneless == Zoneless::Service || (zoneless == Zoneless::ServiceWhole && text.size() == 19);
        return ShelfTime::parse(text, inServiceZone ? serviceOffsetSeconds : 0);
    }

    RecordFields::Rules m_rules;
    std::vector<Field<Record>> m_fields;
};

} // namespace RecordTable
