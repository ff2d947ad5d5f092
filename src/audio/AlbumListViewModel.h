#pragma once
// The store front's list of audio dramas: the service's newest albums ten a page, the
// last non-empty first page kept in the long-term cache and shown at once, one request
// at a time. reloadSignal sends 4 whenever the list changed or a page past the end was
// asked for; failSignal sends the reason of a failed request, so the screen can end its
// pull-to-refresh and say why. Main thread.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

class AlbumListViewModel {
public:
    static constexpr qint64 kPageSize = 10;
    // The screen asks ahead while one of the last this many rows shows.
    static constexpr qint64 kLoadAhead = 7;
    static inline const QString kCacheKey = QStringLiteral("album_view_model_album_list_pager_0");

    AlbumListViewModel() = default;
    ~AlbumListViewModel();
    AlbumListViewModel(const AlbumListViewModel &) = delete;
    AlbumListViewModel &operator=(const AlbumListViewModel &) = delete;

    QVariantList audioList() const { return m_audioList; }
    bool isloading() const { return m_isloading; }
    bool loadAll() const { return m_loadAll; }
    qint64 currentPage() const { return m_currentPage; }
    platform::reactive::Signal<int> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<QString> failSignal() const { return m_failSignal.signal(); }

    // Whether showing `row` of a list of `count` rows should ask for the next page.
    static bool shouldLoadAhead(qint64 row, qint64 count, bool loadAll);

    void load();
    void reload();
    void loadNext();
    void loadPage(qint64 page);

private:
    void doLoadAlbum(qint64 page);

    QVariantList m_audioList;
    bool m_isloading = false;
    bool m_loadAll = false;
    qint64 m_currentPage = 0;
    platform::reactive::Subject<int> m_reloadSignal{QStringLiteral("AlbumListViewModel reload")};
    platform::reactive::Subject<QString> m_failSignal{QStringLiteral("AlbumListViewModel fail")};
    platform::reactive::Disposable m_loadDisposable;
};
