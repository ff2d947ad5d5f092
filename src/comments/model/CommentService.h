#pragma once
// What a comment's stored text becomes on screen, and the emoticon code format.
//
// An emoticon code is "[em:qkgirl:" + any count of ASCII digits + "]"; it becomes one
// 30 × 30 picture on the baseline. The digits name a picture as written ("007" is
// "VIDivi007.png"), and only the application's own 67 ("VIDivi001.png" to
// "VIDivi067.png") are ever looked up: any other run of digits ("7", "0070") keeps its
// 30 × 30 place blank, so a comment can never name another file. Non-ASCII digits stay
// text. The text itself is always plain text: nothing in it is read as markup.

#include "platform/AttributedString.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace CommentService {

inline constexpr int kEmoticonCount = 67;
inline constexpr qreal kEmoticonSide = 30;

// The rendered text: the text (a null one as empty) through the interface language, in
// "HYQiHei" at `fontSize` with `fontColor` and line spacing `lineSpace` (5 when not
// above 0), each emoticon code an attachment run of its own without the text's
// attributes; for `extType` 1 to 4 its badge picture in front (at its own size) and one
// blank, when the application has the picture.
platform::AttributedString comment(const QString &text, qreal fontSize, const QColor &fontColor, qint64 extType,
                                   qreal lineSpace);

// The longest start of `text` of at most `length` UTF-16 units that cuts no emoticon
// code in two, nor a surrogate pair: a code that the cut would split is left out whole.
qsizetype cutOutsideEmoticons(const QString &text, qsizetype length);

// The picture of emoticon n (written with at least three digits); null outside 1..67.
QImage imageOfVIDiviWithNumber(qint64 number);
// "[em:qkgirl:NNN]" with n written with at least three digits.
QString bbCodeOfVIDiviWithNumber(qint64 number);
// The background colour of a VIP level's band.
QColor bgColorForVip(qint64 vipLevel);

// The picture name of an emoticon code's digits; none outside the fixed set.
std::optional<QString> emoticonPictureName(const QString &digits);
// The badge picture name of a gift kind; none outside 1..4.
std::optional<QString> badgePictureName(qint64 extType);

} // namespace CommentService
