#include "foundation/values/LocalStringHook.h"

#include <QReadWriteLock>

namespace LocalStringHook {

namespace {
QReadWriteLock lock;
Conversion &current()
{
    static Conversion conversion;
    return conversion;
}
} // namespace

void install(Conversion conversion)
{
    QWriteLocker locker(&lock);
    current() = std::move(conversion);
}

QString localString(const QString &text)
{
    if (text.isNull())
        return text;
    Conversion conversion;
    {
        QReadLocker locker(&lock);
        conversion = current();
    }
    return conversion ? conversion(text) : text;
}

QString localString(const char16_t *text)
{
    return localString(QString::fromUtf16(text));
}

} // namespace LocalStringHook
