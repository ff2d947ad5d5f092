#pragma once
// The system search index: items the application hands over (an identifier, a domain,
// a title, a description, a thumbnail) that the system shows in its search, and the
// activity it hands back when the person opens one. The desktop has no such search:
// the index is kept in the process, where a test reads it and opens a result. Safe
// from any thread; completions run on the indexing thread.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

namespace platform {

struct SearchableItemAttributeSet {
    QString contentType;
    QString title;
    QString contentDescription;
    QByteArray thumbnailData; // PNG
};

struct SearchableItem {
    QString uniqueIdentifier;
    QString domainIdentifier;
    SearchableItemAttributeSet attributeSet;
};

class SearchableIndex {
public:
    // The key of an opened result's identifier in the activity's user info.
    static inline const QString activityIdentifierKey = QStringLiteral("kCSSearchableItemActivityIdentifier");

    static SearchableIndex &defaultSearchableIndex();

    // Adds or replaces items by identifier; `completion` gets an error text, empty on success.
    void indexSearchableItems(const QList<SearchableItem> &items, const std::function<void(const QString &error)> &completion);
    QList<SearchableItem> items() const;
    // Makes the next indexing fail with `error` (tests); empty indexes again.
    void setFailure(const QString &error);
    void removeAll();

private:
    SearchableIndex() = default;
    mutable QMutex m_mutex;
    QList<SearchableItem> m_items;
    QString m_failure;
};

} // namespace platform
