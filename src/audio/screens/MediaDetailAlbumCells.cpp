/*
 * Lays out a single row with a round icon, a title, an update date and a chapter count. The
 * constructor sets the fixed looks, configCellData() fills in the texts, and layoutSubviews()
 * positions the parts from the cell's current size, so the row can be reused with other data.
 */
#include "audio/screens/MediaDetailAlbumCells.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {

platform::Label *label(qreal size, const QColor &colour)
{
    auto *label = new platform::Label;
    label->setFont(AppFont::hyQiHei(size));
    label->setTextColor(colour);
    return label;
}

} // namespace

MediaDetailToTextTableViewCell::MediaDetailToTextTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_iconLabel(new platform::Label),
      m_titleLabel(label(15, Palette::textDark)),
      m_updateDateLabel(label(12, Palette::textLight)),
      m_chaptersInfoLabel(label(12, Palette::textLight))
{
    setBackgroundColor(Qt::white);
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(14));
    m_iconLabel->setTextColor(Qt::white);
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    m_iconLabel->setBackgroundColor(QColor(0, 122, 255));
    m_chaptersInfoLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_iconLabel, m_titleLabel, m_updateDateLabel, m_chaptersInfoLabel})
        contentView()->addSubview(part);
}

// The first argument is accepted but not used. The three texts pass through localText() before
// they are shown.
void MediaDetailToTextTableViewCell::configCellData(const QString &, const QString &title, const QString &updateDate,
                                                    const QString &charterInfo)
{
    // This character relies on the icon font set in the constructor; another font would not show
    // the intended glyph.
    m_iconLabel->setText(QStringLiteral("\ue989"));
    m_titleLabel->setText(localText(title));
    m_updateDateLabel->setText(localText(updateDate));
    m_chaptersInfoLabel->setText(localText(charterInfo));
}

void MediaDetailToTextTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Set after the base class has done its layout, so the content covers the whole cell.
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_iconLabel->setFrame(QRectF(15, (h - 24) / 2, 24, 24));
    // Half of the icon's 24-point side, which turns the square background into a circle.
    m_iconLabel->layer()->setCornerRadius(12);
    // Starts 8 points after the icon, which ends at 15 + 24 = 39.
    m_titleLabel->setFrame(QRectF(47, 0, 90, h));
    m_updateDateLabel->setFrame(QRectF(137, 0, w - 137 - 100, h));
    m_chaptersInfoLabel->setFrame(QRectF(w - 115, 0, 100, h));
}
