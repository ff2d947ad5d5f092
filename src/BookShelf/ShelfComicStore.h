#pragma once
// What the shelf asks of the comic store. The store lives above the shelf and installs
// these when it is created; until then the shelf keeps no comics, lists none and sends
// no comic requests.

#include "BookShelf/ShelfRecords.h"

#include <QList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace ShelfComicStore {

struct Hooks {
    // Replaces the stored comic pocket and its comics by a pocket answer's comic pocket
    // and its "expand" "comics" objects.
    std::function<void(const QVariantList &comics, const Pocket &pocket)> savePocket;
    // The stored comic pocket; null when none.
    std::function<std::shared_ptr<Pocket>()> pocket;
    // The stored comics as shelf entries of kind 3, in stored order.
    std::function<QList<MyNovel>()> entries;
    // Stores the "data" of the user's comic visits answer.
    std::function<void(const QVariantList &visits)> saveVisits;
    // Takes the comics of these entries off the shelf, here and on the service.
    std::function<void(const QList<MyNovel> &entries)> remove;
};

void install(Hooks hooks);
bool isInstalled();
// A copy: callers may run it on any thread.
Hooks hooks();

} // namespace ShelfComicStore
