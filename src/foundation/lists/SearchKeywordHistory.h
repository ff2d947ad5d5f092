#pragma once
// A search history in the user defaults: an array of {"keyword", "date"} entries,
// newest first, at most 10, no two with the same keyword. Every change is written to
// disk at once.

#include <QVariantList>

namespace platform {
class UserDefaults;
}

class SearchKeywordHistory {
public:
    static inline const QString globalKey = QStringLiteral("global_search_keyword");
    static constexpr int maximumEntries = 10;

    SearchKeywordHistory(platform::UserDefaults &defaults, const QString &key);

    QVariantList entries() const;
    void setEntries(const QVariantList &entries);

    // Puts the keyword first (with the time now) and drops its older entry. With
    // `trim`, spaces and tabs at both ends go first and an empty result stores nothing.
    void save(const QString &keyword, bool trim);

private:
    platform::UserDefaults &m_defaults;
    QString m_key;
};
