#include "comments/model/NovelCmtViewModel.h"

#include "comments/model/CommentMessages.h"
#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "platform/Log.h"
#include "reader/engine/data/Novel.h"

namespace {

const QString kNovelId = QStringLiteral("novelId");
const QString kNovelCmtPage = QStringLiteral("page");
const QString kSize = QStringLiteral("size");
const QString kType = QStringLiteral("type");
const QString kNovelCmtCode = QStringLiteral("code");

template <class Client>
Client &made(std::unique_ptr<Client> &slot, HttpClientDelegate *delegate)
{
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(delegate);
    }
    return *slot;
}

QVariantMap result(qint64 code, qint64 type)
{
    return {{kNovelCmtCode, code}, {kType, type}};
}

// One page of a list arrived: page 0 replaces the list, later pages are appended.
void takePage(QVariantList &list, bool &loadAll, qint64 &currentPage, qint64 page, const QVariantList &items)
{
    if (page == 0) {
        list = items;
        loadAll = items.isEmpty();
    } else {
        list.append(items);
        if (items.isEmpty())
            loadAll = true;
    }
    if (!items.isEmpty())
        currentPage = page;
}

} // namespace

std::shared_ptr<NovelCmtViewModel> NovelCmtViewModel::instanceWithNovelId(qint64 novelId, const QString &name, qint64 cmtType)
{
    auto model = std::make_shared<NovelCmtViewModel>(novelId, name, cmtType);
    model->loadData();
    return model;
}

std::shared_ptr<NovelCmtViewModel> NovelCmtViewModel::instanceWithNovel(const Novel &novel, qint64 cmtType)
{
    return instanceWithNovelId(novel.novelId, novel.novelName, cmtType);
}

NovelCmtViewModel::NovelCmtViewModel(qint64 novelId, const QString &name, qint64 cmtType)
    : m_novelId(novelId),
      m_cmtType(cmtType, QStringLiteral("NovelCmtViewModel cmtType")),
      m_novelName(name, QStringLiteral("NovelCmtViewModel novelName"))
{
}

NovelCmtViewModel::~NovelCmtViewModel() = default;

double NovelCmtViewModel::cacheSeconds() const
{
    return ApiCacheTimeService::sharedInstance().minutesOfNovelCmt() * 60;
}

void NovelCmtViewModel::loadData()
{
    loadLongCmtCount();
    loadShortCmtCount();
}

void NovelCmtViewModel::changeCmtType(qint64 type)
{
    if (type == m_cmtType.value())
        return;
    Log::info(QStringLiteral("-------- re set type =  %1").arg(type));
    m_cmtType.setValue(type);
}

void NovelCmtViewModel::startShort(bool force)
{
    if (m_isLoadingShortCmt)
        return;
    m_isLoadingShortCmt = true;
    loadNovelShortCmt(0, force);
    loadNovelRecommandShortOnRemote(force);
}

void NovelCmtViewModel::loadShortCmt()
{
    startShort(false);
}
void NovelCmtViewModel::reloadShortCmt()
{
    startShort(true);
}

void NovelCmtViewModel::loadNextShortCmt()
{
    if (m_isLoadingShortCmt)
        return;
    m_isLoadingShortCmt = true;
    loadNovelShortCmt(m_currentShortPagerNo + 1, true);
}

void NovelCmtViewModel::startLong(bool force)
{
    if (m_isLoadingLongCmt)
        return;
    m_isLoadingLongCmt = true;
    loadNovelLongCmt(0, force);
}

void NovelCmtViewModel::loadLongCmt()
{
    startLong(false);
}
void NovelCmtViewModel::reloadLongCmt()
{
    startLong(true);
}

void NovelCmtViewModel::loadNextLongCmt()
{
    if (m_isLoadingLongCmt)
        return;
    m_isLoadingLongCmt = true;
    loadNovelLongCmt(m_currentLongPagerNo + 1, true);
}

void NovelCmtViewModel::loadNovelShortCmt(qint64 page, bool onRemote)
{
    Log::info(QStringLiteral("--- short page =  %1").arg(page));
    auto &request = made(m_novelShortCmtGetClient, this);
    request.setCacheTime(cacheSeconds());
    request.loadCmt({{kNovelCmtPage, page}, {kSize, kShortPageSize}, {kNovelId, m_novelId}}, onRemote);
}

void NovelCmtViewModel::loadNovelRecommandShortOnRemote(bool onRemote)
{
    // A sticky request already out answers for this one too.
    if (m_isLoadingStickCmt)
        return;
    m_isLoadingStickCmt = true;
    auto &request = made(m_novelStickCmtGetClient, this);
    request.setCacheTime(cacheSeconds());
    request.loadCmt({{kNovelCmtPage, 0}, {kType, QStringLiteral("stick")}, {kSize, kStickSize}, {kNovelId, m_novelId}},
                    onRemote);
}

void NovelCmtViewModel::loadNovelLongCmt(qint64 page, bool onRemote)
{
    Log::info(QStringLiteral("--- long page =  %1").arg(page));
    auto &request = made(m_novelLongCmtGetClient, this);
    request.setCacheTime(cacheSeconds());
    request.loadLongCmt({{kNovelCmtPage, page}, {kSize, kLongPageSize}, {kNovelId, m_novelId}}, onRemote);
}

void NovelCmtViewModel::loadShortCmtCount()
{
    auto &request = made(m_novelShortCmtCoutHeadClient, this);
    request.setCacheTime(cacheSeconds());
    request.loadCmtCount({{kNovelId, m_novelId}});
}

void NovelCmtViewModel::loadLongCmtCount()
{
    auto &request = made(m_novelLongCmtCoutHeadClient, this);
    request.setCacheTime(cacheSeconds());
    request.loadCmtCount({{kNovelId, m_novelId}});
}

void NovelCmtViewModel::addFav(qint64 commentId)
{
    made(m_longCmtAddFavPutClient, this).addFav(commentId);
}

ShortCmtFormViewModel &NovelCmtViewModel::getShortCmtFormViewModel()
{
    return m_shortForm.get(m_novelId, m_life.guard(), [this] { reloadShortCmt(); });
}

LongCmtFormViewModel &NovelCmtViewModel::getLongCmtFormViewModel()
{
    return m_longForm.get(m_novelId, m_life.guard(), [this] {
        loadLongCmtCount();
        reloadLongCmt();
    });
}

void NovelCmtViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    const bool ok = response.accepted(AnswerRule::AnsweredEnvelope);
    if (client == m_novelStickCmtGetClient.get()) {
        m_isLoadingStickCmt = false;
        if (ok)
            m_recommandCmtList = ApiEnvelope::data(response).toList();
        m_loadShortCmt.sendNext(result(ok ? 1 : -1, 0));
        return;
    }
    if (client == m_novelShortCmtGetClient.get()) {
        m_isLoadingShortCmt = false;
        if (ok)
            takePage(m_shortCmtList, m_isLoadAllShortCmt, m_currentShortPagerNo,
                     response.parameters.value(kNovelCmtPage).toLongLong(), ApiEnvelope::data(response).toList());
        m_loadShortCmt.sendNext(result(ok ? 1 : -1, 0));
        return;
    }
    if (client == m_novelLongCmtGetClient.get()) {
        m_isLoadingLongCmt = false;
        if (ok)
            takePage(m_longCmtList, m_isLoadAllLongCmt, m_currentLongPagerNo,
                     response.parameters.value(kNovelCmtPage).toLongLong(), ApiEnvelope::data(response).toList());
        m_loadLongCmt.sendNext(result(ok ? 1 : -1, 1));
        return;
    }
    if (client == m_novelShortCmtCoutHeadClient.get() || client == m_novelLongCmtCoutHeadClient.get()) {
        // A total comes in a header, without a body to judge: that an answer came is all.
        if (!response.isAnswer())
            return;
        const qint64 total = std::max<qint64>(response.totalCount(), 0);
        (client == m_novelShortCmtCoutHeadClient.get() ? m_shortCmtCount : m_longCmtCount).setValue(total);
        return;
    }
    if (client == m_longCmtAddFavPutClient.get()) {
        if (response.accepted(AnswerRule::NetworkEnvelope))
            m_addFav.sendNext(
                {{kNovelCmtCode, 1}, {QStringLiteral("cmtId"), response.parameters.value(QStringLiteral("commentId"))}});
        else
            m_addFav.sendNext({{kNovelCmtCode, -1}, {QStringLiteral("msg"), CommentMessages::modelFailure(response)}});
    }
}
