/*
 * Loads shared libraries on demand and looks up functions in them by symbol name. Both public
 * functions read one table keyed by module name and hold one mutex for their whole run, so two
 * threads asking for the same module cannot load it twice. Table entries are never removed.
 */
#include "platform/LoadableModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace platform::LoadableModule {

namespace {

QString modulePath(const QString &name)
{
    const QString file = QStringLiteral("lib%1.so").arg(name);
    // The executable's folder is known only once the application object exists; before that the
    // build folder alone is tried.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(file);
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QDir(QStringLiteral(LINTROVE_BUILD_MODULE_DIR)).filePath(file);
}

QMutex &modulesMutex()
{
    static QMutex mutex;
    return mutex;
}

// Null for a module that could not be loaded, so that it is not tried again.
QHash<QString, std::shared_ptr<QLibrary>> &modules()
{
    static QHash<QString, std::shared_ptr<QLibrary>> loaded;
    return loaded;
}

} // namespace

bool isLoaded(const QString &name)
{
    QMutexLocker locker(&modulesMutex());
    // An absent entry and a failed load both give null, so both answer false.
    return modules().value(name) != nullptr;
}

void *resolve(const QString &name, const char *symbol)
{
    QMutexLocker locker(&modulesMutex());
    QHash<QString, std::shared_ptr<QLibrary>> &modules = LoadableModule::modules();
    auto found = modules.find(name);
    if (found == modules.end()) {
        auto library = std::make_shared<QLibrary>(modulePath(name));
        if (!library->load()) {
            qWarning("module %s cannot be loaded: %s", qPrintable(name), qPrintable(library->errorString()));
            library.reset();
        }
        found = modules.insert(name, library);
    }
    // A repeated request for a failed module ends here without a second warning.
    if (!*found)
        return nullptr;
    void *function = reinterpret_cast<void *>((*found)->resolve(symbol));
    if (!function)
        qWarning("module %s has no function %s", qPrintable(name), symbol);
    return function;
}

} // namespace platform::LoadableModule
