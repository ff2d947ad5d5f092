#include "comments/model/MediaCommentListViewModels.h"

#include "comments/model/CommentCache.h"
#include "comments/model/CommentMessages.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/ComiscApiManager.h"
#include "foundation/screens/PageNumbers.h"

namespace {

const QString kMediaCommentListViewModelsOk = QStringLiteral("200");
const QString kNormal = QStringLiteral("normal");
const QString kStick = QStringLiteral("stick");

QString failureOf(const platform::reactive::Error &)
{
    return CommentMessages::kFailed;
}

} // namespace

MediaCommentListViewModel::MediaCommentListViewModel(const Names &names, qint64 itemId, qint64 cmtType)
    : m_itemId(itemId),
      m_cmtType(cmtType),
      m_normalKey(names.normalKey.arg(itemId)),
      m_stickKey(names.stickKey.arg(itemId)),
      m_listRequest(names.list),
      m_countOf(names.count),
      m_reload(names.className + QLatin1String(" reload")),
      m_reladFromRemote(names.reladFromRemote)
{
}

ApiSession::Signal MediaCommentListViewModel::listRequest(const QString &type, qint64 page, qint64 size) const
{
    return m_listRequest(m_itemId, type, page, size);
}

ApiSession::Signal MediaCommentListViewModel::countRequest() const
{
    return m_countOf(m_itemId);
}

MediaCommentListViewModel::~MediaCommentListViewModel()
{
    m_normalRequest.dispose();
    m_stickRequest.dispose();
    m_countRequest.dispose();
}

bool MediaCommentListViewModel::checkHasNextPage(qint64 count, qint64 pageSize)
{
    return PageNumbers::checkHasNextPage(count, pageSize);
}

qint64 MediaCommentListViewModel::getCurPageNo(qint64 count, qint64 pageSize)
{
    return PageNumbers::getCurPageNo(count, pageSize);
}

void MediaCommentListViewModel::loadData()
{
    if (m_itemId < 1 || m_cmtType != 0)
        return;
    loadShortCmtCountOnRemote(true);
    const quint64 normalRevision = m_normal.revision();
    const quint64 stickRevision = m_stick.revision();
    CommentCache::readThenApply<MediaCommentListViewModel>(
        weak_from_this(), {m_normalKey, m_stickKey},
        [normalRevision, stickRevision](MediaCommentListViewModel &model, const QVariantList &values) {
            model.applyStored(values, normalRevision, stickRevision);
        });
}

void MediaCommentListViewModel::applyStored(const QVariantList &values, quint64 normalRevision, quint64 stickRevision)
{
    // A list that changed while the copy was read keeps what it has now.
    const auto usable = [](const QVariant &stored, bool loaded) {
        return stored.typeId() == QMetaType::QVariantList && (!stored.toList().isEmpty() || loaded);
    };
    // A list the copy lacks reloads both lists and the total, so the stored one cannot stay
    // behind the total the service gives now. One reload serves both lists: the model keeps
    // one request per list, and a second would only replace the first.
    bool missing = false;
    const QVariant normal = values.value(0);
    if (m_normal.revision() != normalRevision) {
    } else if (usable(normal, m_isLoadedShortCmt)) {
        m_normal.takeCached(normal.toList());
    } else {
        missing = true;
    }
    const QVariant stick = values.value(1);
    if (m_stick.revision() != stickRevision) {
    } else if (usable(stick, m_isLoadedStickCmt)) {
        m_stick.takeCached(stick.toList());
    } else {
        missing = true;
    }
    if (missing)
        reloadOnRemote(true);
    if (!m_normal.items().isEmpty() || m_isLoadedShortCmt)
        m_reload.sendNext(kMediaCommentListViewModelsOk);
    else
        m_reladFromRemote.sendNext(1);
}

void MediaCommentListViewModel::reloadOnRemote(bool force)
{
    if (m_itemId < 1 || m_cmtType != 0)
        return;
    loadShortCmtCountOnRemote(force);
    requestNormal(0);
    requestStick();
}

void MediaCommentListViewModel::reloadShortCmt()
{
    if (m_itemId < 1 || m_cmtType != 0)
        return;
    requestNormal(0);
}

void MediaCommentListViewModel::loadNextPageData()
{
    if (m_itemId < 1 || m_cmtType != 0)
        return;
    const qint64 page = m_normal.nextPage();
    if (page >= 0)
        requestNormal(page);
}

void MediaCommentListViewModel::loadShortCmtCountOnRemote(bool)
{
    const std::weak_ptr<MediaCommentListViewModel> weak = weak_from_this();
    m_countRequest.dispose();
    m_countRequest = countRequest().subscribe(
        [weak](const ApiResponse &response) {
            const auto model = weak.lock();
            if (!model)
                return;
            if (!response.accepted(AnswerRule::HttpStatus))
                return model->m_reload.sendNext(response.msg.isEmpty() ? CommentMessages::kFailed : response.msg);
            model->m_shortCmtCount = std::max<qint64>(0, response.totalCount());
            model->m_reload.sendNext(kMediaCommentListViewModelsOk);
        },
        [weak](const platform::reactive::Error &error) {
            if (const auto model = weak.lock())
                model->m_reload.sendNext(failureOf(error));
        });
}

void MediaCommentListViewModel::requestNormal(qint64 page)
{
    const std::weak_ptr<MediaCommentListViewModel> weak = weak_from_this();
    m_normalRequest.dispose();
    m_normal.beginPage(page);
    m_normalRequest = listRequest(kNormal, page, kPageCount)
                          .subscribe(
                              [weak, page](const ApiResponse &response) {
                                  if (const auto model = weak.lock())
                                      model->takeList(false, page, response);
                              },
                              [weak](const platform::reactive::Error &error) {
                                  if (const auto model = weak.lock())
                                      model->failList(false, failureOf(error));
                              });
}

void MediaCommentListViewModel::requestStick()
{
    const std::weak_ptr<MediaCommentListViewModel> weak = weak_from_this();
    m_stickRequest.dispose();
    m_stick.beginPage(0);
    m_stickRequest = listRequest(kStick, 0, kStickSize)
                         .subscribe(
                             [weak](const ApiResponse &response) {
                                 if (const auto model = weak.lock())
                                     model->takeList(true, 0, response);
                             },
                             [weak](const platform::reactive::Error &error) {
                                 if (const auto model = weak.lock())
                                     model->failList(true, failureOf(error));
                             });
}

void MediaCommentListViewModel::takeList(bool stick, qint64 page, const ApiResponse &response)
{
    if (!response.accepted(AnswerRule::HttpStatus))
        return failList(stick, response.msg.isEmpty() ? CommentMessages::kFailed : response.msg);
    m_isLoadedShortCmt = true;
    CommentPageList &list = stick ? m_stick : m_normal;
    // An answer without entries (or without a list) leaves the list as it was.
    if (list.takePage(page, ApiEnvelope::dataList(response))) {
        if (stick)
            m_isLoadedStickCmt = true;
        CommentCache::store(list.items(), stick ? m_stickKey : m_normalKey);
    }
    m_reload.sendNext(kMediaCommentListViewModelsOk);
}

void MediaCommentListViewModel::failList(bool stick, const QString &message)
{
    (stick ? m_stick : m_normal).failPage();
    m_reload.sendNext(message);
}

// --- The comic and the album ----------------------------------------------------------------------

namespace {

const MediaCommentListViewModel::Names kComicCommentListNames{
    QStringLiteral("ComicDetailCommentViewModel"),
    QStringLiteral("ComicDetailCommentViewModel  reladFromRemotereladFromRemote"),
    QStringLiteral("comic_detail_shortcmt_%1_key"),
    QStringLiteral("comic_detail_top_shortcmt_%1_key"),
    ComiscApiManager::loadComicsCmtsWith,
    ComiscApiManager::loadComicsCmtsCountWith};
const MediaCommentListViewModel::Names kAlbumCommentListNames{
    QStringLiteral("MediaDetailCommentViewModel"),
    QStringLiteral("MediaDetailCommentViewModel reladFromRemotereladFromRemote"),
    QStringLiteral("media_audio_detail_shortcmt_%1_key"),
    QStringLiteral("media_audio_detail_top_shortcmt_%1_key"),
    AudioApiManager::loadAlbumCmtsWith,
    AudioApiManager::loadAlbumCmtsCountWith};

} // namespace

ComicDetailCommentViewModel::ComicDetailCommentViewModel(qint64 comicId, qint64 cmtType)
    : MediaCommentListViewModel(kComicCommentListNames, comicId, cmtType)
{
}

MediaDetailCommentViewModel::MediaDetailCommentViewModel(qint64 albumId, qint64 cmtType)
    : MediaCommentListViewModel(kAlbumCommentListNames, albumId, cmtType)
{
}
