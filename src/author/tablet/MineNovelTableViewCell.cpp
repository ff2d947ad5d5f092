/*
 * Shows one novel as a cover with two lines of text and a disclosure mark. configCellData() fills
 * the row, prepareForReuse() empties it before it serves another novel, and layoutSubviews()
 * places everything from the current size.
 */
#include "author/tablet/MineNovelTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

namespace {
constexpr qreal kMineNovelCoverWidth = 40;
constexpr qreal kMineNovelCoverHeight = 50;
constexpr qreal kDisclosureWidth = 30;
} // namespace

MineNovelTableViewCell::MineNovelTableViewCell(const QString &identifier) : platform::TableViewCell(identifier)
{
    setBackgroundColor(Qt::white);
    m_coverImageView = new platform::ImageView(contentView());
    m_nameLable = AccountScreenKit::makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(16), Palette::textDark);
    m_contentLabel = AccountScreenKit::makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(13), Palette::textLight);
    auto *disclosure = AccountScreenKit::makeLabel(contentView(), QRectF(), QStringLiteral("›"), AppFont::hyQiHei(26),
                                                   Palette::rowChevron);
    // The mark has no member; layoutSubviews() finds it by this name, so both places must use the
    // same text.
    disclosure->setObjectName(QStringLiteral("disclosure"));
    disclosure->setTextAlignment(Qt::AlignCenter);
}

void MineNovelTableViewCell::configCellData(const QString &coverUrl, const QString &novelName, const QString &lastUpdate)
{
    // Covers come without a placeholder; a failed one is asked for again on the next showing.
    AccountScreenKit::loadAvatar(m_coverImageView, coverUrl, QString());
    m_nameLable->setText(localText(novelName));
    m_contentLabel->setText(localText(lastUpdate));
}

void MineNovelTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_coverImageView->setImage(QImage());
    // Stops a load still running for the previous novel, whose picture could otherwise appear in
    // the row's next use.
    CoverImageLoader::cancel(m_coverImageView);
    m_nameLable->setText(QString());
    m_contentLabel->setText(QString());
}

void MineNovelTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = width();
    const qreal h = height();
    // Centred vertically: a row 66 high puts the 50 point cover at 8.
    m_coverImageView->setFrame(QRectF(15, (h - kMineNovelCoverHeight) / 2, kMineNovelCoverWidth, kMineNovelCoverHeight));
    const qreal textLeft = 15 + kMineNovelCoverWidth + 12;
    // In a row 764 wide the text starts at 67 and gets 657 points, ending at 724; the mark begins
    // at 729, which leaves a gap of 5.
    const qreal textWidth = w - textLeft - kDisclosureWidth - 10;
    m_nameLable->setFrame(QRectF(textLeft, 8, textWidth, 24));
    m_contentLabel->setFrame(QRectF(textLeft, 32, textWidth, 20));
    if (auto *disclosure = contentView()->findChild<platform::Label *>(QStringLiteral("disclosure")))
        disclosure->setFrame(QRectF(w - kDisclosureWidth - 5, 0, kDisclosureWidth, h));
}
