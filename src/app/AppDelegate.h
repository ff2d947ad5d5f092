#pragma once
// The application's entry: starts the services in a fixed order, makes the window with
// the navigation stack over the root container, and answers what the platform hands
// the application later (a push token or notice, a system-search result, a social
// platform's callback address, the end of the process).
//
// Start-up, in this order: the reachability monitor; the application service (which
// observes activation and background); the account service (before any request, so
// that a session end reaches it); the first-start defaults; the interface language
// (before any screen, so that every text passes through it; Qt's own texts follow it);
// the window, whose keyboard follows the focus from then on; the purchase engine, when
// the application has one; the root navigation stack with the store-front tab; push
// registration; the analytics and share kits; the login flag from the cached
// account. Each step is recorded by name for whoever checks the order.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class MprisBridge;

namespace platform {
class Window;
}

class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // `countryCode` is the device's region ("HK", "CN", …), empty when it has none.
    bool didFinishLaunching(const QString &countryCode);
    QStringList startupSteps() const { return m_steps; }
    platform::Window *window() const;

    // The device's region from the system locale; empty when it names none.
    static QString systemCountryCode();

    // The purchase engine, once the wallet is in the application: started during
    // start-up, stopped at the end of the process.
    static void setPurchaseEngine(std::function<void()> start, std::function<void()> stop);

    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token);
    void didReceiveRemoteNotification(const QVariantMap &payload);
    // A system-search result the person opened; always answers true.
    bool continueUserActivity(const QVariantMap &userInfo);
    // A social platform's callback address; answered by the share kit.
    bool openURL(const QString &url);

private:
    void step(const char *name);
    void configAnalytics();
    void configSocialShare();

    QStringList m_steps;
    QPointer<platform::Window> m_window;
    // Tells the user, once per run, that a store keeps nothing written to it.
    void tellStoreTrouble();
    bool m_toldStoreTrouble = false;
    QPointer<MprisBridge> m_mediaPlayerBridge;
};
