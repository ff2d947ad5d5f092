#pragma once
// A conversation row over a MessageGroup: 75 points high and as wide as the screen, the
// other party's nickname with a dot while something is unread, the latest text on up to
// two lines and an arrow on the right. In select mode the row's board moves 15 points
// right to make room for a check icon, and a tap toggles it instead of opening.

#include "platform/ImageView.h"
#include "platform/View.h"

#include <QPointer>

struct MessageGroup;
class FlexWidthLabel;
class MsgGroupView;
namespace platform {
class Label;
} // namespace platform

// Both calls are optional: the defaults do nothing.
class MsgGroupViewDelegate {
public:
    virtual ~MsgGroupViewDelegate() = default;
    // A tap while the select icon shows, after the state was toggled.
    virtual void msgGroupViewChangeSelect(MsgGroupView *view) { Q_UNUSED(view) }
    // A tap while no select icon shows.
    virtual void msgGroupViewDidTap(MsgGroupView *view) { Q_UNUSED(view) }
};

class MsgGroupView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 75;
    static constexpr qreal kSelectShift = 15;
    static constexpr double kSelectSeconds = 0.3;

    explicit MsgGroupView(const MessageGroup &group, QWidget *parent = nullptr);
    ~MsgGroupView() override;

    // Not owned.
    MsgGroupViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MsgGroupViewDelegate *delegate) { m_delegate = delegate; }

    // The board slides right, then the icon appears unselected; hiding removes the icon
    // at once and slides the board back.
    void showSelectIcon();
    void hideSelectIcon();
    // Without the icon these do nothing and isSelected answers false.
    void changeSelectIcon();
    void setSelected(bool selected);
    bool isSelected() const;
    void moveToPosition(const QPointF &point);

    platform::View *board() const { return m_board; }
    FlexWidthLabel *nameLabel() const { return m_nameLabel; }
    platform::ImageView *newDot() const { return m_newDot; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::ImageView *arrow() const { return m_arrow; }
    platform::ImageView *selectIcon() const { return m_selectIcon; }

private:
    void tapped();
    void showSelectState();

    MsgGroupViewDelegate *m_delegate = nullptr;
    platform::View *m_board;
    FlexWidthLabel *m_nameLabel;
    platform::ImageView *m_newDot = nullptr;
    platform::Label *m_contentLabel;
    platform::Label *m_timeLabel;
    platform::ImageView *m_arrow;
    QPointer<platform::ImageView> m_selectIcon;
    bool m_selectMode = false;
    bool m_selected = false;
};
