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
#include "platform/NavigationController.h"
#include "platform/SocialShare.h"
#include "shell/AppServiceCore.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreen.h"
#include "shell/TabView.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>

class ConfigGetClient;
class DeviceInfosPostClient;
class PushSettingGetClient;

class QKNavigationController;
class Book;
class Novel;
class ComicsDetailModel;
class ComicsChaps;
namespace platform {
class View;
class ViewController;
} // namespace platform

class AppService : public AppServiceCore,
                   public HttpClientDelegate,
                   public TabViewDelegate,
                   public platform::NavigationControllerDelegate,
                   public platform::SocialShareDelegate {
public:
    static constexpr int kShelfTab = 0;
    static constexpr int kStoreFrontTab = 1;
    static constexpr int kCommentsTab = 2;
    static constexpr int kMineTab = 3;

    static constexpr int kOrientationMaskPortrait = 2;
    static constexpr int kOrientationMaskAll = 30;
    // How long after an activation each job runs.
    static constexpr std::chrono::seconds kConfigDelay{10};
    static constexpr std::chrono::seconds kDeviceInfoDelay{20};
    static constexpr std::chrono::seconds kPushSettingDelay{30};

    static AppService &sharedInstance();
    ~AppService() override;

    // The platform monitor's reports reach reachabilityChanged().
    void observeReachability();
    void stopNetworkMonitoring();
    // Keeps the status, posts "kQKNetworkStatusChanged" (this service as sender) and,
    // when the network came back with an account signed in, reloads the user.
    void reachabilityChanged(int status);

    void setNeedToChangeInterfaceOrientation(bool value) { m_needChangeInterfaceOrientation = value; }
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

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // --- Life cycle ---------------------------------------------------------------
    // First-start defaults: "show.in.pager.images" and "download.image.only.via.wifi"
    // become 1, and "is.tc" 1 for the regions HK, SG, TW and MO and 0 elsewhere, each
    // only while the key has no row; with no region "is.tc" stays unset.
    static void appInitData(const QString &countryCode);
    // Entering the background empties the foreground response caches.
    void applicationDidEnterBackground();

    // --- Navigation hub -------------------------------------------------------------
    // The screens of the areas above, installed by the composition root.
    static void setOpeners(const HubOpeners &openers);
    static HubOpeners &openers();
    // The application's navigation stack over the root container, made on the first call.
    static QKNavigationController *rootController();
    // Pushes the screen named so, animated, onto `from`'s navigation stack (the
    // application's stack when `from` is null or in none); answers whether one was pushed.
    static bool pushScreenNamed(const QString &name, platform::ViewController *from = nullptr,
                                const QVariantMap &arguments = {});
    static void toOpenNovelDetailWithNovelId(qint64 novelId, qint64 typeId, const QString &authorName);
    // An album page already on top stays; one deeper in the stack is popped back to
    // (the topmost); otherwise a new page is pushed.
    static void toOpenAlbumWithNovelId(qint64 novelId, qint64 albumId, const QString &authorName);
    // Phone only: pops back to the lowest detail page of the comic, else pushes one.
    static void toOpenComicDetailWithComicId(qint64 comicId);
    static void toAddArticleFrom(platform::ViewController *from, qint64 novelId, const QString &novelName);
    // A reader of the same kind already in `from`'s stack leaves first, with every
    // screen above it; then the new reader is pushed.
    static void toReadBook(const std::shared_ptr<Book> &book, platform::ViewController *from);
    static void toReadNovel(const std::shared_ptr<Novel> &novel, platform::ViewController *from);
    static void toReadComic(const std::shared_ptr<ComicsDetailModel> &comic, const std::shared_ptr<ComicsChaps> &chapter,
                            platform::ViewController *from);
    // Shows tab 0..3 in the root container and marks it on the new root's bar; any
    // other index, or a tab with no root, changes nothing.
    static void changeRootViewControllerTo(qint64 index);
    // A new screen from the opener installed under `name`, owned by the caller; nullptr
    // (logged) when the application has no such screen yet or the opener declined.
    static platform::ViewController *screenNamed(const QString &name, const QVariantMap &arguments = {});
    // The root of tab 0..3: a new one on every call, the shared page once; null when
    // the tab has no opener.
    static TabViewController *tabRootFor(qint64 index);

    void tabViewSelected(TabView *tabView, qint64 selected) override;
    void willShowViewController(platform::NavigationController *navigationController, platform::ViewController *controller,
                                bool animated) override;

    // --- Sharing, system search, caches, brightness ---------------------------------
    static void shareIn(platform::ViewController *presenter, const QString &title, const QString &content,
                        const QString &imageUrl, const QString &url);
    // The picture the cover loader holds for the address (its memory or cache folder);
    // null when it holds none (nothing is downloaded).
    static QImage imageWithURL(const QString &address);

    // Opens what a system-search identifier ("novel.12", "album.7", "comic.5") names.
    static void openSearchResult(const QString &identifier);

    static void deleteFileAtPath(const QString &path);
    QString loadBookDetailBg();

    // The dimming overlay over the whole window: black at `level` × 0.8.
    void setBrightness(double level);
    void setBrightnessWhenEnterReading(double level);
    void setBrightnessWhenExitReading();
    void buildGrayView();
    platform::View *grayView() const { return m_grayView; }
    bool audioEnterViewSwitch() const { return m_audioEnterViewSwitch; }
    // Switching off hides the now-playing button at once, so it never lies over a reader
    // until the player's next tick; switching on waits for that tick.
    void setAudioEnterViewSwitch(bool on);
    // How the button above the shell is hidden; installed by the composition root.
    static void setAudioEnterViewHider(std::function<void()> hide);

    void didCloseUIViewController(int screenType) override;
    void didFinishGetSocialDataInViewController(const QString &platformName, const platform::ShareResponse &response) override;
    void didSelectSocialPlatform(const QString &platformName) override;
    bool isDirectShareInIconActionSheet() override { return true; }

private:
    AppService();
    static void openReader(HubScreenKind kind, platform::ViewController *from,
                           const std::function<platform::ViewController *()> &make, const char *name);
    void handleConfig(const HttpClientResponse &response);
    void handlePushSetting(const HttpClientResponse &response);

    bool m_needChangeInterfaceOrientation = false;
    bool m_needComicReaderChangeInterfaceOrientation = false;
    std::unique_ptr<ConfigGetClient> m_configGetClient;
    std::unique_ptr<DeviceInfosPostClient> m_deviceInfosPostClient;
    std::unique_ptr<PushSettingGetClient> m_pushSettingGetClient;
    QPointer<QKNavigationController> m_navViewController;
    QPointer<platform::View> m_grayView;
    QString m_bookDetailBg;
    bool m_audioEnterViewSwitch = false;
};
