#include "platform/Device.h"

#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QSysInfo>
#include <QUuid>

#include <atomic>
#include <memory>

namespace platform::Device {

namespace {

std::atomic<Idiom> currentIdiom{Idiom::Phone};
QMutex idsMutex;
std::unique_ptr<UserDefaults> idStore;

QString storedIdentifier(const QString &key)
{
    QMutexLocker lock(&idsMutex);
    if (!idStore)
        idStore = std::make_unique<UserDefaults>(QDir(Sandbox::preferencesPath()).filePath(QStringLiteral("device.json")));
    QString id = idStore->value(key).toString();
    if (QUuid::fromString(id).isNull()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        idStore->setValue(key, id);
    }
    return id;
}

} // namespace

void setIdiom(Idiom idiom)
{
    currentIdiom = idiom;
}
Idiom idiom()
{
    return currentIdiom;
}
bool isTablet()
{
    return currentIdiom == Idiom::Tablet;
}

QSizeF screenSize()
{
    return isTablet() ? QSizeF(1024, 768) : QSizeF(375, 667);
}

double scale()
{
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                          : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString model()
{
    return isTablet() ? QStringLiteral("Tablet") : QStringLiteral("Phone");
}
QString systemName()
{
    return QSysInfo::productType();
}
QString systemVersion()
{
    return QSysInfo::productVersion();
}

QString identifierForVendor()
{
    return storedIdentifier(QStringLiteral("identifierForVendor"));
}
QString advertisingIdentifier()
{
    return storedIdentifier(QStringLiteral("advertisingIdentifier"));
}

void resetIdentifiers()
{
    QMutexLocker lock(&idsMutex);
    idStore.reset();
}

} // namespace platform::Device
