#pragma once
// The data of the tablet store front's recommend page: four novel lists of the
// service's recommendation filters (the top push shown in the banner carousel, the hot,
// the new and the special push), the special block's title and the extra banner entries
// that come with it, each with one copy in the common cache. Loads are cache first: a
// list whose copy holds novels is not asked for; pull-to-refresh asks for everything.
//
// `reloadSignal` sends "200" (top push), "201" (hot push, and after a cache pass that
// found something), "202" (new push), "203" (special push, and after every title
// answer) or a failure text; `reladFromRemoteSignal` sends 1 when the cache pass leaves
// all four lists empty.
//
// The copies are read off the main thread; the lists change, requests start and the
// signals send on the main thread only.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>

#include <memory>

class StoreFrontPushClients;

class LibCommendContentViewModel : public HttpClientDelegate {
public:
    LibCommendContentViewModel();
    ~LibCommendContentViewModel() override;

    // "book_lib_recommend_<word>_key".
    static QString cacheKey(const char *word);

    QVariantList topPushList() const { return m_topPushList; }
    QVariantList hotPushList() const { return m_hotPushList; }
    QVariantList lastestPushList() const { return m_lastestPushList; }
    QVariantList specialPushList() const { return m_specialPushList; }
    QVariantList topPushhomePushList() const { return m_topPushhomePushList; }
    QString specialTitle() const { return m_specialTitle; }
    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    void loadData();
    void reloadData() { reloadOnRemote(true); }
    void reloadOnRemote(bool force);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    struct Kept;
    void takeKept(const Kept &kept);
    void loadListOnRemote(const QString &filter, bool force);
    void loadSpecialPushTitleOnRemote(bool force);
    QVariantList *listOf(const QString &filter);
    void takeTitle(const HttpClientResponse &response);

    QVariantList m_topPushList;
    QVariantList m_hotPushList;
    QVariantList m_lastestPushList;
    QVariantList m_specialPushList;
    QVariantList m_topPushhomePushList;
    QString m_specialTitle = QLatin1String("");
    std::unique_ptr<StoreFrontPushClients> m_clients;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("LibraryCommendContentViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("LibraryCommendContentViewModel reladFromRemotereladFromRemote")};
};
