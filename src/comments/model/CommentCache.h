#pragma once
// The comment models' copies in the common response cache: every write lives for the
// comment lifetime (ApiCacheTimeService::minutesOfNovelCmt × 60 s) on the cache's own
// clock. Stored copies are read off the main thread and handed back to the main thread,
// where the models change their lists.

#include "platform/Dispatch.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

namespace CommentCache {

double lifetimeSeconds();
void store(const QVariant &value, const QString &key);
// The stored value, null when absent or expired; any thread.
QVariant read(const QString &key);

// Reads `keys` on the global queue of default priority and runs `apply` with the values
// (in the order of the keys) on the main thread, unless `owner` has gone by then.
template <class Owner>
void readThenApply(const std::weak_ptr<Owner> &owner, const QStringList &keys,
                   std::function<void(Owner &, const QVariantList &)> apply)
{
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [owner, keys, apply = std::move(apply)] {
        QVariantList values;
        for (const QString &key : keys)
            values.append(read(key));
        platform::Dispatch::mainAsync([owner, values, apply] {
            if (const std::shared_ptr<Owner> live = owner.lock())
                apply(*live, values);
        });
    });
}

} // namespace CommentCache
