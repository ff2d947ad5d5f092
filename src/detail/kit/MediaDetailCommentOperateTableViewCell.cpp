/*
 * Shows the row that invites the user to write a comment: a pencil icon and a text button, centred
 * together. A tap on the button goes to the delegate, if one is set, with the comment type the
 * cell holds at that moment.
 */
#include "detail/kit/MediaDetailCommentOperateTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>

#include <cmath>

namespace {
// Includes the gap to the label: the icon's own frame is 16 wide and its glyph is aligned right,
// so it ends 4 points before the title.
constexpr qreal kIconWidth = 20;
// Between the pencil, drawn at the right of its place, and the label.
constexpr qreal kIconGap = 4;
} // namespace

MediaDetailCommentOperateTableViewCell::MediaDetailCommentOperateTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_writeCommentBtn(new platform::Button),
      m_commentIconLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    m_writeCommentBtn->setTitle(localText("撰写评论"));
    m_writeCommentBtn->setTitleFont(AppFont::hyQiHei(15));
    m_writeCommentBtn->setTitleColor(Palette::textDark);
    m_commentIconLabel->setFont(IcomoonIcon::iconFontWithSize(15));
    m_commentIconLabel->setTextColor(Palette::mediaOrange);
    m_commentIconLabel->setText(QStringLiteral("\uf044"));
    m_commentIconLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_commentIconLabel->setUserInteractionEnabled(false);
    connect(m_writeCommentBtn, &platform::Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->mediaDetailCommentOperateWriteComment(m_commentType);
    });
    contentView()->addSubview(m_writeCommentBtn);
    contentView()->addSubview(m_commentIconLabel);
}

void MediaDetailCommentOperateTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    // The pencil right before the label, the two centred as one, as on the novel page.
    const qreal textWidth = std::ceil(
        QFontMetricsF(m_writeCommentBtn->titleFont()).horizontalAdvance(m_writeCommentBtn->title()));
    // With a row of 375 and a title 60 wide, left is (375 - 80) / 2 = 147.5; the icon spans 147.5
    // to 163.5 and the button 167.5 to 227.5.
    const qreal left = (w - (kIconWidth + textWidth)) / 2;
    m_commentIconLabel->setFrame(QRectF(left, 0, kIconWidth - kIconGap, h));
    // The button is exactly as wide as its measured title, so a longer title or another font moves
    // the icon too.
    m_writeCommentBtn->setFrame(QRectF(left + kIconWidth, 0, textWidth, h));
}
