#pragma once
// The line format of the application's log when it runs through a logger (LogService):
// a rule of 80 hyphens, then time, level, thread, file and line, function, message.

#include <QDateTime>
#include <QString>

#include <atomic>
#include <memory>

struct LogMessage {
    enum Flag { Error = 1, Warning = 2, Info = 4, Debug = 8, Verbose = 16 };
    int flag = Info;
    QDateTime timestamp;
    QString threadId;
    QString fileName;
    qint64 line = 0;
    QString function;
    QString message;
};

class QKLogFormatter {
public:
    QKLogFormatter();
    ~QKLogFormatter();
    QKLogFormatter(const QKLogFormatter &) = delete;
    QKLogFormatter &operator=(const QKLogFormatter &) = delete;

    QString formatLogMessage(const LogMessage &message) const;
    // "HH:mm:ss.SSS" in local time.
    QString stringFromDate(const QDateTime &date) const;

    static QString levelTag(int flag);

    // A logger started or stopped using this formatter.
    void didAddToLogger();
    void willRemoveFromLogger();
    int loggerCount() const { return m_atomicLoggerCount.load(); }

private:
    std::atomic<int> m_atomicLoggerCount{0};
};
