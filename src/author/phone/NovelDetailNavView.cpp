#include "author/phone/NovelDetailNavView.h"

#include "author/phone/AuthorLook.h"

NovelDetailNavView::NovelDetailNavView(const QRectF &frame, QWidget *parent) : platform::View(frame, parent)
{
    setBackgroundColor(AuthorLook::grey(240));
    m_line1View = new platform::View(this);
    m_line2View = new platform::View(this);
    for (platform::View *line : {m_line1View, m_line2View})
        line->setBackgroundColor(AuthorLook::grey(225));
    layoutSubviews();
}

void NovelDetailNavView::layoutSubviews()
{
    const qreal h = AuthorLook::hairline();
    m_line1View->setFrame(QRectF(0, 0, frame().width(), h));
    m_line2View->setFrame(QRectF(0, frame().height() - h, frame().width(), h));
}
