#pragma once
// Cutting pages out of an attributed text with a layout engine: the whole lines from a
// position that fit a page, and the start of the page that ends at a position. Both
// lay out at most a bounded window of the text, never the whole chapter.

#include "platform/AttributedString.h"

#include <QSizeF>

class TextLayoutEngine;

namespace PageLayout {

// The most characters a page of an online chapter may hold, whatever its size.
constexpr int maximumPageLength = 2000;

// The part [start, start + length) of `text`, with its attributes; clipped to the text.
platform::AttributedString mid(const platform::AttributedString &text, int start, int length);

// The number of characters from the start of `window` on the whole lines that fit a
// page of `size`. Always at least the first line, so paging moves on even on a page
// lower than one line; 0 only for an empty window.
int fittingLength(const TextLayoutEngine &engine, const platform::AttributedString &window, QSizeF size);

// The start of the page that ends at `position` (at most the text's length): the page
// begins at a whole line and holds at most the lines that fit above `position`, laid
// out from at most `maximumLength` characters before it. 0 for position 0.
int pageStartEndingAt(const TextLayoutEngine &engine, const platform::AttributedString &text, int position, QSizeF size,
                      int maximumLength = maximumPageLength);

} // namespace PageLayout
