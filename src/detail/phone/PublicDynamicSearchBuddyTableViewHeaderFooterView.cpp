/*
 * Draws a section header made of an icon badge, a title and a bottom hairline over a white strip.
 * The constructor builds the views, configCellData picks the badge's look by type and sets the
 * title, and layoutSubviews positions them using the icon size that configCellData stored. The
 * size is the link between the two, so a change of type must be followed by a layout.
 */
#include "detail/phone/PublicDynamicSearchBuddyTableViewHeaderFooterView.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

PublicDynamicSearchBuddyTableViewHeaderFooterView::PublicDynamicSearchBuddyTableViewHeaderFooterView(
    const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewHeaderFooterView(reuseIdentifier, parent),
      m_searchIconLabel(new platform::Label),
      m_titleLabel(new platform::Label),
      m_line(new platform::View),
      m_strip(new platform::View)
{
    setBackgroundColor(Qt::white);
    // The header's own white strip: whatever colours a page gives the header and its
    // content view stay behind it, so the badge keeps its contrast.
    m_strip->setBackgroundColor(Qt::white);
    // Added before the other views so that it lies beneath them and does not cover the icon and
    // title.
    contentView()->addSubview(m_strip);
    m_titleLabel->setFont(AppFont::hyQiHei(15));
    m_titleLabel->setTextColor(Palette::textDark);
    m_searchIconLabel->setTextAlignment(Qt::AlignCenter);
    m_searchIconLabel->layer()->setCornerRadius(3);
    m_searchIconLabel->layer()->setMasksToBounds(true);
    m_line->setBackgroundColor(DetailLook::lineColor());
    contentView()->addSubview(m_searchIconLabel);
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_line);
}

void PublicDynamicSearchBuddyTableViewHeaderFooterView::configCellData(qint64 type, const QString &titleText)
{
    struct Look {
        QColor background;
        QColor glyph;
        qreal glyphSize;
        char16_t code;
        QSizeF icon;
        qreal titleSize;
    };
    // Stays empty for a type other than 1, 2 or 3; the header then keeps the badge and title font
    // it already had, and only the title text changes.
    std::optional<Look> look;
    if (type == 1)
        look = Look{Qt::transparent, QColor(17, 126, 220), 18, 0xE94D, {25, 25}, 17};
    else if (type == 2)
        look = Look{QColor(252, 135, 9), Qt::white, 15, 0xF007, {20, 20}, 15};
    else if (type == 3)
        look = Look{QColor(16, 131, 255), Qt::white, 15, 0xF007, {20, 20}, 15};
    if (look) {
        m_searchIconLabel->setBackgroundColor(look->background);
        m_searchIconLabel->setTextColor(look->glyph);
        m_searchIconLabel->setFont(IcomoonIcon::iconFontWithSize(look->glyphSize));
        m_searchIconLabel->setText(QString(QChar(look->code)));
        m_iconSize = look->icon;
        m_titleLabel->setFont(AppFont::hyQiHei(look->titleSize));
    }
    m_titleLabel->setText(localText(titleText));
    setNeedsLayout();
}

void PublicDynamicSearchBuddyTableViewHeaderFooterView::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    m_strip->setFrame(contentView()->bounds());
    // Centres the icon vertically: in a header 40 high, the 25-point icon of type 1 starts at 7.5.
    m_searchIconLabel->setFrame(QRectF(12, (h - m_iconSize.height()) / 2, m_iconSize.width(), m_iconSize.height()));
    // The title starts 8 after the icon and ends 20 before the right edge at either icon size:
    // with a 20-wide icon it starts at 40 and is w - 60 wide, with a 25-wide one it starts at 45
    // and is w - 65 wide.
    m_titleLabel->setFrame(QRectF(12 + m_iconSize.width() + 8, 0, w - 40 - m_iconSize.width(), h));
    m_line->setFrame(QRectF(0, h - hairline(), w, hairline()));
}
