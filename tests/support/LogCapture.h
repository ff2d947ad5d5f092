#pragma once
// The console lines a test causes, for tests that check what is (and is not) logged.

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Every console line written while it lives.
class LogCapture {
public:
    LogCapture() { previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QString text()
    {
        QMutexLocker lock(&mutex());
        return lines().join('\n');
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker lock(&mutex());
        lines() << message;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous = nullptr;
};
