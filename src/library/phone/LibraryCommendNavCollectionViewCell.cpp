#include "library/phone/LibraryCommendNavCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {

struct NavKind {
    const char *title;
    char16_t icon;
    QColor background;
};

const NavKind kKinds[] = {
    {"轻小说", 0xE973, QColor(27, 192, 253)}, {"有声", 0xE941, QColor(134, 195, 38)}, {"漫画", 0xE963, QColor(43, 136, 134)},
    {"排行", 0xE91E, QColor(250, 134, 15)},   {"日轻", 0xE957, QColor(246, 75, 86)},  {"分类", 0xE902, QColor(191, 74, 193)},
};

constexpr qreal kCommendNavIconSide = 30;

} // namespace

LibraryCommendNavCollectionViewCell::LibraryCommendNavCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_iconLabel(new platform::Label),
      m_titleLabel(new platform::Label),
      m_iconImageView(new platform::ImageView)
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setFont(AppFont::hyQiHei(13));
    m_titleLabel->setTextColor(Palette::textDark);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(17));
    m_iconLabel->setTextColor(Qt::white);
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    for (platform::View *round : {static_cast<platform::View *>(m_iconLabel), static_cast<platform::View *>(m_iconImageView)}) {
        round->layer()->setCornerRadius(kCommendNavIconSide / 2);
        round->layer()->setMasksToBounds(true);
        contentView()->addSubview(round);
    }
    contentView()->addSubview(m_titleLabel);
    m_iconImageView->setHidden(true);
}

void LibraryCommendNavCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    const QRectF icon((w - kCommendNavIconSide) / 2, 8, kCommendNavIconSide, kCommendNavIconSide);
    m_iconLabel->setFrame(icon);
    m_iconImageView->setFrame(icon);
    m_titleLabel->setFrame(QRectF(0, icon.bottom() + 4, w, 18));
}

void LibraryCommendNavCollectionViewCell::configCellDataWithType(qint64 kind)
{
    if (kind < 0 || kind >= qint64(std::size(kKinds)))
        return;
    const NavKind &nav = kKinds[kind];
    configCellData(QString::fromUtf8(nav.title), QString(QChar(nav.icon)), nav.background);
}

void LibraryCommendNavCollectionViewCell::configCellData(const QString &title, const QString &iconText,
                                                         const QColor &iconBackground)
{
    m_titleLabel->setText(localText(title));
    m_iconLabel->setText(iconText);
    m_iconLabel->setBackgroundColor(iconBackground);
    m_iconLabel->setHidden(false);
    m_iconImageView->setHidden(true);
}

void LibraryCommendNavCollectionViewCell::prepareForReuse()
{
    m_iconLabel->setText({});
    m_titleLabel->setText({});
    m_iconLabel->setBackgroundColor(Qt::transparent);
    m_iconImageView->setImage({});
}
