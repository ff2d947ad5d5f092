#pragma once
// The collect and like actions of an album page: whether the album sits in the user's
// album pocket, loading the user's pockets, putting the album into a pocket and liking
// it. Results travel on three subjects as "200" (pocket known) or "201" (done), or as a
// failure text; an empty text means nothing was done and nothing needs saying.
//
// The collected mark is what the album store holds for the user's album pocket: a pocket
// load marks the album only when the stored pocket lists it. A collect of a collected
// album is not sent. Main thread.

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QList>

#include <memory>
#include <optional>

class AlbumService;
class PocketsGetClient;

class MediaDetailActionViewModel : public HttpClientDelegate {
public:
    explicit MediaDetailActionViewModel(qint64 albumId);
    MediaDetailActionViewModel(qint64 albumId, AlbumService &store);
    ~MediaDetailActionViewModel() override;
    MediaDetailActionViewModel(const MediaDetailActionViewModel &) = delete;
    MediaDetailActionViewModel &operator=(const MediaDetailActionViewModel &) = delete;

    qint64 albumId() const { return m_albumId; }
    bool inPocket() const { return m_inPocket; }
    std::optional<Pocket> albumPocket() const { return m_albumPocket; }

    platform::reactive::Signal<QString> loadPocketSignal() const { return m_loadPocketSignal.signal(); }
    platform::reactive::Signal<QString> addToPocketSignal() const { return m_addToPocketSignal.signal(); }
    platform::reactive::Signal<QString> addFavorSignal() const { return m_addFavorSignal.signal(); }

    void checkAlbumPocket();
    void loadPockets();
    void loadPocket(bool force);
    void addToPocket(qint64 pocketId);
    void addFavor();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    bool storedPocketListsAlbum();

    qint64 m_albumId;
    AlbumService &m_store;
    bool m_inPocket = false;
    std::optional<Pocket> m_albumPocket;
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    platform::reactive::Subject<QString> m_loadPocketSignal{QStringLiteral("MediaDetailActionViewModel loadPocketSignal")};
    platform::reactive::Subject<QString> m_addToPocketSignal{QStringLiteral("MediaDetailActionViewModel addToPocketSignal")};
    platform::reactive::Subject<QString> m_addFavorSignal{QStringLiteral("MediaDetailActionViewModel addFavorSignal")};
    QList<platform::reactive::Disposable> m_requests;
    // Answers reach the model only while it lives.
    platform::Lifetime m_lifetime;
};
