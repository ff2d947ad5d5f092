#pragma once
// The shelf's pockets: the lists the pocket strip shows over the two shelf pages, the
// pocket chosen on each page (which the grid pages follow), and the three pocket writes
// to the service (create, rename, delete).
//
// The lists come from the local shelf copy; the model stores nothing itself. After a
// successful write the favourites page reloads the shelf from the service and then has
// the list read again. Names are sent as given: the pocket page sends no empty one.
// Main thread only.

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class CreatePocketsPostClient;
class RemovePocketsDeleteClient;
class UpdatePocketPutClient;

class BookShelfPocketTypeViewModel : public HttpClientDelegate {
public:
    BookShelfPocketTypeViewModel();
    ~BookShelfPocketTypeViewModel() override;

    // "全部", the album and the comic pocket when stored (phone), "本地上传", then the
    // user's pockets.
    QList<Pocket> pocketTypeList() const { return m_pocketTypeList; }
    // "全部", "小说", then the album and the comic pocket when stored (phone); fixed at
    // creation.
    QList<Pocket> downloadPocketTypeList() const { return m_downloadPocketTypeList; }
    // Null until a pocket was chosen, which counts as "全部" (id 0).
    std::shared_ptr<Pocket> currentPocket() const { return m_currentPocket; }
    std::shared_ptr<Pocket> curDownloadPocket() const { return m_curDownloadPocket; }
    int channelIndex() const { return m_channelIndex.value(); }
    // The current page at once, then every change.
    platform::reactive::Signal<int> channelIndexSignal() const { return m_channelIndex.signal(); }

    // Sent after pocketTypeList was read again.
    platform::reactive::Signal<QVariant> reloadPocketTypeListSignal() const { return m_reloadPocketTypeList.signal(); }
    // "200" for a write the service took, else the message to show.
    platform::reactive::Signal<QString> interfaceResultSignal() const { return m_interfaceResult.signal(); }
    // The newly chosen pocket of the page in channelIndex.
    platform::reactive::Signal<std::shared_ptr<Pocket>> pocketTypeChangeSignal() const
    {
        return m_pocketTypeChange.signal();
    }

    void loadPocketTypeList();
    // Makes the pocket the chosen one of the page in channelIndex; a pocket with the
    // chosen one's id changes nothing.
    void changeCurrentPocket(std::shared_ptr<Pocket> pocket);
    void changeChannelIndex(int channelIndex);

    void createPocket(const QString &name);
    void modifyPocket(const Pocket &pocket, const QString &name);
    void removePocket(const Pocket &pocket);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // A pocket the user may rename and delete: one of the user's own novel pockets.
    static bool isEditable(const Pocket &pocket) { return pocket.pocketId > 1 && pocket.typeId == 2; }

private:
    void sendResult(const HttpClientResponse &response, const QString &fallback);

    QList<Pocket> m_pocketTypeList;
    QList<Pocket> m_downloadPocketTypeList;
    std::shared_ptr<Pocket> m_currentPocket;
    std::shared_ptr<Pocket> m_curDownloadPocket;
    platform::reactive::Property<int> m_channelIndex{0, QStringLiteral("BookShelfPocketTypeViewModel channelIndex")};
    platform::reactive::Subject<QVariant> m_reloadPocketTypeList{
        QStringLiteral("BookShelfPocketTypeViewModel reloadPocketTypeListSignal")};
    platform::reactive::Subject<QString> m_interfaceResult{QStringLiteral("BookShelfPocketTypeViewModel interfaceResult")};
    platform::reactive::Subject<std::shared_ptr<Pocket>> m_pocketTypeChange{
        QStringLiteral("BookShelfPocketTypeViewModel pocketTypeChange")};
    std::unique_ptr<CreatePocketsPostClient> m_createPocketsPostClient;
    std::unique_ptr<UpdatePocketPutClient> m_updatePocketPutClient;
    std::unique_ptr<RemovePocketsDeleteClient> m_removePocketsDeleteClient;
};
