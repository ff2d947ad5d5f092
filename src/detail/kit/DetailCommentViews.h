#pragma once
// The views a comment row of the detail pages is made of, in their look: the round
// 30-point avatar, the name, the role, the VIP badge, the time, the comment's text with
// its emoticons and the hairline. The novel page's short-comment row and the comic and
// album comment pages' rows each add their own marks and lay them out their way.

#include <QVariantMap>

class CommentTextView;
namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

struct DetailCommentViews {
    DetailCommentViews();
    DetailCommentViews(const DetailCommentViews &) = delete;
    DetailCommentViews &operator=(const DetailCommentViews &) = delete;

    // Back to the placeholder avatar, no name, role, time or text, and no badge.
    void reset();
    // The avatar, the name and role through the interface language and the VIP badge
    // (hidden for level 0); answers the VIP level.
    qint64 fillWriter(const QVariantMap &comment);

    platform::ImageView *const avatar;
    platform::Label *const name;
    platform::Label *const role;
    platform::Label *const vipBadge;
    platform::Label *const time;
    CommentTextView *const text;
    platform::View *const line;
};
