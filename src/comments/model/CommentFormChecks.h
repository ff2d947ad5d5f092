#pragma once
// What the phone comment forms check before they send, and the score of the review
// form's stars. Each refusal is the tip the form shows, already in the interface
// language; none means the text may go.

#include <QString>

#include <optional>

namespace CommentFormChecks {

// A short comment or reply: refused only when empty; white space and line breaks alone
// count as text and go as typed.
std::optional<QString> shortCommentRefusal(const QString &text);
// A review: the title first, then the body, each refused when missing or blank after
// trimming. What is sent stays untrimmed.
std::optional<QString> reviewRefusal(const QString &title, const QString &content);

// The whole-star score 0..10 of a touch at `fraction` (0..1, two decimals) of the
// stars' width: the fraction's tenths rounded up.
int scoreForFraction(float fraction);
// The words under the stars for a score; empty outside 0..10.
QString scoreDesc(qint64 score);

// The tablet's popup forms count UTF-16 units after trimming, so a text of exactly the
// limit passes. A short comment or reply: 1 to 1000.
std::optional<QString> tabletShortCommentRefusal(const QString &text);
// A review: the title (at most 20, then not empty) and the body (not empty, then at most
// 1000). Any score goes: untouched stars post a 0.
std::optional<QString> tabletReviewRefusal(const QString &title, const QString &content, qint64 score);
// The tablet form's words beside the stars; null for a score that falls in no band.
QString tabletScoreVerdict(double score);

} // namespace CommentFormChecks
