#include "wallet/WalletBar.h"

#include "foundation/bars/BarButtons.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

WalletBar WalletBar::make(platform::View *root, const QString &title, bool tabletPattern)
{
    WalletBar made;
    made.bar = new platform::View(root);
    made.bar->setBackgroundColor(
        QBrush(platform::imageNamed(tabletPattern ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png"))));
    made.back = new platform::Button(made.bar);
    made.back->setBackgroundColor(Qt::transparent);
    made.back->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")), platform::Button::State::Normal);
    made.back->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    made.title = new platform::Label(made.bar);
    made.title->setFont(AppFont::hyQiHei(17));
    made.title->setTextColor(Qt::white);
    made.title->setTextAlignment(Qt::AlignCenter);
    made.title->setText(title);
    made.backFrame = BarButtons::backButton();
    return made;
}

void WalletBar::layout(qreal width) const
{
    bar->setFrame(QRectF(0, 0, width, kHeight));
    back->setFrame(backFrame);
    title->setFrame(QRectF(70, 30, width - 140, 24));
}
