#include "author/phone/CreateMyNovelViewModel.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"

CreateMyNovelViewModel::CreateMyNovelViewModel(QObject *parent) : QObject(parent)
{
    load();
}

CreateMyNovelViewModel::~CreateMyNovelViewModel()
{
    if (m_novelTypesGetClient)
        m_novelTypesGetClient->cancelAllRequests();
}

void CreateMyNovelViewModel::reloadDataOnRemote(bool force)
{
    if (!m_novelTypesGetClient) {
        m_novelTypesGetClient = std::make_unique<NovelTypesGetClient>();
        m_novelTypesGetClient->setDelegate(this);
    }
    m_novelTypesGetClient->loadNovelTypesForceOnRemote(force);
}

void CreateMyNovelViewModel::selectType(qint64 typeId, const QString &name)
{
    m_typeId = typeId;
    m_typeName = name;
    Q_EMIT typeNameChanged(m_typeName);
}

void CreateMyNovelViewModel::sendSignal(qint64 type, qint64 code, const QString &msg)
{
    m_load.sendNext(QVariantMap{{QStringLiteral("type"), type},
                                {QStringLiteral("code"), code},
                                {QStringLiteral("msg"), msg.isNull() ? QStringLiteral("") : msg}});
}

void CreateMyNovelViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!m_novelTypesGetClient || client != m_novelTypesGetClient.get())
        return;
    const bool answered = response.responseType == HttpClientResponse::Network
                          || response.responseType == HttpClientResponse::Cache;
    const QVariant data = response.responseObject.toMap().value(QStringLiteral("data"));
    // Anything but a list of categories is a failed load, never an empty grid.
    if (!answered || data.typeId() != QMetaType::QVariantList) {
        sendSignal(0, -1);
        return;
    }
    m_typeList = data.toList();
    sendSignal(0, 1);
}
