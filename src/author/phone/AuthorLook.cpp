#include "author/phone/AuthorLook.h"

#include "foundation/bars/BarButtons.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Font.h"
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

namespace {

PatternTopBar::Shape topBarShape(const QString &patternPicture)
{
    PatternTopBar::Shape shape;
    shape.pattern = patternPicture;
    shape.backFrame = BarButtons::backButton();
    shape.titleFont = font(17);
    shape.titleSideInset = 82;
    shape.titleTop = 34;
    shape.titleHeight = 19;
    return shape;
}

} // namespace

TopBar makeTopBar(platform::View *parent, const QString &patternPicture, const QString &title)
{
    return PatternTopBar::make(parent, parent->frame().width(), topBarShape(patternPicture), localText(title));
}

void layoutTopBar(const TopBar &top, qreal width)
{
    // The pattern is the bar's background, set once; a new width moves only the frames.
    PatternTopBar::layout(top, topBarShape(QString()), width);
}

} // namespace AuthorLook
