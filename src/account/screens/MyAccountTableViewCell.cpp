#include "account/screens/MyAccountTableViewCell.h"

#include "account/AccountMoney.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Font.h"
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
    if (level < 1) {
        // The plain level text stays simplified in either script.
        badge->setFont(AppFont::hyQiHei(15));
        badge->setText(desc);
        badge->setBackgroundColor(Qt::transparent);
        badge->setTextColor(kDetailColor);
        badge->layer()->setBorderWidth(0);
        badge->layer()->setMasksToBounds(false);
    } else {
        // The level between two dots drawn clear, which pad the badge on both sides.
        QFont italic = platform::Font::systemFont(15);
        italic.setItalic(true);
        badge->setFont(italic);
        const QString padded = localText(QStringLiteral(".  %1  .").arg(desc));
        platform::TextAttributes shown;
        shown.font = italic;
        shown.foregroundColor = QColor(Qt::white);
        platform::AttributedString text(padded, shown);
        platform::TextAttributes clear;
        clear.foregroundColor = QColor(Qt::transparent);
        for (const int end : {0, int(padded.size()) - 1})
            text.addAttributes(end, 1, clear);
        badge->setAttributedText(text);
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
    // A badge is as large as its padded text; the plain level text is as wide as it is
    // ("普通用户" is four wide characters).
    const std::optional<platform::AttributedString> padded = vipLevelLabel->attributedText();
    QSizeF badge = padded ? platform::TextMeasure::boundingSize(*padded, QWIDGETSIZE_MAX)
                          : QSizeF(QFontMetricsF(vipLevelLabel->font()).horizontalAdvance(vipLevelLabel->text()) + 16, 24);
    badge = QSizeF(std::ceil(badge.width()), std::ceil(badge.height()));
    vipLevelLabel->setFrame(QRectF(QPointF(w - 34 - badge.width(), (h - badge.height()) / 2), badge));
}
