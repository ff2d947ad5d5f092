// The cold-start baseline: a bare Qt Widgets window of phone size (of tablet size with
// --tablet, as the application's window) showing one label of Chinese text, started,
// shown and written to a PNG after its first frame exactly as the application's
// --screenshot does, then quit. Usage: bare_window [--tablet] --screenshot FILE

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const qsizetype flag = arguments.indexOf(QStringLiteral("--screenshot"));
    if (flag < 0 || flag + 1 >= arguments.size()) {
        std::fputs("usage: bare_window [--tablet] --screenshot FILE\n", stderr);
        return 2;
    }
    const QString path = arguments.at(flag + 1);

    QWidget window;
    if (arguments.contains(QStringLiteral("--tablet")))
        window.resize(1024, 768);
    else
        window.resize(375, 667);
    QLabel label(QStringLiteral("书城 精选推荐"), &window);
    label.setGeometry(16, 20, 343, 30);
    window.show();
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            const bool saved = window.grab().toImage().save(path, "PNG");
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
    return app.exec();
}
