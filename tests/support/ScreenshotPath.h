#pragma once
// Where the screenshot tests write their pictures: build/screens/, or the folder named
// by LINTROVE_SCREENSHOT_DIR. They are there to be looked at, and to be compared between
// two runs (tools/compare_screens).

#include <QDir>
#include <QString>

inline QString shotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("LINTROVE_SCREENSHOT_DIR", QStringLiteral(LINTROVE_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}
