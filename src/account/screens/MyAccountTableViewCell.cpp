#include "account/screens/MyAccountTableViewCell.h"

#include "account/AccountMoney.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QFontMetricsF>

#include <cmath>

using namespace AccountScreenKit;

namespace {
constexpr char32_t kArrow = 0xE99C;
const QColor kDetailColor(170, 170, 170);
} // namespace

MyAccountTableViewCell::MyAccountTableViewCell(const QString &identifier) : platform::TableViewCell(identifier)
{
    setBackgroundColor(Qt::white);
    titleLable = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(15), Palette::textGrey);
    detailLable = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(15), kDetailColor);
    detailLable->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    accessIconLabel = makeIconLabel(contentView(), QRectF(), kArrow, 14, Palette::rowArrow, QStringLiteral("›"));
    accessIconLabel->setTextAlignment(Qt::AlignCenter);
    vipLevelLabel = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(15), kDetailColor);
    vipLevelLabel->setTextAlignment(Qt::AlignCenter);
    vipLevelLabel->hide();
}

void MyAccountTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    accessIconLabel->hide();
    vipLevelLabel->hide();
    detailLable->setNumberOfLines(1);
    if (avatar)
        avatar->hide();
}

void MyAccountTableViewCell::showVipLevel(const AccountMoney *money)
{
    const qint64 level = money ? money->vipLevel : 0;
    const QString desc = money ? money->vipDesc() : AccountMoney().vipDesc();
    platform::Label *badge = vipLevelLabel;
    badge->show();
    // A badge is converted; the plain level text stays simplified in either script.
    badge->setText(level >= 1 ? localText(desc) : desc);
    QFont font = badge->font();
    font.setItalic(level >= 1);
    badge->setFont(font);
    if (level < 1) {
        badge->setBackgroundColor(Qt::transparent);
        badge->setTextColor(kDetailColor);
        badge->layer()->setBorderWidth(0);
        badge->layer()->setMasksToBounds(false);
    } else {
        badge->setBackgroundColor(vipBadgeColor(level));
        badge->setTextColor(Qt::white);
        badge->layer()->setCornerRadius(10);
        badge->layer()->setMasksToBounds(true);
        badge->layer()->setBorderWidth(0.5);
        badge->layer()->setBorderColor(vipBadgeColor(level));
    }
    setNeedsLayout();
}

platform::ImageView *MyAccountTableViewCell::showAvatar()
{
    if (!avatar) {
        avatar = new platform::ImageView(contentView());
        avatar->layer()->setCornerRadius(18);
        avatar->layer()->setMasksToBounds(true);
    }
    avatar->show();
    setNeedsLayout();
    return avatar;
}

void MyAccountTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = width();
    const qreal h = height();
    titleLable->setFrame(QRectF(15, 0, 100, h));
    detailLable->setFrame(QRectF(110, 4, w - 110 - 34, h - 8));
    accessIconLabel->setFrame(QRectF(w - 30, 0, 20, h));
    if (avatar)
        avatar->setFrame(QRectF(w - 34 - 36, (h - 36) / 2, 36, 36));
    // As wide as its text in its own font ("普通用户" is four wide characters).
    const qreal badge = std::ceil(QFontMetricsF(vipLevelLabel->font()).horizontalAdvance(vipLevelLabel->text())) + 16;
    vipLevelLabel->setFrame(QRectF(w - 34 - badge, (h - 24) / 2, badge, 24));
}
