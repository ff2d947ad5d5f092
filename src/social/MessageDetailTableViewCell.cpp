/*
 * Shows one message of a conversation as a stretched bubble with an avatar on the sender's side
 * and, if asked, a time above it. The constructor builds the views once; configCellData then sets
 * whatever depends on the row, so a cell can be reused for either side. rowHeight and
 * configCellData both measure through calculateCellHeightWithMessage, so they need the same
 * message, width and timestamp flag for the bubble to fit its row.
 */
#include "social/MessageDetailTableViewCell.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringZRMatchAttributedString.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "social/MessageRules.h"

#include <QDateTime>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {

constexpr qreal kAvatar = 40;

// A bubble picture stretched the way the platform stretches a capped image: the pixel
// column at the left cap and the row at the top cap grow, corners and tail keep.
class BubbleView : public platform::View {
public:
    using platform::View::View;
    void setBubble(const QString &name, int leftCap, int topCap)
    {
        m_pixmap = QPixmap::fromImage(platform::imageNamed(name));
        m_leftCap = leftCap;
        m_topCap = topCap;
        update();
    }

protected:
    void drawContent(QPainter &painter) override
    {
        if (m_pixmap.isNull())
            return;
        const int w = int(m_pixmap.width() / m_pixmap.devicePixelRatio());
        const int h = int(m_pixmap.height() / m_pixmap.devicePixelRatio());
        // The right and bottom margins are what remains after the cap and one pixel, so exactly
        // one column and one row stretch. A picture 40 wide with a left cap of 5 gets a right
        // margin of 34. A cap larger than the picture gives 0, not a negative margin.
        const QMargins caps(m_leftCap, m_topCap, qMax(0, w - m_leftCap - 1), qMax(0, h - m_topCap - 1));
        qDrawBorderPixmap(&painter, bounds().toRect(), caps, m_pixmap);
    }

private:
    QPixmap m_pixmap;
    int m_leftCap = 0;
    int m_topCap = 0;
};

// Shared by the measuring and the label, so that the measured size matches the drawn text.
QFont messageFont()
{
    return AppFont::hyQiHei(MessageDetailTableViewCell::kFontSize);
}

} // namespace

QSizeF MessageDetailTableViewCell::calculateCellHeightWithMessage(const QVariantMap &message, qreal width, bool)
{
    const QString text = message.value(MessageInfo::kContent).toString();
    if (text.isEmpty())
        return {0, 0};
    return NSStringZRMatchAttributedString::intrinsAttributedStringSizeWithStateInfo(text, messageFont(), width, kLineSpacing);
}

qreal MessageDetailTableViewCell::rowHeight(const QVariantMap &message, qreal width, bool displayTimestamp)
{
    // The fixed part covers the space above the bubble, its padding of 25 and the gap below. Text
    // 40 high with a time gives 115: 25 above, a bubble of 65 and 25 below. Empty text measures 0,
    // so 20 is added for the minimum text height configCellData uses.
    qreal height = displayTimestamp ? 75 : 50;
    if (message.value(MessageInfo::kContent).toString().isEmpty())
        height += 20;
    return height + calculateCellHeightWithMessage(message, width, displayTimestamp).height();
}

MessageDetailTableViewCell::MessageDetailTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_timeLabel = AccountScreenKit::makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(12), Palette::textLight);
    m_timeLabel->setTextAlignment(Qt::AlignCenter);
    m_messageContentView = new platform::View(contentView());
    m_messageContentView->setBackgroundColor(Qt::transparent);
    m_leftHeadImageView = new platform::ImageView(m_messageContentView);
    m_leftHeadImageView->layer()->setCornerRadius(kAvatar / 2);
    m_leftHeadImageView->layer()->setMasksToBounds(true);
    m_rightHeadImageView = new platform::ImageView(m_messageContentView);
    m_rightHeadImageView->layer()->setCornerRadius(kAvatar / 2);
    m_rightHeadImageView->layer()->setMasksToBounds(true);
    // The bubble is created as a BubbleView here, which is what the static_cast in configCellData
    // relies on.
    m_bubbleImageView = new BubbleView(m_messageContentView);
    m_bubbleImageView->setBackgroundColor(Qt::transparent);
    m_messageLable = new platform::Label(m_bubbleImageView);
    m_messageLable->setNumberOfLines(0);
    m_messageLable->setFont(messageFont());
}

void MessageDetailTableViewCell::configCellData(const QVariantMap &message, bool displaysTimestamp, qreal width)
{
    m_messageInfo.setMemberships(message);
    const auto account = AccountService::currentAccount();
    const qint64 userId = account ? account->accountId : -1;
    m_isSend = MessageRules::isSentBy(message, userId);
    m_displayTimestamp = displaysTimestamp;
    // A content view that has no width yet is taken to be 150 wider than the text width, so 300
    // gives a row of 450.
    const qreal rowWidth = contentView()->width() > 0 ? contentView()->width() : width + 150;

    m_timeLabel->setHidden(!displaysTimestamp);
    if (displaysTimestamp) {
        m_timeLabel->setText(
            localText(MessageRules::tabletThreadTime(m_messageInfo.createTime(), QDateTime::currentDateTime())));
        m_timeLabel->setFrame(QRectF(0, 4, rowWidth, 18));
    }
    const qreal top = displaysTimestamp ? 25 : 10;
    m_messageContentView->setFrame(QRectF(0, top, rowWidth, qMax<qreal>(0, height() - top)));

    // Both avatars are set on every call, because a reused cell may have shown the other side
    // before.
    m_leftHeadImageView->setHidden(m_isSend);
    m_rightHeadImageView->setHidden(!m_isSend);
    if (m_isSend)
        AccountScreenKit::loadAvatar(m_rightHeadImageView, account ? account->avatar : QString(), QString());
    else
        AccountScreenKit::loadAvatar(m_leftHeadImageView, m_messageInfo.relateUserAvatar(), QString());
    m_leftHeadImageView->setFrame(QRectF(10, 0, kAvatar, kAvatar));
    m_rightHeadImageView->setFrame(QRectF(rowWidth - 10 - kAvatar, 0, kAvatar, kAvatar));

    const QString text = localText(m_messageInfo.content());
    const QSizeF size = calculateCellHeightWithMessage(message, width, displaysTimestamp);
    // The text area is at least 20 high, even for empty text. A height above 30 counts as several
    // lines.
    const qreal h = qMax<qreal>(size.height(), 20);
    const qreal tw = size.width();
    const bool severalLines = h > 30;
    const QColor colour = m_isSend ? QColor(Qt::white) : QColor(64, 64, 64);
    platform::TextAttributes attributes;
    attributes.font = messageFont();
    attributes.foregroundColor = colour;
    attributes.lineSpacing = kLineSpacing;
    attributes.alignment = m_isSend && !severalLines ? Qt::AlignRight : Qt::AlignLeft;
    m_messageLable->setTextColor(colour);
    m_messageLable->setTextAlignment(*attributes.alignment | Qt::AlignVCenter);
    m_messageLable->setAttributedText(platform::AttributedString(text, attributes));

    // Several lines take the full text width; a single line shrinks the bubble to its text. With a
    // width of 300 and a line of 80, a sent bubble is 115 wide and starts at 275; with several
    // lines it is 335 wide and starts at 55. Both end at 390, 10 before the right avatar in a row
    // of 450. A received bubble starts at 58, 8 past the left avatar.
    const qreal bubbleWidth = (severalLines ? width : tw) + 35;
    const qreal leading = m_isSend ? (severalLines ? 55 : width - tw + 55) : 58;
    auto *bubble = static_cast<BubbleView *>(m_bubbleImageView);
    if (m_isSend)
        bubble->setBubble(QStringLiteral("message_right_bg.png"), 5, 25);
    else
        bubble->setBubble(QStringLiteral("message_left_bg.png"), 13, 25);
    m_bubbleImageView->setFrame(QRectF(leading, 0, bubbleWidth, h + 25));
    // The tail takes 8 points on its side.
    const qreal textX = m_isSend ? 12 : 20;
    // The 25 of extra bubble height is split into 12.5 above and below the text. The label is 3
    // wider than the measured text: in a bubble of 115 it is 83 wide, leaving 20 at the right when
    // sent and 12 when received.
    m_messageLable->setFrame(QRectF(textX, 12.5, bubbleWidth - 35 + 3, h));
}
