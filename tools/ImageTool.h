#pragma once
// What every picture-drawing tool of tools/ shares: the command line (one argument, the
// resources/images folder), an offscreen GUI application, the check for the CJK font the
// pictures' texts are set in, and writing each picture as a PNG.

#include <QDir>
#include <QImage>
#include <QString>

#include <functional>

namespace imagetool {

// Writes `image` as folder/name in PNG; says what was written, or why not.
bool write(const QImage &image, const QDir &folder, const QString &name);

// Runs `draw` with the folder named on the command line; the exit status of main.
int run(int argc, char *argv[], const std::function<bool(const QDir &folder)> &draw);

} // namespace imagetool
