#pragma once
// The short comments an album page shows: the first page of the album's comments and
// their total (the list total the service reports). reloadSignal sends "200" after a
// load, or a failure text. The comment pages themselves belong to the comments area.
// Main thread.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

class MediaDetailCommentViewModel {
public:
    static constexpr qint64 kPageSize = 20;

    MediaDetailCommentViewModel(qint64 albumId, qint64 cmtType);
    ~MediaDetailCommentViewModel();
    MediaDetailCommentViewModel(const MediaDetailCommentViewModel &) = delete;
    MediaDetailCommentViewModel &operator=(const MediaDetailCommentViewModel &) = delete;

    qint64 albumId() const { return m_albumId; }
    qint64 cmtType() const { return m_cmtType; }
    QVariantList shortNormalCmtList() const { return m_list; }
    qint64 shortCmtCount() const { return m_count; }
    platform::reactive::Signal<QString> reloadSignal() const { return m_reloadSignal.signal(); }

    void loadData();
    void reloadData();

private:
    qint64 m_albumId;
    qint64 m_cmtType;
    QVariantList m_list;
    qint64 m_count = 0;
    platform::reactive::Subject<QString> m_reloadSignal{QStringLiteral("MediaDetailCommentViewModel reloadSignal")};
    platform::reactive::Disposable m_request;
};
