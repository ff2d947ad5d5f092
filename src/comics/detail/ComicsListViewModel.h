#pragma once
// The comic list: every comic of the service, twenty a page, kept whole in the common
// response cache so the page opens at once next time. reloadSignal sends "200" when the
// list changed or was confirmed, otherwise a message to show; reladFromRemoteSignal
// sends 1 when nothing is cached and the page should show its loading HUD.
//
// One page is asked for at a time (a new request drops the answer of the one before);
// a failed page leaves the page number where the list is, so the next scroll to the end
// asks for it again. Main thread.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

class ComicsListViewModel {
public:
    static constexpr qint64 kPageCount = 20;
    static inline const QString kCacheKey = QStringLiteral("comics_list_cache_key");
    static inline const QString kExpand = QStringLiteral("authorname,authorName,typeName,intro");

    ComicsListViewModel() = default;
    ~ComicsListViewModel();
    ComicsListViewModel(const ComicsListViewModel &) = delete;
    ComicsListViewModel &operator=(const ComicsListViewModel &) = delete;

    QVariantList dataList() const { return m_dataList; }
    qint64 currentPage() const { return m_currentPage; }
    platform::reactive::Signal<QString> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<int> reladFromRemoteSignal() const { return m_reladFromRemoteSignal.signal(); }

    // Yes when `count` is a whole number of pages (none included).
    static bool checkHasNextPage(qint64 count, qint64 size);
    // The number of the last page `count` rows fill, from 0.
    static qint64 getCurPageNo(qint64 count, qint64 size);
    // Whether showing `row` of the list asks for the next page: within half a page of the end.
    static bool isNearEnd(qint64 row, qint64 count);

    void loadData();
    void loadComicsData();
    void reloadData();
    void reloadOnRemote(bool onRemote);
    void loadNextPageData();

private:
    void loadDataOnRemote(qint64 size, qint64 page);

    QVariantList m_dataList;
    qint64 m_currentPage = 0;
    platform::reactive::Subject<QString> m_reloadSignal{QStringLiteral("ComicsListViewModel reload")};
    platform::reactive::Subject<int> m_reladFromRemoteSignal{
        QStringLiteral("ComicsListViewModel  reladFromRemotereladFromRemote")};
    platform::reactive::Disposable m_request;
};
