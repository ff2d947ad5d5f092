/*
 * Converts a book's stored bookmarks into plain display rows and writes a chosen row back as the
 * reading position. The two ends depend on each other: choose saves the offset and ids that load
 * copied into the row. Local books go by the offset alone, while other books also need the volume
 * and chapter ids.
 */
#include "reader/menus/BookmarkList.h"

#include "data/store/DBService.h"
#include "foundation/values/NSDateExtension.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/ReadingRecordService.h"

#include <QDateTime>

QString BookmarkRow::percentText() const
{
    // The value is printed as it is, not multiplied by 100: 7.5 reads "[7.50%]".
    return QString::asprintf("[%1.2f%%]", double(percent));
}

QString BookmarkRow::timeText() const
{
    // The integer division cuts the time to whole seconds: 1700000000123 becomes 1700000000000.
    return NSDateExtension::stringWithFormat(QDateTime::fromMSecsSinceEpoch(time / 1000 * 1000),
                                             QStringLiteral("yyyy-MM-dd"), QString());
}

namespace BookmarkList {

QList<BookmarkRow> load(const Book &book)
{
    QList<BookmarkRow> rows;
    DBService &db = DBService::sharedDefaultInstance();
    for (const Bookmark &mark : ContentsService::sharedInstance().bookmarksWithBook(book)) {
        BookmarkRow row;
        row.bookmarkId = mark._id;
        row.pos = mark.pos;
        row.percent = mark.percent;
        row.time = mark.createTime;
        row.summary = mark.summary4Local();
        if (book.isLocal()) {
            row.chapterTitle = row.articleTitle = book.name4Local();
        } else {
            // A volume or chapter no longer stored keeps its ids and shows the book's name.
            row.chapterId = mark.chapterId;
            row.articleId = mark.articleId;
            // chapterId is the key of the volume and articleId that of the chapter.
            const std::optional<Chapter> volume = db.getObject<Chapter>(mark.chapterId);
            const std::optional<Article> chapter = db.getObject<Article>(mark.articleId);
            row.chapterTitle = volume ? volume->title4Local() : book.name4Local();
            row.articleTitle = chapter ? chapter->title4Local() : book.name4Local();
        }
        rows << row;
    }
    return rows;
}

void choose(const Book &book, const BookmarkRow &row)
{
    ReadingRecordService &records = ReadingRecordService::sharedInstance();
    if (book.isLocal())
        records.saveLocalPos(row.pos, book);
    else
        records.savePos(row.pos, row.articleId, row.chapterId, book);
}

bool remove(qint64 bookmarkId)
{
    // Rows already loaded are not changed; the caller has to load again.
    return DBService::sharedDefaultInstance().del<Bookmark>(bookmarkId);
}

} // namespace BookmarkList
