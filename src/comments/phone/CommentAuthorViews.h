#pragma once
// The writer's row every comment cell of a comment page starts with: the round avatar,
// the name, the VIP badge (hidden for level 0), the role and the time under the name.
// reset() returns it to the placeholder avatar and empty texts, so a reused cell never
// shows the writer, picture or time of the comment it showed before.

#include <QString>
#include <QVariantMap>

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

class CommentAuthorViews {
public:
    static constexpr qreal kTop = 12;
    static constexpr qreal kAvatar = 30;
    static constexpr qreal kTextLeft = 48;
    // Where what follows the row may start.
    static constexpr qreal kBottom = kTop + kAvatar + 10;

    // Makes the views inside `parent`.
    explicit CommentAuthorViews(platform::View *parent);

    platform::ImageView *avatarImageView() const { return m_avatar; }
    platform::Label *authorNameLabel() const { return m_name; }
    platform::Label *vipLevelLabel() const { return m_vip; }
    platform::Label *timeLabel() const { return m_time; }

    void reset();
    // The avatar, name and role (through the interface language) and the VIP badge.
    void fill(const QVariantMap &comment);
    void setTime(const QString &text);
    // Lays the row out across `width`, leaving `rightReserve` free at the right.
    void layout(qreal width, qreal rightReserve = 10);

private:
    platform::ImageView *m_avatar;
    platform::Label *m_name;
    platform::Label *m_vip;
    platform::Label *m_role;
    platform::Label *m_time;
};
