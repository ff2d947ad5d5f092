#pragma once
// The actions of the tablet detail page's dialogs on one novel: the novel pockets to
// file it into, the bounty and the score. Each answer is one text on its signal: "200"
// when the pockets are ready, "201" when the service took an action (the score sends
// the status code it answered, "201" for a new score, "200" for a changed one), else the
// failure text: the status message, else the request's message.
//
// Main thread only: request answers arrive there.

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QStringList>

#include <memory>

class PocketsGetClient;
class AddNovelToPocketPostClient;
class NovelPayBonusPostClient;
class NovelAddPointPostClient;

class NovelDetailActionViewModel : public HttpClientDelegate {
public:
    explicit NovelDetailActionViewModel(qint64 novelId);
    ~NovelDetailActionViewModel() override;

    qint64 novelId() const { return m_novelId; }
    QList<Pocket> pocketList() const { return m_pocketList; }
    // The eight bounty amounts, as decimal texts, smallest first.
    QStringList bounsFireArray() const { return m_bounsFireArray; }

    // The stored novel pockets at once ("200") when there are any, else the pocket list
    // from the network.
    void loadPockets();
    void addToPocket(qint64 pocketId);
    void addBouns(qint64 fireMoney);
    void addPoint(qint64 score);

    platform::reactive::Signal<QString> loadPocketSignal() const { return m_loadPocket.signal(); }
    platform::reactive::Signal<QString> addToPocketSignal() const { return m_addToPocket.signal(); }
    platform::reactive::Signal<QString> addBounsSignal() const { return m_addBouns.signal(); }
    platform::reactive::Signal<QString> addPointSignal() const { return m_addPoint.signal(); }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    static QString failureText(const HttpClientResponse &response);

private:
    template <class Client>
    Client &client(std::unique_ptr<Client> &slot);
    void takeStoredPockets();

    qint64 m_novelId;
    QList<Pocket> m_pocketList;
    QStringList m_bounsFireArray;
    platform::reactive::Subject<QString> m_loadPocket{QStringLiteral("NovelDetailActionViewModel loadPocketSignal")};
    platform::reactive::Subject<QString> m_addToPocket{QStringLiteral("NovelDetailActionViewModel addToPocketSignal")};
    platform::reactive::Subject<QString> m_addBouns{QStringLiteral("NovelDetailActionViewModel addBounsSignal")};
    platform::reactive::Subject<QString> m_addPoint{QStringLiteral("NovelDetailActionViewModel addPointSignal")};
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    std::unique_ptr<AddNovelToPocketPostClient> m_addNovelToPocketPostClient;
    std::unique_ptr<NovelPayBonusPostClient> m_novelPayBonusPostClient;
    std::unique_ptr<NovelAddPointPostClient> m_novelAddPointPostClient;
};
