#include "shell/views/LibTopsTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace {

constexpr qreal kIconSide = 24;
constexpr qreal kGlyphSize = 20;
constexpr qreal kBadgeHeight = 18;

} // namespace

LibTopsTableViewCell::LibTopsTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_iconImageView(new platform::ImageView),
      m_iconLabel(new platform::Label),
      m_nameLabel(new platform::Label),
      m_countLabel(new platform::Label),
      m_contentLabel(new platform::Label),
      m_selectBGView(new platform::View),
      m_accessIconLabel(new platform::Label),
      m_selectedBackground(new platform::View),
      m_selectedTopLine(new platform::View),
      m_selectedBottomLine(new platform::View)
{
    setBackgroundColor(Qt::transparent);
    textLabel()->setHidden(true);
    m_showSelectedBG = true;
    // Its own selection background stands in for the platform's grey, also while a
    // deselection fades.
    setSelectionStyle(SelectionStyle::None);
    m_selectedBackground->setBackgroundColor(QColor(255, 255, 255, int(0.2 * 255)));
    for (platform::View *line : {m_selectedTopLine, m_selectedBottomLine}) {
        line->setBackgroundColor(QColor(255, 255, 255, int(0.7 * 255)));
        m_selectedBackground->addSubview(line);
    }
    m_selectedBackground->setHidden(true);
    m_nameLabel->setFont(AppFont::hyQiHei(17));
    m_nameLabel->setTextColor(Qt::white);
    m_contentLabel->setFont(AppFont::hyQiHei(15));
    m_contentLabel->setTextColor(Palette::grey(204));
    m_contentLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setFont(AppFont::hyQiHei(11));
    m_countLabel->setTextColor(Qt::white);
    m_countLabel->setTextAlignment(Qt::AlignCenter);
    m_countLabel->setBackgroundColor(QColor(230, 70, 60));
    m_countLabel->layer()->setCornerRadius(kBadgeHeight / 2);
    // The glyph text is a code of the icon font: in any other font it shows only where
    // some fallback font happens to have it.
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(kGlyphSize));
    m_iconLabel->setTextColor(Qt::white);
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    m_selectBGView->setHidden(true);
    m_accessIconLabel->setHidden(true);
    for (QWidget *view : {static_cast<QWidget *>(m_selectedBackground), static_cast<QWidget *>(m_selectBGView),
                          static_cast<QWidget *>(m_iconImageView), static_cast<QWidget *>(m_iconLabel),
                          static_cast<QWidget *>(m_nameLabel), static_cast<QWidget *>(m_countLabel),
                          static_cast<QWidget *>(m_contentLabel), static_cast<QWidget *>(m_accessIconLabel)})
        contentView()->addSubview(view);
    m_iconImageView->setHidden(true);
    m_iconLabel->setHidden(true);
    m_countLabel->setHidden(true);
}

void LibTopsTableViewCell::setShowSelectedBG(bool show)
{
    m_showSelectedBG = show;
    m_selectedBackground->setHidden(!(show && isSelected()));
}

QString LibTopsTableViewCell::badgeText(qint64 count)
{
    if (count <= 0)
        return {};
    if (count >= 99)
        return QStringLiteral("99+");
    return QString::number(count);
}

void LibTopsTableViewCell::configCellData(const QString &name, const QString &iconImageName, const QString &iconText)
{
    m_nameLabel->setText(localText(name));
    m_iconImageView->setHidden(true);
    if (!iconImageName.isEmpty()) {
        m_iconImageView->setImage(platform::imageNamed(iconImageName));
        m_iconImageView->setHidden(false);
    }
    m_iconLabel->setHidden(true);
    if (!iconText.isEmpty()) {
        m_iconLabel->setText(iconText);
        m_iconLabel->setHidden(false);
    }
    m_countLabel->setHidden(true);
    m_contentLabel->setText(QLatin1String(""));
    layoutSubviews();
}

void LibTopsTableViewCell::configCellData(const QString &name, const QString &iconImageName, const QString &iconText,
                                          qint64 num)
{
    configCellData(name, iconImageName, iconText);
    const QString badge = badgeText(num);
    m_countLabel->setText(badge);
    m_countLabel->setHidden(badge.isEmpty());
    layoutSubviews();
}

void LibTopsTableViewCell::configCellData(const QString &name, const QString &iconImageName, const QString &iconText,
                                          qint64 num, const QString &contentText)
{
    configCellData(name, iconImageName, iconText, num);
    m_contentLabel->setText(contentText);
}

void LibTopsTableViewCell::configCellData(const QString &name, const platform::AttributedString &icon, qint64 num,
                                          const QString &contentText)
{
    configCellData(name, QString(), QString(), num);
    m_contentLabel->setText(contentText);
    m_iconLabel->setAttributedText(icon);
    m_iconLabel->setHidden(false);
    layoutSubviews();
}

void LibTopsTableViewCell::setIconLeftSpace(qreal iconLeft, qreal titleLeft)
{
    m_iconImageLeft = iconLeft;
    m_iconLabelLeft = iconLeft - 3;
    m_nameLeft = titleLeft;
    setNeedsLayout();
}

void LibTopsTableViewCell::setSelected(bool selected, bool animated)
{
    platform::TableViewCell::setSelected(selected, animated);
    m_selectedBackground->setHidden(!(m_showSelectedBG && selected));
}

void LibTopsTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_selectedBackground->setFrame(QRectF(0, 0, w, h));
    m_selectedTopLine->setFrame(QRectF(0, 0, w, 1));
    m_selectedBottomLine->setFrame(QRectF(0, h - 1, w, 1));
    m_selectBGView->setFrame(QRectF(0, 0, w, h));
    const qreal iconTop = (h - kIconSide) / 2;
    m_iconImageView->setFrame(QRectF(m_iconImageLeft, iconTop, kIconSide, kIconSide));
    m_iconLabel->setFrame(QRectF(m_iconLabelLeft, iconTop, kIconSide + 6, kIconSide));
    const qreal nameX = m_iconImageLeft + kIconSide + m_nameLeft;
    const qreal contentW = m_contentLabel->text().isEmpty() ? 0 : std::min<qreal>(120, w / 3);
    m_contentLabel->setFrame(QRectF(w - 30 - contentW, 0, contentW, h));
    const qreal badgeW = m_countLabel->text().size() > 2 ? 32 : 22;
    const qreal badgeX = w - 30 - contentW - (contentW > 0 ? 8 : 0) - badgeW;
    m_countLabel->setFrame(QRectF(badgeX, (h - kBadgeHeight) / 2, badgeW, kBadgeHeight));
    m_nameLabel->setFrame(QRectF(nameX, 0, std::max<qreal>(0, badgeX - nameX - 8), h));
    m_accessIconLabel->setFrame(QRectF(w - 24, 0, 16, h));
}
