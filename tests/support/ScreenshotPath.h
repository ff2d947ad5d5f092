#pragma once
// Where the screenshot tests write their pictures: build/screens/, or the folder named
// by LINTROVE_SCREENSHOT_DIR. Nothing compares them; they are there to be looked at.

#include <QDir>
#include <QString>

inline QString shotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("LINTROVE_SCREENSHOT_DIR", QStringLiteral(LINTROVE_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}
