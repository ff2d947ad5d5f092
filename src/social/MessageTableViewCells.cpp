#include "social/MessageTableViewCells.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

namespace {
constexpr qreal kMessageCellsAvatar = 44;
constexpr qreal kMark = 10;
constexpr qreal kTimeWidth = 130;
} // namespace

MineMessageTableViewCell::MineMessageTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    platform::View *content = contentView();
    m_headImageView = new platform::ImageView(content);
    m_headImageView->layer()->setCornerRadius(kMessageCellsAvatar / 2);
    m_headImageView->layer()->setMasksToBounds(true);
    m_headImageView->setBackgroundColor(QColor(225, 228, 232));
    m_tipImageView = new platform::View(content);
    m_tipImageView->setBackgroundColor(QColor(255, 59, 48));
    m_tipImageView->layer()->setCornerRadius(kMark / 2);
    m_tipImageView->layer()->setMasksToBounds(true);
    m_tipImageView->hide();
    m_titleLab = AccountScreenKit::makeLabel(content, QRectF(), QString(), AppFont::hyQiHei(15), Palette::textDark);
    m_timeLab = AccountScreenKit::makeLabel(content, QRectF(), QString(), AppFont::hyQiHei(12), Palette::textLight);
    m_timeLab->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_contentLab = AccountScreenKit::makeLabel(content, QRectF(), QString(), AppFont::hyQiHei(13), Palette::textGrey);
    m_accessory = AccountScreenKit::makeLabel(content, QRectF(), QStringLiteral("›"), AppFont::hyQiHei(22),
                                              Palette::rowChevron);
    m_accessory->setTextAlignment(Qt::AlignCenter);
}

void MineMessageTableViewCell::fill(const QString &name, const QString &content, const QString &headIconUrl,
                                    const QString &timeStr, bool isNew)
{
    m_titleLab->setText(name);
    m_contentLab->setText(content);
    m_timeLab->setText(timeStr);
    loadHeadImage(headIconUrl);
    m_tipImageView->setVisible(isNew);
}

void MineMessageTableViewCell::loadHeadImage(const QString &headIconUrl)
{
    AccountScreenKit::loadAvatar(m_headImageView, headIconUrl, QString());
}

void MineMessageTableViewCell::configCellData(const QString &name, const QString &content, const QString &headIconUrl,
                                              const QString &timeStr, bool isNew)
{
    fill(localText(name), localText(content), headIconUrl, localText(timeStr), isNew);
}

void MineMessageTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_titleLab->setText(QString());
    m_contentLab->setText(QString());
    m_timeLab->setText(QString());
    m_tipImageView->hide();
}

void MineMessageTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = contentView()->width();
    const qreal h = contentView()->height();
    const qreal right = m_accessory->isHidden() ? 10 : 28;
    // The avatar starts where the separator under it does.
    const qreal left = separatorInset().left();
    m_headImageView->setFrame(QRectF(left, (h - kMessageCellsAvatar) / 2, kMessageCellsAvatar, kMessageCellsAvatar));
    m_tipImageView->setFrame(QRectF(left + kMessageCellsAvatar - kMark + 1, (h - kMessageCellsAvatar) / 2 - 1, kMark, kMark));
    const qreal textX = left + kMessageCellsAvatar + 10;
    m_titleLab->setFrame(QRectF(textX, h / 2 - 22, w - textX - kTimeWidth - right, 22));
    m_timeLab->setFrame(QRectF(w - kTimeWidth - right, h / 2 - 22, kTimeWidth, 22));
    m_contentLab->setFrame(QRectF(textX, h / 2 + 2, w - textX - right, 20));
    m_accessory->setFrame(QRectF(w - 26, 0, 20, h));
    m_tipImageView->raise();
}

PhoneMineMessageTableViewCell::PhoneMineMessageTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : MineMessageTableViewCell(reuseIdentifier, parent)
{
    headImageView()->layer()->setBorderColor(QColor(220, 220, 220));
    headImageView()->layer()->setBorderWidth(1);
    m_accessory->hide();
}

void PhoneMineMessageTableViewCell::loadHeadImage(const QString &headIconUrl)
{
    headImageView()->setImage(QImage());
    CoverImageLoader::Options options;
    options.counted = false;
    CoverImageLoader::load(headImageView(), headIconUrl, options);
}

void PhoneMineMessageTableViewCell::configCellData(const QString &name, const QString &content, const QString &headIconUrl,
                                                   const QString &timeStr, bool isNew)
{
    fill(localText(name), localText(content), headIconUrl, timeStr, isNew);
}
