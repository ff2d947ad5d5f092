#include "foundation/widgets/MenuBadgeView.h"

#include "foundation/values/AppFont.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr qreal kBadgeFontSize = 8;
constexpr qreal kBadgeMinimumScale = 0.8;

} // namespace

MenuBadgeView::MenuBadgeView(QWidget *parent) : View(parent), m_badgeColor(255, 105, 0)
{
    setUserInteractionEnabled(true);
}

void MenuBadgeView::setText(const QString &text)
{
    m_text = text;
    update();
}

void MenuBadgeView::setBadgeColor(const QColor &color)
{
    m_badgeColor = color;
    update();
}

qreal MenuBadgeView::shownFontSize() const
{
    const qreal room = bounds().width() - 2;
    const qreal natural = QFontMetricsF(AppFont::hyQiHei(kBadgeFontSize)).horizontalAdvance(m_text);
    if (natural <= room || natural <= 0)
        return kBadgeFontSize;
    return qMax(kBadgeFontSize * kBadgeMinimumScale, kBadgeFontSize * room / natural);
}

void MenuBadgeView::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_badgeColor);
    painter.drawRect(bounds());
    painter.setFont(AppFont::hyQiHei(shownFontSize()));
    painter.setPen(Qt::white);
    painter.setClipRect(bounds());
    painter.drawText(bounds(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
