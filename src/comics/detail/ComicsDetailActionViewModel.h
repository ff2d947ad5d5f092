#pragma once
// The actions on one comic from its page: whether the comic sits in the user's comic
// pocket, loading the user's pockets, collecting the comic into a pocket, liking it and
// rating it. Results travel on four subjects as "200" (pocket known) or "201" (done), or
// as a failure text. The page checks the sign-in before it calls an action.
//
// The comic counts as collected only when the stored comic pocket lists it or an add
// has succeeded; a pocket load alone does not mark it. Without a comic pocket the page
// adds to pocket -1 and the service's refusal is told. Main thread.

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QList>

#include <memory>

class ApiResponse;
class PocketsGetClient;

class ComicsDetailActionViewModel : public HttpClientDelegate {
public:
    explicit ComicsDetailActionViewModel(qint64 comicId);
    ~ComicsDetailActionViewModel() override;
    ComicsDetailActionViewModel(const ComicsDetailActionViewModel &) = delete;
    ComicsDetailActionViewModel &operator=(const ComicsDetailActionViewModel &) = delete;

    qint64 comicId() const { return m_comicId; }
    bool inPocket() const { return m_inPocket; }
    std::shared_ptr<Pocket> comicsPocket() const { return m_comicsPocket; }

    platform::reactive::Signal<QString> loadPocketSignal() const { return m_loadPocketSignal.signal(); }
    platform::reactive::Signal<QString> addToPocketSignal() const { return m_addToPocketSignal.signal(); }
    platform::reactive::Signal<QString> addFavorSignal() const { return m_addFavorSignal.signal(); }
    platform::reactive::Signal<QString> addPointSignal() const { return m_addPointSignal.signal(); }

    void checkComicsPocket();
    // The stored comic pocket ("200" at once), else the user's pockets from the service.
    void loadPockets();
    void loadPocket(bool force);
    void addToPocket(qint64 pocketId);
    void addFavor();
    void addPoint(qint64 score);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    bool storedPocketListsComic() const;
    // Any delivered answer is "201", a failure its carried message.
    void post(platform::reactive::Subject<QString> &subject, const platform::reactive::Signal<ApiResponse> &request);

    qint64 m_comicId;
    bool m_inPocket = false;
    std::shared_ptr<Pocket> m_comicsPocket;
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    platform::reactive::Subject<QString> m_loadPocketSignal{QStringLiteral("ComicsDetailActionViewModel loadPocketSignal")};
    platform::reactive::Subject<QString> m_addToPocketSignal{
        QStringLiteral("ComicsDetailActionViewModel addToPocketSignal")};
    platform::reactive::Subject<QString> m_addFavorSignal{QStringLiteral("ComicsDetailActionViewModel addFavorSignal")};
    platform::reactive::Subject<QString> m_addPointSignal{QStringLiteral("ComicsDetailActionViewModel addPointSignal")};
    QList<platform::reactive::Disposable> m_requests;
};
