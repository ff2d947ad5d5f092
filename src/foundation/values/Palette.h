#pragma once
// The colours the screens repeat, by what they are used for. A colour one screen alone
// uses stays where it is used.

#include <QColor>

namespace Palette {

// Behind most screens, lists and tables.
inline constexpr QColor screenGrey{240, 240, 240};
// Titles and body text.
inline constexpr QColor textDark{51, 51, 51};
// Second lines: authors, summaries, names in lists.
inline constexpr QColor textGrey{102, 102, 102};
// Times, counts, hints and the ends of lists.
inline constexpr QColor textLight{153, 153, 153};
// Separator lines and thin borders.
inline constexpr QColor hairline{224, 224, 224};
// The store front's and the wallet's selected tabs and main buttons.
inline constexpr QColor brandRed{175, 92, 88};
// VIP marks and signed-novel badges.
inline constexpr QColor orange{255, 102, 0};
// The dark popup cards (the tablet's popups, the phone detail page's action dialogs).
inline constexpr QColor popupCard{38, 38, 38};
// The cancel and close buttons on those cards.
inline constexpr QColor popupCancel{90, 90, 90};

} // namespace Palette
