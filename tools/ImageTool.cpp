/*
 * Runs a drawing callback without a display: run checks the argument and the font, passes the
 * folder on and turns the callback's result into an exit status, while write saves each picture
 * and returns false on failure.
 */
#include "ImageTool.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace imagetool {

bool write(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(name));
    return true;
}

int run(int argc, char *argv[], const std::function<bool(const QDir &folder)> &draw)
{
    // Qt picks its platform plugin while constructing the application, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s resources/images\n", argv[0]);
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
        std::fprintf(stderr, "the Noto Sans CJK font is missing (Debian's fonts-noto-cjk)\n");
        return 1;
    }
    return draw(QDir(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}

} // namespace imagetool
