#include "shell/QKLogFormatter.h"

QKLogFormatter::QKLogFormatter() = default;
QKLogFormatter::~QKLogFormatter() = default;

QString QKLogFormatter::levelTag(int flag)
{
    switch (flag) {
    case LogMessage::Error: return QStringLiteral("[ERROR]");
    case LogMessage::Warning: return QStringLiteral("[WARNING]");
    case LogMessage::Info: return QStringLiteral("[INFO]");
    case LogMessage::Debug: return QStringLiteral("[DEBUG]");
    default: return QStringLiteral("[VERBOSE]");
    }
}

QString QKLogFormatter::stringFromDate(const QDateTime &date) const
{
    // QDateTime formats without shared state, so one formatter serves any number of
    // loggers and threads alike.
    return date.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString QKLogFormatter::formatLogMessage(const LogMessage &message) const
{
    return QStringLiteral("\n") + QString(80, u'-') + QStringLiteral("\n=>") + stringFromDate(message.timestamp) + u' '
           + levelTag(message.flag) + u'[' + message.threadId + QStringLiteral("] => ") + message.fileName + u'['
           + QString::number(message.line) + QStringLiteral("] \n=> ") + message.function + QStringLiteral(" \n=> ")
           + message.message + u'\n';
}

void QKLogFormatter::didAddToLogger()
{
    m_atomicLoggerCount.fetch_add(1);
}

void QKLogFormatter::willRemoveFromLogger()
{
    m_atomicLoggerCount.fetch_sub(1);
}
