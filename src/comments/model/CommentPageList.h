#pragma once
// One paged list of comment dictionaries as the cache-first comment models keep it
// (pages counted from 0), with the rules every such list shares:
//
// - the next page may follow only while the list holds whole pages, the page asked for
//   last is the page the list ends in, no page is on its way and no page came back
//   empty since the last reload; an empty list asks for page 0;
// - an answer for page 0 replaces the list, even an empty one; a later page is appended,
//   leaving out comments the list already shows;
// - a failed page moves the counter back to the page the list ends in;
// - an entry the device adds (a post) is shown at once but is not counted in the
//   paging, so posting never hides a comment nor skips one on the next page.
//
// The models change these lists on the main thread only.

#include <QVariantList>
#include <QVariantMap>

class CommentPageList {
public:
    explicit CommentPageList(qint64 pageSize = 20) : m_pageSize(pageSize) {}

    const QVariantList &items() const { return m_items; }
    qint64 currentPage() const { return m_currentPage; }
    qint64 pageSize() const { return m_pageSize; }
    bool isPending() const { return m_pending; }
    // Moves on with every change, so a late cache read can tell it is stale.
    quint64 revision() const { return m_revision; }

    // The page to ask for next, or -1 when none may be asked for now.
    qint64 nextPage() const;
    // A request for `page` is on its way (0 starts again: the end is forgotten).
    void beginPage(qint64 page);
    void takePage(qint64 page, const QVariantList &entries);
    void failPage(qint64 page);
    // The stored copy: the list as it was, its counter derived from its length.
    void takeCached(const QVariantList &entries);
    void clear();

    void prepend(const QVariantMap &entry);
    void append(const QVariantMap &entry);
    // Changes the entry at `index` in place; false when there is none.
    bool replaceAt(qint64 index, const QVariantMap &entry);

private:
    qint64 pagedCount() const { return m_items.size() - m_localEntries; }

    QVariantList m_items;
    qint64 m_pageSize;
    qint64 m_currentPage = 0;
    qint64 m_localEntries = 0;
    bool m_pending = false;
    bool m_ended = false;
    quint64 m_revision = 0;
};
