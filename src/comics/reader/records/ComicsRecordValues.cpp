#include "comics/reader/records/ComicsRecordValues.h"

#include "BookShelf/ShelfRecords.h"
#include "foundation/values/RecordFields.h"

namespace ComicsRecordValues {

namespace {
constexpr int kServiceOffset = 8 * 3600;
}

using RecordFields::Integers;
using RecordFields::Texts;
using RecordFields::Truths;

namespace {
constexpr RecordFields::Rules kComicFields{Integers::Lenient, Texts::TextOrNumber, Truths::Lenient};
}

qint64 integer(const QVariantMap &object, const QString &key) { return kComicFields.integer(object, key); }
bool boolean(const QVariantMap &object, const QString &key) { return kComicFields.boolean(object, key); }
QString text(const QVariantMap &object, const QString &key) { return kComicFields.text(object, key); }

std::optional<QVariantList> list(const QVariantMap &object, const QString &key)
{
    return RecordFields::list(object.value(key));
}

QDateTime serviceTime(const QVariantMap &object, const QString &key)
{
    const QVariant value = object.value(key);
    if (value.typeId() != QMetaType::QString)
        return {};
    QString time = value.toString();
    if (time.size() == 19)
        time += QStringLiteral("+08:00");
    // A zoneless time of another form (a fraction of a second) is the service's too.
    return ShelfTime::parse(time, kServiceOffset);
}

} // namespace ComicsRecordValues
