#include "wallet/WalletBar.h"

#include "foundation/bars/BarButtons.h"
#include "foundation/bars/PatternTopBar.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace {

// Its title 24 high between insets of 70; the return button stands where every bar's does
// unless a page gives its own.
PatternTopBar::Shape walletBarShape(bool tabletPattern, const QRectF &backFrame)
{
    PatternTopBar::Shape shape;
    shape.pattern = tabletPattern ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png");
    shape.backFrame = backFrame;
    shape.titleFont = AppFont::hyQiHei(17);
    shape.titleSideInset = 70;
    shape.titleTop = 30;
    shape.titleHeight = 24;
    return shape;
}

} // namespace

WalletBar WalletBar::make(platform::View *root, const QString &title, bool tabletPattern)
{
    const QRectF backFrame = BarButtons::backButton();
    const PatternTopBar::Parts parts = PatternTopBar::make(root, root->bounds().width(),
                                                           walletBarShape(tabletPattern, backFrame), title);
    WalletBar made;
    made.bar = parts.bar;
    made.back = parts.backButton;
    made.title = parts.titleLabel;
    made.backFrame = backFrame;
    return made;
}

void WalletBar::layout(qreal width) const
{
    PatternTopBar::layout({bar, back, title}, walletBarShape(false, backFrame), width);
}
