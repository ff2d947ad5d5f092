#include "platform/SocialShare.h"

#include "platform/SharePanelView.h"

#include <QUrl>

namespace platform {

const QStringList &SocialShare::knownPlatforms()
{
    static const QStringList names{QStringLiteral("wxsession"), QStringLiteral("wxtimeline"), QStringLiteral("sina"),
                                   QStringLiteral("qq"),        QStringLiteral("qzone"),      QStringLiteral("facebook")};
    return names;
}

SocialShare &SocialShare::shared()
{
    static SocialShare instance;
    return instance;
}

SocialShare::SocialShare()
{
    for (const QString &name : knownPlatforms())
        m_platformData.insert(name, ShareData{});
}

void SocialShare::setPlatformHandler(const QString &platformName, const PlatformHandler &handler)
{
    m_handlers.insert(platformName, handler);
}

std::optional<SocialShare::PlatformHandler> SocialShare::platformHandler(const QString &platformName) const
{
    const auto it = m_handlers.constFind(platformName);
    if (it == m_handlers.cend())
        return std::nullopt;
    return *it;
}

ShareData *SocialShare::shareData(const QString &platformName)
{
    const auto it = m_platformData.find(platformName);
    return it == m_platformData.end() ? nullptr : &*it;
}

void SocialShare::setPlatformSender(const QString &platformName, Sender sender)
{
    if (sender)
        m_senders.insert(platformName, std::move(sender));
    else
        m_senders.remove(platformName);
}

void SocialShare::presentSnsIconSheetView(ViewController *presenter, const QString &appKey, const QString &text,
                                          const QImage &image, const QStringList &platforms, SocialShareDelegate *delegate)
{
    Panel panel{presenter, appKey, text, image, platforms, delegate, false};
    if (delegate)
        panel.shareDirectly = delegate->isDirectShareInIconActionSheet();
    // A panel shown again takes the place of the one before.
    if (m_panelView) {
        m_panelView->hide();
        m_panelView->deleteLater();
    }
    m_panel = panel;
    const quint64 number = ++m_panelNumber;
    auto *view = new SharePanelView(
        shownPlatforms(), [this](const QString &name) { choosePlatform(name); },
        [this, number] {
            if (number == m_panelNumber)
                closePanel();
        });
    m_panelView = view;
    if (!view->coverKeyWindow())
        delete view;
}

SharePanelView *SocialShare::panelView() const
{
    return m_panelView.data();
}

QStringList SocialShare::shownPlatforms() const
{
    QStringList shown;
    if (!m_panel)
        return shown;
    for (const QString &name : m_panel->platforms) {
        if (!m_hiddenWhenNotInstalled.contains(name) || isInstalled(name))
            shown << name;
    }
    return shown;
}

void SocialShare::choosePlatform(const QString &platformName)
{
    if (!m_panel || !shownPlatforms().contains(platformName))
        return;
    const Panel panel = *m_panel;
    const quint64 number = m_panelNumber;
    if (panel.delegate)
        panel.delegate->didSelectSocialPlatform(platformName);
    // The panel ends with the platform's answer; a panel shown meanwhile stays.
    auto answered = [this, number, platformName, delegate = panel.delegate](const ShareResponse &response) {
        if (number != m_panelNumber || !m_panel)
            return;
        if (delegate)
            delegate->didFinishGetSocialDataInViewController(platformName, response);
        closePanel();
    };
    const auto sender = m_senders.constFind(platformName);
    if (sender == m_senders.cend()) {
        answered({ShareResponse::kNotReachable, QStringLiteral("%1 cannot be reached from here").arg(platformName)});
        return;
    }
    const ShareData *data = shareData(platformName);
    (*sender)(panel, data ? *data : m_defaultData, answered);
}

void SocialShare::closePanel()
{
    if (!m_panel)
        return;
    SocialShareDelegate *delegate = m_panel->delegate;
    m_panel.reset();
    ++m_panelNumber;
    if (m_panelView) {
        m_panelView->hide();
        m_panelView->deleteLater();
        m_panelView = nullptr;
    }
    if (delegate)
        delegate->didCloseUIViewController(kSharePanelScreen);
}

bool SocialShare::handleOpenURL(const QString &url) const
{
    const QString scheme = QUrl(url).scheme();
    if (scheme.isEmpty())
        return false;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
        if (!it->appId.isEmpty() && scheme.endsWith(it->appId, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace platform
