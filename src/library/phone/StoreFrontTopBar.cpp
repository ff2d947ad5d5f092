/*
 * Supplies the store front's measurements to the shared pattern top bar, once when the bar is made
 * and again at each layout. Both paths build the same shape from the current width, so creation
 * and relayout agree.
 */
#include "library/phone/StoreFrontTopBar.h"

#include "foundation/bars/BarButtons.h"
#include "foundation/bars/PatternTopBar.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QObject>

namespace StoreFrontTopBar {

namespace {

// The title, 100 by 30, stays centred: its insets follow the width.
PatternTopBar::Shape storeFrontBarShape(double width)
{
    PatternTopBar::Shape shape;
    shape.pattern = QStringLiteral("menu_bg.png");
    shape.backFrame = BarButtons::left(QSizeF(44, 38), 23);
    shape.titleFont = AppFont::hyQiHei(17);
    // At a width of 375 the inset is 137.5 on each side, which leaves 100 for the title.
    shape.titleSideInset = width / 2 - 50;
    shape.titleTop = kHeight - 15 - 15;
    shape.titleHeight = 30;
    return shape;
}

} // namespace

Parts make(platform::View *parent, const QString &title, std::function<void()> onBack)
{
    const double width = parent->frame().width();
    const PatternTopBar::Parts made = PatternTopBar::make(parent, width, storeFrontBarShape(width), title);
    const Parts parts{made.bar, made.backButton, made.titleLabel};
    // With the bar as context the connection ends when the bar is destroyed. An empty handler is
    // allowed.
    QObject::connect(parts.backButton, &platform::Button::touchUpInside, parts.bar, [onBack] {
        if (onBack)
            onBack();
    });
    return parts;
}

void layout(const Parts &parts, double width)
{
    PatternTopBar::layout({parts.bar, parts.backButton, parts.titleLabel}, storeFrontBarShape(width), width);
}

} // namespace StoreFrontTopBar
