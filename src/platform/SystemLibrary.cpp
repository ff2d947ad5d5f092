#include "platform/SystemLibrary.h"

#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace platform::SystemLibrary {

void *resolve(const char *name, int version, const char *symbol)
{
    static QMutex mutex;
    // Null for a library that could not be opened, so that it is not tried again. Never
    // unloaded: the functions found stay in use to the end of the process.
    static QHash<QByteArray, std::shared_ptr<QLibrary>> libraries;
    QMutexLocker locker(&mutex);
    const QByteArray key = QByteArray(name) + '.' + QByteArray::number(version);
    auto found = libraries.find(key);
    if (found == libraries.end()) {
        auto library = std::make_shared<QLibrary>(QString::fromLatin1(name), version);
        if (!library->load()) {
            qWarning("library %s cannot be opened: %s", name, qPrintable(library->errorString()));
            library.reset();
        }
        found = libraries.insert(key, library);
    }
    if (!*found)
        return nullptr;
    void *function = reinterpret_cast<void *>((*found)->resolve(symbol));
    if (!function)
        qWarning("library %s has no function %s", name, symbol);
    return function;
}

} // namespace platform::SystemLibrary
