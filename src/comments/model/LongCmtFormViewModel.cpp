#include "comments/model/LongCmtFormViewModel.h"

#include "comments/model/CommentMessages.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"

LongCmtFormViewModel::LongCmtFormViewModel(qint64 novelId) : m_novelId(novelId)
{
}

LongCmtFormViewModel::~LongCmtFormViewModel() = default;

void LongCmtFormViewModel::postComment(const QString &title, const QString &content, qint64 score)
{
    if (!m_novelLongCmtPostClient) {
        m_novelLongCmtPostClient = std::make_unique<NovelLongCmtPostClient>();
        m_novelLongCmtPostClient->setDelegate(this);
    }
    m_novelLongCmtPostClient->postCmt({{QStringLiteral("novelId"), m_novelId},
                                       {QStringLiteral("title"), title},
                                       {QStringLiteral("content"), content},
                                       {QStringLiteral("point"), score}});
}

void LongCmtFormViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_novelLongCmtPostClient.get())
        return;
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        m_post.sendNext({{QStringLiteral("code"), 1}, {QStringLiteral("msg"), QString(QLatin1String(""))}});
        return;
    }
    m_post.sendNext({{QStringLiteral("code"), -1}, {QStringLiteral("msg"), CommentMessages::formFailure(response)}});
}
