#include "comics/reader/screens/leftright/ComicReaderLeftRightPagerViewController.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/leftright/ComicSinglePagerViewController.h"
#include "comics/reader/screens/leftright/ComicsContentViewModel.h"
#include "comics/reader/screens/leftright/ZRPhotoView.h"
#include "comics/reader/screens/reader/ComicEndTips.h"
#include "comics/reader/screens/reader/ComicPictureDecoder.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace {

std::unique_ptr<ComicSingleChapterVieModel> sameChapter(const ComicSingleChapterVieModel &page, qint64 index)
{
    auto next = std::make_unique<ComicSingleChapterVieModel>(page);
    next->curentIndex = index;
    next->percent = QStringLiteral("%1 / %2").arg(index + 1).arg(page.pictureCount());
    return next;
}

} // namespace

ComicReaderLeftRightPagerViewController *
ComicReaderLeftRightPagerViewController::instanceWithViewModel(std::shared_ptr<ComicsReaderViewModel> model)
{
    return new ComicReaderLeftRightPagerViewController(std::move(model));
}

ComicReaderLeftRightPagerViewController::ComicReaderLeftRightPagerViewController(std::shared_ptr<ComicsReaderViewModel> model)
    : m_readerViewModel(std::move(model))
{
    Q_ASSERT(m_readerViewModel);
}

ComicReaderLeftRightPagerViewController::~ComicReaderLeftRightPagerViewController()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    m_timer.stop();
    m_loading.close();
}

void ComicReaderLeftRightPagerViewController::viewDidLoad()
{
    PageViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    setDataSource(this);
    setDelegate(this);
    m_pageIsAnimating = false;
    m_loading.show();
    const QPointer<ComicReaderLeftRightPagerViewController> self(this);
    ComicsReaderViewModel &model = *m_readerViewModel;
    m_bindings << model.pagingNextSignal().subscribe([self](const auto &) {
        if (self)
            self->pagingNext();
    });
    m_bindings << model.pagingPrevSignal().subscribe([self](const auto &) {
        if (self)
            self->pagingPrev();
    });
    // The overlay goes as soon as the shown picture arrives, not at the next check.
    platform::NotificationCenter::defaultCenter().observe(this, ComicChapterPicturesService::kDownloadFinishNotification,
                                                          [self](const platform::Notification &) {
                                                              platform::Dispatch::mainAsync(self, [self] {
                                                                  if (self && self->m_loading.isShown())
                                                                      self->checkCanRemoveLoadingView();
                                                              });
                                                          });
    m_bindings << model.reloadSignal().subscribe([self](const auto &) {
        platform::Dispatch::mainAsync(self, [self] {
            if (self)
                self->reload();
        });
    });
}

void ComicReaderLeftRightPagerViewController::viewWillAppear(bool animated)
{
    PageViewController::viewWillAppear(animated);
    reload();
    if (!m_timer.isActive())
        m_timer.start(std::chrono::seconds(2), true, [this] {
            if (m_loading.isShown())
                checkCanRemoveLoadingView();
        });
}

void ComicReaderLeftRightPagerViewController::viewDidDisappear(bool animated)
{
    PageViewController::viewDidDisappear(animated);
    m_timer.stop();
}

ComicSinglePagerViewController *ComicReaderLeftRightPagerViewController::shownPage() const
{
    return qobject_cast<ComicSinglePagerViewController *>(viewControllers().value(0));
}

void ComicReaderLeftRightPagerViewController::reload()
{
    if (!isViewLoaded() || m_pageIsAnimating)
        return;
    ComicsContentViewModel &content = m_readerViewModel->contentLeftRightViewModel();
    content.getCurComicChaps();
    const auto record = content.readingRecord();
    const qint64 i = content.getChapterIndex(record->pathName);
    const std::shared_ptr<ComicsChaps> chapter = i >= 0 && i < content.chapterArray().size() ? content.chapterArray().at(i)
                                                                                             : content.curChaps();
    std::unique_ptr<ComicSingleChapterVieModel> page = content.currentPageViewModelForChapter(chapter);
    if (page->pictureCount() > 0)
        page->curentIndex = std::min(page->curentIndex, page->pictureCount() - 1);
    m_pageIsAnimating = true;
    setViewControllers({makePage(std::move(page))}, NavigationDirection::Forward, false,
                       [this](bool) { m_pageIsAnimating = false; });
    m_pageIsAnimating = false;
    animationCommplate();
    checkCanRemoveLoadingView();
}

void ComicReaderLeftRightPagerViewController::fetchForPage(const ComicSingleChapterVieModel &page, bool alsoFollowing) const
{
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();
    if (page.hasPicture(page.curentIndex))
        pictures.fetchImage(page.pictureUrl(), page.comicId, page.pathName, true);
    if (alsoFollowing && page.hasPicture(page.curentIndex + 1))
        pictures.fetchImage(page.chapterPictures->at(page.curentIndex + 1), page.comicId, page.pathName, false);
}

std::unique_ptr<ComicSingleChapterVieModel> ComicReaderLeftRightPagerViewController::getNextPagerViewModel()
{
    ComicSinglePagerViewController *shown = shownPage();
    if (!shown)
        return nullptr;
    const ComicSingleChapterVieModel &a = shown->viewModel();
    ComicsContentViewModel &content = m_readerViewModel->contentLeftRightViewModel();
    const qint64 b = content.getChapterIndex(a.pathName) + 1;
    std::unique_ptr<ComicSingleChapterVieModel> e;
    if (a.curentIndex + 1 < a.pictureCount()) {
        e = sameChapter(a, a.curentIndex + 1);
    } else {
        const qint64 count = content.chapterArray().size();
        if (b >= count || !content.canCrossInto(*content.chapterArray().at(b), 0))
            return nullptr;
        e = content.nextPageViewModelForChapter(*content.chapterArray().at(b));
        Log::info(QStringLiteral("pathName : %1, index = 0").arg(e->pathName));
    }
    fetchForPage(*e, true);
    const qint64 count = content.chapterArray().size();
    if (b < count - 1 && e->pictureCount() > 0 && e->curentIndex == e->pictureCount() - 1)
        content.nextPageViewModelForChapter(*content.chapterArray().at(b + 1));
    return e;
}

std::unique_ptr<ComicSingleChapterVieModel> ComicReaderLeftRightPagerViewController::getPreventViewModel()
{
    ComicSinglePagerViewController *shown = shownPage();
    if (!shown)
        return nullptr;
    const ComicSingleChapterVieModel &r = shown->viewModel();
    ComicsContentViewModel &content = m_readerViewModel->contentLeftRightViewModel();
    const qint64 a = content.getChapterIndex(r.pathName);
    std::unique_ptr<ComicSingleChapterVieModel> s;
    if (r.curentIndex >= 1 && r.curentIndex < r.pictureCount()) {
        s = sameChapter(r, r.curentIndex - 1);
    } else {
        if (a <= 0 || a - 1 >= content.chapterArray().size() || !content.canCrossInto(*content.chapterArray().at(a - 1), -1))
            return nullptr;
        s = content.preventPageViewModelForChapter(*content.chapterArray().at(a - 1));
    }
    fetchForPage(*s, false);
    if (a > 0 && s->curentIndex == 0 && a - 1 < content.chapterArray().size())
        content.preventPageViewModelForChapter(*content.chapterArray().at(a - 1));
    return s;
}

void ComicReaderLeftRightPagerViewController::showEndTips(bool forward)
{
    ComicEndTips::show(this, *m_readerViewModel, forward);
}

ComicSinglePagerViewController *
ComicReaderLeftRightPagerViewController::makePage(std::unique_ptr<ComicSingleChapterVieModel> model) const
{
    auto *page = new ComicSinglePagerViewController(std::move(model));
    page->setMenuShown(&m_readerViewModel->showCommonMenu());
    return page;
}

platform::ViewController *ComicReaderLeftRightPagerViewController::viewControllerBefore(platform::PageViewController *,
                                                                                        platform::ViewController *)
{
    std::unique_ptr<ComicSingleChapterVieModel> model = getPreventViewModel();
    if (!model) {
        showEndTips(false);
        return nullptr;
    }
    return makePage(std::move(model));
}

platform::ViewController *ComicReaderLeftRightPagerViewController::viewControllerAfter(platform::PageViewController *,
                                                                                       platform::ViewController *)
{
    std::unique_ptr<ComicSingleChapterVieModel> model = getNextPagerViewModel();
    if (!model) {
        showEndTips(true);
        return nullptr;
    }
    return makePage(std::move(model));
}

void ComicReaderLeftRightPagerViewController::willTransitionTo(platform::PageViewController *,
                                                               const QList<platform::ViewController *> &)
{
    m_pageIsAnimating = true;
}

void ComicReaderLeftRightPagerViewController::didFinishAnimating(platform::PageViewController *, bool finished,
                                                                 const QList<platform::ViewController *> &, bool completed)
{
    Log::info(QStringLiteral("-----------  pageViewController "));
    if (finished || completed)
        m_pageIsAnimating = false;
    if (completed) {
        Log::info(QStringLiteral("-----------  vc count = %1").arg(viewControllers().size()));
        animationCommplate();
    }
}

void ComicReaderLeftRightPagerViewController::turn(bool forward)
{
    if (m_pageIsAnimating || !shownPage())
        return;
    Log::info(QStringLiteral("-----------%1  vc count = %2")
                  .arg(forward ? QStringLiteral("next") : QStringLiteral("prev"))
                  .arg(viewControllers().size()));
    std::unique_ptr<ComicSingleChapterVieModel> model = forward ? getNextPagerViewModel() : getPreventViewModel();
    if (!model) {
        showEndTips(forward);
        return;
    }
    m_pageIsAnimating = true;
    const QPointer<ComicReaderLeftRightPagerViewController> self(this);
    setViewControllers({makePage(std::move(model))}, forward ? NavigationDirection::Forward : NavigationDirection::Reverse,
                       true, [self, forward](bool) {
                           if (!self)
                               return;
                           Log::info(forward ? QStringLiteral("--------  pagingNext ")
                                             : QStringLiteral("--------  pagingPrev "));
                           self->m_pageIsAnimating = false;
                           self->animationCommplate();
                       });
}

void ComicReaderLeftRightPagerViewController::pagingNext()
{
    turn(true);
}

void ComicReaderLeftRightPagerViewController::pagingPrev()
{
    turn(false);
}

void ComicReaderLeftRightPagerViewController::animationCommplate()
{
    ComicSinglePagerViewController *shown = shownPage();
    m_readerViewModel->readerPagerAnimationCommplate(shown ? &shown->viewModel() : nullptr);
    if (shown)
        predecodeAround(shown->viewModel());
}

void ComicReaderLeftRightPagerViewController::predecodeAround(const ComicSingleChapterVieModel &page) const
{
    const QSize pixels = (const_cast<ComicReaderLeftRightPagerViewController *>(this)->view()->bounds().size()
                          * platform::Device::scale())
                             .toSize();
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();
    for (const qint64 index : {page.curentIndex + 1, page.curentIndex - 1}) {
        if (!page.hasPicture(index))
            continue;
        const QString file = pictures.imagePath(page.chapterPictures->at(index), page.comicId, page.pathName);
        if (!file.isNull())
            ComicPictureDecoder::shared().request(file, pixels, ComicPictureDecoder::Priority::Neighbour, this, {});
    }
}

void ComicReaderLeftRightPagerViewController::doubleTapAt(QPointF point)
{
    if (ComicSinglePagerViewController *shown = shownPage())
        shown->scrollView()->tapHandler(shown->scrollView()->mapFrom(view(), point));
}

bool ComicReaderLeftRightPagerViewController::shownPictureIsHere() const
{
    const ComicSinglePagerViewController *shown = shownPage();
    if (!shown)
        return false;
    const ComicSingleChapterVieModel &page = shown->viewModel();
    const QString url = page.pictureUrl();
    return !url.isEmpty()
           && ComicChapterPicturesService::sharedInstance().imageExistAt(url, m_readerViewModel->model()->comicId,
                                                                         page.pathName);
}

void ComicReaderLeftRightPagerViewController::checkCanRemoveLoadingView()
{
    if (!m_loading.isShown())
        return;
    // Once the overlay has given up, only the picture itself arriving clears it.
    if (m_loading.isFailed()) {
        if (shownPictureIsHere()) {
            shownPage()->loadImage();
            m_loading.finish(0.9);
        }
        return;
    }
    ComicsContentViewModel &content = m_readerViewModel->contentLeftRightViewModel();
    const QPointer<ComicReaderLeftRightPagerViewController> self(this);
    if (!content.failureMessage().isNull()) {
        m_loading.fail(content.failureMessage(), [self] {
            if (self)
                self->m_readerViewModel->contentLeftRightViewModel().retry();
        });
        return;
    }
    m_loading.creep(0.7);
    ComicSinglePagerViewController *shown = shownPage();
    if (!shown)
        return;
    const ComicSingleChapterVieModel &page = shown->viewModel();
    const QString url = page.pictureUrl();
    if (shownPictureIsHere()) {
        shown->loadImage();
        m_loading.finish(0.9);
        return;
    }
    const bool cannotCome = !url.isEmpty() && !ComicChapterPicturesService::networkAllowsFetch();
    if (!cannotCome && !m_loading.isStalled())
        return;
    m_loading.fail(localText(cannotCome ? QStringLiteral("没有网络") : QStringLiteral("图片加载失败")),
                   [self, url, pathName = page.pathName] {
                       if (!self)
                           return;
                       ComicsContentViewModel &model = self->m_readerViewModel->contentLeftRightViewModel();
                       if (url.isEmpty())
                           model.retry();
                       else
                           ComicChapterPicturesService::sharedInstance().fetchImage(url, model.model().comicId, pathName,
                                                                                    true);
                       self->reload();
                   });
}
