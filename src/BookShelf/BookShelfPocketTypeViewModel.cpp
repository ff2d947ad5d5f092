#include "BookShelf/BookShelfPocketTypeViewModel.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfMediaStore.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"

BookShelfPocketTypeViewModel::BookShelfPocketTypeViewModel()
{
    m_downloadPocketTypeList << *BookcaseService::getAllPocket() << *BookcaseService::getNovelPocket();
    m_downloadPocketTypeList << ShelfMediaStore::shelfPockets();
    loadPocketTypeList();
}

BookShelfPocketTypeViewModel::~BookShelfPocketTypeViewModel() = default;

void BookShelfPocketTypeViewModel::loadPocketTypeList()
{
    m_pocketTypeList = BookcaseService::sharedInstance().listAllPockets();
    m_reloadPocketTypeList.sendNext(QVariant());
}

void BookShelfPocketTypeViewModel::changeCurrentPocket(std::shared_ptr<Pocket> pocket)
{
    if (!pocket)
        return;
    const int channel = channelIndex();
    if (channel != 0 && channel != 1)
        return;
    std::shared_ptr<Pocket> &chosen = channel == 0 ? m_currentPocket : m_curDownloadPocket;
    if (pocket->pocketId == (chosen ? chosen->pocketId : 0))
        return;
    chosen = pocket;
    m_pocketTypeChange.sendNext(pocket);
}

void BookShelfPocketTypeViewModel::changeChannelIndex(int channelIndex)
{
    m_channelIndex.setValue(channelIndex);
}

void BookShelfPocketTypeViewModel::createPocket(const QString &name)
{
    if (!m_createPocketsPostClient) {
        m_createPocketsPostClient = std::make_unique<CreatePocketsPostClient>();
        m_createPocketsPostClient->setDelegate(this);
    }
    m_createPocketsPostClient->create(name);
}

void BookShelfPocketTypeViewModel::modifyPocket(const Pocket &pocket, const QString &name)
{
    if (!m_updatePocketPutClient) {
        m_updatePocketPutClient = std::make_unique<UpdatePocketPutClient>();
        m_updatePocketPutClient->setDelegate(this);
    }
    m_updatePocketPutClient->updatePocket({{QStringLiteral("pocketId"), pocket.pocketId},
                                           {QStringLiteral("name"), name},
                                           {QStringLiteral("descr"), name},
                                           {QStringLiteral("typeId"), 2}});
}

void BookShelfPocketTypeViewModel::removePocket(const Pocket &pocket)
{
    if (!m_removePocketsDeleteClient) {
        m_removePocketsDeleteClient = std::make_unique<RemovePocketsDeleteClient>();
        m_removePocketsDeleteClient->setDelegate(this);
    }
    m_removePocketsDeleteClient->removePocket(pocket.pocketId);
}

void BookShelfPocketTypeViewModel::sendResult(const HttpClientResponse &response, const QString &fallback)
{
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        m_interfaceResult.sendNext(QStringLiteral("200"));
        return;
    }
    // The service's own message whenever it sent one, an empty one too.
    const QVariant msg = ApiEnvelope::status(response).value(QStringLiteral("msg"));
    m_interfaceResult.sendNext(msg.isValid() && !msg.isNull() ? msg.toString() : fallback);
}

void BookShelfPocketTypeViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (m_createPocketsPostClient && client == m_createPocketsPostClient.get())
        sendResult(response, QStringLiteral("创建分类失败,请稍候再试"));
    else if (m_updatePocketPutClient && client == m_updatePocketPutClient.get())
        sendResult(response, QStringLiteral("修改分类失败,请稍候再试"));
    else if (m_removePocketsDeleteClient && client == m_removePocketsDeleteClient.get())
        sendResult(response, QStringLiteral("删除分类失败,请稍候再试"));
}
