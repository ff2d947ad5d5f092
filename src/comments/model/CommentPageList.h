#pragma once
// One paged list of comment dictionaries as the cache-first comment models keep it
// (pages counted from 0), with the rules every such list shares:
//
// - the next page may follow only while the list holds whole pages and the page asked
//   for last is the page the list ends in; an empty list at page 0 asks for page 1;
// - a page that fails or comes back empty leaves the counter one ahead of the list, so no
//   further page is asked for until a reload starts again from page 0;
// - one page is on its way at a time: while it is, no next page is asked for;
// - an answer for page 0 with entries replaces the list, a later page is appended whole
//   (a comment the service's moved pages list again shows again, and paging goes on); an
//   answer without entries changes nothing;
// - a comment posted here goes first and the list keeps its length past a page, as the
//   service's pages have moved on by one; a reply posted here goes last and is not
//   counted by the paging, so posting never hides a reply nor skips one.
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
    // A request for `page` is on its way.
    void beginPage(qint64 page);
    // False when the answer brought nothing, which leaves the list as it was.
    bool takePage(qint64 page, const QVariantList &entries);
    void failPage();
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
    quint64 m_revision = 0;
};
