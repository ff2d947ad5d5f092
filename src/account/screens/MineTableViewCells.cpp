/*
 * Builds and lays out two kinds of table cell: one showing the user's header with an arrow, and
 * one menu row with icon, name, detail text, count badge and arrow. The first forwards avatar taps
 * from its header to a block set by its owner. The second is filled through configCellData, which
 * lays the cell out again at once because the icon label and the badge width depend on the data.
 */
#include "account/screens/MineTableViewCells.h"

#include "account/screens/AccountHeaderView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;

namespace {
constexpr char32_t kHeaderArrow = 0xE9A0;
constexpr char32_t kRowArrow = 0xE99C;
const QString kArrowFallback = QStringLiteral("›");
} // namespace

MineUserInfoTableViewCell::MineUserInfoTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    m_header = new AccountHeaderView(QRectF(0, 0, 375, 90), contentView());
    m_header->setTapAvatarBlock([this](AccountHeaderView *) { tapLogo(); });
    m_accessLabel = makeIconLabel(contentView(), QRectF(), kHeaderArrow, 18, Palette::rowArrow, kArrowFallback);
    m_accessLabel->setTextAlignment(Qt::AlignCenter);
}

void MineUserInfoTableViewCell::showInfo()
{
    m_header->showInfo();
}

void MineUserInfoTableViewCell::enableTapAvatar(bool enable)
{
    m_header->enableTapAvatar(enable);
}

// Does nothing until a block is set, so the cell can be used without one.
void MineUserInfoTableViewCell::tapLogo()
{
    if (m_tapAvatarBlock)
        m_tapAvatarBlock(this);
}

void MineUserInfoTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The header leaves 30 on the right for the arrow: in a cell 375 wide it ends at 345, and the
    // arrow takes 345 to 365.
    m_header->setFrame(QRectF(0, 0, width() - 30, height()));
    m_accessLabel->setFrame(QRectF(width() - 30, 0, 20, height()));
}

MineMenuTableViewCell::MineMenuTableViewCell(const QString &reuseIdentifier) : platform::TableViewCell(reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    m_nameLabel = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(13), Palette::textGrey);
    m_contentLabel = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(13), Palette::accountHint);
    m_contentLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(11), Qt::white);
    m_countLabel->setTextAlignment(Qt::AlignCenter);
    // Half the badge's height of 18, which gives it round ends; the mask clips the background to
    // that shape.
    m_countLabel->layer()->setCornerRadius(9);
    m_countLabel->layer()->setMasksToBounds(true);
    m_countLabel->hide();
    m_accessLabel = makeIconLabel(contentView(), QRectF(), kRowArrow, 14, Palette::rowArrow, kArrowFallback);
    m_accessLabel->setTextAlignment(Qt::AlignCenter);
}

void MineMenuTableViewCell::configCellData(const QString &name, char32_t icon, const QColor &iconColor, qint64 num,
                                           const QString &contentText)
{
    // The icon label is rebuilt just when the glyph changes, so refilling a row with the same icon
    // keeps its label.
    if (icon != m_icon) {
        delete m_iconLabel;
        m_iconLabel = makeIconLabel(contentView(), QRectF(), icon, 18, iconColor);
        m_iconLabel->setTextAlignment(Qt::AlignCenter);
        m_icon = icon;
    }
    // Set apart from the rebuild, since a kept label may be given a new colour.
    m_iconLabel->setTextColor(iconColor);
    m_nameLabel->setText(localText(name));
    m_contentLabel->setText(contentText);
    m_countLabel->setVisible(num > 0);
    // A count of 98 is shown as it is, while 99 and above read "99+". Zero and negative counts
    // hide the badge.
    m_countLabel->setText(num > 98 ? QStringLiteral("99+") : QString::number(num));
    m_countLabel->setBackgroundColor(iconColor);
    layoutSubviews();
}

void MineMenuTableViewCell::setIconLeftSpace(qreal iconLeft, qreal titleLeft)
{
    m_iconLeft = iconLeft;
    m_titleLeft = titleLeft;
    layoutSubviews();
}

void MineMenuTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal h = height();
    constexpr qreal kIconSide = 24;
    // There is no icon label before the first configCellData, yet a layout can already happen, for
    // instance from setIconLeftSpace.
    if (m_iconLabel)
        m_iconLabel->setFrame(QRectF(m_iconLeft - 3, 0, kIconSide, h));
    // With iconLeft 15 and titleLeft 10 the icon box covers 12 to 36 and the name starts at 49.
    m_nameLabel->setFrame(QRectF(m_iconLeft + kIconSide + m_titleLeft, 0, width() * 0.5, h));
    m_accessLabel->setFrame(QRectF(width() - 26, 0, 16, h));
    m_contentLabel->setFrame(QRectF(width() - 160, 0, 126, h));
    // Three characters, as in "99+", need the wider badge. The badge and the detail text both end
    // 34 from the right edge, 8 short of the arrow's box.
    const qreal badge = m_countLabel->text().size() > 2 ? 32 : 22;
    m_countLabel->setFrame(QRectF(width() - 34 - badge, (h - 18) / 2, badge, 18));
}
