#pragma once
// The analytics kit: configured once at start (application key, version, background
// work), then told about page views. Nothing leaves the process: the kit keeps what it
// was told, in order, for whoever wants to read it (tests). Main thread only.

#include <QString>
#include <QStringList>

namespace platform {

class Analytics {
public:
    static Analytics &shared();

    void setAppKey(const QString &key) { m_appKey = key; }
    QString appKey() const { return m_appKey; }
    void setAppVersion(const QString &version) { m_appVersion = version; }
    QString appVersion() const { return m_appVersion; }
    void setBackgroundTaskEnabled(bool enabled) { m_backgroundTask = enabled; }
    void start() { m_started = true; }
    bool isStarted() const { return m_started; }

    // Page views are counted only once the kit has started.
    void beginLogPageView(const QString &page);
    void endLogPageView(const QString &page);
    // "begin:<page>" and "end:<page>" in the order they were told.
    QStringList pageEvents() const { return m_events; }

private:
    Analytics() = default;
    QString m_appKey;
    QString m_appVersion;
    bool m_backgroundTask = false;
    bool m_started = false;
    QStringList m_events;
};

} // namespace platform
