#pragma once
// Views kept for reuse by identifier: a list creates a view of a registered kind only
// when no spare one of that kind is waiting, so scrolling through thousands of rows
// makes only as many views as are on screen at once.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

template <class V>
class ReusePool {
public:
    using Factory = std::function<V *(const QString &identifier)>;

    void registerFactory(const QString &identifier, Factory factory) { m_factories.insert(identifier, std::move(factory)); }

    // A spare view of the kind, else a new one; none when the kind is unknown and no spare waits.
    V *dequeue(const QString &identifier)
    {
        auto it = m_spares.find(identifier);
        if (it != m_spares.end() && !it->isEmpty()) {
            V *view = it->takeLast();
            view->prepareForReuse();
            return view;
        }
        const auto factory = m_factories.constFind(identifier);
        if (factory == m_factories.constEnd())
            return nullptr;
        V *view = (*factory)(identifier);
        if (view)
            ++m_created;
        return view;
    }

    // Keeps `view` for its identifier; false when it has none (the caller disposes of it).
    bool enqueue(V *view)
    {
        if (view->reuseIdentifier().isEmpty())
            return false;
        m_spares[view->reuseIdentifier()].append(view);
        return true;
    }

    int createdCount() const { return m_created; }
    int spareCount() const
    {
        int n = 0;
        for (const auto &list : m_spares)
            n += int(list.size());
        return n;
    }

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QList<V *>> m_spares;
    int m_created = 0;
};

} // namespace platform
