#include "detail/kit/DetailLook.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalDateText.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace DetailLook {

namespace {

// Pieces of text, each with its own attributes, one after another.
platform::AttributedString joined(const QList<std::pair<QString, platform::TextAttributes>> &pieces)
{
    QString text;
    for (const auto &piece : pieces)
        text += piece.first;
    platform::AttributedString out(text);
    int at = 0;
    for (const auto &piece : pieces) {
        out.addAttributes(at, int(piece.first.size()), piece.second);
        at += int(piece.first.size());
    }
    return out;
}

} // namespace

qreal shortSide()
{
    const QRectF bounds = platform::Screen::mainBounds();
    return std::min(bounds.width(), bounds.height());
}

QImage avatarPlaceholder()
{
    return platform::imageNamed(QStringLiteral("acc_deflogo.png"));
}

void showAvatarPlaceholder(platform::ImageView *view)
{
    CoverImageLoader::cancel(view);
    view->setImage(avatarPlaceholder());
}

void roundAvatar(platform::ImageView *view, qreal radius)
{
    view->layer()->setCornerRadius(radius);
    view->layer()->setMasksToBounds(true);
}

void loadAvatar(platform::ImageView *view, const QString &address)
{
    if (address.isEmpty())
        showAvatarPlaceholder(view);
    else
        CoverImageLoader::load(view, address, avatarPlaceholder());
}

platform::Label *label(qreal size, const QColor &colour, int lines)
{
    auto *made = new platform::Label;
    made->setFont(AppFont::hyQiHei(size));
    made->setTextColor(colour);
    made->setNumberOfLines(lines);
    return made;
}

QString timeText(const QDateTime &time, const QString &pattern)
{
    return LocalDateText::format(time, pattern);
}

platform::AttributedString glyphWithCount(const IcomoonIcon &icon, qint64 count)
{
    platform::TextAttributes glyph;
    glyph.font = IcomoonIcon::iconFontWithSize(12);
    glyph.foregroundColor = Palette::textGrey;
    platform::TextAttributes number;
    number.font = AppFont::hyQiHei(11);
    number.foregroundColor = Palette::textGrey;
    return joined({{icon.code(), glyph}, {QStringLiteral(" %1").arg(count), number}});
}

platform::AttributedString titleWithCount(const QString &title, qint64 count, const QColor &titleColor, qreal titleSize,
                                          qreal countSize, const QString &separator)
{
    platform::TextAttributes head;
    head.font = AppFont::hyQiHei(titleSize);
    head.foregroundColor = titleColor;
    QList<std::pair<QString, platform::TextAttributes>> pieces{{localText(title), head}};
    if (count >= 0) {
        platform::TextAttributes number;
        number.font = AppFont::hyQiHei(countSize);
        number.foregroundColor = orange();
        pieces.append({separator + QString::number(count), number});
    }
    return joined(pieces);
}

} // namespace DetailLook
