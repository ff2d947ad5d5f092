/*
 * Builds a consumption row from four labels and a grey strip along its bottom edge. The
 * constructor makes the views with makeLabel(), and layoutSubviews() places them anew from the
 * content view's current size.
 */
#include "wallet/SpentRecordViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace {
// The grey band that parts one row from the next; the table draws no separators here.
constexpr qreal kGap = 10;
constexpr qreal kInset = 20;

platform::Label *makeLabel(platform::View *parent, qreal size, const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new platform::Label(parent);
    label->setFont(AppFont::hyQiHei(size));
    label->setTextColor(colour);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

SpentRecordViewCell::SpentRecordViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_spentType(makeLabel(contentView(), 16, Palette::textDark, Qt::AlignLeft)),
      m_spentTime(makeLabel(contentView(), 13, Palette::textLight, Qt::AlignLeft)),
      m_spentInfo(makeLabel(contentView(), 15, Palette::mineRowText, Qt::AlignLeft)),
      m_spentMoney(makeLabel(contentView(), 16, Palette::brandRed, Qt::AlignRight)),
      m_gap(new platform::View(contentView()))
{
    m_spentInfo->setNumberOfLines(3);
    // Replaces the vertical centring makeLabel() added, so a one-line text starts at the top of
    // its box instead of floating in the middle.
    m_spentInfo->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_gap->setBackgroundColor(Palette::screenGrey);
}

void SpentRecordViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    for (platform::Label *label : {m_spentType, m_spentTime, m_spentInfo, m_spentMoney})
        label->setText(QString());
}

void SpentRecordViewCell::setSelected(bool, bool)
{
}

void SpentRecordViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = contentView()->frame().width();
    const qreal h = contentView()->frame().height();
    const qreal line = w - 2 * kInset;
    // At a width of 340, line is 300: the type gets 180 points and the coupons the 120 beside it.
    m_spentType->setFrame(QRectF(kInset, 12, line * 0.6, 24));
    m_spentMoney->setFrame(QRectF(kInset + line * 0.6, 12, line * 0.4, 24));
    m_spentTime->setFrame(QRectF(kInset, 38, line, 18));
    // At the height of 133 the text gets 133 - 10 - 62 - 6 = 55 points and ends 6 above the strip,
    // which starts at 123.
    m_spentInfo->setFrame(QRectF(kInset, 62, line, h - kGap - 62 - 6));
    m_gap->setFrame(QRectF(0, h - kGap, w, kGap));
}
