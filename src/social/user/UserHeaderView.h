#pragma once
// The top of the user page: return and more buttons, the avatar, the name, the follow
// and fan counts, the introduction and the action buttons. It shows its layout's own
// texts; nothing fills it from data. Every control reports an action code through
// actionBlock:
//   1 return, 2 more, 3 edit profile, 4 follow, 5 private message,
//   6 the follow count, 7 the fan count.

#include "platform/View.h"

#include <functional>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class UserHeaderView : public platform::View {
    Q_OBJECT
public:
    enum Action { Return = 1, More = 2, EditInfo = 3, Follow = 4, Message = 5, ViewFollows = 6, ViewFans = 7 };
    static constexpr qreal kHeight = 236;

    static UserHeaderView *instance();
    explicit UserHeaderView(QWidget *parent = nullptr);

    platform::Button *returnButton() const { return m_returnButton; }
    platform::Button *moreButton() const { return m_moreButton; }
    platform::ImageView *avatarImageView() const { return m_avatarImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *followLabel() const { return m_followLabel; }
    platform::Label *fansLabel() const { return m_fansLabel; }
    platform::Label *introLabel() const { return m_introLabel; }
    platform::Button *followButton() const { return m_followButton; }
    platform::Button *sendMessageButton() const { return m_sendMessageButton; }

    std::function<void(int)> actionBlock() const { return m_actionBlock; }
    void setActionBlock(std::function<void(int)> block) { m_actionBlock = std::move(block); }

    void sendAction(int code);

protected:
    void layoutSubviews() override;

private:
    platform::Button *makeButton(const QString &title, char16_t glyph, int action, platform::View *parent);
    platform::Label *makeLabel(const QString &text, qreal size, const QColor &color);

    platform::Button *m_returnButton;
    platform::Button *m_moreButton;
    platform::ImageView *m_avatarImageView;
    platform::Label *m_avatarFlagLabel;
    platform::Label *m_nameLabel;
    platform::Label *m_followLabel;
    platform::Label *m_fansLabel;
    platform::Label *m_introLabel;
    platform::View *m_mineContainerView;
    platform::View *m_otherContainerView;
    platform::Button *m_editorInfoButton;
    platform::Button *m_followButton;
    platform::Button *m_sendMessageButton;
    std::function<void(int)> m_actionBlock;
};

// An avatar with a name and a time; nothing shows it.
class UserPartView : public platform::View {
    Q_OBJECT
public:
    static UserPartView *instance();
    explicit UserPartView(QWidget *parent = nullptr);

    platform::ImageView *avatarImageView() const { return m_avatarImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_avatarImageView;
    platform::Label *m_nameLabel;
    platform::Label *m_timeLabel;
};
