#include "library/phone/LibraryTypeViewModel.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"

LibraryTypeViewModel::LibraryTypeViewModel() = default;

LibraryTypeViewModel::~LibraryTypeViewModel()
{
    if (m_novelTypesGetClient)
        m_novelTypesGetClient->cancelAllRequests();
}

void LibraryTypeViewModel::reloadDataOnRemote(bool force)
{
    if (!m_novelTypesGetClient) {
        m_novelTypesGetClient = std::make_unique<NovelTypesGetClient>();
        m_novelTypesGetClient->setDelegate(this);
    }
    m_novelTypesGetClient->loadNovelTypesForceOnRemote(force);
}

void LibraryTypeViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!m_novelTypesGetClient || client != m_novelTypesGetClient.get())
        return;
    const QVariant data = ApiEnvelope::data(response);
    // Anything but a list of categories is a failed load, never an empty grid.
    if (!response.accepted(AnswerRule::AnsweredEnvelope) || data.typeId() != QMetaType::QVariantList) {
        m_reload.sendNext(-1);
        return;
    }
    m_typeList = data.toList();
    m_reload.sendNext(1);
}
