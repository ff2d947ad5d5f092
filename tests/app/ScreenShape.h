#pragma once
// What a person would call a broken screen, found in a window's widgets: a label whose
// text is cut through a line (by its own height or by a view that holds it), texts
// drawn over each other, a hairline that is not drawn, two hairlines drawn as one, a
// grouped list's section without its edges, a text's line feed drawn as no break, an
// icon that draws nothing, a picture that shows nothing while it loads, a picture
// partly hidden under a view drawn over it, a picture stretched out of its shape, and a
// wrap-around strip of pages that leaves part of its width bare.

#include <QStringList>

class QWidget;

namespace platform {
class View;
}

namespace screenshape {

// The visible labels and comment texts under `root` whose drawn text is cut: a box lower
// than one line that masks to its bounds, a comment text that stops without an ellipsis,
// or a holder that clips the text's lines (a lower box's glyphs standing out of it) or
// their ends. A list clips what scrolls out of it; that is not a
// cut. Each is named by its holders and its text.
QStringList cutLabels(QWidget *root);

// The pairs of visible labels under `root` whose drawn texts lie over each other.
QStringList overlappingLabels(QWidget *root);

// The visible views thinner than a point that fill a colour but draw no pixel of it where
// they are in sight: no pixel given to them, cut away by a holder, or an opaque colour
// found nowhere on them in the window as drawn.
QStringList lostHairlines(QWidget *root);

// The hairlines (views no thicker than a point, filling a colour, across or upright, and
// the sides of square layer borders no thicker than a point) in sight that lie within a
// pixel of another and side by side, both showing there, wherever each belongs: a table's
// separator over a line the row draws itself, a row's foot line on the next row's top line
// or on a footer's or a band's edge, two bordered buttons side by side, which show as one
// line of twice the width stepping where one of them ends. Also a hairline view with a
// line of its colour drawn beside it by other means.
QStringList doubledHairlines(QWidget *root);

// The sections of the grouped lists in sight (single-line separators of an opaque colour)
// whose rows are not edged above and below by a line across their whole width where the
// edge is in sight: no line, or one that stops short of an end. A row that shows its
// selection hides its lines; a section right under the one above shares that one's foot
// line for its top edge.
QStringList missingSectionEdges(QWidget *root);

// The visible labels whose text holds a line feed and whose box holds two lines, but
// whose drawn text stands no higher than one line.
QStringList labelsOnOneLine(QWidget *root);

// The visible labels and buttons under `root` whose text in the icon font draws no ink
// or holds a character that font lacks, and those that set an icon code (a character of
// the private-use area) in another font, where it shows only through whatever font
// the machine falls back to.
QStringList faultyIconTexts(QWidget *root);

// How much of its text a label or a button with no background of its own draws: the ink
// its text adds to its picture over the ink of the same text in a plain label with room
// to spare, at one device pixel per point (1 when drawn whole, less when its box cuts it,
// 0 when it draws nothing).
double shareOfTextDrawn(platform::View *view);

// How sharp `view` draws its picture against the picture in `file` decoded for the
// view's pixels and drawn by a new image view of its size and mode: the mean of the
// strongest colour steps between neighbouring pixels (the top 2 %) of the one over
// those of the other. About 1 when sharp; a picture decoded small and stretched over the
// view scores well under.
double sharpnessAgainst(platform::View *view, const QString &file);

// The visible pictures under `root` that part of their drawn picture lies under a view
// stacked above them that draws over it (a footer, a bar, a label), where no list
// can scroll the picture out from under it. Each is named with what covers it and how much.
QStringList coveredPictures(QWidget *root);

// The visible image views under `root` that stretch a picture of their own shape (one with
// sharp edges: a cover, an avatar, a photo) to a box of another: a portrait cover drawn
// square, squat and wide. Plain and blurred pictures, which stretching does not warp to
// the eye, and icons smaller than a finger are left out. Each is named by its holders,
// its box and the picture's shape.
QStringList stretchedPictures(QWidget *root);

// The visible image views under `root` waiting for a picture; and those of them that
// show nothing meanwhile, each named by the classes that hold it.
int loadingPictures(QWidget *root);
QStringList blankLoadingPictures(QWidget *root);

// The visible wrap-around strips of pages under `root` that show their bare background
// from top to bottom over a band wider than a tenth of a page: where the strip, its
// pages repeating endlessly, should show a page or its copy.
QStringList unfilledStrips(QWidget *root);

} // namespace screenshape
