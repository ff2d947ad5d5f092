#include "library/phone/StoreFrontTopBar.h"

#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QObject>

namespace StoreFrontTopBar {

Parts make(platform::View *parent, const QString &title, std::function<void()> onBack)
{
    Parts parts;
    parts.bar = new platform::View(QRectF(0, 0, parent->frame().width(), kHeight));
    parts.bar->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    parent->addSubview(parts.bar);
    parts.backButton = new platform::Button(QRectF(0, 23, 44, 38));
    parts.backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    parts.backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")),
                               platform::Button::State::Highlighted);
    QObject::connect(parts.backButton, &platform::Button::touchUpInside, parts.bar, [onBack] {
        if (onBack)
            onBack();
    });
    parts.bar->addSubview(parts.backButton);
    parts.titleLabel = new platform::Label;
    parts.titleLabel->setFont(AppFont::hyQiHei(17));
    parts.titleLabel->setTextAlignment(Qt::AlignCenter);
    parts.titleLabel->setTextColor(Qt::white);
    parts.titleLabel->setText(title);
    parts.bar->addSubview(parts.titleLabel);
    layout(parts, parent->frame().width());
    return parts;
}

void layout(const Parts &parts, double width)
{
    parts.bar->setFrame(QRectF(0, 0, width, kHeight));
    parts.titleLabel->setFrame(QRectF(width / 2 - 50, kHeight - 15 - 15, 100, 30));
}

} // namespace StoreFrontTopBar
