#pragma once
// What the shelf asks of the album and the comic store. Both stores live above the
// shelf and install these when they are created; until then the shelf keeps none of
// their items, lists none and sends none of their requests.

#include "BookShelf/ShelfRecords.h"

#include <QList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace ShelfMediaStore {

enum class Kind { Albums, Comics };

struct Hooks {
    // Replaces the stored pocket and its items by a pocket answer's album (comic) pocket
    // and its "expand" "albums" ("comics") objects.
    std::function<void(const QVariantList &items, const Pocket &pocket)> savePocket;
    // The stored pocket; null when none.
    std::function<std::shared_ptr<Pocket>()> pocket;
    // The stored items as shelf entries (kind 2 or 3), in stored order.
    std::function<QList<MyNovel>()> entries;
    // Stores the "data" of the user's album (comic) visits answer.
    std::function<void(const QVariantList &visits)> saveVisits;
    // Takes the items of these entries off the shelf, here and on the service.
    std::function<void(const QList<MyNovel> &entries)> remove;
};

void install(Kind kind, Hooks hooks);
bool isInstalled(Kind kind);
// A copy: callers may run it on any thread.
Hooks hooks(Kind kind);

// The store's pocket, if its hooks are installed and it holds one.
std::shared_ptr<Pocket> pocket(Kind kind);
// The store's entries; none while its hooks are not installed.
QList<MyNovel> entries(Kind kind);
// The stored album pocket, then the comic pocket, as a phone's shelf lists them after
// "全部"; none on a tablet, whose shelf keeps neither.
QList<Pocket> shelfPockets();

} // namespace ShelfMediaStore
