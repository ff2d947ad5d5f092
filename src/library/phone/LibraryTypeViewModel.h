#pragma once
// The service's novel categories ("/noveltypes"), each the answer's dictionary with
// "typeId" and "typeName", in the service's order. `reloadSignal` sends 1 after a load
// and -1 after a failure, which keeps the categories held.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

#include <memory>

class NovelTypesGetClient;

class LibraryTypeViewModel : public HttpClientDelegate {
public:
    LibraryTypeViewModel();
    ~LibraryTypeViewModel() override;

    QVariantList typeList() const { return m_typeList; }
    platform::reactive::Signal<qint64> reloadSignal() const { return m_reload.signal(); }

    // A kept answer within its seven days is used without a request.
    void loadData() { reloadDataOnRemote(false); }
    void reloadData() { reloadDataOnRemote(true); }
    void reloadDataOnRemote(bool force);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    QVariantList m_typeList;
    platform::reactive::Subject<qint64> m_reload{QStringLiteral("LibraryTypeViewModel reloadSignal")};
    std::unique_ptr<NovelTypesGetClient> m_novelTypesGetClient;
};
