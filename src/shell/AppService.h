#pragma once
// The process-wide application service: the network status the application keeps and
// announces, the orientations it allows while a reader is on screen, and the three
// jobs that keep the client in step with the service after every activation (the
// server configuration, the device report, the push switch).
//
// The shell sits below the account service, so what it needs of the signed-in user
// comes through hooks: the account id and the user reload through ApiHooks, the guest
// login through setGuestLoginHandler() (both installed by the account service), and
// the comic reader's orientation through setComicReaderOrientationQuery() (installed
// by the comic reader). Creating the service installs it as ApiHooks' device reporter.
// Main thread only.

#include "data/api/HttpClientProtocol.h"

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>

class ConfigGetClient;
class DeviceInfosPostClient;
class PushSettingGetClient;

class AppService : public HttpClientDelegate {
public:
    static constexpr int kOrientationMaskPortrait = 2;
    static constexpr int kOrientationMaskAll = 30;
    // How long after an activation each job runs.
    static constexpr std::chrono::seconds kConfigDelay{10};
    static constexpr std::chrono::seconds kDeviceInfoDelay{20};
    static constexpr std::chrono::seconds kPushSettingDelay{30};

    static AppService &sharedInstance();
    ~AppService() override;

    // The last status the reachability monitor reported: -1 not yet known, 0 none,
    // 1 mobile data, 2 Wi-Fi.
    static qint64 networkStatus();
    // Only a known "none" is unreachable; a status not yet known counts as reachable.
    static bool isNetworkUnReachable();
    // Start-up: the status becomes "not yet known", the platform's monitor starts and
    // reports every change to reachabilityChanged().
    void startNetworkMonitoring();
    // Only the second half: the monitor's reports reach reachabilityChanged().
    void observeReachability();
    void stopNetworkMonitoring();
    // Keeps the status, posts "kQKNetworkStatusChanged" (this service as sender) and,
    // when the network came back with an account signed in, reloads the user.
    void reachabilityChanged(int status);

    bool getNeedToChangeInterfaceOrientation() const { return m_needChangeInterfaceOrientation; }
    void setNeedToChangeInterfaceOrientation(bool value) { m_needChangeInterfaceOrientation = value; }
    bool getComicReaderNeedToChangeInterfaceOrientation() const { return m_needComicReaderChangeInterfaceOrientation; }
    void setComicReaderNeedToChangeInterfaceOrientation(bool value) { m_needComicReaderChangeInterfaceOrientation = value; }
    // The orientation mask the window may take now; on the tablet each call also posts
    // "ScreenChangeNotification".
    int supportedInterfaceOrientations() const;
    // The comic reader's orientation setting (1 landscape); portrait until installed.
    static void setComicReaderOrientationQuery(std::function<int()> query);

    // Every activation: schedules the three jobs after their delays on the main clock.
    // Earlier schedules stand, so two activations close together run each job twice.
    void applicationResume();

    void doLoadConfig();
    void doSendbackDeviceInfo();
    void doLoadPushSetting();
    // The body of the device report.
    static QVariantMap deviceInfo();
    // Fetches the picture at an http(s) address once per file name into `folder` as PNG.
    static void savePngImage(const QString &address, const QString &folder);

    // The guest login the server configuration asks for while nobody is signed in.
    static void setGuestLoginHandler(std::function<void()> handler);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    AppService();
    void handleConfig(const HttpClientResponse &response);
    void handlePushSetting(const HttpClientResponse &response);

    bool m_needChangeInterfaceOrientation = false;
    bool m_needComicReaderChangeInterfaceOrientation = false;
    std::unique_ptr<ConfigGetClient> m_configGetClient;
    std::unique_ptr<DeviceInfosPostClient> m_deviceInfosPostClient;
    std::unique_ptr<PushSettingGetClient> m_pushSettingGetClient;
};
