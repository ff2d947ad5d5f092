#pragma once
// The least rendering of a comment's text that the detail rows need: the text in the
// interface font at a size and colour with its line spacing, and each emoticon code
// "[em:qkgirl:NNN]" in its place. Only a code of three decimal digits naming one of
// the application's emoticons (001 to 067) names a picture; any other code of digits
// keeps its place blank, and a code with anything but digits stays text, so a comment
// can never name another file of the application.

#include "platform/AttributedString.h"

#include <QColor>
#include <QString>

#include <optional>

namespace CommentText {

inline constexpr int kFirstEmoticon = 1;
inline constexpr int kLastEmoticon = 67;
inline constexpr qreal kEmoticonSide = 30;

// The picture name of the digits of an emoticon code; none outside the fixed set.
std::optional<QString> emoticonPictureName(const QString &digits);

// `lineSpace` 0 or less gives 5. `extType` 1 to 4 puts its badge picture in front when
// the application has it.
platform::AttributedString render(const QString &text, qreal fontSize, const QColor &color, qint64 extType,
                                  qreal lineSpace);

} // namespace CommentText
