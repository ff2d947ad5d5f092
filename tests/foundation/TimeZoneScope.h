#pragma once
// Runs a test in a fixed device time zone and restores the previous one afterwards.

#include <QByteArray>

#include <ctime>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char *zone) : m_saved(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    QByteArray m_saved;
    bool m_hadZone;
};
