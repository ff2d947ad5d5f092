/*
 * Translates between a slider fraction, a picture index and a chapter, and moves the reading
 * position accordingly. The content view model does the actual moving; this class keeps its own
 * copies of the record, the picture index and the chapter index, and refreshes them after each
 * move. Chapter jumps reload the reader at once, whereas slider moves wait for reLayout().
 */
#include "comics/menus/ComicPercentMenuViewModel.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/leftright/ComicsContentViewModel.h"
#include "comics/reader/store/ComicsService.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace {

QString positionText(qint64 index, qint64 count)
{
    // Indexes count from 0 and the text from 1, so index 4 of 20 reads "5 / 20".
    return QStringLiteral("%1 / %2").arg(index + 1).arg(count);
}

} // namespace

ComicPercentMenuViewModel::ComicPercentMenuViewModel(std::shared_ptr<ComicsDetailModel> model) : m_model(std::move(model))
{
    Q_ASSERT(m_model);
    const qint64 comicId = m_model->comicId;
    m_chapterlist = ComicsService::sharedInstance().comicsChaps(comicId);
    // From here on the next chapter is the one at index + 1. m_curChapterIndex points into this
    // reversed list, so getChapterIndex() must count in the same direction.
    std::reverse(m_chapterlist.begin(), m_chapterlist.end());
    m_contentViewModel = std::make_unique<ComicsContentViewModel>(m_model, nullptr);
    m_readingRecord = m_contentViewModel->readingRecord();
    const QString pathName = m_readingRecord ? m_readingRecord->pathName : QString();
    m_currentPicIndex = m_readingRecord ? m_readingRecord->picIndex : 0;
    m_chapterPicList = storedPictures();
    m_curChapterIndex = m_contentViewModel->getChapterIndex(pathName);
    const qint64 count = m_chapterPicList ? m_chapterPicList->size() : 0;
    // The fraction is index over count, so picture 5 of 20 gives 0.25; the check avoids dividing
    // by zero when no list is stored.
    m_percent.setValue(count > 0 ? double(m_currentPicIndex) / double(count) : 0.0);
    m_title.setValue(positionText(m_currentPicIndex, count));
    setPreAndNextEnable();
}

ComicPercentMenuViewModel::~ComicPercentMenuViewModel()
{
    m_reloadSignal.sendCompleted();
}

qint64 ComicPercentMenuViewModel::pictureIndexForPercent(double percent, qint64 count)
{
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (count <= 0 || !(percent >= 0))
        return -1;
    // A float slider's right end would land one past the last picture.
    const qint64 index = qint64(std::trunc(double(count) * std::min(percent, 1.0)));
    // With 20 pictures, 0.5 gives index 10, while 1.0 gives 20 and is cut to 19.
    return std::min(index, count - 1);
}

std::optional<QStringList> ComicPercentMenuViewModel::storedPictures() const
{
    // Without a record or a chapter key there is nothing to look up, and callers treat the missing
    // list as 0 pictures.
    if (!m_readingRecord || m_readingRecord->pathName.isEmpty())
        return std::nullopt;
    return ComicsService::sharedInstance().comicsChapPics(m_model->comicId, m_readingRecord->pathName);
}

void ComicPercentMenuViewModel::setPreAndNextEnable()
{
    const qint64 count = m_chapterlist.size();
    // A negative index, or one past the list, disables both buttons. In a list of 3, index 0
    // allows only next and index 2 only previous.
    m_hasPreChapter.setValue(m_curChapterIndex > 0 && m_curChapterIndex < count);
    m_hasNextChapter.setValue(m_curChapterIndex >= 0 && m_curChapterIndex + 1 < count);
}

void ComicPercentMenuViewModel::reLayout()
{
    Log::info(QStringLiteral("------------   re lay out ..."));
    setPreAndNextEnable();
    m_reloadSignal.sendNext({});
}

void ComicPercentMenuViewModel::readPreventChapter()
{
    if (m_curChapterIndex >= 1 && m_curChapterIndex - 1 < m_chapterlist.size())
        jumpToChapter(m_curChapterIndex - 1);
}

void ComicPercentMenuViewModel::readNextChapter()
{
    if (m_curChapterIndex >= 0 && m_curChapterIndex + 1 < m_chapterlist.size())
        jumpToChapter(m_curChapterIndex + 1);
}

// The index must lie inside m_chapterlist; both callers check it first, and at() relies on it.
void ComicPercentMenuViewModel::jumpToChapter(qint64 index)
{
    m_curChapterIndex = index;
    const std::shared_ptr<ComicsChaps> chapter = m_chapterlist.at(index);
    // The content model moves the shared position to the chapter's first picture.
    const std::unique_ptr<ComicSingleChapterVieModel> page = m_contentViewModel->currentPageViewModelForChapter(chapter);
    m_currentPicIndex = 0;
    m_percent.setValue(0.0);
    m_title.setValue(page ? page->percent : positionText(0, 0));
    m_contentViewModel->pageToPos(0, chapter->pathName, chapter->serialId);
    // storedPictures() takes the chapter key from m_readingRecord, so the record has to be
    // refreshed after the move and before the list is read, or the old chapter's pictures would be
    // kept.
    m_readingRecord = m_contentViewModel->readingRecord();
    m_chapterPicList = storedPictures();
    reLayout();
}

void ComicPercentMenuViewModel::readPercent(double percent)
{
    // Read again on each move, since the list may have been stored after the last one.
    m_chapterPicList = storedPictures();
    const qint64 count = m_chapterPicList ? m_chapterPicList->size() : 0;
    const qint64 index = pictureIndexForPercent(percent, count);
    // Moves within one picture change nothing: with 20 pictures, 0.50 and 0.54 both give index 10,
    // so the second neither updates the title nor stores a position.
    if (index < 0 || index == m_currentPicIndex || m_curChapterIndex < 0 || m_curChapterIndex >= m_chapterlist.size())
        return;
    m_currentPicIndex = index;
    m_percent.setValue(percent);
    m_title.setValue(positionText(index, count));
    const std::shared_ptr<ComicsChaps> &chapter = m_chapterlist.at(m_curChapterIndex);
    m_contentViewModel->pageToPos(index, chapter->pathName, chapter->serialId);
    m_readingRecord = m_contentViewModel->readingRecord();
}
