// The Lintrove executable: starts Qt and the platform layer, then shows the root screen.

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Sandbox.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QWidget *makeRootScreen()
{
    auto *root = new QWidget;
    root->setStyleSheet(QStringLiteral("background: white;"));
    auto *layout = new QVBoxLayout(root);
    auto *title = new QLabel(QStringLiteral("Lintrove"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #333; font-size: 24px;"));
    layout->addWidget(title);
    return root;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = platform::LaunchOptions::parse(arguments, &error);
    if (!options || options->help) {
        std::fputs(qPrintable(error.isEmpty() ? QString() : error + QLatin1Char('\n')), stderr);
        std::fputs(qPrintable(platform::LaunchOptions::usage()), options ? stdout : stderr);
        return options ? 0 : 2;
    }

    platform::chooseDisplayPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lintrove"));
    platform::applyLaunchOptions(*options);
    platform::Sandbox::documentsPath();
    platform::Sandbox::cachesPath();
    platform::Sandbox::tmpPath();

    platform::Window window;
    window.setRootWidget(makeRootScreen());
    window.show();

    if (!options->screenshotPath.isEmpty()) {
        const QString path = options->screenshotPath;
        // Let the first frames settle before grabbing.
        QTimer::singleShot(300, &app, [&window, path] {
            const bool saved = window.saveScreenshot(path);
            if (!saved)
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
