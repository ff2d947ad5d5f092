#include "foundation/lists/LibraryCommendPagerFooterView.h"

#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"

LibraryCommendPagerFooterView::LibraryCommendPagerFooterView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent), m_line1(new platform::View), m_line2(new platform::View)
{
    addSubview(m_line1);
    addSubview(m_line2);
    doReset();
}

void LibraryCommendPagerFooterView::layoutSubviews()
{
    const qreal line = hairline();
    m_line1->setFrame(QRectF(0, 0, frame().width(), line));
    m_line2->setFrame(QRectF(0, frame().height() - line, frame().width(), line));
}

void LibraryCommendPagerFooterView::doReset()
{
    m_line1->setHidden(false);
    m_line2->setHidden(false);
    setBackgroundColor(Palette::screenGrey);
    m_line1->setBackgroundColor(Palette::tableSeparator);
    m_line2->setBackgroundColor(Palette::tableSeparator);
}

void LibraryCommendPagerFooterView::configStyle1()
{
    configLineStyle(false, false, Palette::screenGrey);
}

void LibraryCommendPagerFooterView::configStyle2()
{
    configLineStyle(true, true, Qt::white);
}

void LibraryCommendPagerFooterView::configLineStyle(bool hideLine1, bool hideLine2, const QColor &background)
{
    m_line1->setHidden(hideLine1);
    m_line2->setHidden(hideLine2);
    setBackgroundColor(background);
}
