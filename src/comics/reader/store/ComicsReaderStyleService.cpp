/*
 * Translates the comic reader's settings to and from text rows in the general settings store. Each
 * style number becomes a row key, and both the save and the read methods go through that key;
 * nothing is cached here, so a read asks the store each time.
 */
#include "comics/reader/store/ComicsReaderStyleService.h"

#include "account/settings/SettingService.h"
#include "foundation/values/ValueReading.h"

#include <charconv>

namespace {

QString shortestText(float value)
{
    // The shortest text of a float fits well within 32 characters, so the conversion cannot run
    // out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

} // namespace

ComicsReaderStyleService &ComicsReaderStyleService::sharedInstance()
{
    static ComicsReaderStyleService service(SettingService::sharedInstance());
    return service;
}

ComicsReaderStyleService::ComicsReaderStyleService(SettingService &settings) : m_settings(settings)
{
}

QString ComicsReaderStyleService::readStyleKey(qint64 style)
{
    return QStringLiteral("ComicsReadStyle") + QString::number(style);
}

void ComicsReaderStyleService::saveReaderStyle(qint64 style, float value)
{
    m_settings.saveValue(shortestText(value), readStyleKey(style));
}

// A plain int argument is ambiguous between the two overloads; callers pass a qint64 or cast to
// float.
void ComicsReaderStyleService::saveReaderStyle(qint64 style, qint64 value)
{
    m_settings.saveValue(QString::number(value), readStyleKey(style));
}

float ComicsReaderStyleService::floatForReaderStyle(qint64 style) const
{
    return static_cast<float>(ValueReading::floatingReading(m_settings.valueForKey(readStyleKey(style))));
}

qint64 ComicsReaderStyleService::integerForReaderStyle(qint64 style) const
{
    return ValueReading::integerReading(m_settings.valueForKey(readStyleKey(style)));
}
