#pragma once
// Typed reading of answers and rows: a missing field, a JSON null, a number sent as
// text or a text sent as a number all read as a usable value, never as an error.
//
//   getter          absent  null      number               text
//   stringForKey    none    "<null>"  its decimal text     the text
//   intForKey …     0       0         truncated toward 0   integer reading
//   numberForKey    none    0         qlonglong of that    qlonglong of integer reading
//   double/float    0       0         its value            floating reading
//   boolForKey      false   false     non-zero             truth reading
//   dateForKey      none    none      none                 local "yyyy-MM-dd HH:mm:ss"
//   iso8601Date…    none    none      none                 ISO 8601, zone-less = +08:00

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDateTime;
struct QMetaObject;

namespace NSDictionaryExtension {

QString stringForKey(const QVariantMap &dictionary, const QString &key);
qint64 intForKey(const QVariantMap &dictionary, const QString &key);
qint64 longForKey(const QVariantMap &dictionary, const QString &key);
qint64 longLongForKey(const QVariantMap &dictionary, const QString &key);
// A qlonglong, or an invalid QVariant for an absent key.
QVariant numberForKey(const QVariantMap &dictionary, const QString &key);
float floatForKey(const QVariantMap &dictionary, const QString &key);
double doubleForKey(const QVariantMap &dictionary, const QString &key);
bool boolForKey(const QVariantMap &dictionary, const QString &key);
// Invalid QDateTime for none; a stored date is returned as it is.
QDateTime dateForKey(const QVariantMap &dictionary, const QString &key);
QDateTime iso8601DateForKey(const QVariantMap &dictionary, const QString &key);

// The names of the properties `model` declares itself (not its bases'), each mapped to itself.
QVariantMap qk_identityPropertyMapWithModel(const QMetaObject &model);

} // namespace NSDictionaryExtension
