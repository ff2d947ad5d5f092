#include "comments/phone/CommentLook.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalDateText.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <algorithm>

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

// The pages' pictures are held in a memory of their own, apart from the covers'.
CoverImageLoader::Memory &commentLookPictures()
{
    static CoverImageLoader::Memory held(16 * 1024 * 1024);
    return held;
}

void load(platform::ImageView *view, const QString &address, const QImage &placeholder)
{
    CoverImageLoader::Options options;
    options.placeholder = placeholder;
    options.memory = &commentLookPictures();
    options.counted = false;
    CoverImageLoader::load(view, address, options);
}

} // namespace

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
