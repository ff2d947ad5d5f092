#pragma once
// The rows of a book's bookmark list, built from the stored bookmarks (ordered by
// volume, chapter and percentage) with the titles of their volume and chapter, and what
// a tap on one stores before the reader opens there. Ids and offsets are 64-bit. No
// widgets.

#include <QList>
#include <QString>

class Book;

struct BookmarkRow {
    qint64 bookmarkId = 0;
    qint64 chapterId = 0;
    qint64 articleId = 0;
    qint64 pos = 0;
    float percent = 0;
    // Milliseconds since 1970.
    qint64 time = 0;
    QString chapterTitle;
    QString articleTitle;
    QString summary;

    // What the row's labels show.
    QString summaryText() const { return summary + QStringLiteral("..."); }
    QString percentText() const;
    QString timeText() const;
};

namespace BookmarkList {
QList<BookmarkRow> load(const Book &book);
// Moves the reading position to the bookmark (a local book: its offset only).
void choose(const Book &book, const BookmarkRow &row);
bool remove(qint64 bookmarkId);
} // namespace BookmarkList
