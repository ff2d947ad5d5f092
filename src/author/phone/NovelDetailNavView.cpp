#include "author/phone/NovelDetailNavView.h"

#include "author/phone/AuthorLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"

NovelDetailNavView::NovelDetailNavView(const QRectF &frame, QWidget *parent) : platform::View(frame, parent)
{
    setBackgroundColor(Palette::screenGrey);
    m_line1View = new platform::View(this);
    m_line2View = new platform::View(this);
    for (platform::View *line : {m_line1View, m_line2View})
        line->setBackgroundColor(Palette::tableSeparator);
    layoutSubviews();
}

void NovelDetailNavView::layoutSubviews()
{
    const qreal h = hairline();
    m_line1View->setFrame(QRectF(0, 0, frame().width(), h));
    m_line2View->setFrame(QRectF(0, frame().height() - h, frame().width(), h));
}
