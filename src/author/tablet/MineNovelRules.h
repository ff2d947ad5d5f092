#pragma once
// The rules the tablet author pages share: the kept copy of the author's list (per
// account, in the account cache that a sign-out empties), applying a saved edit to a
// novel dictionary, the introduction's check, the list row's update text and reading a
// cover upload's answer.

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace MineNovelRules {

// Posted (no object) after a saved data edit with the novel's whole dictionary, or after
// a cover upload with {"novelId", "novelCover"} only.
inline const QString kEditNovelDataSuccueNoitfication = QStringLiteral("EditNovelDataSuccueNoitfication");

inline constexpr qint64 kPageSize = 20;
inline constexpr int kIntroMaxLength = 200;
inline constexpr double kListLifetimeSeconds = 86400;

// "MineNovelViewCacheKey_<accountId>".
QString listKey(qint64 accountId);
QVariantList readList(qint64 accountId);
// Replaces the kept list unless the session `generation` (ApiHooks) has ended since.
void writeList(qint64 accountId, const QVariantList &rows, quint64 generation);

// Applies a posted edit to a novel dictionary: a non-empty cover replaces the cover, the
// update time becomes `now`, and a whole record (its "authorId" above 0) also brings its
// finished and download flags and introduction.
QVariantMap appliedEdit(const QVariantMap &novel, const QVariantMap &edit, const QDateTime &now);
// The row of `novelId` in `rows` with the edit applied; nullopt when no row has that id.
std::optional<QVariantList> listWithEdit(const QVariantList &rows, const QVariantMap &edit, const QDateTime &now);

// What keeps an introduction from being saved: "请输入内容，内容不能为空！" for a text that
// is empty after trimming, "内容最长200个汉字！" for one longer than 200 UTF-16 units after
// trimming; empty when it may be saved.
QString introProblem(const QString &text);

// "更新时间:" and the date part of the time text; empty for a text too short to hold one.
QString updateText(const QVariant &lastUpdateTime);

// The user info of the notification a cover upload posts, from the answer's "data":
// nullopt unless it names a novel (an id above 0) and a non-empty cover address.
std::optional<QVariantMap> coverEdit(const QVariant &data);

} // namespace MineNovelRules
