/*
 * Binds the shared comment view model to one comic; the loader lambda keeps its own copy of
 * comicId for later page requests.
 */
#include "comics/detail/screens/ComicDetailCommentViewModel.h"

#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"

ComicDetailCommentViewModel::ComicDetailCommentViewModel(qint64 comicId, qint64 cmtType)
    : MediaDetailCommentViewModel(comicId, cmtType, [comicId](qint64 page, qint64 size) {
          return ComiscApiManager::loadComicsCmtsWith(comicId, QString(), page, size);
      })
{
}
