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
// The selected tabs and their sliders, and the main buttons: the store front, the wallet,
// the tablet's pages and the pager screens.
inline constexpr QColor brandRed{175, 92, 88};
// VIP marks and signed-novel badges.
inline constexpr QColor orange{255, 102, 0};
// The dark popup cards (the tablet's popups, the phone detail page's action dialogs).
inline constexpr QColor popupCard{38, 38, 38};
// The cancel and close buttons on those cards.
inline constexpr QColor popupCancel{90, 90, 90};
// A card's button that does nothing now: cancel on the editor and password cards, a
// disabled button on the detail page's cards.
inline constexpr QColor popupButtonIdle{110, 110, 110};
// Tips under a title on the dark cards.
inline constexpr QColor popupHint{220, 220, 220};
// Behind a popup, over the page it covers.
inline constexpr QColor dimBehindPopup{0, 0, 0, 77};
// The readers' menu bars and the shelf's menu, over the page.
inline constexpr QColor menuShade{0, 0, 0, 204};

// Behind the detail pages, the comic lists and the composer, a shade lighter than screenGrey.
inline constexpr QColor pageGrey{244, 244, 244};
// The bands between a list's groups and the tablet library's grey grounds.
inline constexpr QColor bandGrey{236, 236, 236};
// The separators of the Mine page's and the plain lists' tables.
inline constexpr QColor tableSeparator{225, 225, 225};
// The arrow glyph at the end of a row that opens a page.
inline constexpr QColor rowArrow{180, 180, 180};
// The "›" at the end of a row that opens a page.
inline constexpr QColor rowChevron{199, 199, 204};
// Hints, second lines and small links of the account and sign-in screens.
inline constexpr QColor accountHint{150, 150, 150};
// Row titles and labels of the Mine pages (account, settings, wallet, offline cache, the
// author's comment rows).
inline constexpr QColor mineRowText{111, 113, 121};

// Confirm, send and read buttons, counts and flags of the novel detail pages, their cards
// and the user pages.
inline constexpr QColor actionOrange{255, 114, 0};
// The album, comic, chapter-directory and download pages' accent: icons, badges, counts.
inline constexpr QColor mediaOrange{255, 137, 48};
// What is selected or marked: the shelf's tags, the reader menus' icons, a comic chapter's
// mark, a signed novel.
inline constexpr QColor markOrange{255, 127, 0};
// The main buttons of the account screens and the tablet's editors.
inline constexpr QColor buttonOrange{252, 135, 39};
// The phone detail page's accent: its type badge, fans title, audio entry and buttons.
inline constexpr QColor detailRose{175, 92, 68};
// The user pages' follow marks and buttons.
inline constexpr QColor userRose{174, 93, 90};
// The author pages' create and edit buttons.
inline constexpr QColor authorBlue{38, 120, 196};
// The bar of the search and form screens and the keyboard bar's finish button.
inline constexpr QColor barTeal{30, 158, 185};
// The circle header bar's unselected buttons (the shelf's and the library's tabs).
inline constexpr QColor headerTabIdle{247, 217, 193};
// The filled stars of a rating.
inline constexpr QColor starGold{255, 193, 1};
// Delete buttons and marks.
inline constexpr QColor deleteRed{230, 60, 50};

// An opaque grey of that level (0..255), for the greys above that have no name. The palette
// is the one place a grey is made by its level: a level named above is used by its name.
inline constexpr QColor grey(int level)
{
    return QColor(level, level, level);
}
// A grey of that fraction of white (0..1) at the colour's full precision, for looks that give
// their greys as fractions: text edges blend from the exact fraction, not from a level.
inline QColor greyF(qreal fraction)
{
    return QColor::fromRgbF(fraction, fraction, fraction);
}

} // namespace Palette
