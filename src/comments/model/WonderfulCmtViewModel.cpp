/*
 * Keeps a paged list of reviews together with the details of the novels they belong to, and counts
 * likes on them. The list comes from the local store through takeStoredList or from the service
 * through requestPage and answerPage; both ways end in getNovels, which fills the novel dictionary
 * from the store or by one request per novel it lacks. Changes to the list are written back by
 * storeList. Callbacks hold a plain pointer to the model, so every running request is kept where
 * the destructor can dispose of it.
 */
#include "comments/model/WonderfulCmtViewModel.h"

#include "comments/model/BookLibCommentDetail.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/PageNumbers.h"
#include "foundation/values/NSDictionaryExtension.h"

#include <algorithm>
#include <optional>

using NSDictionaryExtension::intForKey;

namespace {

const QString kWonderfulCmtNovelId = QStringLiteral("novelId");
const QString kCommentId = QStringLiteral("commentId");

BookLibService &service()
{
    return BookLibService::sharedInstance();
}

} // namespace

WonderfulCmtViewModel::WonderfulCmtViewModel(ServerCheck check) : m_check(std::move(check))
{
    // An empty check would throw when called, so the standard verdict test takes its place.
    if (!m_check)
        m_check = &AnswerVerdict::accepted;
}

WonderfulCmtViewModel::~WonderfulCmtViewModel()
{
    // The subscriptions capture this, so an answer arriving after destruction would reach a dead
    // object.
    m_pageRequest.dispose();
    for (const platform::reactive::Disposable &request : std::as_const(m_requests))
        request.dispose();
}

// The same key serves the dictionary in memory and the local store; novel 77 gives
// book_novel_detail_77_key.
QString WonderfulCmtViewModel::novelKey(qint64 novelId)
{
    return QStringLiteral("book_novel_detail_%1_key").arg(novelId);
}

// Gives an empty map while the novel's details are not there yet; the novelsChanged callback tells
// when to ask again.
QVariantMap WonderfulCmtViewModel::novelFor(const QVariantMap &review) const
{
    return m_novelDict.value(novelKey(intForKey(review, kWonderfulCmtNovelId))).toMap();
}

bool WonderfulCmtViewModel::takeStoredList()
{
    // A list already in memory wins over the stored copy.
    if (m_dataArray.isEmpty())
        m_dataArray.append(service().getLocalObjectByKey(kListCacheKey).toList());
    if (m_dataArray.isEmpty())
        return false;
    // The page counter is not stored, so it is worked out from the number of entries; otherwise
    // loadMoreData would count on from a wrong page.
    m_currentPageNo = PageNumbers::getCurPageNo(m_dataArray.size(), kPageCount);
    getNovels();
    return true;
}

void WonderfulCmtViewModel::loadData(PageDone done)
{
    // Only the counter is reset; the old entries stay visible until answerPage replaces them.
    m_currentPageNo = 0;
    requestPage(0, false, std::move(done));
}

void WonderfulCmtViewModel::loadMoreData(PageDone done)
{
    // A first page on its way decides what the list holds; a next page waits for it.
    if (m_pagePending)
        return;
    ++m_currentPageNo;
    requestPage(m_currentPageNo, true, std::move(done));
}

// The count minus the row is the number of rows left, this one included: row 37 of 40 leaves 3.
// The last test compares the counter with the page the entries amount to, so it fails after a next
// page that failed or came back empty, and scrolling asks no further.
bool WonderfulCmtViewModel::shouldLoadMoreAt(qint64 row) const
{
    const qint64 count = m_dataArray.size();
    return !m_pagePending && count > 0 && count - row <= kPagingRows && PageNumbers::checkHasNextPage(count, kPageCount)
           && m_currentPageNo == PageNumbers::getCurPageNo(count, kPageCount);
}

void WonderfulCmtViewModel::requestPage(qint64 page, bool isUp, PageDone done)
{
    // Drops a page still on its way, so a refresh is not followed by the answer to an older
    // request.
    m_pageRequest.dispose();
    // Set before subscribing: an answer that comes at once clears it in answerPage, and setting it
    // afterwards would block further paging.
    m_pagePending = true;
    m_pageRequest = service()
                        .getLongCommedListFromServer(page, kPageCount, 0, kCharlen, QStringLiteral("ticket"),
                                                     QStringLiteral("desc"))
                        .subscribe([this, page, isUp, done](
                                       const ApiResponse &response) { answerPage(page, isUp, &response, QString(), done); },
                                   [this, page, isUp, done](const platform::reactive::Error &error) {
                                       answerPage(page, isUp, nullptr, error.localizedDescription(), done);
                                   });
}

// A null answer means the request itself failed, with the reason in failure; an answer that the
// check refuses leaves requestFailed false and taken false. The pending flag is cleared first and
// done runs last, so the callback sees the updated list and may start another page.
void WonderfulCmtViewModel::answerPage(qint64 page, bool isUp, const ApiResponse *answer, const QString &failure,
                                       const PageDone &done)
{
    m_pagePending = false;
    PageOutcome outcome;
    outcome.isUp = isUp;
    outcome.requestFailed = !answer;
    outcome.failure = failure;
    if (answer && m_check(answer->verdict())) {
        const QVariantList entries = ApiEnvelope::dataList(*answer);
        // Page 0 replaces the list, later pages are added to its end.
        if (page == 0)
            m_dataArray = entries;
        else
            m_dataArray.append(entries);
        storeList();
        outcome.taken = true;
        getNovels();
    }
    // A next page not had leaves the counter raised: paging stops there until a pull to
    // refresh, rather than asking a failing service again at every scroll.
    if (done)
        done(outcome);
}

void WonderfulCmtViewModel::storeList()
{
    // The old copy is removed and the whole list written with the full lifetime again, after a
    // like as well as after a page.
    service().delLocalObjectByKey(kListCacheKey);
    const auto minutes = static_cast<qint64>(ApiCacheTimeService::sharedInstance().minutesOfNovelCmt());
    service().setLocalObjectByKey(m_dataArray, kListCacheKey, minutes);
}

void WonderfulCmtViewModel::getNovels()
{
    bool tookStored = false;
    for (const QVariant &entry : std::as_const(m_dataArray)) {
        const qint64 novelId = intForKey(entry.toMap(), kWonderfulCmtNovelId);
        // A review without a usable novel id stays in the list but gets no details.
        if (novelId <= 0)
            continue;
        const QString key = novelKey(novelId);
        if (m_novelDict.contains(key))
            continue;
        const QVariant stored = service().getLocalObjectByKey(key);
        if (stored.typeId() == QMetaType::QVariantMap && !stored.toMap().isEmpty()) {
            m_novelDict.insert(key, stored);
            tookStored = true;
            continue;
        }
        requestNovel(novelId, key);
    }
    // One notice covers all novels found in the store; those requested give their own notice when
    // they are answered.
    if (tookStored)
        novelsChanged();
}

quint64 WonderfulCmtViewModel::registerRequest()
{
    // Registered before the request starts, so an answer that comes at once is not
    // followed by a stale entry that would never be removed.
    const quint64 id = ++m_nextRequest;
    m_requests.insert(id, platform::reactive::Disposable());
    return id;
}

void WonderfulCmtViewModel::keepRequest(quint64 id, const platform::reactive::Disposable &request)
{
    // If the answer came during subscribe, the id is already gone and the finished request is not
    // kept.
    if (m_requests.contains(id))
        m_requests[id] = request;
}

void WonderfulCmtViewModel::requestNovel(qint64 novelId, const QString &key)
{
    const quint64 id = registerRequest();
    keepRequest(id, service()
                        .getNovelDetailFromServer(novelId, QString(), kNovelExpand)
                        .subscribe(
                            [this, id, key](const ApiResponse &response) {
                                m_requests.remove(id);
                                const QVariant data = ApiEnvelope::data(response);
                                // Both tests are needed: an accepted answer may carry no
                                // dictionary. A novel not taken stays out of m_novelDict, so the
                                // next getNovels asks for it again.
                                if (m_check(response.verdict()) && data.typeId() == QMetaType::QVariantMap) {
                                    m_novelDict.insert(key, data);
                                    service().setLocalObjectByKey(data, key, kNovelMinutes);
                                }
                                novelsChanged();
                            },
                            [this, id](const platform::reactive::Error &) {
                                m_requests.remove(id);
                                novelsChanged();
                            }));
}

void WonderfulCmtViewModel::novelsChanged() const
{
    if (m_novelsChanged)
        m_novelsChanged();
}

// Success and error both end in the same verdict check. The list is touched only if the verdict
// passes, and done receives that result.
void WonderfulCmtViewModel::favour(qint64 commentId, qint64 row, std::function<void(bool)> done)
{
    const quint64 id = registerRequest();
    const auto answered = [this, id, commentId, row, done](const AnswerVerdict &verdict) {
        m_requests.remove(id);
        const bool liked = m_check(verdict) && takeLike(commentId, row);
        if (done)
            done(liked);
    };
    keepRequest(id, service().putLcmtsFavoriteToServer(commentId).subscribe(
                        [answered](const ApiResponse &response) { answered(response.verdict()); },
                        // A refusal may still carry an answer that says the like was taken.
                        [answered](const platform::reactive::Error &error) { answered(NSErrorApiResponse::verdict(error)); }));
}

bool WonderfulCmtViewModel::takeLike(qint64 commentId, qint64 row)
{
    // The list may have been refreshed since the press: the review is found by its id.
    qint64 index = row;
    if (index < 0 || index >= m_dataArray.size() || intForKey(m_dataArray.at(index).toMap(), kCommentId) != commentId) {
        const auto found = std::find_if(m_dataArray.cbegin(), m_dataArray.cend(), [commentId](const QVariant &entry) {
            return intForKey(entry.toMap(), kCommentId) == commentId;
        });
        // The service has taken the like even if the review has left the list, so this still
        // counts as success.
        if (found == m_dataArray.cend())
            return true;
        index = found - m_dataArray.cbegin();
    }
    BookLibCommentDetail review(m_dataArray.at(index));
    // A negative count is taken as 0, so -1 becomes 1 and 7 becomes 8.
    review.setFavCount(std::max(review.favCount(), 0) + 1);
    if (const QVariantMap *entry = review.getMemberships())
        m_dataArray[index] = *entry;
    storeList();
    return true;
}
