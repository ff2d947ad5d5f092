#pragma once
// Reading the answers of the store front's lists, shared by its view models.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class HttpClientResponse;

namespace StoreFrontAnswers {

// One answer to a pager's push clients (StoreFrontPushClients), read once.
struct PagerAnswer {
    bool fromTitle = false; // the banners-and-title client's, else a novels list's
    bool accepted = false;  // the service accepted it, from the network or a cache
    QString filter;         // the filter a novels list was asked with
    QVariantList novels;    // a novels list's entries; empty when its data is no list
    QVariantMap title;      // the title answer's data; empty when it is no map

    // The title's banners under `key`, without those for the other platform's web view;
    // none when the title holds no list there.
    std::optional<QVariantList> banners(const QString &key) const;
};

PagerAnswer pagerAnswer(bool fromTitle, const HttpClientResponse &response);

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
