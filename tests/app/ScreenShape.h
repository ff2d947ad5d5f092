#pragma once
// What a person would call a broken screen, found in a window's widgets: a label whose
// text is cut through a line (by its own height or by a view that holds it), texts
// drawn over each other, a hairline that is not drawn, a text's line feed drawn as no
// break, and a picture that shows nothing while it loads.

#include <QStringList>

class QWidget;

namespace screenshape {

// The visible labels and comment texts under `root` whose drawn text is cut: a box lower
// than one line, a comment text that stops without an ellipsis, or a holder that clips
// the text's lines or their ends. A list clips what scrolls out of it; that is not a
// cut. Each is named by its holders and its text.
QStringList cutLabels(QWidget *root);

// The pairs of visible labels under `root` whose drawn texts lie over each other.
QStringList overlappingLabels(QWidget *root);

// The visible views thinner than a point that fill a colour but draw no pixel of it where
// they are in sight: no pixel given to them, cut away by a holder, or an opaque colour
// found nowhere on them in the window as drawn.
QStringList lostHairlines(QWidget *root);

// The visible labels whose text holds a line feed and whose box holds two lines, but
// whose drawn text stands no higher than one line.
QStringList labelsOnOneLine(QWidget *root);

// The visible image views under `root` waiting for a picture; and those of them that
// show nothing meanwhile, each named by the classes that hold it.
int loadingPictures(QWidget *root);
QStringList blankLoadingPictures(QWidget *root);

} // namespace screenshape
