/*
 * Holds one comic's chapter list with its order and last visited chapter, and tells the page when
 * to redraw. Lists always come from the comic store: a fetch only asks the service, and its
 * notification makes the model read the store again. The array and m_isAsc describe the same state
 * and must change together.
 */
#include "comics/menus/ComicDirectoryViewModel.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsReadingRecordService.h"
#include "comics/reader/store/ComicsService.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

ComicDirectoryViewModel::ComicDirectoryViewModel(std::shared_ptr<ComicsDetailModel> detailModel)
    : m_detailModel(std::move(detailModel))
{
    // Without a record the id stays 0 and the name empty.
    if (m_detailModel) {
        m_comicId = m_detailModel->comicId;
        m_comicName = m_detailModel->comicName;
    }
    platform::NotificationCenter::defaultCenter().addObserver(
        this, ComicsContentService::kChaptersNotification,
        [this](const platform::Notification &notification) { loadChapterNotification(notification); });
}

ComicDirectoryViewModel::~ComicDirectoryViewModel()
{
    // The observer's callback holds a bare this, so it must not outlive the model.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ComicDirectoryViewModel::readVisit()
{
    const std::shared_ptr<ComicsVisits> visit = ComicsService::sharedInstance().comicVisitsWithId(m_comicId);
    // With no visit on record the key becomes empty, which the page shows as no marked chapter.
    m_curPathName = visit ? visit->chapterPath : QString();
}

void ComicDirectoryViewModel::loadData()
{
    readVisit();
    const QVariantList stored = ComicsService::sharedInstance().comicsChapsJson(m_comicId);
    if (!stored.isEmpty()) {
        // No signal is sent on this path: the caller reads chapterArray() itself after the call.
        // Only an empty store leads to a fetch.
        m_chapterArray = stored;
        return;
    }
    ComicsContentService::sharedInstance().fetchComicChapterWithComicId(m_comicId);
    m_reladFromRemoteSignal.sendNext(1);
}

void ComicDirectoryViewModel::reloadData()
{
    ComicsContentService::sharedInstance().fetchComicChapterWithComicId(m_comicId);
    readVisit();
}

void ComicDirectoryViewModel::loadChapterNotification(const platform::Notification &)
{
    const QVariantList stored = ComicsService::sharedInstance().comicsChapsJson(m_comicId);
    if (!stored.isEmpty()) {
        // The store's list is in stored order; so is the page from now on, whatever it showed.
        m_chapterArray = stored;
        m_isAsc = false;
    }
    // Every answer reloads, a failed or empty fetch too: it ends a pull on what the store holds.
    m_reloadSignal.sendNext(Reload{QStringLiteral("200")});
}

void ComicDirectoryViewModel::changeOrderByType(bool isAsc)
{
    // Reversing is relative, so asking twice for the same order must do nothing. From a, b, c with
    // m_isAsc false, true gives c, b, a; a second true would otherwise turn it back while the flag
    // still said true.
    if (isAsc == m_isAsc)
        return;
    m_isAsc = isAsc;
    std::reverse(m_chapterArray.begin(), m_chapterArray.end());
    m_reloadSignal.sendNext(Reload{QStringLiteral("201")});
}

void ComicDirectoryViewModel::saveVisitAndRecord(const ComicsChaps &chapter)
{
    // Choosing the current chapter again keeps the stored picture position, which savePos(0, ...)
    // would put back to the first picture.
    if (!m_curPathName.isEmpty() && m_curPathName == chapter.pathName)
        return;
    ComicsReadingRecordService &records = ComicsReadingRecordService::sharedInstance();
    if (m_detailModel)
        records.savePos(0, chapter.pathName, QString::number(chapter.serialId), *m_detailModel);
    records.close();
    // Updated so that the mark and the check above go by the new chapter without reading the visit
    // again.
    m_curPathName = chapter.pathName;
}
