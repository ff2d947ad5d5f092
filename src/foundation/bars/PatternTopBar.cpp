/*
 * Builds the bar as one view holding a button and a label, and returns plain pointers to all
 * three. Title placement lives in layout alone, which make calls at the full height and callers
 * can repeat for a new size. The button keeps the frame its Shape gave it at creation, as layout
 * does not touch it.
 */
#include "foundation/bars/PatternTopBar.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace PatternTopBar {

Parts make(platform::View *parent, qreal width, const Shape &shape, const QString &title)
{
    Parts parts;
    parts.bar = new platform::View(QRectF(0, 0, width, kHeight), parent);
    parts.bar->setBackgroundColor(QBrush(platform::imageNamed(shape.pattern)));
    parts.backButton = new platform::Button(shape.backFrame, parts.bar);
    if (shape.backArrow) {
        parts.backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
        parts.backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")),
                                   platform::Button::State::Highlighted);
    } else {
        parts.backButton->hide();
    }
    parts.titleLabel = new platform::Label(parts.bar);
    parts.titleLabel->setFont(shape.titleFont);
    parts.titleLabel->setTextColor(Qt::white);
    parts.titleLabel->setTextAlignment(shape.titleAlignment);
    if (!title.isEmpty())
        parts.titleLabel->setText(title);
    layout(parts, shape, width);
    return parts;
}

void layout(const Parts &parts, const Shape &shape, qreal width, qreal height)
{
    parts.bar->setFrame(QRectF(0, 0, width, height));
    // A 44-point bar moves the title up by 20 (44 - 64). The width stops at 0 when the two insets
    // together exceed the bar.
    parts.titleLabel->setFrame(QRectF(shape.titleSideInset, shape.titleTop + height - kHeight,
                                      qMax<qreal>(0, width - 2 * shape.titleSideInset), shape.titleHeight));
}

} // namespace PatternTopBar
