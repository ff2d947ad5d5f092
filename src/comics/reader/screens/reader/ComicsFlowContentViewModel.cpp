/*
 * Keeps a window of chapters around the current one and fills it with picture lists, taken from
 * the store at once or fetched and announced later by a notification. The constructor chooses the
 * starting chapter, setCurSection moves and widens the window, and the two notification handlers
 * feed in the answers. A path name sits in m_pendingLists while its list is asked for; a list that
 * comes goes to m_chapterPicsDict, a failed or unasked one to m_missingLists. The reload signal
 * carries no data, so listeners read the new state back from this model.
 */
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/reader/ComicContentRules.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsContentService.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "shell/AppService.h"

#include <algorithm>

namespace {

constexpr qint64 kForwardGrowth = 3;
constexpr qint64 kBackwardGrowth = 5;

ComicsContentService &contentService()
{
    return ComicsContentService::sharedInstance();
}

} // namespace

ComicsFlowContentViewModel::ComicsFlowContentViewModel(std::shared_ptr<ComicsDetailModel> model,
                                                       std::shared_ptr<ComicsChaps> chapter)
    : m_model(std::move(model))
{
    Q_ASSERT(m_model);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Both observers are in place before any list is asked for below, so no answer can come ahead
    // of them.
    center.addObserver(this, ComicsContentService::kChaptersNotification,
                       [this](const platform::Notification &notice) { chaptersArrived(notice); });
    center.addObserver(this, ComicsContentService::kPicturesNotification,
                       [this](const platform::Notification &notice) { picturesArrived(notice); });

    m_readingRecord = contentService().readingRecordWithComicId(*m_model);
    if (chapter) {
        m_curChaps = chapter;
    } else {
        // Without a chosen chapter the stored record supplies the path name, which also serves as
        // the title. A serialPath that is not a number gives a serialId of 0. An empty path name
        // is left for orderChapters to replace with the first chapter.
        m_curChaps = std::make_shared<ComicsChaps>();
        m_curChaps->pathName = m_readingRecord->pathName;
        m_curChaps->chapterTitle = m_readingRecord->pathName;
        m_curChaps->serialId = m_readingRecord->serialPath.toLongLong();
    }
    if (!m_curChaps->pathName.isEmpty())
        loadPicturesByPathName(m_curChaps->pathName);

    // Stored chapters are ordered at once; otherwise they are fetched, and chaptersArrived does
    // the ordering when the answer comes.
    m_chapterArray = contentService().chaptersWithComicId(m_model->comicId);
    if (!m_chapterArray.isEmpty())
        orderChapters();
    else
        contentService().fetchComicChapterWithComicId(m_model->comicId);

    // Opening the chapter the record already names keeps its picture index and only reports the
    // visit. Any other chapter moves the record to that chapter's picture 0.
    if (chapter) {
        if (m_readingRecord->pathName == chapter->pathName)
            saveVisitRecordToServer(chapter->pathName, chapter->serialId);
        else
            pageToPos(0, chapter->pathName, chapter->serialId);
    }
}

ComicsFlowContentViewModel::~ComicsFlowContentViewModel()
{
    // The observer lambdas capture this, so they must be gone before the members are.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_reloadSignal.sendCompleted();
}

std::shared_ptr<ComicsChaps> ComicsFlowContentViewModel::getComicChaps(qint64 index) const
{
    // The bounds check also takes the -1 that getChapterIndex returns for an unknown chapter.
    if (index < 0 || index >= m_chapterArray.size())
        return nullptr;
    return m_chapterArray.at(index);
}

std::optional<QStringList> ComicsFlowContentViewModel::getPicturesByPathName(const QString &pathName) const
{
    // No value means that no list is known yet, which a plain empty list could not tell apart.
    const auto it = m_chapterPicsDict.constFind(pathName);
    if (it == m_chapterPicsDict.cend())
        return std::nullopt;
    return *it;
}

int ComicsFlowContentViewModel::pictureCount(qint64 index) const
{
    const auto chapter = getComicChaps(index);
    return chapter ? int(m_chapterPicsDict.value(chapter->pathName).size()) : 0;
}

qint64 ComicsFlowContentViewModel::getChapterIndex(const QString &pathName) const
{
    for (qint64 i = 0; i < m_chapterArray.size(); ++i) {
        if (m_chapterArray.at(i)->pathName == pathName)
            return i;
    }
    return -1;
}

// Expects the array just as the service returned it. A second run on the same array would turn the
// order back, so callers read the chapters anew before calling.
void ComicsFlowContentViewModel::orderChapters()
{
    // The service lists the newest chapter first; reading starts at the oldest.
    std::reverse(m_chapterArray.begin(), m_chapterArray.end());
    // A comic never read and opened without a chapter starts at its first chapter.
    if (m_curChaps->pathName.isEmpty() && !m_chapterArray.isEmpty()) {
        m_curChaps = m_chapterArray.first();
        loadPicturesByPathName(m_curChaps->pathName);
    }
    const qint64 i = getChapterIndex(m_curChaps->pathName);
    if (i < 0)
        return;
    // The window starts as this single chapter and setCurSection widens it: with i = 10 of 40
    // chapters it becomes 5 to 13. The growth loops begin beside the edges and skip the chapter
    // itself, whose list was already requested by the constructor or the branch above.
    m_formostSection = m_lastSection = i;
    setCurSection(i);
}

void ComicsFlowContentViewModel::loadPicturesByPathName(const QString &pathName)
{
    // Lists that are held or on their way are skipped, so callers may ask repeatedly. A missing
    // list is not skipped and gets another try.
    if (m_chapterPicsDict.contains(pathName) || m_pendingLists.contains(pathName))
        return;
    const std::optional<QStringList> stored = contentService().chaptersPictureWithComicId(m_model->comicId, pathName);
    // An empty stored list counts as none and is fetched again.
    if (stored && !stored->isEmpty()) {
        m_chapterPicsDict.insert(pathName, *stored);
        m_missingLists.remove(pathName);
        if (pathName == m_curChaps->pathName)
            fetchFirstPicture(pathName);
        return;
    }
    // Without a network (or against the reader's wish on mobile data) nothing is asked:
    // the chapter stays without pictures instead of keeping the window waiting.
    if (!ComicChapterPicturesService::networkAllowsFetch()) {
        m_missingLists.insert(pathName);
        return;
    }
    // Marked before the request, because picturesArrived removes the mark and, when an answer
    // reports failure, ignores it unless the mark was there.
    m_pendingLists.insert(pathName);
    contentService().fetchComicChapterPictureWithComicId(m_model->comicId, pathName);
}

void ComicsFlowContentViewModel::fetchFirstPicture(const QString &pathName)
{
    const QStringList pictures = m_chapterPicsDict.value(pathName);
    if (!pictures.isEmpty())
        ComicChapterPicturesService::sharedInstance().fetchImage(pictures.first(), m_model->comicId, pathName, true);
}

void ComicsFlowContentViewModel::setCurSection(qint64 section)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    const qint64 count = m_chapterArray.size();
    // An index outside the list, such as -1 for an unknown chapter, leaves the window as it was.
    if (section < 0 || section >= count)
        return;
    // A chapter beyond the edges (a jump) is no place to grow the old window from.
    if (section < m_formostSection - 1 || section > m_lastSection + 1) {
        // With a window of 5 to 13, section 14 is still adjacent and gets its list from the
        // forward growth. Section 15 starts a new window of 15 to 15, and since growth only loads
        // its neighbours, its own list must be requested here.
        m_formostSection = m_lastSection = section;
        loadPicturesByPathName(m_chapterArray.at(section)->pathName);
    }
    m_curSection = section;
    // Grows when at most one chapter is left ahead: in a window of 5 to 13, section 12 moves the
    // edge to 16, or to the last chapter if that comes sooner.
    if (m_lastSection - m_curSection <= 1) {
        const qint64 last = std::min(m_lastSection + kForwardGrowth, count - 1);
        for (qint64 i = m_lastSection + 1; i <= last; ++i)
            loadPicturesByPathName(m_chapterArray.at(i)->pathName);
        m_lastSection = std::max(m_lastSection, last);
    }
    // The same at the front: section 6 in a window of 5 to 13 moves the edge to 0. The loop runs
    // downward so that the nearest chapters are asked for first.
    if (m_curSection - m_formostSection <= 1) {
        const qint64 first = std::max<qint64>(m_formostSection - kBackwardGrowth, 0);
        for (qint64 i = m_formostSection - 1; i >= first; --i)
            loadPicturesByPathName(m_chapterArray.at(i)->pathName);
        m_formostSection = std::min(m_formostSection, first);
    }
    // While lists of the window are pending the reload is left to picturesArrived. With the
    // network unreachable there is no point in waiting for them.
    if (AppService::isNetworkUnReachable() || windowSettled())
        reloadContent();
}

bool ComicsFlowContentViewModel::isSettled(const QString &pathName) const
{
    return m_chapterPicsDict.contains(pathName) || m_missingLists.contains(pathName);
}

bool ComicsFlowContentViewModel::windowSettled() const
{
    for (qint64 i = std::max<qint64>(m_formostSection, 0); i <= m_lastSection && i < m_chapterArray.size(); ++i) {
        // Only pending lists count here, so a chapter that was never asked for does not hold the
        // window up; isSettled is stricter and wants a list or a missing mark.
        if (m_pendingLists.contains(m_chapterArray.at(i)->pathName))
            return false;
    }
    return true;
}

bool ComicsFlowContentViewModel::checkPreChapterLoaded() const
{
    for (qint64 i = std::max<qint64>(m_formostSection, 0); i < m_curSection && i < m_chapterArray.size(); ++i) {
        if (!isSettled(m_chapterArray.at(i)->pathName))
            return false;
    }
    return true;
}

bool ComicsFlowContentViewModel::checkNeedReloadContent(qint64 index) const
{
    // A list for an earlier chapter causes a reload only when no gap is left before the current
    // one. With the window starting at 5 and section 10 current, lists for 5 to 8 stay quiet while
    // 9 is still open.
    if (m_formostSection <= index && index < m_curSection)
        return checkPreChapterLoaded();
    // The current chapter too: nothing else would show its pictures once they arrive.
    return m_curSection <= index && index <= m_lastSection;
}

void ComicsFlowContentViewModel::chaptersArrived(const platform::Notification &notice)
{
    if (notice.userInfo.value(QStringLiteral("comicId")).toLongLong() != m_model->comicId)
        return;
    if (notice.userInfo.value(QStringLiteral("code")).toInt() == 1) {
        // A failed picture list of the current chapter still stands.
        if (m_chapterListFailed)
            m_failureMessage.clear();
        m_chapterListFailed = false;
        // Read afresh from the service, since orderChapters reverses the array in place.
        m_chapterArray = contentService().chaptersWithComicId(m_model->comicId);
        orderChapters();
        // orderChapters may end without a reload, when the current chapter is not in the list or
        // picture lists are pending, so one is sent here in any case.
        reloadContent();
        return;
    }
    // What counts is whether this comic has chapters to show, not the user's shelf.
    if (contentService().chaptersWithComicId(m_model->comicId).isEmpty()) {
        m_chapterListFailed = true;
        m_failureMessage = ComicContentRules::failureText(notice.userInfo);
        reloadContent();
    }
}

void ComicsFlowContentViewModel::picturesArrived(const platform::Notification &notice)
{
    const QVariantMap &info = notice.userInfo;
    if (info.value(QStringLiteral("comicId")).toLongLong() != m_model->comicId)
        return;
    const QString pathName = info.value(QStringLiteral("pathName")).toString();
    // Tells whether this model was waiting for the list. A failure it was not waiting for is
    // logged and changes nothing else.
    const bool asked = m_pendingLists.remove(pathName);
    const qint64 index = getChapterIndex(pathName);
    if (info.value(QStringLiteral("code")).toInt() != 1) {
        ComicContentRules::logFailure(info);
        if (!asked)
            return;
        m_missingLists.insert(pathName);
        // The path name is compared as well as the index because the chapter list may not be there
        // yet, which makes the index -1. Failures of neighbouring chapters set no message.
        if (pathName == m_curChaps->pathName || (index >= 0 && index == m_curSection))
            m_failureMessage = ComicContentRules::failureText(info);
        reloadContent();
        return;
    }
    const std::optional<QStringList> stored = contentService().chaptersPictureWithComicId(m_model->comicId, pathName);
    if (stored && !stored->isEmpty()) {
        m_chapterPicsDict.insert(pathName, *stored);
        m_missingLists.remove(pathName);
        if (pathName == m_readingRecord->pathName)
            fetchFirstPicture(pathName);
    }
    // Without a known index the window cannot be consulted, so only the chapter being opened
    // triggers a reload.
    if (index >= 0 ? checkNeedReloadContent(index) : pathName == m_curChaps->pathName)
        reloadContent();
}

void ComicsFlowContentViewModel::retry()
{
    m_failureMessage.clear();
    // With no chapters there is nothing to load pictures for, so the chapter list is asked for
    // again first.
    if (m_chapterArray.isEmpty()) {
        contentService().fetchComicChapterWithComicId(m_model->comicId);
        return;
    }
    const auto current = getComicChaps(m_curSection);
    const QString pathName = current ? current->pathName : m_curChaps->pathName;
    // Dropping the mark makes the chapter unsettled while it is fetched again;
    // loadPicturesByPathName puts the mark back if the network gate is closed.
    m_missingLists.remove(pathName);
    loadPicturesByPathName(pathName);
    reloadContent();
}

platform::IndexPath ComicsFlowContentViewModel::getRecordIndexPath()
{
    m_readingRecord = contentService().readingRecordWithComicId(*m_model);
    const qint64 index = getChapterIndex(m_readingRecord->pathName);
    // A chapter missing from the list falls back to section 0. The row does likewise when the
    // stored index is outside the known pictures: index 12 with 10 pictures gives row 0, and so
    // does any index before the list has arrived.
    const int section = index > 0 && index < m_chapterArray.size() ? int(index) : 0;
    const qint64 pictures = m_chapterPicsDict.value(m_readingRecord->pathName).size();
    const int row = m_readingRecord->picIndex >= 0 && m_readingRecord->picIndex < pictures ? int(m_readingRecord->picIndex)
                                                                                           : 0;
    return {section, row};
}

void ComicsFlowContentViewModel::pageToPos(qint64 picIndex, const QString &pathName, qint64 serialId)
{
    contentService().saveReadingRecordPos(picIndex, pathName, QString::number(serialId), *m_model);
    // Read back after saving, so that readingRecord() matches what the service now holds.
    m_readingRecord = contentService().readingRecordWithComicId(*m_model);
}

void ComicsFlowContentViewModel::saveVisitRecordToServer(const QString &pathName, qint64 serialId)
{
    ComicContentRules::reportVisit(*m_model, pathName, serialId);
}

void ComicsFlowContentViewModel::reloadContent()
{
    m_reloadSignal.sendNext({});
}
