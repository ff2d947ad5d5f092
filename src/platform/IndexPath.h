#pragma once
// A position in a sectioned list: the section and the row (or item) inside it.

#include <QHashFunctions>

namespace platform {

struct IndexPath {
    int section = 0;
    int row = 0;

    int item() const { return row; }
    static IndexPath forItem(int item, int section) { return {section, item}; }

    friend bool operator==(const IndexPath &a, const IndexPath &b) = default;
    friend auto operator<=>(const IndexPath &a, const IndexPath &b) = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

// Space kept around content, in points.
struct EdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;

    friend bool operator==(const EdgeInsets &a, const EdgeInsets &b) = default;
};

} // namespace platform
