#pragma once
// The short comments an album page (or a comic's) shows: the first page of the item's
// comments and their total (the list total the service reports). reloadSignal sends "200" after a
// load, or a failure text. The comment pages themselves belong to the comments area.
// Main thread.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

#include <functional>

class ApiResponse;

class MediaDetailCommentViewModel {
public:
    static constexpr qint64 kPageSize = 20;
    // The request of one page of the item's comments; the comic page hands its own.
    using PageLoader = std::function<platform::reactive::Signal<ApiResponse>(qint64 page, qint64 size)>;

    MediaDetailCommentViewModel(qint64 albumId, qint64 cmtType);
    MediaDetailCommentViewModel(qint64 itemId, qint64 cmtType, PageLoader loader);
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
    PageLoader m_loader;
    QVariantList m_list;
    qint64 m_count = 0;
    platform::reactive::Subject<QString> m_reloadSignal{QStringLiteral("MediaDetailCommentViewModel reloadSignal")};
    platform::reactive::Disposable m_request;
};
