#pragma once
// A page source: turns the stored text of one book into pages on demand: the page at a
// position of a chapter, the page after a page and the page before it. No page is kept:
// every request lays a bounded window of the chapter's display string out; a source may
// keep the last chapter's display string while its text and attributes stay the same.
// The base answers every page request with nothing. Main thread.

#include "reader/engine/data/Book.h"
#include "reader/engine/pages/SinglePagerVieModel.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <memory>

namespace platform {
struct Notification;
}

class ContentProvider {
public:
    // Keeps the book and listens for its directory loads.
    explicit ContentProvider(const Book &book);
    virtual ~ContentProvider();
    ContentProvider(const ContentProvider &) = delete;
    ContentProvider &operator=(const ContentProvider &) = delete;

    const Book &book() const { return m_book; }

    // Reloads the chapter list on a successful directory load of this book.
    void loadChapterNotification(const platform::Notification &notification);
    virtual void reloadChapterOnline() {}

    virtual std::unique_ptr<SinglePagerVieModel> currentSinglePagerVieModelOf(qint64 articleId, qint64 position, QSizeF size);
    virtual std::unique_ptr<SinglePagerVieModel> nextSinglePagerVieModelOf(const SinglePagerVieModel &page);
    virtual std::unique_ptr<SinglePagerVieModel> preventSinglePagerVieModelOf(const SinglePagerVieModel &page);

    // The text of a message page: the text in the interface language with the body
    // attributes, then a line feed.
    static platform::AttributedString tipsContent(const QString &text);

    QString localBookContent;
    QByteArray localBookData;

private:
    Book m_book;
};
