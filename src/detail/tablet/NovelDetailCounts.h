#pragma once
// The counts of a novel's detail record read and raised as 64-bit values: favourites
// ("markCount") at the top level, likes, tickets and scores ("fav", "ticket",
// "pointCount") in "expand". The record's own getters stop at 32 bits.

#include <QString>

class BookLibNovelDetail;

namespace NovelDetailCounts {

inline const QString markCount = QStringLiteral("markCount");
inline const QString fav = QStringLiteral("fav");
inline const QString ticket = QStringLiteral("ticket");
inline const QString pointCount = QStringLiteral("pointCount");

// 0 when missing, null or not a number.
qint64 count(const BookLibNovelDetail &detail, const QString &key);
// Adds `by` (saturating) and writes the count back where it lives.
void raise(BookLibNovelDetail &detail, const QString &key, qint64 by);

} // namespace NovelDetailCounts
