/*
 * Turns one picture address into something the page can draw and wraps it in an attachment
 * character. Each call of attributedString() decides anew between the decoded cache file and a
 * placeholder, and starts a download where network and settings allow. It also sets the status,
 * the image and the own size that boundsForLineWidth() scales from. imageUrl, bookId and
 * contentSize have to be set before that call, as they choose the file, its folder and the size it
 * is decoded for.
 */
#include "reader/engine/pages/ImageTextAttachment.h"

#include "account/settings/SettingService.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/PictureDecoding.h"
#include "platform/Screen.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/data/PictureMarkup.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kNoNetwork = 0;
constexpr qint64 kMobileData = 1;
} // namespace

std::shared_ptr<const ImageTextAttachment::Environment> ImageTextAttachment::defaultEnvironment()
{
    // Built once and shared by the attachments that use the default. The functions ask their
    // services when called, so a changed setting counts from the next attributedString().
    static const auto environment = [] {
        auto env = std::make_shared<Environment>();
        env->networkStatus = [] { return AppService::networkStatus(); };
        env->onlyViaWifi = [] {
            return SettingService::sharedInstance().integerForKey(QStringLiteral("download.image.only.via.wifi")) == 1;
        };
        env->cachedPath = [](const QString &url, const QString &folder) {
            return PrefetchImageService::imagePath(url, folder);
        };
        env->fetch = [](const QString &url, const QString &folder) { PrefetchImageService::fetchImage(url, folder); };
        env->isFetching = [](const QString &url, const QString &folder) {
            return PrefetchImageService::isFetching(url, folder);
        };
        env->placeholder = [](const QString &name) {
            return platform::imageNamed(LocaleService::sharedInstance().imageLocalString(name));
        };
        env->pictureAttributes = [] { return ReaderStyleService::sharedInstance().imageDictionary(); };
        return std::shared_ptr<const Environment>(env);
    }();
    return environment;
}

ImageTextAttachment::ImageTextAttachment(std::shared_ptr<const Environment> environment) : m_env(std::move(environment))
{
}

QSizeF ImageTextAttachment::boundsForLineWidth(qreal lineWidth) const
{
    // Without an image the attachment takes no room in the line, as with an address that is not a
    // web address.
    if (m_image.isNull())
        return {};
    const QSizeF size = m_ownSize;
    const float w = float(size.width());
    const float h = float(size.height());
    const float line = float(lineWidth);
    // The line width limits the height as well, so the picture fits a square of that side. At a
    // line width of 400 a picture of 800 x 1200 has the factors 0.5 and 0.33; the smaller one wins
    // and gives about 267 x 400.
    const float scale = qMin(w > line ? line / w : 1.0f, h > line ? line / h : 1.0f);
    return QSizeF(w * scale, h * scale);
}

platform::AttributedString ImageTextAttachment::attributedString()
{
    Log::info(QStringLiteral("------- image url: %1").arg(imageUrl));
    QSize natural;
    using platform::PictureDecoding::Refusal;
    Refusal why = Refusal::None;
    // Cleared first because the same attachment can be asked again, and only the Busy branch sets
    // it.
    m_waitsForDecode = false;
    if (!PictureMarkup::isWebAddress(imageUrl)) {
        // A chapter text never names a file of the application or the device.
        m_status = NoPicture;
        m_image = QImage();
    } else if (QImage picture = cachedPicture(&natural, &why); !picture.isNull()) {
        m_image = std::move(picture);
        m_status = Loaded;
    } else if (why == Refusal::TooLarge) {
        // Fetching it again would bring the same picture.
        m_status = Unshowable;
        m_image = m_env->placeholder(QLatin1String(unshowablePlaceholder));
    } else if (why == Refusal::Busy) {
        m_status = Placeholder;
        // The file is already on the device, so nothing is fetched; only the decode has to be
        // tried again.
        m_waitsForDecode = true;
        m_image = m_env->placeholder(QLatin1String(loadingPlaceholder));
    } else {
        m_status = Placeholder;
        const qint64 network = m_env->networkStatus();
        // Wi-Fi and the unknown status -1 both reach the fetch below. Mobile data reaches it only
        // when the Wi-Fi setting is off.
        if (network == kNoNetwork) {
            m_image = m_env->placeholder(QLatin1String(noNetworkPlaceholder));
        } else if (network == kMobileData && m_env->onlyViaWifi()) {
            m_image = m_env->placeholder(QLatin1String(tapToLoadPlaceholder));
        } else {
            Log::info(QStringLiteral("==============  加载图片：%1").arg(imageUrl));
            m_env->fetch(imageUrl, folder());
            m_image = m_env->placeholder(QLatin1String(loadingPlaceholder));
        }
    }
    // A picture from outside is a pixel a point, as it always was laid out.
    m_ownSize = m_status == Loaded ? QSizeF(natural) : m_image.deviceIndependentSize();
    platform::TextAttributes attributes = m_env->pictureAttributes();
    // shared_from_this() needs an attachment that a shared_ptr already owns; one on the stack
    // would fail here.
    attributes.attachment = shared_from_this();
    return platform::AttributedString(QString(QChar(platform::attachmentCharacter)), attributes);
}

QImage ImageTextAttachment::cachedPicture(QSize *natural, platform::PictureDecoding::Refusal *why) const
{
    // A file that is no picture (an error page saved by a server) counts as missing.
    const QString path = m_env->cachedPath(imageUrl, folder());
    if (path.isNull())
        return {};
    // Laid out within the line width, the picture is never drawn larger than a square
    // of the page's longer side; the screen stands in for a page not sized yet.
    const qreal side = std::max(contentSize.width(), contentSize.height()) * platform::Device::scale();
    // A page of 375 x 667 points at scale 2 gives a square of 1334 pixels. Rounding up keeps a
    // fractional side from asking for a pixel too few.
    const QSize page = side > 0 ? QSize(int(std::ceil(side)), int(std::ceil(side))) : platform::Screen::pixelSize();
    return platform::PictureDecoding::fromFile(path, page, Qt::KeepAspectRatio, natural,
                                               platform::PictureDecoding::Formats::Any, why);
}

QImage ImageTextAttachment::wholePicture() const
{
    const QString path = m_status == Loaded ? m_env->cachedPath(imageUrl, folder()) : QString();
    const QImage whole = path.isNull() ? QImage() : platform::PictureDecoding::fromFile(path);
    // A file that has gone or no longer decodes falls back to the image already held, so a loaded
    // picture still has something to show.
    return whole.isNull() ? m_image : whole;
}

void ImageTextAttachment::loadingOnlineImage()
{
    if (!PictureMarkup::isWebAddress(imageUrl) || m_env->networkStatus() == kNoNetwork)
        return;
    // The Wi-Fi setting is not asked here, and a file already there is not fetched twice. The
    // image held stays as it is until attributedString() runs again.
    if (m_env->cachedPath(imageUrl, folder()).isNull())
        m_env->fetch(imageUrl, folder());
}

bool ImageTextAttachment::isFetching() const
{
    return PictureMarkup::isWebAddress(imageUrl) && m_env->isFetching(imageUrl, folder());
}
