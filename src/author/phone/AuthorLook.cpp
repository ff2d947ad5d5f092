#include "author/phone/AuthorLook.h"

#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

namespace AuthorLook {

QFont font(qreal size)
{
    return platform::Font::named(QStringLiteral("HYQiHei"), size);
}

QFont iconFont(qreal size)
{
    return IcomoonIcon::iconFontWithSize(size);
}

QColor grey(int level)
{
    return QColor(level, level, level);
}

qreal hairline()
{
    const qreal scale = platform::Screen::scale();
    return scale > 0 ? 1 / scale : 1;
}

TopBar makeTopBar(platform::View *parent, const QString &patternPicture, const QString &title)
{
    TopBar top;
    top.bar = new platform::View(QRectF(0, 0, parent->frame().width(), kBarHeight), parent);
    top.bar->setBackgroundColor(QBrush(platform::imageNamed(patternPicture)));
    top.backButton = new platform::Button(QRectF(0, 22.5, 44, 38), top.bar);
    top.backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    top.backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    top.titleLabel = new platform::Label(top.bar);
    top.titleLabel->setFont(font(17));
    top.titleLabel->setTextColor(Qt::white);
    top.titleLabel->setTextAlignment(Qt::AlignCenter);
    top.titleLabel->setText(localText(title));
    layoutTopBar(top, parent->frame().width());
    return top;
}

void layoutTopBar(const TopBar &top, qreal width)
{
    top.bar->setFrame(QRectF(0, 0, width, kBarHeight));
    top.titleLabel->setFrame(QRectF(82, 34, width - 164, 19));
}

} // namespace AuthorLook
