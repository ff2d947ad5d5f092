#pragma once
// What the phone comment pages and cells share of their look: the accent, the width,
// labels, and pictures from the web with their placeholders. Pictures are fetched only
// from http and https addresses, by the picture downloader, whose session carries none
// of the service's credentials or cookies; a view that is filled again never receives
// the answer meant for what it showed before.

#include <QColor>
#include <QFont>
#include <QString>

class QDateTime;
namespace platform {
class ImageView;
class Label;
} // namespace platform

namespace CommentLook {

inline QColor accent()
{
    return QColor(174, 93, 90);
}
qreal screenWidth();

platform::Label *label(qreal size, const QColor &colour, int lines = 1);

// The avatar at `address` over "acc_deflogo.png" (the placeholder alone without one).
void loadAvatar(platform::ImageView *view, const QString &address);
// The cover at `address` over "book_cover_def.png".
void loadCover(platform::ImageView *view, const QString &address);
// Drops what the view was loading and shows the placeholder.
void showAvatarPlaceholder(platform::ImageView *view);
void showCoverPlaceholder(platform::ImageView *view);

// A comment page's time: the service's text with every "T" a blank.
QString detailTime(const QString &createTime);
// A list's time, "yyyy-MM-dd HH:mm:ss" in the device's zone.
QString listTime(const QDateTime &time);

} // namespace CommentLook
