#pragma once
// An array shared between the main thread and background queues. Each operation runs
// under the instance's recursive lock; missing objects and bad indexes are ignored
// instead of failing. Work made of several operations (test then act, enumeration)
// brackets them with lock()/unlock() (or std::lock_guard), which may be nested.

#include "foundation/values/MissingValue.h"

#include <QList>
#include <mutex>

#include <limits>

template <typename T>
class QMSafeMutableArray {
public:
    // What indexOfObject() answers when there is no such element.
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    QMSafeMutableArray() = default;
    explicit QMSafeMutableArray(qsizetype capacity) { m_array.reserve(capacity); }
    QMSafeMutableArray(const QMSafeMutableArray &) = delete;
    QMSafeMutableArray &operator=(const QMSafeMutableArray &) = delete;

    qsizetype count() const
    {
        std::lock_guard locker(m_safeLock);
        return m_array.size();
    }

    // A default-constructed T (the missing value) when the index is not below the count.
    T objectAtIndex(qsizetype index) const
    {
        std::lock_guard locker(m_safeLock);
        return isIndex(index) ? m_array.at(index) : T{};
    }

    void addObject(const T &object)
    {
        if (MissingValue::isMissing(object))
            return;
        std::lock_guard locker(m_safeLock);
        m_array.append(object);
    }

    // An index beyond the end (a negative one included) appends.
    void insertObject(const T &object, qsizetype index)
    {
        if (MissingValue::isMissing(object))
            return;
        std::lock_guard locker(m_safeLock);
        m_array.insert(isIndex(index) ? index : m_array.size(), object);
    }

    void removeObjectAtIndex(qsizetype index)
    {
        std::lock_guard locker(m_safeLock);
        if (isIndex(index))
            m_array.removeAt(index);
    }

    void removeLastObject()
    {
        std::lock_guard locker(m_safeLock);
        if (!m_array.isEmpty())
            m_array.removeLast();
    }

    void replaceObjectAtIndex(qsizetype index, const T &object)
    {
        if (MissingValue::isMissing(object))
            return;
        std::lock_guard locker(m_safeLock);
        if (isIndex(index))
            m_array.replace(index, object);
    }

    void removeAllObjects()
    {
        std::lock_guard locker(m_safeLock);
        m_array.clear();
    }

    // The first index of an equal element, or NotFound (also for a missing object).
    qint64 indexOfObject(const T &object) const
    {
        if (MissingValue::isMissing(object))
            return NotFound;
        std::lock_guard locker(m_safeLock);
        const qsizetype index = m_array.indexOf(object);
        return index < 0 ? NotFound : qint64(index);
    }

    // Composed operations, each one locked call.
    bool containsObject(const T &object) const { return indexOfObject(object) != NotFound; }

    void removeObject(const T &object)
    {
        std::lock_guard locker(m_safeLock);
        m_array.removeAll(object);
    }

    // A copy of the elements as they are now.
    QList<T> allObjects() const
    {
        std::lock_guard locker(m_safeLock);
        return m_array;
    }

    void lock() const { m_safeLock.lock(); }
    void unlock() const { m_safeLock.unlock(); }

private:
    bool isIndex(qsizetype index) const { return index >= 0 && index < m_array.size(); }

    // A standard lock rather than Qt's: ThreadSanitizer sees its ordering.
    mutable std::recursive_mutex m_safeLock;
    QList<T> m_array;
};
