#include "comments/model/CommentPageList.h"

#include "foundation/screens/PageNumbers.h"

qint64 CommentPageList::nextPage() const
{
    const qint64 count = pagedCount();
    if (m_pending || !PageNumbers::checkHasNextPage(count, m_pageSize))
        return -1;
    if (m_currentPage != PageNumbers::getCurPageNo(count, m_pageSize))
        return -1;
    return m_currentPage + 1;
}

void CommentPageList::beginPage(qint64 page)
{
    m_currentPage = page;
    m_pending = true;
}

bool CommentPageList::takePage(qint64 page, const QVariantList &entries)
{
    m_pending = false;
    if (entries.isEmpty())
        return false;
    ++m_revision;
    if (page <= 0) {
        m_items = entries;
        m_localEntries = 0;
        return true;
    }
    m_items += entries;
    return true;
}

void CommentPageList::failPage()
{
    m_pending = false;
}

void CommentPageList::takeCached(const QVariantList &entries)
{
    ++m_revision;
    m_items = entries;
    m_localEntries = 0;
    m_currentPage = PageNumbers::getCurPageNo(entries.size(), m_pageSize);
}

void CommentPageList::clear()
{
    const quint64 next = m_revision + 1;
    *this = CommentPageList(m_pageSize);
    m_revision = next;
}

void CommentPageList::prepend(const QVariantMap &entry)
{
    ++m_revision;
    m_items.prepend(entry);
    // The service's pages now start one later: the entry past a page shows again on the next.
    if (m_items.size() > m_pageSize)
        m_items.removeLast();
}

void CommentPageList::append(const QVariantMap &entry)
{
    ++m_revision;
    m_items.append(entry);
    ++m_localEntries;
}

bool CommentPageList::replaceAt(qint64 index, const QVariantMap &entry)
{
    if (index < 0 || index >= m_items.size())
        return false;
    ++m_revision;
    m_items[index] = entry;
    return true;
}
