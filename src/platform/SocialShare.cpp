#include "platform/SocialShare.h"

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

void SocialShare::presentSnsIconSheetView(ViewController *presenter, const QString &appKey, const QString &text,
                                          const QImage &image, const QStringList &platforms,
                                          SocialShareDelegate *delegate)
{
    Panel panel{presenter, appKey, text, image, platforms, delegate, false};
    if (delegate)
        panel.shareDirectly = delegate->isDirectShareInIconActionSheet();
    m_panel = panel;
}

void SocialShare::choosePlatform(const QString &platformName)
{
    if (!m_panel || !m_panel->platforms.contains(platformName))
        return;
    if (SocialShareDelegate *delegate = m_panel->delegate) {
        delegate->didSelectSocialPlatform(platformName);
        delegate->didFinishGetSocialDataInViewController(platformName);
    }
}

void SocialShare::closePanel()
{
    if (!m_panel)
        return;
    SocialShareDelegate *delegate = m_panel->delegate;
    m_panel.reset();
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
