#pragma once
// Routes the process's log (Qt's message log, which the console lines of Log.h use)
// through QKLogFormatter to two loggers: the console (standard error, coloured by
// level on a terminal) and the system log. Created on first use; nothing needs it to
// run, the plain console lines are written without it.

#include <memory>

class QKLogFormatter;

class LogService {
public:
    static LogService &sharedInstance();

    LogService();
    ~LogService();
    LogService(const LogService &) = delete;
    LogService &operator=(const LogService &) = delete;

    const QKLogFormatter &formatter() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
