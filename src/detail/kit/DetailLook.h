#pragma once
// Small shared looks of the detail page's cells: the orange of counts,
// the avatar placeholder and the texts of a title with a count.

#include "foundation/values/Palette.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>

class IcomoonIcon;

namespace platform {
class AttributedString;
class ImageView;
class Label;
} // namespace platform

namespace DetailLook {

inline QColor orange()
{
    return Palette::actionOrange;
}
inline QColor redOrange()
{
    return Palette::orange;
}
inline QColor lineColor()
{
    return Palette::hairline;
}
// The screen's shorter side.
qreal shortSide();

QImage avatarPlaceholder();
// Ends any pending picture of the view and shows the placeholder.
void showAvatarPlaceholder(platform::ImageView *view);
// A round avatar of that radius.
void roundAvatar(platform::ImageView *view, qreal radius);
// The picture of the address, the placeholder meanwhile; the placeholder alone for an
// empty address, so a view never keeps another person's picture.
void loadAvatar(platform::ImageView *view, const QString &address);
// A label in the interface font at `size` and `colour`, over `lines` lines (0: any).
platform::Label *label(qreal size, const QColor &colour, int lines = 1);

// A time as the device's wall clock shows it.
QString timeText(const QDateTime &time, const QString &pattern);

// An icon glyph in Palette::textGrey followed by " <count>".
platform::AttributedString glyphWithCount(const IcomoonIcon &icon, qint64 count);

// The title (localised) in its colour and size, then, when count is 0 or more, the
// count after `separator` in orange at `countSize`.
platform::AttributedString titleWithCount(const QString &title, qint64 count, const QColor &titleColor, qreal titleSize,
                                          qreal countSize, const QString &separator);

} // namespace DetailLook
