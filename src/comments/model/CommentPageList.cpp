#include "comments/model/CommentPageList.h"

#include "foundation/screens/PageNumbers.h"

#include <QSet>

namespace {

qint64 idOf(const QVariant &entry)
{
    return entry.toMap().value(QStringLiteral("commentId")).toLongLong();
}

} // namespace

qint64 CommentPageList::nextPage() const
{
    const qint64 count = pagedCount();
    if (m_pending || m_ended || !PageNumbers::checkHasNextPage(count, m_pageSize))
        return -1;
    if (m_currentPage != PageNumbers::getCurPageNo(count, m_pageSize))
        return -1;
    return count == 0 ? 0 : m_currentPage + 1;
}

void CommentPageList::beginPage(qint64 page)
{
    m_currentPage = page;
    m_pending = true;
    if (page == 0)
        m_ended = false;
}

void CommentPageList::takePage(qint64 page, const QVariantList &entries)
{
    m_pending = false;
    ++m_revision;
    if (page <= 0) {
        m_items = entries;
        m_localEntries = 0;
        m_currentPage = 0;
        m_ended = entries.isEmpty();
        return;
    }
    if (entries.isEmpty()) {
        m_ended = true;
        return;
    }
    QSet<qint64> shown;
    for (const QVariant &entry : std::as_const(m_items))
        shown.insert(idOf(entry));
    qint64 skipped = 0;
    for (const QVariant &entry : entries) {
        const qint64 id = idOf(entry);
        if (id > 0 && shown.contains(id)) {
            ++skipped;
            continue;
        }
        m_items.append(entry);
    }
    // A comment posted here and now found on a later page is counted by the paging again.
    m_localEntries = std::max<qint64>(0, m_localEntries - skipped);
}

void CommentPageList::failPage(qint64 page)
{
    m_pending = false;
    if (page > 0)
        m_currentPage = PageNumbers::getCurPageNo(pagedCount(), m_pageSize);
}

void CommentPageList::takeCached(const QVariantList &entries)
{
    ++m_revision;
    m_items = entries;
    m_localEntries = 0;
    m_ended = false;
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
    ++m_localEntries;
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
