#include "wallet/WalletBar.h"

#include "foundation/bars/PatternTopBar.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace {

// Its back button 55 by 41 points, its title 24 high between insets of 70.
PatternTopBar::Shape walletBarShape(bool tabletPattern)
{
    PatternTopBar::Shape shape;
    shape.pattern = tabletPattern ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png");
    shape.backFrame = QRectF(0, 22.5, 55, 41);
    shape.titleFont = AppFont::hyQiHei(17);
    shape.titleSideInset = 70;
    shape.titleTop = 30;
    shape.titleHeight = 24;
    return shape;
}

} // namespace

WalletBar WalletBar::make(platform::View *root, const QString &title, bool tabletPattern)
{
    const PatternTopBar::Parts parts = PatternTopBar::make(root, root->bounds().width(), walletBarShape(tabletPattern), title);
    return WalletBar{parts.bar, parts.backButton, parts.titleLabel};
}

void WalletBar::layout(qreal width) const
{
    PatternTopBar::layout({bar, back, title}, walletBarShape(false), width);
}
