#include "platform/SearchableIndex.h"

namespace platform {

SearchableIndex &SearchableIndex::defaultSearchableIndex()
{
    static SearchableIndex instance;
    return instance;
}

void SearchableIndex::indexSearchableItems(const QList<SearchableItem> &items,
                                           const std::function<void(const QString &)> &completion)
{
    QString error;
    {
        QMutexLocker lock(&m_mutex);
        error = m_failure;
        if (error.isEmpty()) {
            for (const SearchableItem &item : items) {
                m_items.removeIf([&](const SearchableItem &old) { return old.uniqueIdentifier == item.uniqueIdentifier; });
                m_items.append(item);
            }
        }
    }
    if (completion)
        completion(error);
}

QList<SearchableItem> SearchableIndex::items() const
{
    // A list of its own, made under the lock: a shallow copy would share its items with
    // the list the indexing thread goes on changing.
    QMutexLocker lock(&m_mutex);
    QList<SearchableItem> copy = m_items;
    copy.detach();
    return copy;
}

void SearchableIndex::setFailure(const QString &error)
{
    QMutexLocker lock(&m_mutex);
    m_failure = error;
}

void SearchableIndex::removeAll()
{
    QMutexLocker lock(&m_mutex);
    m_items.clear();
}

} // namespace platform
