#pragma once
// Where screenshots go to be looked at (build/screens unless LINTROVE_SCREENSHOT_DIR
// says otherwise); nothing compares them.

#include <QDir>
#include <QString>

inline QString shotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("LINTROVE_SCREENSHOT_DIR", QStringLiteral(LINTROVE_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}
