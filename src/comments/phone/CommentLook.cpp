#include "comments/phone/CommentLook.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalDateText.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PictureDecoding.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

#include <QCache>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace CommentLook {

namespace {

QImage avatarPlaceholder()
{
    return platform::imageNamed(QStringLiteral("acc_deflogo.png"));
}

QImage coverPlaceholder()
{
    return platform::imageNamed(QStringLiteral("book_cover_def.png"));
}

// Only web addresses: a comment names its writer's avatar, and nothing a comment says may
// make the page read a local file or another scheme.
bool isWebAddress(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

const char *const kTokenProperty = "commentPictureToken";

QCache<QString, QImage> &pictures()
{
    static QCache<QString, QImage> held(16 * 1024 * 1024);  // cost in bytes
    return held;
}

// Each view has at most one load: a newer one (or a placeholder) wins, so an answer meant
// for what a reused cell showed before never lands on it.
quint64 nextToken(platform::ImageView *view)
{
    static quint64 counter = 0;
    view->setProperty(kTokenProperty, ++counter);
    return counter;
}

void load(platform::ImageView *view, const QString &address, const QImage &placeholder)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    const quint64 token = nextToken(view);
    if (const QImage *held = isWebAddress(address) ? pictures().object(address) : nullptr) {
        view->setImage(*held);
        return;
    }
    view->setImage(placeholder);
    if (!isWebAddress(address))
        return;
    QPointer<platform::ImageView> target(view);
    platform::ImageDownloader::shared().download(
        QUrl(address), false, [target, token, address](const QByteArray &data, const QString &error) {
            const QImage image = error.isEmpty() ? platform::PictureDecoding::fromData(data) : QImage();
            if (image.isNull())
                return;
            pictures().insert(address, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), INT_MAX)));
            if (target && target->property(kTokenProperty).toULongLong() == token)
                target->setImage(image);
        });
}

} // namespace

QString localString(const QString &text)
{
    return LocaleService::sharedInstance().localString(text);
}

qreal hairline()
{
    const double scale = platform::Device::scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

qreal screenWidth()
{
    const QRectF bounds = platform::Screen::mainBounds();
    return bounds.width() > 0 ? bounds.width() : 320;
}

platform::Label *label(qreal size, const QColor &colour, int lines)
{
    auto *made = new platform::Label;
    made->setFont(AppFont::hyQiHei(size));
    made->setTextColor(colour);
    made->setNumberOfLines(lines);
    return made;
}

void loadAvatar(platform::ImageView *view, const QString &address)
{
    load(view, address, avatarPlaceholder());
}

void loadCover(platform::ImageView *view, const QString &address)
{
    load(view, address, coverPlaceholder());
}

void showAvatarPlaceholder(platform::ImageView *view)
{
    load(view, QString(), avatarPlaceholder());
}

void showCoverPlaceholder(platform::ImageView *view)
{
    load(view, QString(), coverPlaceholder());
}

QString detailTime(const QString &createTime)
{
    QString shown = createTime;
    return shown.replace(QLatin1Char('T'), QLatin1Char(' '));
}

QString listTime(const QDateTime &time)
{
    return LocalDateText::format(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace CommentLook
