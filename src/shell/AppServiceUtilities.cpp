// The application service's shared utilities: the share panel, opening what the system
// search found, and the dimming overlay of the readers. Feeding the system search and
// the caches' size and clearing need no widget: they are AppServiceCore.cpp.

#include "shell/AppService.h"

#include "data/api/ApiContext.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/SocialShare.h"
#include "platform/View.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr double kOverlayMaxAlpha = 0.8;
constexpr double kReadingFadeSeconds = 2;

} // namespace

void AppService::shareIn(platform::ViewController *presenter, const QString &title, const QString &content,
                         const QString &imageUrl, const QString &url)
{
    platform::SocialShare &kit = platform::SocialShare::shared();
    kit.defaultShareData().title = title;
    for (const char *name : {"qq", "qzone", "wxsession", "wxtimeline", "facebook"}) {
        if (platform::ShareData *data = kit.shareData(QLatin1String(name))) {
            data->url = url;
            data->title = title;
        }
    }
    QImage image = imageWithURL(imageUrl);
    if (image.isNull()) {
        image = platform::imageNamed(QStringLiteral("icon"));
        kit.defaultShareData().resourceType = 4;
        kit.defaultShareData().resourceUrl = url;
    }
    kit.presentSnsIconSheetView(presenter, kit.appKey(), content, image,
                                {QStringLiteral("wxsession"), QStringLiteral("wxtimeline"), QStringLiteral("sina"),
                                 QStringLiteral("qq"), QStringLiteral("qzone"), QStringLiteral("facebook")},
                                &sharedInstance());
}

void AppService::didCloseUIViewController(int screenType)
{
    Log::info(QStringLiteral("share panel closed: %1").arg(screenType));
}

void AppService::didFinishGetSocialDataInViewController(const QString &platformName, const platform::ShareResponse &response)
{
    Log::info(QStringLiteral("share to %1 answered %2 %3").arg(platformName).arg(response.responseCode).arg(response.message));
}

void AppService::didSelectSocialPlatform(const QString &)
{
}

QImage AppService::imageWithURL(const QString &address)
{
    return CoverImageLoader::cachedImage(address);
}

void AppService::openSearchResult(const QString &identifier)
{
    const QStringList parts = identifier.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return;
    const qint64 id = parts.at(1).toLongLong();
    if (parts.at(0) == QLatin1String("novel"))
        toOpenNovelDetailWithNovelId(id, 0, QString());
    else if (parts.at(0) == QLatin1String("album"))
        toOpenAlbumWithNovelId(0, id, QString());
    else if (parts.at(0) == QLatin1String("comic"))
        toOpenComicDetailWithComicId(id);
}

void AppService::deleteFileAtPath(const QString &path)
{
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !info.isDir())
        QFile::remove(path);
}

QString AppService::loadBookDetailBg()
{
    if (m_bookDetailBg.isNull())
        m_bookDetailBg =
            QStringLiteral("loadbg('%1')").arg(encodeToBase64String(platform::imageNamed(QStringLiteral("XQ_bg.png"))));
    return m_bookDetailBg;
}

namespace {
// The overlay's running fade, if any (AppService is one for the process).
quint64 overlayFade = 0;
} // namespace

void AppService::buildGrayView()
{
    platform::Window *window = platform::Window::keyWindow();
    if (!window)
        return;
    if (m_grayView) {
        // Moved to the window it comes on top; inside the window it keeps its place, so
        // views added to the window later lie above it.
        if (m_grayView->parentWidget() != window) {
            m_grayView->setParent(window);
            m_grayView->show();
        }
        return;
    }
    const qreal m = qMax(window->width(), window->height());
    m_grayView = new platform::View(QRectF(-m / 2, -m / 2, 2 * m, 2 * m), window);
    m_grayView->setUserInteractionEnabled(false);
    m_grayView->setBackgroundColor(QColor(0, 0, 0, 0));
    m_grayView->show();
}

void AppService::setBrightness(double level)
{
    // A fade still running from entering the reader would otherwise end on its own level
    // and undo the one just chosen.
    platform::Animation::finishNow(overlayFade);
    if (m_grayView)
        m_grayView->setBackgroundColor(
            QColor::fromRgbF(0, 0, 0, static_cast<float>(qBound(0.0, level, 1.0) * kOverlayMaxAlpha)));
}

namespace {
void fadeOverlay(platform::View *overlay, double to)
{
    const double from = overlay->backgroundColor().color().alphaF();
    platform::Animation animation(kReadingFadeSeconds);
    QPointer<platform::View> view(overlay);
    animation.custom(overlay, [view, from, to](qreal progress) {
        if (view)
            view->setBackgroundColor(QColor::fromRgbF(0, 0, 0, static_cast<float>(from + (to - from) * progress)));
    });
    overlayFade = animation.start();
}
} // namespace

void AppService::setBrightnessWhenEnterReading(double level)
{
    buildGrayView();
    if (m_grayView)
        fadeOverlay(m_grayView, qBound(0.0, level, 1.0) * kOverlayMaxAlpha);
}

void AppService::setBrightnessWhenExitReading()
{
    buildGrayView();
    if (m_grayView)
        fadeOverlay(m_grayView, 0);
}
