/*
 * Reads the command line into LaunchOptions, applies them and implements the window.
 * chooseDisplayPlatform() has to run before the application object reads the environment, and
 * applyLaunchOptions() before a Window is made, since the constructor fixes the window's size from
 * the device form. Windows enter a shared list when built and leave it when destroyed, and
 * goingAway is sent once, on an accepted close or on destruction, whichever comes first.
 */
#include "platform/Application.h"

#include "platform/Device.h"
#include "platform/LastTouch.h"
#include "platform/Sandbox.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPointer>

#include <cstdlib>
#include <utility>

namespace platform {

std::optional<LaunchOptions> LaunchOptions::parse(const QStringList &arguments, QString *error)
{
    LaunchOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // Steps i onto the value, so the loop does not read it as an option; a missing or empty
        // value fails.
        auto takeValue = [&](QString &into) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                if (error)
                    *error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            into = arguments.at(++i);
            return true;
        };
        if (arg == QLatin1String("--home")) {
            if (!takeValue(options.home))
                return std::nullopt;
        } else if (arg.startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=". Unlike the two-argument form, an empty value passes
            // here, and applyLaunchOptions() then leaves the root as it is.
            options.home = arg.mid(7);
        } else if (arg == QLatin1String("--screenshot")) {
            if (!takeValue(options.screenshotPath))
                return std::nullopt;
        } else if (arg.startsWith(QLatin1String("--screenshot="))) {
            options.screenshotPath = arg.mid(13);
        } else if (arg == QLatin1String("--parent") || arg.startsWith(QLatin1String("--parent="))) {
            QString value;
            if (arg.startsWith(QLatin1String("--parent=")))
                value = arg.mid(9);
            else if (!takeValue(value))
                return std::nullopt;
            bool ok = false;
            options.parent = value.toLongLong(&ok);
            // Text that is not a number, 0, 1 and negative ids are refused, which leaves 0 free to
            // mean no parent.
            if (!ok || options.parent <= 1) {
                if (error)
                    *error = QStringLiteral("--parent needs the id of the application's parent process");
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--first-frame")) {
            options.firstFrame = true;
        } else if (arg == QLatin1String("--tablet")) {
            options.tablet = true;
        } else if (arg == QLatin1String("--phone")) {
            options.tablet = false;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Parsing goes on, so a bad option after --help still gives nullopt.
            options.help = true;
        } else if (arg.startsWith(QLatin1String("-platform")) || arg.startsWith(QLatin1String("-style"))) {
            ++i; // Qt's own options, with their values, are Qt's business.
        } else {
            if (error)
                *error = QStringLiteral("unknown option: %1").arg(arg);
            return std::nullopt;
        }
    }
    return options;
}

QString LaunchOptions::usage()
{
    return QStringLiteral(
        "Usage: Lintrove [--home DIR] [--tablet] [--screenshot FILE [--first-frame]] [--parent PID]\n"
        "  --home DIR         the sandbox root (default: $LINTROVE_HOME, else Lintrove under the data home)\n"
        "  --tablet           start in the tablet form (1024x768) instead of the phone form (375x667)\n"
        "  --screenshot FILE  write what the window shows to FILE (PNG) once it has settled, then quit\n"
        "  --first-frame      with --screenshot: write the first frame instead, without waiting (start-up timing)\n"
        "  --parent PID       end when the process PID, the application's parent, ends\n");
}

void chooseDisplayPlatform()
{
    // A platform already set in the environment wins, even an empty one.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void applyLaunchOptions(const LaunchOptions &options)
{
    if (!options.home.isEmpty())
        Sandbox::setRoot(options.home);
    Device::setIdiom(options.tablet ? Idiom::Tablet : Idiom::Phone);
}

namespace {
QList<Window *> allWindows;
// Turns null by itself when the window is destroyed, so keyWindow() does not return a dead one.
QPointer<Window> currentKeyWindow;
} // namespace

Window::~Window()
{
    allWindows.removeAll(this);
    // Sent here, before QWidget's destructor deletes the children, so the root widget is still
    // there for the listeners.
    tellGoingAway();
}

void Window::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        tellGoingAway();
}

void Window::tellGoingAway()
{
    // The flag is set before the signal goes out, so a listener that closes the window again
    // causes no second one.
    if (std::exchange(m_wentAway, true))
        return;
    Q_EMIT goingAway();
}

QList<Window *> Window::windows()
{
    return allWindows;
}

Window *Window::keyWindow()
{
    return currentKeyWindow;
}

void Window::makeKeyAndVisible()
{
    currentKeyWindow = this;
    show();
}

Window::Window(QWidget *parent) : QWidget(parent)
{
    allWindows.append(this);
    LastTouch::watch();
    setWindowTitle(QStringLiteral("Lintrove"));
    setFixedSize(Device::screenSize().toSize());
    setAutoFillBackground(true);
}

void Window::setRootWidget(QWidget *root)
{
    if (m_root == root)
        return;
    // Deleted later from the event loop, so a root may be replaced from within one of its own
    // handlers. A null `root` just leaves the window empty.
    if (m_root)
        m_root->deleteLater();
    m_root = root;
    if (m_root) {
        // setParent() hides the widget, which is why show() has to follow.
        m_root->setParent(this);
        m_root->setGeometry(rect());
        m_root->show();
    }
}

bool Window::saveScreenshot(const QString &path)
{
    // Missing folders on the way to the file are created first. The format is PNG whatever the
    // file's suffix.
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    return grab().toImage().save(path, "PNG");
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

} // namespace platform
