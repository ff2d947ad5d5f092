#include "audio/MediaDetailCommentViewModel.h"

#include "audio/MediaDetailMainViewModel.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"

MediaDetailCommentViewModel::MediaDetailCommentViewModel(qint64 albumId, qint64 cmtType)
    : MediaDetailCommentViewModel(albumId, cmtType, [albumId](qint64 page, qint64 size) {
          return AudioApiManager::loadAlbumCmtsWith(albumId, QString(), page, size);
      })
{
}

MediaDetailCommentViewModel::MediaDetailCommentViewModel(qint64 itemId, qint64 cmtType, PageLoader loader)
    : m_albumId(itemId), m_cmtType(cmtType), m_loader(std::move(loader))
{
}

MediaDetailCommentViewModel::~MediaDetailCommentViewModel()
{
    m_request.dispose();
}

void MediaDetailCommentViewModel::loadData()
{
    reloadData();
}

void MediaDetailCommentViewModel::reloadData()
{
    m_request.dispose();
    m_request = m_loader(0, kPageSize)
                    .subscribe(
                        [this](const ApiResponse &response) {
                            m_list = response.data.toList();
                            const qint64 total = response.totalCount();
                            m_count = total >= 0 ? total : m_list.size();
                            m_reloadSignal.sendNext(QStringLiteral("200"));
                        },
                        [this](const platform::reactive::Error &error) {
                            const auto answer = NSErrorApiResponse::apiResponse(error);
                            m_reloadSignal.sendNext(answer && !answer->msg.isEmpty()
                                                        ? answer->msg
                                                        : MediaDetailMainViewModel::kFailureText);
                        });
}
