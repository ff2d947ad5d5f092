/*
 * Keeps a key-value map in memory and mirrors it to one JSON file. The constructor loads the file
 * once; later reads come from the map alone, while a change rewrites the whole file before
 * returning. Each instance's mutex guards its map and writes, and a separate one guards the shared
 * instance.
 */
#include "platform/UserDefaults.h"

#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>

namespace platform {

struct UserDefaults::Impl {
    QString filePath;
    mutable QMutex mutex;
    QVariantMap values;

    // Call with the mutex held, as no lock is taken here. QSaveFile replaces the old file only on
    // commit, so a failed write keeps the previous contents.
    bool write()
    {
        QSaveFile file(filePath);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
        return file.commit();
    }
};

namespace {
QMutex standardMutex;
std::unique_ptr<UserDefaults> standardInstance;
} // namespace

UserDefaults &UserDefaults::standard()
{
    QMutexLocker lock(&standardMutex);
    if (!standardInstance) {
        standardInstance = std::make_unique<UserDefaults>(
            QDir(Sandbox::preferencesPath()).filePath(QStringLiteral("defaults.json")));
    }
    return *standardInstance;
}

void UserDefaults::resetStandard()
{
    QMutexLocker lock(&standardMutex);
    // References obtained earlier from standard() dangle after this.
    standardInstance.reset();
}

UserDefaults::UserDefaults(const QString &filePath) : d(std::make_unique<Impl>())
{
    d->filePath = filePath;
    QFile file(filePath);
    // A missing or malformed file leaves the map empty.
    if (file.open(QIODevice::ReadOnly))
        d->values = QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

UserDefaults::~UserDefaults() = default;

QVariant UserDefaults::value(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    return d->values.value(key);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    // Must come before locking: remove() takes the same non-recursive mutex and would deadlock.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    QMutexLocker lock(&d->mutex);
    d->values.insert(key, value);
    d->write();
}

void UserDefaults::remove(const QString &key)
{
    QMutexLocker lock(&d->mutex);
    // An absent key causes no write.
    if (d->values.remove(key))
        d->write();
}

bool UserDefaults::synchronize()
{
    QMutexLocker lock(&d->mutex);
    return d->write();
}

} // namespace platform
