#pragma once
// The wonderful reviews of the comments tab: reviews of every novel as the service ranks
// them (novel id 0, "ticket" descending), ten a page, each beside the details of its
// novel, and the like of a review.
//
// A tab starts from the stored copy of the whole list ("book_wonderfult_cmt_key"): while
// it lives, it is shown without a request and paging goes on from its length. A first
// page replaces the list, a next page is appended; every page taken rewrites the stored
// copy. A next page may follow only after whole pages and while the page asked for last
// is the page the list ends in; a next page that fails or is refused leaves the counter
// raised, so paging stops until a pull to refresh. One page request is on its way
// at a time: a first page cancels the one before.
//
// The novel of every review is looked up by "book_novel_detail_<id>_key" in the novel
// map, then in the common cache, then asked of the service, once for each review that
// lacks it; an answer is kept in both for 30 minutes. This runs after every page taken,
// so a refresh fetches whatever novel the new list lacks.
//
// The server-result check is handed in (the tab's shows its tips); answers arrive and the
// lists change on the main thread only.

#include "foundation/values/AnswerVerdict.h"

#include "platform/reactive/Disposable.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class ApiResponse;

class WonderfulCmtViewModel {
public:
    static constexpr qint64 kPageCount = 10;
    static constexpr qint64 kCharlen = 248;
    static constexpr qint64 kNovelMinutes = 30;
    static constexpr qint64 kPagingRows = 5;
    static inline const QString kListCacheKey = QStringLiteral("book_wonderfult_cmt_key");
    static inline const QString kNovelExpand = QStringLiteral("intro,ticket,fav,typeName,tags");

    // Whether the verdict on an answer (no answer without one) lets it through.
    using ServerCheck = std::function<bool(const AnswerVerdict &verdict)>;

    struct PageOutcome {
        bool isUp = false;          // a next page
        bool taken = false;         // the answer passed the check and is in the list
        bool requestFailed = false; // no answer came (a transfer error or a refusal)
        QString failure;            // then the error's description
    };
    using PageDone = std::function<void(const PageOutcome &)>;

    // Without a check, an answer passes when its envelope accepts it.
    explicit WonderfulCmtViewModel(ServerCheck check = {});
    ~WonderfulCmtViewModel();
    WonderfulCmtViewModel(const WonderfulCmtViewModel &) = delete;
    WonderfulCmtViewModel &operator=(const WonderfulCmtViewModel &) = delete;

    static QString novelKey(qint64 novelId);

    const QVariantList &dataArray() const { return m_dataArray; }
    qint64 currentPageNo() const { return m_currentPageNo; }
    bool isLoadingPage() const { return m_pagePending; }
    const QVariantMap &novelDict() const { return m_novelDict; }
    // The details of the review's novel; empty while they are not loaded.
    QVariantMap novelFor(const QVariantMap &review) const;

    // Runs after each novel answer and after novels were taken from the cache.
    void setNovelsChanged(std::function<void()> changed) { m_novelsChanged = std::move(changed); }

    // The opening load: an empty list takes the stored copy. True when the list then holds
    // reviews (no request is sent); false when the first page must be loaded.
    bool takeStoredList();
    void loadData(PageDone done);
    void loadMoreData(PageDone done);
    // Whether showing `row` asks for the next page.
    bool shouldLoadMoreAt(qint64 row) const;
    void getNovels();

    // Likes the review: on a success its count in the list and in the stored copy rises
    // by one and `done` hears true; otherwise nothing changes and `done` hears false.
    void favour(qint64 commentId, qint64 row, std::function<void(bool liked)> done);

private:
    void requestPage(qint64 page, bool isUp, PageDone done);
    void answerPage(qint64 page, bool isUp, const ApiResponse *answer, const QString &failure, const PageDone &done);
    void storeList();
    quint64 registerRequest();
    void keepRequest(quint64 id, const platform::reactive::Disposable &request);
    void requestNovel(qint64 novelId, const QString &key);
    bool takeLike(qint64 commentId, qint64 row);
    void novelsChanged() const;

    ServerCheck m_check;
    QVariantList m_dataArray;
    qint64 m_currentPageNo = 0;
    QVariantMap m_novelDict;
    std::function<void()> m_novelsChanged;
    platform::reactive::Disposable m_pageRequest;
    bool m_pagePending = false;
    // The novel and like requests on their way, by the number each was given.
    QHash<quint64, platform::reactive::Disposable> m_requests;
    quint64 m_nextRequest = 0;
};
