#pragma once
// What the account screens share: the own top bar of the screens that do not stand on
// the base screen (64 points, "menu_bg.png", a back arrow and a white title), labelled
// input rows, the VIP badge colours and the avatar loader.

#include "foundation/bars/PatternTopBar.h"
#include "foundation/values/Palette.h"
#include "shell/LocaleService.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>

class HttpClientResponse;
class QFont;
namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
class View;
} // namespace platform

namespace AccountScreenKit {

inline constexpr qreal kBarHeight = PatternTopBar::kHeight;
// The titles and buttons on the navigation bar of the tablet's sheets.
inline const QColor kNavBarTitleColor{68, 68, 68};

// The "msg" of the answer's "status" object; null when there is none.
QString statusMessage(const HttpClientResponse &response);

using TopBar = PatternTopBar::Parts;
// The bar across the top of `parent`, `width` wide; the back button calls `onBack`.
TopBar makeTopBar(platform::View *parent, qreal width, const QString &title, std::function<void()> onBack,
                  const QString &pattern = QStringLiteral("menu_bg.png"));

// A text button at the left end of a navigation bar, in the bar's dark grey title
// attributes. The screen it belongs to shows it while on top and hides it otherwise.
platform::Button *makeNavBarButton(platform::View *bar, const QString &title);

platform::Label *makeLabel(platform::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                           const QColor &color = Palette::textGrey);
// A white input box with a hairline border.
platform::TextField *makeField(platform::View *parent, const QRectF &frame, const QString &placeholder = {},
                               bool secure = false);
// A rounded button with a white title on `color`; greyed while disabled.
platform::Button *makeButton(platform::View *parent, const QRectF &frame, const QString &title,
                             const QColor &color = Palette::buttonOrange);
// Greys a button made by makeButton out, or back, with its enabled state.
void setButtonEnabled(platform::Button *button, bool enabled);

// A label showing one glyph of the icon font; where the font lacks the glyph it shows
// `fallback` in the interface font instead.
platform::Label *makeIconLabel(platform::View *parent, const QRectF &frame, char32_t glyph, qreal size, const QColor &color,
                               const QString &fallback = QString());

// The background of the VIP badge for a level.
QColor vipBadgeColor(qint64 level);

// Shows `placeholder` (a resource picture) and, for a non-blank address, the picture
// downloaded from it once it arrives. A failed address is tried again at the next call.
void loadAvatar(platform::ImageView *view, const QString &address, const QString &placeholder);

} // namespace AccountScreenKit
