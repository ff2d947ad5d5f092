/*
 * Fills the album list page by page. Each request goes through loadPage, which drops it while
 * another is under way, then doLoadAlbum, whose answer replaces the list for page 0 and appends
 * for later pages. Only a good answer moves the page number or the end mark.
 */
#include "audio/AlbumListViewModel.h"

#include "audio/MediaDetailMainViewModel.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

namespace {
constexpr int kChanged = 4;
}

AlbumListViewModel::~AlbumListViewModel()
{
    // The subscription's callbacks hold a bare `this`, so they must end with the object.
    m_loadDisposable.dispose();
}

bool AlbumListViewModel::shouldLoadAhead(qint64 row, qint64 count, bool loadAll)
{
    // With 10 rows, showing row 3 or later asks ahead; a list under 7 rows does not.
    return !loadAll && count >= kLoadAhead && row >= count - kLoadAhead;
}

void AlbumListViewModel::load()
{
    const QVariantList cached = QKCache::longTermCache().objectForKey(kCacheKey).toList();
    if (!cached.isEmpty()) {
        m_audioList = cached;
        m_reloadSignal.sendNext(kChanged);
    }
    loadPage(0);
}

void AlbumListViewModel::reload()
{
    loadPage(0);
}

void AlbumListViewModel::loadNext()
{
    // The page number moves only on success, so a failed page is asked for again.
    loadPage(m_currentPage + 1);
}

void AlbumListViewModel::loadPage(qint64 page)
{
    if (m_isloading)
        return;
    // Page 0 passes even after the end was reached, so reload still works.
    if (page <= 0 || !m_loadAll) {
        doLoadAlbum(page);
        return;
    }
    m_reloadSignal.sendNext(kChanged);
}

void AlbumListViewModel::doLoadAlbum(qint64 page)
{
    // Set before subscribing, so an answer that comes during the subscribe call leaves it false.
    m_isloading = true;
    m_loadDisposable.dispose();
    m_loadDisposable =
        AudioApiManager::loadAlbumsFilter(QStringLiteral("latest"), QStringLiteral("intro,latestchaptitle,latestchapintro"),
                                          kPageSize, page)
            .subscribe(
                [this, page](const ApiResponse &response) {
                    m_isloading = false;
                    if (ApiEnvelope::data(response).typeId() != QMetaType::QVariantList) {
                        m_failSignal.sendNext(response.msg.isEmpty() ? MediaDetailMainViewModel::kFailureText : response.msg);
                        return;
                    }
                    const QVariantList list = ApiEnvelope::dataList(response);
                    if (page <= 0) {
                        m_audioList.clear();
                        if (!list.isEmpty())
                            QKCache::longTermCache().setObject(list, kCacheKey, QKCache::kLongTermLifetime);
                        m_loadAll = false;
                    } else if (list.isEmpty()) {
                        // Only an empty page marks the end: with 25 albums, page 2 brings 5 and
                        // page 3 brings none.
                        m_loadAll = true;
                    }
                    m_audioList << list;
                    m_currentPage = page;
                    m_reloadSignal.sendNext(kChanged);
                },
                [this](const platform::reactive::Error &error) {
                    m_isloading = false;
                    const auto answer = NSErrorApiResponse::apiResponse(error);
                    QString message = answer && !answer->msg.isEmpty() ? answer->msg : error.localizedDescription();
                    if (message.isEmpty())
                        message = MediaDetailMainViewModel::kFailureText;
                    m_failSignal.sendNext(message);
                });
}
