#pragma once
// What the chapter directory shows, built from the stored rows: the volumes that hold
// at least one chapter, in stored order, each with its chapters, and where the chapter
// of the reading position sits. Also how a row looks and what a tap on a chapter or a
// bookmark stores before the reader opens there. No widgets.

#include "platform/IndexPath.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Chapter.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>

class Book;
class ReaderViewModel;
namespace platform {
class ViewController;
}

struct ChapterDirectory {
    struct Volume {
        Chapter volume;
        QList<Article> chapters;
    };
    QList<Volume> volumes;
    // The chapter of the reading position; (0, 0) when it is not listed.
    platform::IndexPath current;
    qint64 currentArticleId = 0;

    // Loads (and, for a book read the first time, creates) the reading position.
    static ChapterDirectory load(const Book &book);
    bool isEmpty() const { return volumes.isEmpty(); }
    const Article *chapterAt(const platform::IndexPath &path) const;

    struct RowLook {
        QColor title;
        QColor status;
        QString statusText;
    };
    // A chapter counts as cached only when its text is stored; the current chapter is
    // coloured, never marked cached for being current.
    static RowLook rowLook(const Article &chapter, bool isCurrent);

    // Stores the position a tap on the chapter moves to: the chapter's heading in a
    // local book; the start of another chapter of an online book, and nothing when it is
    // the chapter being read, so the reader returns to the stored place inside it.
    static void choose(const Book &book, const Article &chapter);
};

namespace CatalogueNavigation {
// Opens the reader at the stored position: inside a running reader its menu closes
// and its page is laid out again; otherwise the hub opens a reader from `from`.
void toReadBook(const Book &book, const std::shared_ptr<ReaderViewModel> &readViewModel, platform::ViewController *from);
} // namespace CatalogueNavigation
