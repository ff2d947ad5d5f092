#include "detail/kit/MediaDetailCommentOperateTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

MediaDetailCommentOperateTableViewCell::MediaDetailCommentOperateTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_writeCommentBtn(new platform::Button),
      m_commentIconLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    m_writeCommentBtn->setTitle(localText("撰写评论"));
    m_writeCommentBtn->setTitleFont(AppFont::hyQiHei(15));
    m_writeCommentBtn->setTitleColor(Palette::textDark);
    m_commentIconLabel->setFont(IcomoonIcon::iconFontWithSize(16));
    m_commentIconLabel->setTextColor(Palette::mediaOrange);
    m_commentIconLabel->setText(QStringLiteral("\uf044"));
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
    m_writeCommentBtn->setFrame(QRectF(w / 2 - 60, 0, 120, frame().height()));
    m_commentIconLabel->setFrame(QRectF(w / 2 - 72, 0, 20, frame().height()));
}
