#include "shell/web/H5Helper.h"

#include "BookShelf/HistoryService.h"
#include "BookShelf/ShelfRecords.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "reader/engine/data/Novel.h"

H5Helper::H5Helper() = default;
H5Helper::~H5Helper() = default;

void H5Helper::loadNovel(qint64 novelId, Completion whenSuccess)
{
    m_callback = std::move(whenSuccess);
    if (!m_novelGetClient) {
        m_novelGetClient = std::make_unique<NovelGetClient>();
        m_novelGetClient->setDelegate(this);
    }
    m_novelGetClient->loadNovel({{QStringLiteral("novelId"), novelId},
                                 {QStringLiteral("expand"), QStringLiteral("intro,ticket,fav,typeName,tags,unlockHours")}});
}

void H5Helper::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_novelGetClient.get())
        return;
    std::shared_ptr<Novel> novel;
    if (response.accepted(AnswerRule::AnsweredEnvelope)) {
        const QVariantMap data = ApiEnvelope::data(response).toMap();
        novel = std::make_shared<Novel>(NovelRecord::build(data));
        // An answer without the novel would open a reader for no book.
        if (novel->novelId > 0)
            HistoryService::sharedInstance().addNovel(*novel);
        else
            novel.reset();
    }
    // The completion may start the next lookup, which replaces it.
    const Completion callback = m_callback;
    if (callback)
        callback(novel);
}
