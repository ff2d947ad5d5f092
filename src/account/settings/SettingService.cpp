#include "account/settings/SettingService.h"
#include <QHash>
#include <QMutex>
static QMutex m; static QHash<QString, QString> values;
SettingService &SettingService::sharedInstance() { static SettingService s; return s; }
SettingService::SettingService() = default;
std::optional<Setting> SettingService::settingByKey(const QString &key) const { QMutexLocker l(&m); if (!values.contains(key)) return std::nullopt; Setting s; s.setKey(key); s.setValue(values.value(key)); return s; }
QString SettingService::valueForKey(const QString &key) const { auto s = settingByKey(key); return s ? s->value() : QString(); }
void SettingService::saveValue(const QString &value, const QString &key) { QMutexLocker l(&m); values.insert(key, value); }
qint64 SettingService::integerForKey(const QString &key) const { return integerValue(valueForKey(key)); }
void SettingService::saveInteger(qint64 v, const QString &key) { saveValue(QString::number(v), key); }
qint64 SettingService::longLongForKey(const QString &key) const { return integerForKey(key); }
void SettingService::saveLongLong(qint64 v, const QString &key) { saveInteger(v, key); }
void SettingService::removeSetting(const Setting &s) { removeSettingForKey(s.key()); }
void SettingService::removeSettingForKey(const QString &key) { QMutexLocker l(&m); values.remove(key); }
qint64 SettingService::integerValue(const QString &text) { return text.trimmed().toLongLong(); }
