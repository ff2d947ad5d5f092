#pragma once
// A dictionary shared between the main thread and background queues. Each operation
// runs under the instance's recursive lock; missing keys and values are ignored
// instead of failing. Work made of several operations brackets them with
// lock()/unlock() (or std::lock_guard), which may be nested.

#include "foundation/values/MissingValue.h"

#include <QHash>
#include <QList>
#include <mutex>

template <typename Key, typename Value>
class QMSafeMutableDictionary {
public:
    QMSafeMutableDictionary() = default;
    explicit QMSafeMutableDictionary(qsizetype capacity) { m_dictionary.reserve(capacity); }
    // The pairs in order; when a key repeats, its first value stays.
    QMSafeMutableDictionary(const QList<Value> &objects, const QList<Key> &keys)
    {
        const qsizetype count = qMin(objects.size(), keys.size());
        for (qsizetype i = 0; i < count; ++i) {
            if (!m_dictionary.contains(keys.at(i)))
                setObject(objects.at(i), keys.at(i));
        }
    }
    QMSafeMutableDictionary(const QMSafeMutableDictionary &) = delete;
    QMSafeMutableDictionary &operator=(const QMSafeMutableDictionary &) = delete;

    qsizetype count() const
    {
        std::lock_guard locker(m_safeLock);
        return m_dictionary.size();
    }

    // A default-constructed Value (the missing value) when there is no entry.
    Value objectForKey(const Key &key) const
    {
        if (MissingValue::isMissing(key))
            return Value{};
        std::lock_guard locker(m_safeLock);
        return m_dictionary.value(key);
    }

    // A missing value leaves an existing entry as it is.
    void setObject(const Value &object, const Key &key)
    {
        if (MissingValue::isMissing(object) || MissingValue::isMissing(key))
            return;
        std::lock_guard locker(m_safeLock);
        m_dictionary.insert(key, object);
    }

    void removeObjectForKey(const Key &key)
    {
        if (MissingValue::isMissing(key))
            return;
        std::lock_guard locker(m_safeLock);
        m_dictionary.remove(key);
    }

    void removeAllObjects()
    {
        std::lock_guard locker(m_safeLock);
        m_dictionary.clear();
    }

    // The keys as they are now: a copy, so walking it never races with writers.
    QList<Key> keyEnumerator() const { return allKeys(); }

    // Composed operations, each one locked call.
    QList<Key> allKeys() const
    {
        std::lock_guard locker(m_safeLock);
        return m_dictionary.keys();
    }

    QList<Value> allValues() const
    {
        std::lock_guard locker(m_safeLock);
        return m_dictionary.values();
    }

    QHash<Key, Value> dictionary() const
    {
        std::lock_guard locker(m_safeLock);
        return m_dictionary;
    }

    void lock() const { m_safeLock.lock(); }
    void unlock() const { m_safeLock.unlock(); }

private:
    // A standard lock rather than Qt's: ThreadSanitizer sees its ordering.
    mutable std::recursive_mutex m_safeLock;
    QHash<Key, Value> m_dictionary;
};
