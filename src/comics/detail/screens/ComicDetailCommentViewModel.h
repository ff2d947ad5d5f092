#pragma once
// The short comments a comic's page shows: the first page of the comic's comments and
// their total, as the album page keeps its own.

#include "audio/MediaDetailCommentViewModel.h"

class ComicDetailCommentViewModel : public MediaDetailCommentViewModel {
public:
    ComicDetailCommentViewModel(qint64 comicId, qint64 cmtType);
};
