#pragma once
// Start-up of the process: the command line, the sandbox and form it selects, and
// the one window the screens live in.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace platform {

struct LaunchOptions {
    QString home;            // sandbox root; empty keeps the default
    bool tablet = false;     // tablet form instead of the phone form
    QString screenshotPath;  // write what the window shows to this PNG once it has settled, then quit
    bool firstFrame = false; // with screenshotPath: write the first frame instead (start-up timing)
    qint64 parent = 0;       // end when this process, the application's parent, ends; 0 for none
    bool help = false;

    // Reads the options after the program name; nullopt with `error` set on a bad one.
    static std::optional<LaunchOptions> parse(const QStringList &arguments, QString *error);
    static QString usage();
};

// Before the application object exists: picks Qt's offscreen platform when there is
// no display to open a window on.
void chooseDisplayPlatform();

// Applies the sandbox root and the device form the options name.
void applyLaunchOptions(const LaunchOptions &options);

// The application's window: the device's screen size in points, holding one root widget.
// The application's windows are kept in the order they were made, the frontmost last.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    static QList<Window *> windows();
    // The window that last became key, while it exists.
    static Window *keyWindow();
    void makeKeyAndVisible();
    QRectF bounds() const { return QRectF(QPointF(), QSizeF(size())); }

    void setRootWidget(QWidget *root);
    QWidget *rootWidget() const { return m_root; }

    // Renders the window as it stands into a PNG file; false when it cannot be written.
    bool saveScreenshot(const QString &path);

Q_SIGNALS:
    // The window closes, or goes without having been closed; what it presents is still
    // whole. Told at most once.
    void goingAway();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void tellGoingAway();

    QWidget *m_root = nullptr;
    bool m_wentAway = false;
};

} // namespace platform
