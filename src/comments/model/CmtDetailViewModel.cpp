#include "comments/model/CmtDetailViewModel.h"

#include "comments/model/CommentMessages.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/BookLibService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/NovelRequests.h"

namespace {

const QString kCode = QStringLiteral("code");
const QString kMsg = QStringLiteral("msg");
const QString kCmtId = QStringLiteral("cmtId");
const QString kPage = QStringLiteral("page");

QVariantMap success()
{
    return {{kCode, 1}};
}

QVariantMap failure(const HttpClientResponse &response)
{
    return {{kCode, -1}, {kMsg, CommentMessages::modelFailure(response)}};
}

} // namespace

std::shared_ptr<CmtDetailViewModel> CmtDetailViewModel::longCmtinstanceOfNovel(qint64 novelId, qint64 cmtId)
{
    return std::make_shared<CmtDetailViewModel>(novelId, cmtId, 1);
}

std::shared_ptr<CmtDetailViewModel> CmtDetailViewModel::shortCmtinstanceOfNovel(qint64 novelId, qint64 cmtId)
{
    return std::make_shared<CmtDetailViewModel>(novelId, cmtId, 0);
}

CmtDetailViewModel::CmtDetailViewModel(qint64 novelId, qint64 cmtId, qint64 cmtType)
    : m_novelId(novelId), m_cmtId(cmtId), m_cmtType(cmtType)
{
}

CmtDetailViewModel::~CmtDetailViewModel() = default;

QString CmtDetailViewModel::novelDetailKey(qint64 novelId)
{
    return QStringLiteral("book_novel_detail_%1_key").arg(novelId);
}

void CmtDetailViewModel::loadCmt(bool force)
{
    if (!m_novelContentCmtGetClient) {
        if (isReview())
            m_novelContentCmtGetClient = std::make_unique<NovelSigleLongCmtGetClient>();
        else
            m_novelContentCmtGetClient = std::make_unique<NovelSigleShortCmtGetClient>();
        m_novelContentCmtGetClient->setDelegate(this);
    }
    m_novelContentCmtGetClient->loadDataWith({{kCmtId, m_cmtId}}, force);
    loadNovel();
}

void CmtDetailViewModel::loadNovel()
{
    const QVariant cached = BookLibService::sharedInstance().getLocalObjectByKey(novelDetailKey(m_novelId));
    if (cached.typeId() == QMetaType::QVariantMap) {
        m_novelDict = cached.toMap();
        m_loadCmt.sendNext(success());
        return;
    }
    loadNovelDetails(false);
}

void CmtDetailViewModel::loadNovelDetails(bool force)
{
    if (!m_novelsDetailsGetClient) {
        m_novelsDetailsGetClient = std::make_unique<NovelsDetailsGetClient>();
        m_novelsDetailsGetClient->setDelegate(this);
    }
    m_novelsDetailsGetClient->setCacheTime(ApiCacheTimeService::sharedInstance().minutesOfNovelInfo() * 60);
    m_novelsDetailsGetClient->loadNovels(m_novelId, force);
}

void CmtDetailViewModel::loadReply()
{
    if (!m_isLoadingReply)
        loadReply(0, false);
}

void CmtDetailViewModel::reloadReply()
{
    if (!m_isLoadingReply)
        loadReply(0, true);
}

void CmtDetailViewModel::loadNextReply()
{
    if (!m_isLoadingReply && !m_isLoadingAll)
        loadReply(m_currentPageNo + 1, true);
}

void CmtDetailViewModel::loadReply(qint64 page, bool onRemote)
{
    if (!m_novelReplyCmtGetClient) {
        if (isReview())
            m_novelReplyCmtGetClient = std::make_unique<LongCmtReplysGetClient>();
        else
            m_novelReplyCmtGetClient = std::make_unique<ShortCmtReplysGetClient>();
        m_novelReplyCmtGetClient->setDelegate(this);
    }
    m_isLoadingReply = true;
    m_novelReplyCmtGetClient->loadDataWith({{kCmtId, m_cmtId}, {kPage, page}, {QStringLiteral("size"), kReplyPageSize}},
                                           onRemote);
}

void CmtDetailViewModel::addFav()
{
    if (!m_longCmtAddFavPutClient) {
        m_longCmtAddFavPutClient = std::make_unique<LongCmtAddFavPutClient>();
        m_longCmtAddFavPutClient->setDelegate(this);
    }
    m_longCmtAddFavPutClient->addFav(m_cmtId);
}

ShortCmtFormViewModel &CmtDetailViewModel::getShortCmtFormViewModel()
{
    return m_shortForm.get(m_novelId, m_life.guard(), [this] { reloadReply(); });
}

void CmtDetailViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_novelReplyCmtGetClient.get()) {
        m_isLoadingReply = false;
        if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
            m_loadReply.sendNext(failure(response));
            return;
        }
        const qint64 page = response.parameters.value(kPage).toLongLong();
        const QVariantList items = ApiEnvelope::data(response).toList();
        if (page == 0)
            m_replyList.clear();
        m_currentPageNo = page;
        m_isLoadingAll = items.isEmpty();
        m_replyList.append(items);
        m_loadReply.sendNext(success());
        return;
    }
    if (client == m_novelContentCmtGetClient.get() || client == m_novelsDetailsGetClient.get()) {
        if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
            m_loadCmt.sendNext(failure(response));
            return;
        }
        (client == m_novelsDetailsGetClient.get() ? m_novelDict : m_cmtDict) = ApiEnvelope::data(response).toMap();
        m_loadCmt.sendNext(success());
        return;
    }
    if (client == m_longCmtAddFavPutClient.get()) {
        if (response.accepted(AnswerRule::NetworkEnvelope))
            m_addFav.sendNext(success());
        else
            m_addFav.sendNext(failure(response));
    }
}
