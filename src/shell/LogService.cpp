/*
 * Formats each Qt log message once and writes the line to standard error and the system log. Qt
 * calls a plain function, so the handler reaches the service's formatter through a file-level
 * pointer, which the constructor sets before installing the handler and the destructor clears
 * after restoring the earlier one. One mutex guards that pointer and the output.
 */
#include "shell/LogService.h"

#include "shell/QKLogFormatter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <cstdio>
#include <syslog.h>
#include <unistd.h>

namespace {

QMutex handlerMutex;
QKLogFormatter *activeFormatter = nullptr;
QtMessageHandler previousHandler = nullptr;

int flagOf(QtMsgType type)
{
    switch (type) {
    case QtCriticalMsg:
    case QtFatalMsg: return LogMessage::Error;
    case QtWarningMsg: return LogMessage::Warning;
    case QtInfoMsg: return LogMessage::Info;
    case QtDebugMsg: return LogMessage::Debug;
    }
    // Reached only by a value outside Qt's message types.
    return LogMessage::Verbose;
}

int syslogPriority(int flag)
{
    switch (flag) {
    case LogMessage::Error: return LOG_ERR;
    case LogMessage::Warning: return LOG_WARNING;
    case LogMessage::Info: return LOG_INFO;
    default: return LOG_DEBUG;
    }
}

const char *consoleColour(int flag)
{
    switch (flag) {
    case LogMessage::Error: return "\033[31m";
    case LogMessage::Warning: return "\033[33m";
    case LogMessage::Info: return "\033[32m";
    default: return "\033[37m";
    }
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Held until the line is written, so lines of different threads do not mix and the destructor
    // cannot take the formatter away in mid-use.
    QMutexLocker lock(&handlerMutex);
    if (!activeFormatter)
        return;
    LogMessage message;
    message.flag = flagOf(type);
    message.timestamp = QDateTime::currentDateTime();
    message.threadId = QString::number(quintptr(QThread::currentThreadId()), 16);
    // Qt leaves the file and function null when a message carries no source context.
    message.fileName = context.file ? QFileInfo(QString::fromUtf8(context.file)).fileName() : QString();
    message.line = context.line;
    message.function = context.function ? QString::fromUtf8(context.function) : QString();
    message.message = text;
    const QByteArray line = activeFormatter->formatLogMessage(message).toUtf8();

    // Tested once per process; redirected output gets no escape codes, and the system log never
    // does.
    static const bool colour = isatty(fileno(stderr));
    if (colour)
        std::fprintf(stderr, "%s%s\033[0m", consoleColour(message.flag), line.constData());
    else
        std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // The text goes in as an argument, so a percent sign in a message is not read as a format.
    syslog(syslogPriority(message.flag), "%s", line.constData());
}

} // namespace

struct LogService::Impl {
    QKLogFormatter formatter;
};

LogService &LogService::sharedInstance()
{
    static LogService service;
    return service;
}

LogService::LogService() : d(std::make_unique<Impl>())
{
    // One formatter, two loggers: the console and the system log.
    d->formatter.didAddToLogger();
    d->formatter.didAddToLogger();
    QMutexLocker lock(&handlerMutex);
    activeFormatter = &d->formatter;
    previousHandler = qInstallMessageHandler(handleMessage);
}

LogService::~LogService()
{
    QMutexLocker lock(&handlerMutex);
    // If a later service has put its own formatter in place, the handler is left to it.
    if (activeFormatter == &d->formatter) {
        qInstallMessageHandler(previousHandler);
        activeFormatter = nullptr;
    }
    // One removal for each of the two additions in the constructor.
    d->formatter.willRemoveFromLogger();
    d->formatter.willRemoveFromLogger();
}

const QKLogFormatter &LogService::formatter() const
{
    return d->formatter;
}
