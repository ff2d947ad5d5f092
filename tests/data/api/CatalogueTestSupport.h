/*
 * Checks clients of many classes through one sequence: runRow loads online, loads again online,
 * then offline, and for a row with a store once more after setCacheTime(600). row() and refused()
 * wrap the concrete class in functions on the base class, so different clients fit in one list.
 * The stores read their time from the fixture's now, so lifetimes are tested by moving that value
 * instead of waiting. runRow first empties the stores, clears the recorded requests and goes
 * online, so a row does not build on the one before.
 */
#pragma once
// The table runner of the request catalogue tests. One row is one entry of one request
// class: what the loopback server must receive for it, where its answer is kept and for
// how long, and what the same entry answers right after, online and offline.

#include "ApiTestSupport.h"

#include "data/api/ApiHooks.h"
#include "data/api/requests/CatalogueHttpClient.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace catalogue {

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

using StoreAccessor = ObjectDiskCache &(*)();

// Where a member keeps its answer; no store means it keeps nothing anywhere.
struct Kept {
    // A function pointer, so a table can name a store without touching it, and expectPlacement can
    // compare accessors by address.
    StoreAccessor store = nullptr;
    // Must be the very key the client stores under, since it is looked up directly; requestKey
    // builds it.
    QString key;
    // In seconds, counted from the moment the answer is stored.
    double lifetime = 0;
    bool setTimeApplies = false; // setCacheTime(600) changes the lifetime to 600 s
    bool longTerm = false;       // also kept as the offline copy
};

// Filled by position in row(), so the order of the fields must match the list returned there.
struct Row {
    QString name;
    std::function<std::unique_ptr<CatalogueHttpClient>()> make;
    std::function<quint64(CatalogueHttpClient &)> call;
    QByteArray method;
    QByteArray path;  // as the server receives it, still percent-encoded
    QVariantMap sent; // query items as texts for GET, HEAD, DELETE; the JSON body otherwise
    Kept kept = {};
    uint again = HttpClientResponse::Network;     // the same entry right after, online
    uint offline = HttpClientResponse::NoNetwork; // the same entry after that, offline
};

// The downcast relies on make and call belonging together: runRow passes call the object that the
// same row's make created, so it really is a Client.
template <class Client>
Row row(const QString &name, std::function<quint64(Client &)> call, const QByteArray &method, const QByteArray &path,
        const QVariantMap &sent, const Kept &kept = {}, uint again = HttpClientResponse::Network,
        uint offline = HttpClientResponse::NoNetwork)
{
    return {name,
            [] { return std::make_unique<Client>(); },
            [call](CatalogueHttpClient &client) { return call(static_cast<Client &>(client)); },
            method,
            path,
            sent,
            kept,
            again,
            offline};
}

// A load that must be refused without a request.
struct Refused {
    QString name;
    std::function<std::unique_ptr<CatalogueHttpClient>()> make;
    std::function<quint64(CatalogueHttpClient &)> call;
};

// Pairs make and call for the same Client as row() does, which keeps the downcast valid.
template <class Client>
Refused refused(const QString &name, std::function<quint64(Client &)> call)
{
    return {name, [] { return std::make_unique<Client>(); },
            [call](CatalogueHttpClient &client) { return call(static_cast<Client &>(client)); }};
}

inline QString requestKey(const QString &path, const QString &method, const QVariantMap &parameters)
{
    return QKCache::keyWithUrl(path, method, parameters);
}

// Fixed values that SetUp hands to ApiContext and the account hook, so a table can name them in
// what it expects to be sent.
inline const QString kIdfa = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
inline const QString kBundle = QStringLiteral("org.lintrove.Lintrove");
constexpr qint64 kSignedInAccount = 42;

struct CatalogueFixture : ::testing::Test {
    testsupport::TestHttpServer server;
    // Stands still unless a test assigns to it, so an answer is stored at exactly this time.
    QDateTime now = QDateTime::currentDateTimeUtc();
    int deviceReports = 0;

    // Placement checks, clearing and clock changes go through this list. A store missing from it
    // would keep real time and old entries, and a misplaced answer there would go unnoticed.
    static QList<StoreAccessor> allStores()
    {
        return {&QKCache::commonCache, &QKCache::foregroundCache, &QKCache::longTermCache, &QKCache::accountCache,
                &QKCache::accountForegroundCache};
    }

    void SetUp() override
    {
        apitest::useServer(server);
        ApiContext::sharedInstance().setAppName(kBundle);
        ApiContext::sharedInstance().setIdfa(kIdfa);
        ApiHooks::setCurrentAccountIdProvider([] { return std::optional<qint64>(kSignedInAccount); });
        ApiHooks::setDeviceInfoReporter([this] { ++deviceReports; });
        // The stores outlive the fixture and the lambda captures this, so TearDown has to take the
        // clock out again.
        for (StoreAccessor store : allStores())
            store().setClock([this] { return now; });
        // HEAD gets an empty body and other verbs an envelope, both with the count header, so any
        // row is answered without scripting its path.
        server.setHandler([](const RecordedRequest &r) {
            if (r.method == "HEAD")
                return ScriptedResponse::raw("", 200, "application/json").withHeader("X-Total-Count", "5");
            return ScriptedResponse::envelope(200, QVariantMap{{"ok", 1}}).withHeader("X-Total-Count", "5");
        });
    }

    void TearDown() override
    {
        for (StoreAccessor store : allStores())
            store().setClock({});
        ApiHooks::setCurrentAccountIdProvider({});
        ApiHooks::setDeviceInfoReporter({});
        platform::Reachability::shared().setStatus(2);
    }

    // Counts the JSON files in the store's own folder, without subfolders, so an answer stored
    // under an unexpected key is noticed too.
    static int entries(StoreAccessor store)
    {
        return static_cast<int>(QDir(store().folder()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
    }

    void emptyStores()
    {
        for (StoreAccessor store : allStores())
            store().removeAllObjects();
    }

    // Loads once and answers the types of the responses it gave.
    QList<uint> load(const Row &r, CatalogueHttpClient &client, apitest::Recorder &recorder)
    {
        // The recorder is shared by the loads of a row, so the list is cut at the old size. If
        // nothing arrives in time, the result is empty and the caller's comparison fails.
        const int before = static_cast<int>(recorder.responses.size());
        r.call(client);
        recorder.waitFor(before + 1);
        return recorder.types().mid(before);
    }

    // The values are decoded texts, so a row has to write a number as text to match. A name that
    // occurs twice keeps one value.
    static QVariantMap queryOf(const RecordedRequest &seen)
    {
        QVariantMap items;
        for (const auto &item : seen.query().queryItems(QUrl::FullyDecoded))
            items.insert(item.first, item.second);
        return items;
    }

    // QJsonObject keeps its keys sorted, so two compact texts are equal whatever order the fields
    // were given in.
    static QByteArray jsonText(const QVariantMap &map)
    {
        return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    }

    // Assumes that the stores were empty before a single load: one file where the answer belongs
    // and none elsewhere.
    void expectPlacement(const Row &r)
    {
        for (StoreAccessor store : allStores()) {
            const bool expected = store == r.kept.store || (store == &QKCache::longTermCache && r.kept.longTerm);
            EXPECT_EQ(entries(store), expected ? 1 : 0) << store().folder().toStdString();
        }
        // Without a store there is no key to look up, and the counts above have already shown that
        // nothing was kept.
        if (!r.kept.store)
            return;
        EXPECT_TRUE(r.kept.store().hasObjectForKey(r.kept.key));
        EXPECT_EQ(QKCache::longTermCache().hasObjectForKey(r.kept.key), r.kept.longTerm);
    }

    // Reading past the lifetime drops the entry, so this comes last.
    void expectLifetime(const Row &r, double lifetime)
    {
        // Looks one second before and one second after the end: a lifetime of 300 is read at 299
        // and at 301. The clock is then put back for the next load.
        const QDateTime stored = now;
        now = stored.addSecs(static_cast<qint64>(lifetime) - 1);
        EXPECT_TRUE(r.kept.store().hasObjectForKey(r.kept.key)) << "before " << lifetime;
        now = stored.addSecs(static_cast<qint64>(lifetime) + 1);
        EXPECT_FALSE(r.kept.store().hasObjectForKey(r.kept.key)) << "after " << lifetime;
        now = stored;
    }

    // A failed ASSERT ends this row alone, and runRows goes on with the next one.
    void runRow(const Row &r)
    {
        SCOPED_TRACE(r.name.toStdString());
        emptyStores();
        server.clearRequests();
        platform::Reachability::shared().setStatus(2);
        std::unique_ptr<CatalogueHttpClient> client = r.make();
        apitest::Recorder recorder;
        client->setDelegate(&recorder);

        // The first load must give exactly one Network response; the checks below read the request
        // it caused.
        ASSERT_EQ(load(r, *client, recorder), QList<uint>{HttpClientResponse::Network});
        ASSERT_EQ(server.requestCount(), 1);
        const RecordedRequest seen = server.lastRequest();
        EXPECT_EQ(seen.method, r.method);
        EXPECT_EQ(seen.path, r.path);
        // These verbs carry their parameters in the query and must have no body. For the others it
        // is the reverse.
        if (r.method == "GET" || r.method == "HEAD" || r.method == "DELETE") {
            EXPECT_EQ(queryOf(seen), r.sent);
            EXPECT_TRUE(seen.body.isEmpty());
        } else {
            EXPECT_TRUE(seen.rawQuery.isEmpty());
            EXPECT_EQ(seen.json().toJson(QJsonDocument::Compact), jsonText(r.sent));
        }
        expectPlacement(r);

        // Counting starts afresh here, so the second load shows 1 if it went out and 0 if a cache
        // answered.
        server.clearRequests();
        EXPECT_EQ(load(r, *client, recorder), QList<uint>{r.again});
        EXPECT_EQ(server.requestCount(), r.again == HttpClientResponse::Network ? 1 : 0);

        platform::Reachability::shared().setStatus(0);
        EXPECT_EQ(load(r, *client, recorder), QList<uint>{r.offline});
        // The count is unchanged from the check before, which proves that the offline load sent
        // nothing.
        EXPECT_EQ(server.requestCount(), r.again == HttpClientResponse::Network ? 1 : 0);
        platform::Reachability::shared().setStatus(2);

        if (r.kept.store) {
            expectLifetime(r, r.kept.lifetime);
            // The lifetime check has dropped the entry from the member's store, but an offline
            // copy could still answer the next load, so the stores are emptied as well.
            emptyStores();
            client->setCacheTime(600);
            EXPECT_EQ(load(r, *client, recorder), QList<uint>{HttpClientResponse::Network});
            // With setTimeApplies the entry must last 600 seconds; otherwise the member's own
            // lifetime has to hold despite setCacheTime.
            expectLifetime(r, r.kept.setTimeApplies ? 600 : r.kept.lifetime);
        }
    }

    void runRows(const QList<Row> &rows)
    {
        for (const Row &r : rows)
            runRow(r);
    }

    // A refusal shows in three ways: id 0, one ParamsError response and no request. A missing
    // response ends the loop, so later rows are not run.
    void runRefused(const QList<Refused> &rows)
    {
        for (const Refused &r : rows) {
            SCOPED_TRACE(r.name.toStdString());
            server.clearRequests();
            std::unique_ptr<CatalogueHttpClient> client = r.make();
            apitest::Recorder recorder;
            client->setDelegate(&recorder);
            EXPECT_EQ(r.call(*client), 0u);
            ASSERT_TRUE(recorder.waitFor(1, 2000));
            EXPECT_EQ(recorder.types(), QList<uint>{HttpClientResponse::ParamsError});
            EXPECT_EQ(server.requestCount(), 0);
        }
    }
};

} // namespace catalogue
