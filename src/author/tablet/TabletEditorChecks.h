#pragma once
// What the tablet's chapter and volume popups check before they send. Texts are trimmed
// of white space and line breaks at both ends and counted in UTF-16 units, so a text of
// exactly the limit passes. A refusal is the tip in simplified Chinese (the popup shows
// it in the interface language); none means the text may go.

#include <QString>

#include <optional>

namespace TabletEditorChecks {

inline constexpr int kChapterTitleMax = 40;
inline constexpr int kChapterTextMin = 10;
inline constexpr int kVolumeNameMax = 32;

QString trimmed(const QString &text);
// The title first (not empty, at most 40), then the text (at least 10).
std::optional<QString> chapterRefusal(const QString &title, const QString &content);
// Not empty, at most 32.
std::optional<QString> volumeNameRefusal(const QString &name);

} // namespace TabletEditorChecks
