#pragma once
// One chat row of the tablet conversation: an optional time line, the avatar on the
// writer's side and the text in a stretched bubble (the user's on the right).

#include "platform/TableViewCell.h"
#include "social/MessageInfo.h"

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

class MessageDetailTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kFontSize = 15;
    static constexpr qreal kLineSpacing = 5;
    // The text width of a row in a table of `tableWidth`.
    static qreal textWidth(qreal tableWidth) { return qMax<qreal>(tableWidth - 150, 50); }
    // The size of the message's text at `width`; zero for no text.
    static QSizeF calculateCellHeightWithMessage(const QVariantMap &message, qreal width, bool displayTimestamp);
    // The row's height: 75 with a time line, else 50; 20 more without text; plus the text.
    static qreal rowHeight(const QVariantMap &message, qreal width, bool displayTimestamp);

    explicit MessageDetailTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void configCellData(const QVariantMap &message, bool displaysTimestamp, qreal width);

    bool isSend() const { return m_isSend; }
    bool displayTimestamp() const { return m_displayTimestamp; }
    platform::Label *timeLabel() const { return m_timeLabel; }

private:
    MessageInfo m_messageInfo;
    bool m_isSend = false;
    bool m_displayTimestamp = false;
    platform::Label *m_timeLabel;
    platform::View *m_messageContentView;
    platform::ImageView *m_leftHeadImageView;
    platform::ImageView *m_rightHeadImageView;
    platform::View *m_bubbleImageView;
    platform::Label *m_messageLable;
};
