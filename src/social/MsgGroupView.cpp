#include "social/MsgGroupView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/values/SmallControls.h"
#include "platform/Animation.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "social/MessageInfo.h"

#include <cmath>

namespace {
constexpr qreal kFontSize = 14;
constexpr qreal kDotSize = 5;
constexpr qreal kContentWidth = 290;
constexpr qreal kLineSpacing = 3;
constexpr qreal kDotGap = 6;
constexpr qreal kMsgGroupTimeWidth = 75;
constexpr qreal kTimeRight = 17.5;
constexpr QSizeF kArrowSize(7.5, 13);
constexpr qreal kArrowRight = 8;
constexpr QRectF kSelectIconFrame(7.5, 32, 12, 12);
} // namespace

MsgGroupView::MsgGroupView(const MessageGroup &group, QWidget *parent)
    : platform::View(QRectF(0, 0, platform::Screen::mainBounds().width(), kHeight), parent)
{
    const qreal width = frame().width();
    m_board = new platform::View(bounds(), this);

    m_nameLabel = new FlexWidthLabel(group.nickName, int(kFontSize), Palette::textDark, m_board);
    m_nameLabel->moveToPosition(QPointF(10, 10));
    if (group.isNew == 1) {
        const QRectF name = m_nameLabel->frame();
        m_newDot = new platform::ImageView(m_board);
        m_newDot->setImage(platform::imageNamed(QStringLiteral("msg_new_dot.png")));
        m_newDot->setFrame(QRectF(name.right() + kDotGap, name.top() + kDotGap, kDotSize, kDotSize));
    }

    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(kFontSize);
    attributes.foregroundColor = Palette::textGrey;
    attributes.lineSpacing = kLineSpacing;
    // 36 points hold two lines of the designed face; ours has taller lines, and the
    // second line is not to be cut for it.
    const qreal lineHigh =
        platform::TextMeasure::boundingSize(platform::AttributedString(QStringLiteral("字"), attributes), kContentWidth).height();
    const qreal twoLinesHigh = 2 * lineHigh + kLineSpacing;
    m_contentLabel = new platform::Label(QRectF(10, 31, kContentWidth, qMax<qreal>(36, std::ceil(twoLinesHigh))), m_board);
    m_contentLabel->setNumberOfLines(2);
    m_contentLabel->setAttributedText(platform::AttributedString(group.lastContent4Local(), attributes));

    // The conversation's time is not shown: the label stays empty.
    m_timeLabel = new platform::Label(QRectF(width - kTimeRight - kMsgGroupTimeWidth, 10, kMsgGroupTimeWidth, 16), m_board);
    m_timeLabel->setFont(AppFont::hyQiHei(kFontSize));
    m_timeLabel->setTextColor(Palette::grey(204));

    m_arrow = new platform::ImageView(m_board);
    m_arrow->setImage(platform::imageNamed(QStringLiteral("msg_right_arrow.png")));
    m_arrow->setFrame(QRectF(QPointF(width - kArrowRight - kArrowSize.width(), 11), kArrowSize));

    auto *line = new platform::ImageView(this);
    line->setImage(platform::imageNamed(QStringLiteral("acc_line.png")));
    line->setFrame(QRectF(0, kHeight - 1, width, 1));

    addGestureRecognizer(new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapped(); }, this));
}

MsgGroupView::~MsgGroupView() = default;

void MsgGroupView::tapped()
{
    if (m_selectIcon) {
        changeSelectIcon();
        if (m_delegate)
            m_delegate->msgGroupViewChangeSelect(this);
        return;
    }
    if (m_delegate)
        m_delegate->msgGroupViewDidTap(this);
}

void MsgGroupView::showSelectIcon()
{
    if (m_selectMode)
        return;
    m_selectMode = true;
    QPointer<MsgGroupView> self(this);
    platform::Animation(kSelectSeconds).frame(m_board, bounds().translated(kSelectShift, 0)).start([self] {
        // Hidden again before the slide ended: no icon.
        if (!self || !self->m_selectMode || self->m_selectIcon)
            return;
        self->m_selected = false;
        self->m_selectIcon = new platform::ImageView(self);
        self->m_selectIcon->setFrame(kSelectIconFrame);
        self->showSelectState();
        self->m_selectIcon->show();
    });
}

void MsgGroupView::hideSelectIcon()
{
    m_selectMode = false;
    if (m_selectIcon)
        delete m_selectIcon.data();
    m_selected = false;
    platform::Animation(kSelectSeconds).frame(m_board, bounds()).start();
}

void MsgGroupView::changeSelectIcon()
{
    setSelected(!m_selected);
}

void MsgGroupView::setSelected(bool selected)
{
    if (!m_selectIcon)
        return;
    m_selected = selected;
    showSelectState();
}

bool MsgGroupView::isSelected() const
{
    return m_selectIcon && m_selected;
}

void MsgGroupView::showSelectState()
{
    m_selectIcon->setImage(
        platform::imageNamed(m_selected ? QStringLiteral("msg_select_on.png") : QStringLiteral("msg_select_off.png")));
}

void MsgGroupView::moveToPosition(const QPointF &point)
{
    setFrame(QRectF(point, frame().size()));
}
