#pragma once
// Text helpers of lists: the search keyword coloured inside result titles, and text
// heights for sizing message and comment cells. Sizes are unrounded.

#include "platform/AttributedString.h"

#include <optional>

namespace NSStringZRMatchAttributedString {

// The text in `font` and `textColor` with every occurrence of `keyword` (letter case
// ignored) in `matchColor`; none when the keyword or the text is empty. Missing
// arguments: the system font at its standard size, dark grey, and RGB 255, 195, 60.
std::optional<platform::AttributedString> buildAttributedStringWithKeyword(
    const QString &text, const QString &keyword, const std::optional<QFont> &textFont = std::nullopt,
    const std::optional<QColor> &textColor = std::nullopt, const std::optional<QColor> &matchColor = std::nullopt);

// The ranges (start, length) that highlighting colours.
QList<QPair<int, int>> keywordRanges(const QString &text, const QString &keyword);

// The text's size in `font` within `width`, no height limit; zero for an empty text.
QSizeF intrinsicStringSizeWithStateInfo(const QString &text, const QFont &font, qreal width);
// The same with `blank` added to the height.
QSizeF intrinsicContentSizeWithStateInfo(const QString &text, const QFont &font, qreal blank, qreal width);
// The same measure with word wrapping and `lineSpacing` between lines.
QSizeF intrinsAttributedStringSizeWithStateInfo(const QString &text, const QFont &font, qreal width, qreal lineSpacing);

} // namespace NSStringZRMatchAttributedString

namespace NSAttributedStringExtension {
// The height of the text laid out in `width`, unbounded height.
qreal heightUsedDrawingWithWidth(const platform::AttributedString &text, qreal width);
} // namespace NSAttributedStringExtension
