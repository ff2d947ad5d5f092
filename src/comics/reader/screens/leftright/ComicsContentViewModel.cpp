#include "comics/reader/screens/leftright/ComicsContentViewModel.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/reader/ComicContentRules.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsContentService.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "shell/AppService.h"

#include <algorithm>

namespace {

ComicsContentService &content()
{
    return ComicsContentService::sharedInstance();
}

QString percentText(qint64 number, qint64 count)
{
    return QStringLiteral("%1 / %2").arg(number).arg(count);
}

} // namespace

ComicsContentViewModel::ComicsContentViewModel(std::shared_ptr<ComicsDetailModel> model, std::shared_ptr<ComicsChaps> chapter)
    : m_model(std::move(model))
{
    Q_ASSERT(m_model);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, ComicsContentService::kChaptersNotification,
                       [this](const platform::Notification &notice) { chaptersArrived(notice); });
    center.addObserver(this, ComicsContentService::kPicturesNotification,
                       [this](const platform::Notification &notice) { picturesArrived(notice); });

    loadStoredChapters();
    if (m_chapterArray.isEmpty())
        content().fetchComicChapterWithComicId(m_model->comicId);

    m_readingRecord = content().readingRecordWithComicId(*m_model);
    if (!chapter)
        return;
    m_curChaps = chapter;
    const auto pictures = content().chaptersPictureWithComicId(m_model->comicId, chapter->pathName);
    if (!pictures || pictures->isEmpty())
        content().fetchComicChapterPictureWithComicId(m_model->comicId, chapter->pathName);
    if (m_readingRecord->pathName == chapter->pathName)
        saveVisitRecordToServer(chapter->pathName, chapter->serialId);
    else
        pageToPos(0, chapter->pathName, chapter->serialId);
}

ComicsContentViewModel::~ComicsContentViewModel()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_reloadSignal.sendCompleted();
}

void ComicsContentViewModel::loadStoredChapters()
{
    m_chapterArray = content().chaptersWithComicId(m_model->comicId);
    // The service lists the newest chapter first; reading starts at the oldest.
    std::reverse(m_chapterArray.begin(), m_chapterArray.end());
}

qint64 ComicsContentViewModel::getChapterIndex(const QString &pathName) const
{
    for (qint64 i = 0; i < m_chapterArray.size(); ++i) {
        if (m_chapterArray.at(i)->pathName == pathName)
            return i;
    }
    return -1;
}

std::unique_ptr<ComicSingleChapterVieModel> ComicsContentViewModel::pageModel(const ComicsChaps &chapter) const
{
    auto page = std::make_unique<ComicSingleChapterVieModel>();
    page->comicId = m_model->comicId;
    page->pathName = chapter.pathName;
    page->serialId = chapter.serialId;
    page->title = chapter.chapterTitle;
    page->comicName = m_model->comicName;
    page->chapterPictures = content().chaptersPictureWithComicId(m_model->comicId, chapter.pathName);
    if (!page->chapterPictures || page->chapterPictures->isEmpty())
        content().fetchComicChapterPictureWithComicId(m_model->comicId, chapter.pathName);
    return page;
}

std::unique_ptr<ComicSingleChapterVieModel> ComicsContentViewModel::placeholder(const ComicsChaps *chapter) const
{
    auto page = std::make_unique<ComicSingleChapterVieModel>();
    page->comicId = m_model->comicId;
    page->comicName = m_model->comicName;
    if (chapter) {
        page->title = chapter->chapterTitle;
        page->pathName = chapter->pathName;
    }
    return page;
}

std::unique_ptr<ComicSingleChapterVieModel>
ComicsContentViewModel::currentPageViewModelForChapter(const std::shared_ptr<ComicsChaps> &chapter)
{
    std::unique_ptr<ComicSingleChapterVieModel> page;
    if (m_contentType == Failed || !chapter) {
        page = placeholder(chapter.get());
    } else {
        m_curChaps = chapter;
        m_readingRecord = content().readingRecordWithComicId(*m_model);
        page = pageModel(*chapter);
        const qint64 count = page->pictureCount();
        if (m_readingRecord->pathName == chapter->pathName) {
            page->curentIndex = std::clamp<qint64>(m_readingRecord->picIndex, 0, std::max<qint64>(count - 1, 0));
        } else {
            m_readingRecord->pathName = chapter->pathName;
            m_readingRecord->serialPath = chapter->serialPath();
            m_readingRecord->picIndex = 0;
        }
        if (count == 0)
            page->curentIndex = 0;
        const qint64 number = page->chapterPictures && page->chapterPictures->isEmpty() ? 0 : page->curentIndex + 1;
        page->percent = percentText(number, count);
        content().saveReadingRecordPos(page->curentIndex, chapter->pathName, chapter->serialPath(), *m_model);
        m_readingRecord = content().readingRecordWithComicId(*m_model);
    }
    prepareNeighbours();
    return page;
}

void ComicsContentViewModel::prepareNeighbours()
{
    if (!m_curChaps)
        return;
    const qint64 i = getChapterIndex(m_curChaps->pathName);
    if (i < 0)
        return;
    // Only for their lists: a new page model asks for its chapter's list.
    if (i >= 1)
        preventPageViewModelForChapter(*m_chapterArray.at(i - 1));
    if (i + 1 < m_chapterArray.size())
        nextPageViewModelForChapter(*m_chapterArray.at(i + 1));
}

std::unique_ptr<ComicSingleChapterVieModel> ComicsContentViewModel::preventPageViewModelForChapter(const ComicsChaps &chapter)
{
    if (m_contentType == Failed)
        return placeholder(&chapter);
    auto page = pageModel(chapter);
    const qint64 count = page->pictureCount();
    page->curentIndex = count > 0 ? count - 1 : 0;
    page->percent = percentText(count > 0 ? page->curentIndex + 1 : 0, count);
    return page;
}

std::unique_ptr<ComicSingleChapterVieModel> ComicsContentViewModel::nextPageViewModelForChapter(const ComicsChaps &chapter)
{
    if (m_contentType == Failed)
        return placeholder(&chapter);
    auto page = pageModel(chapter);
    const qint64 count = page->pictureCount();
    page->curentIndex = 0;
    page->percent = percentText(count > 0 ? 1 : 0, count);
    return page;
}

bool ComicsContentViewModel::canCrossInto(const ComicsChaps &chapter, qint64 index) const
{
    switch (AppService::networkStatus()) {
    case platform::Reachability::ViaWiFi: return true;
    case platform::Reachability::ViaMobileData:
        return ComicsConfigurationer::sharedInstance().readerComicWithNotWifi().value() != ComicsConfigurationer::Declined;
    default: break;
    }
    // No network (or none known yet): only what is on the device already.
    const auto pictures = content().chaptersPictureWithComicId(m_model->comicId, chapter.pathName);
    if (!pictures || pictures->isEmpty())
        return false;
    const qint64 at = index < 0 ? pictures->size() - 1 : std::min<qint64>(index, pictures->size() - 1);
    return ComicChapterPicturesService::sharedInstance().imageExistAt(pictures->at(at), m_model->comicId, chapter.pathName);
}

std::shared_ptr<ComicsChaps> ComicsContentViewModel::getCurComicChaps()
{
    m_readingRecord = content().readingRecordWithComicId(*m_model);
    const QString pathName = m_readingRecord->pathName;
    if (m_curChaps && !pathName.isEmpty() && m_curChaps->pathName == pathName)
        return m_curChaps;
    if (!pathName.isEmpty() && !m_chapterArray.isEmpty()) {
        // The stored list names the chapter properly; the position alone knows only keys.
        const qint64 index = getChapterIndex(pathName);
        if (index >= 0) {
            m_curChaps = m_chapterArray.at(index);
        } else {
            m_curChaps = std::make_shared<ComicsChaps>();
            m_curChaps->pathName = pathName;
            m_curChaps->chapterTitle = m_readingRecord->serialPath;
            m_curChaps->serialId = m_readingRecord->serialPath.toLongLong();
        }
    } else if (!m_curChaps && !m_chapterArray.isEmpty()) {
        // Never read: the first chapter.
        m_curChaps = m_chapterArray.first();
    }
    return m_curChaps;
}

void ComicsContentViewModel::pageToPos(qint64 picIndex, const QString &pathName, qint64 serialId)
{
    content().saveReadingRecordPos(picIndex, pathName, QString::number(serialId), *m_model);
    saveVisitRecordToServer(pathName, serialId);
    m_readingRecord = content().readingRecordWithComicId(*m_model);
}

void ComicsContentViewModel::saveVisitRecordToServer(const QString &pathName, qint64 serialId)
{
    ComicContentRules::reportVisit(*m_model, pathName, serialId);
}

void ComicsContentViewModel::retry()
{
    m_failureMessage.clear();
    m_contentType = Normal;
    content().fetchComicChapterWithComicId(m_model->comicId);
    if (m_curChaps && !m_curChaps->pathName.isEmpty())
        content().fetchComicChapterPictureWithComicId(m_model->comicId, m_curChaps->pathName);
}

void ComicsContentViewModel::chaptersArrived(const platform::Notification &notice)
{
    if (notice.userInfo.value(QStringLiteral("comicId")).toLongLong() != m_model->comicId)
        return;
    m_loadDir = true;
    if (notice.userInfo.value(QStringLiteral("code")).toInt() != 1) {
        // What counts is whether this comic has chapters to show, not the user's shelf.
        if (content().chaptersWithComicId(m_model->comicId).isEmpty()) {
            m_loadDir = false;
            m_contentType = Failed;
            m_failureMessage = ComicContentRules::failureText(notice.userInfo);
            reloadContent();
        }
        return;
    }
    m_contentType = Normal;
    m_failureMessage.clear();
    loadStoredChapters();
    currentPageViewModelForChapter(getCurComicChaps());
    reloadContent();
}

void ComicsContentViewModel::picturesArrived(const platform::Notification &notice)
{
    const QVariantMap &info = notice.userInfo;
    if (info.value(QStringLiteral("comicId")).toLongLong() != m_model->comicId)
        return;
    if (info.value(QStringLiteral("code")).toInt() != 1) {
        ComicContentRules::logFailure(info);
        if (m_curChaps && info.value(QStringLiteral("pathName")).toString() == m_curChaps->pathName) {
            m_failureMessage = ComicContentRules::failureText(info);
            reloadContent();
        }
        return;
    }
    m_contentType = Normal;
    if (m_curChaps && info.value(QStringLiteral("pathName")).toString() == m_curChaps->pathName)
        m_failureMessage.clear();
    reloadContent();
}

void ComicsContentViewModel::reloadContent()
{
    m_reloadSignal.sendNext({});
}
