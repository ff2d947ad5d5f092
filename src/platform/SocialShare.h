#pragma once
// The share half of the social kit: configured at start with the application's key and
// one handler per platform (ids, secrets and callback addresses are settings of the
// installation, empty unless given), it keeps share data per platform (title and link)
// and presents an icon panel of platforms over a screen (SharePanelView, over the key
// window). The panel leaves out a platform named as hidden when not installed unless it
// is installed. A platform is reached through the sender the application or a test
// installs for its name; the desktop has none, so a platform chosen without one answers
// that it cannot be reached. A choice shares at once: the delegate hears the selection,
// then the platform's answer, and the panel closes. Main thread only.

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

class SharePanelView;
class ViewController;

// A platform's answer to a share.
struct ShareResponse {
    static constexpr int kSuccess = 200;
    static constexpr int kNotReachable = 5050;

    int responseCode = 0;
    QString message;
};

struct ShareData {
    QString title;
    QString url;
    // 4 is a web page; 0 leaves the kind to the kit.
    int resourceType = 0;
    QString resourceUrl;
};

// Told about the panel; the kit does not own it.
class SocialShareDelegate {
public:
    virtual ~SocialShareDelegate() = default;
    virtual void didCloseUIViewController(int screenType) = 0;
    virtual void didFinishGetSocialDataInViewController(const QString &platformName, const ShareResponse &response) = 0;
    virtual void didSelectSocialPlatform(const QString &platformName) = 0;
    virtual bool isDirectShareInIconActionSheet() = 0;
};

class SocialShare {
public:
    static constexpr int kSharePanelScreen = 2;

    struct PlatformHandler {
        QString appId;
        QString appSecret;
        QString url;
    };
    struct Panel {
        ViewController *presenter = nullptr;
        QString appKey;
        QString text;
        QImage image;
        QStringList platforms;
        SocialShareDelegate *delegate = nullptr;
        bool shareDirectly = false;
    };

    // What a platform does with a share: calls `done` once, now or later.
    using Sender =
        std::function<void(const Panel &panel, const ShareData &data, std::function<void(const ShareResponse &)> done)>;

    // The platforms the kit knows, each with its own share data.
    static const QStringList &knownPlatforms();
    static SocialShare &shared();

    void setAppKey(const QString &key) { m_appKey = key; }
    QString appKey() const { return m_appKey; }
    void setPlatformHandler(const QString &platformName, const PlatformHandler &handler);
    std::optional<PlatformHandler> platformHandler(const QString &platformName) const;
    void hideNotInstalledPlatforms(const QStringList &platforms) { m_hiddenWhenNotInstalled = platforms; }
    QStringList hiddenNotInstalledPlatforms() const { return m_hiddenWhenNotInstalled; }

    ShareData &defaultShareData() { return m_defaultData; }
    // The share data of a known platform; null for any other name.
    ShareData *shareData(const QString &platformName);

    // Installs (or, with an empty sender, removes) the way to a platform; a platform
    // with a sender counts as installed.
    void setPlatformSender(const QString &platformName, Sender sender);
    bool isInstalled(const QString &platformName) const { return m_senders.contains(platformName); }

    void presentSnsIconSheetView(ViewController *presenter, const QString &appKey, const QString &text, const QImage &image,
                                 const QStringList &platforms, SocialShareDelegate *delegate);
    const std::optional<Panel> &lastPanel() const { return m_panel; }
    // The platforms the open panel shows, in order; empty while none is open.
    QStringList shownPlatforms() const;
    // The drawn panel while it is on screen.
    SharePanelView *panelView() const;
    // The person picks a shown platform on the panel, or closes it.
    void choosePlatform(const QString &platformName);
    void closePanel();

    // A callback address coming back from a platform's application: handled only for a
    // platform that was given a handler whose id forms the address's scheme.
    bool handleOpenURL(const QString &url) const;

private:
    SocialShare();
    QString m_appKey;
    QHash<QString, PlatformHandler> m_handlers;
    QStringList m_hiddenWhenNotInstalled;
    ShareData m_defaultData;
    QHash<QString, ShareData> m_platformData;
    std::optional<Panel> m_panel;
    QHash<QString, Sender> m_senders;
    QPointer<SharePanelView> m_panelView;
    // Tells a late answer from one of the open panel.
    quint64 m_panelNumber = 0;
};

} // namespace platform
