#pragma once
// Reading the answers of the store front's lists, shared by its view models.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace StoreFrontAnswers {

// The banner items of a list, without those meant for the other platform's web view.
QVariantList bannersWithoutAndroidWeb(const QVariant &list);

// Runs `work` now on the main thread, else queues it there while `guard` lives: lists
// are replaced, and their readers told, on the main thread only.
void onMainThread(const QObject *guard, std::function<void()> work);

} // namespace StoreFrontAnswers

namespace StoreFrontAnswers {

// A text of an item: null when the key is missing or holds the JSON null, else the
// value as text (a number its decimal text).
QString textOf(const QVariantMap &item, const QString &key);

} // namespace StoreFrontAnswers
