#include "detail/phone/NovelDetailCommentOperateTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {
const QRectF kSegmentFrame(15, 10, 160, 34);
} // namespace

NovelDetailCommentOperateTableViewCell::NovelDetailCommentOperateTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_commentSegment(new ZRSegmentView(kSegmentFrame, {}, {localText("简评"), localText("书评")})),
      m_writeCommentBtn(new platform::Button),
      m_commentIconLabel(new platform::Label),
      m_topLine(new platform::View),
      m_bottomLine(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_commentSegment->setDelegate(this);
    m_commentSegment->setXl_splitColor(Palette::grey(204));
    m_commentSegment->setXl_splitWidth(hairline());
    m_commentSegment->setXl_splitHeight(14);
    m_commentSegment->setXl_sliderColor(Palette::detailRose);
    m_commentSegment->setXl_buttonColorSelected(Palette::detailRose);
    m_commentSegment->setXl_buttonColorNormal(Qt::black);
    m_commentSegment->setXl_buttonFont(14);
    m_commentSegment->setXl_bottonLineHeight(hairline());
    m_commentSegment->setXl_bottomSliderColor(Qt::transparent);
    m_commentSegment->addAll();
    m_writeCommentBtn->setTitleFont(AppFont::hyQiHei(15));
    m_writeCommentBtn->setTitle(localText("撰写评论"));
    m_writeCommentBtn->setTitleColor(Palette::detailRose);
    connect(m_writeCommentBtn, &platform::Button::touchUpInside, this, [this] { myButtonPress(); });
    m_commentIconLabel->setFont(IcomoonIcon::iconFontWithSize(15));
    m_commentIconLabel->setTextColor(Palette::detailRose);
    m_commentIconLabel->setText(QString(QChar(0xF044)));
    for (platform::View *line : {m_topLine, m_bottomLine})
        line->setBackgroundColor(DetailLook::lineColor());
    for (platform::View *view : std::initializer_list<platform::View *>{m_commentSegment, m_writeCommentBtn,
                                                                        m_commentIconLabel, m_topLine, m_bottomLine})
        contentView()->addSubview(view);
}

NovelDetailCommentOperateTableViewCell::~NovelDetailCommentOperateTableViewCell()
{
    m_delegate = nullptr;
    m_commentSegment->setDelegate(nullptr);
}

void NovelDetailCommentOperateTableViewCell::ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag)
{
    if (bar != m_commentSegment || tag == m_commentType)
        return;
    m_commentType = tag;
    if (m_delegate)
        m_delegate->novelDetailCommentOperateTypeChange(tag);
}

void NovelDetailCommentOperateTableViewCell::myButtonPress()
{
    if (m_delegate)
        m_delegate->novelDetailCommentOperateWriteComment(m_commentType);
}

void NovelDetailCommentOperateTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    // The switch stands on the row's bottom line, its slider over that line.
    m_commentSegment->setFrame(kSegmentFrame);
    // The write button reads on the tabs' line.
    const qreal buttonTop = kSegmentFrame.center().y() - 15;
    m_writeCommentBtn->setFrame(QRectF(w - 15 - 70, buttonTop, 70, 30));
    m_commentIconLabel->setFrame(QRectF(w - 15 - 90, buttonTop, 18, 30));
    const qreal hair = hairline();
    m_topLine->setFrame(QRectF(0, 0, w, hair));
    m_bottomLine->setFrame(QRectF(0, h - hair, w, hair));
}
