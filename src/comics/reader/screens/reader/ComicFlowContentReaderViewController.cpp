#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/screens/reader/ComicEndTips.h"
#include "comics/reader/screens/reader/ComicPictureDecoder.h"
#include "comics/reader/screens/reader/ComicPictureSize.h"
#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"
#include "comics/reader/screens/reader/ComicReaderFooterView.h"
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace {

// The strip: a press that becomes no drag is a tap on the reader's page layer, whose
// recognisers above the strip hear it.
class StripCollectionView : public platform::CollectionView {
public:
    using CollectionView::CollectionView;

protected:
    void tapAt(const QPointF &contentPoint) override
    {
        Q_UNUSED(contentPoint)
        platform::recognizeTapAbove(this);
    }
};

} // namespace

ComicFlowContentReaderViewController *
ComicFlowContentReaderViewController::instanceWithViewModel(std::shared_ptr<ComicsReaderViewModel> model)
{
    return new ComicFlowContentReaderViewController(std::move(model));
}

ComicFlowContentReaderViewController::ComicFlowContentReaderViewController(std::shared_ptr<ComicsReaderViewModel> model)
    : m_readerViewModel(std::move(model))
{
    Q_ASSERT(m_readerViewModel);
}

ComicFlowContentReaderViewController::~ComicFlowContentReaderViewController()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    m_timer.stop();
    m_loading.close();
}

std::optional<platform::IndexPath> ComicFlowContentReaderViewController::indexPath() const
{
    QMutexLocker lock(&m_indexPathLock);
    return m_indexPath;
}

void ComicFlowContentReaderViewController::setIndexPath(const std::optional<platform::IndexPath> &path)
{
    QMutexLocker lock(&m_indexPathLock);
    m_indexPath = path;
}

qreal ComicFlowContentReaderViewController::cellHeight(const QString &url, qreal width, qreal fallback)
{
    const QSizeF announced = ComicPictureSize::fromUrl(url);
    if (announced.width() <= 0)
        return fallback;
    return width * announced.height() / announced.width();
}

void ComicFlowContentReaderViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    m_scrollView = new platform::ScrollView(view()->bounds(), view());
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_collectionView = new StripCollectionView(view()->bounds());
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    auto *layout = static_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout());
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_collectionView->registerClass<ComicReaderCollectionViewCell>(ComicReaderCollectionViewCell::kReuseIdentifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_scrollView->addContentSubview(m_collectionView);
    m_footer = new ComicReaderFooterView(view());
    m_footer->followMenu(m_readerViewModel->showCommonMenu());

    connect(m_collectionView, &platform::ScrollView::willBeginDragging, this, [this] { dragBegan(); });
    connect(m_collectionView, &platform::ScrollView::didEndDragging, this, [this](bool decelerate) { dragEnded(decelerate); });
    connect(m_collectionView, &platform::ScrollView::didEndDecelerating, this, [this] { scrollStopped(); });
    // While the strip moves without stopping (a fling, a long drag), the decoding ahead
    // follows it each half screen, so the pictures coming in are decoded before they show.
    connect(m_collectionView, &platform::ScrollView::contentOffsetChanged, this, [this](QPointF offset) {
        if (qAbs(offset.y() - m_decodedAheadAt) >= m_collectionView->frame().height() / 2)
            decodeAhead();
    });

    reSetCollectionViewFrame();

    const QPointer<ComicFlowContentReaderViewController> self(this);
    platform::NotificationCenter::defaultCenter().observe(
        this, ComicChapterPicturesService::kDownloadFinishNotification, [self](const platform::Notification &notice) {
            // Posted where the download ended.
            platform::Dispatch::mainAsync(self, [self, info = notice.userInfo] {
                if (self)
                    self->pictureArrived(info);
            });
        });
    ComicsReaderViewModel &model = *m_readerViewModel;
    m_bindings << model.reloadSignal().subscribe([self](const auto &) {
        platform::Dispatch::mainAsync(self, [self] {
            if (self)
                self->reloadRequested();
        });
    });
    m_bindings << model.pagingNextSignal().subscribe([self](const auto &) {
        Log::info(QStringLiteral("===> next"));
        if (self)
            self->pagingNext();
    });
    m_bindings << model.pagingPrevSignal().subscribe([self](const auto &) {
        Log::info(QStringLiteral("===> preve"));
        if (self)
            self->pagingPrev();
    });
    m_loading.show();
}

void ComicFlowContentReaderViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (!m_timer.isActive())
        m_timer.start(std::chrono::seconds(2), true, [this] { updateTime(); });
}

void ComicFlowContentReaderViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    reload();
}

void ComicFlowContentReaderViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_timer.stop();
}

void ComicFlowContentReaderViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    if (view()->bounds().size() == m_laidOutSize)
        return;
    reSetCollectionViewFrame();
    m_needScroll = true;
    reload();
}

void ComicFlowContentReaderViewController::reSetCollectionViewFrame()
{
    const QRectF bounds = view()->bounds();
    m_laidOutSize = bounds.size();
    m_scrollView->setFrame(bounds);
    const QSizeF zoomed(bounds.width() * m_scale, bounds.height() * m_scale);
    m_collectionView->setFrame(QRectF(QPointF(), zoomed));
    m_scrollView->setContentSize(zoomed);
    m_collectionView->collectionViewLayout()->invalidateLayout();
    m_collectionView->reloadData();
    m_footer->setFrame(
        QRectF(0, bounds.height() - ComicReaderFooterView::kHeight, bounds.width(), ComicReaderFooterView::kHeight));
    m_footer->raise();
}

QString ComicFlowContentReaderViewController::pictureUrl(const platform::IndexPath &path) const
{
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const auto chapter = content.getComicChaps(path.section);
    if (!chapter)
        return {};
    const auto pictures = content.getPicturesByPathName(chapter->pathName);
    return pictures && path.row >= 0 && path.row < pictures->size() ? pictures->at(path.row) : QString();
}

int ComicFlowContentReaderViewController::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return int(m_readerViewModel->contentViewModel().chapterArray().size());
}

int ComicFlowContentReaderViewController::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return m_readerViewModel->contentViewModel().pictureCount(section);
}

QSizeF ComicFlowContentReaderViewController::sizeForItemAtIndexPath(platform::CollectionView *,
                                                                    platform::CollectionViewLayout *,
                                                                    const platform::IndexPath &indexPath)
{
    const QSizeF screen = view()->bounds().size();
    return QSizeF(screen.width(), cellHeight(pictureUrl(indexPath), screen.width(), screen.height())) * m_scale;
}

QSize ComicFlowContentReaderViewController::pixelsFor(const platform::IndexPath &path) const
{
    const QSizeF screen = m_laidOutSize;
    const QSizeF points = QSizeF(screen.width(), cellHeight(pictureUrl(path), screen.width(), screen.height())) * m_scale;
    return (points * platform::Device::scale()).toSize();
}

platform::CollectionViewCell *
ComicFlowContentReaderViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                             const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ComicReaderCollectionViewCell *>(
        collectionView->dequeueReusableCell(ComicReaderCollectionViewCell::kReuseIdentifier, indexPath));
    cell->tipLabel()->setText(QString::number(indexPath.row + 1));
    cell->imageView()->setImage(QImage());
    cell->setPictureKey(QString());
    loadCellImage(cell, indexPath);
    return cell;
}

void ComicFlowContentReaderViewController::loadCellImage(ComicReaderCollectionViewCell *cell, const platform::IndexPath &path)
{
    if (cell->hasImage())
        return;
    const QString url = pictureUrl(path);
    if (url.isEmpty())
        return;
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const qint64 comicId = content.model().comicId;
    const QString pathName = content.getComicChaps(path.section)->pathName;
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();
    const QString file = pictures.imagePath(url, comicId, pathName);
    if (file.isNull()) {
        pictures.fetchImage(url, comicId, pathName, true);
        return;
    }
    const QSize pixels = pixelsFor(path);
    const QString key = QStringLiteral("%1|%2x%3").arg(file).arg(pixels.width()).arg(pixels.height());
    if (const QImage image = ComicPictureDecoder::shared().cached(file, pixels); !image.isNull()) {
        cell->imageView()->setImage(image);
        cell->setPictureKey(key);
        return;
    }
    if (cell->pictureKey() == key)
        return; // on its way
    cell->setPictureKey(key);
    const QPointer<ComicReaderCollectionViewCell> target(cell);
    const int number = path.row + 1;
    ComicPictureDecoder::shared().request(file, pixels, ComicPictureDecoder::Priority::Visible, cell,
                                          [target, key, number](const QImage &image) {
                                              if (!target || target->pictureKey() != key)
                                                  return;
                                              if (!image.isNull())
                                                  target->imageView()->setImage(image);
                                              else
                                                  target->showUnshowable(number);
                                          });
}

void ComicFlowContentReaderViewController::loadImageForVisibleCells(bool prefetch)
{
    const QList<platform::IndexPath> visible = m_collectionView->indexPathsForVisibleItems();
    for (const platform::IndexPath &path : visible) {
        if (auto *cell = static_cast<ComicReaderCollectionViewCell *>(m_collectionView->cellForItemAtIndexPath(path)))
            loadCellImage(cell, path);
    }
    if (prefetch && !m_upNeedScroll && !visible.isEmpty())
        prefetchAfter(*std::max_element(visible.cbegin(), visible.cend()));
    decodeAhead();
}

QString ComicFlowContentReaderViewController::pictureFile(const platform::IndexPath &path) const
{
    const QString url = pictureUrl(path);
    if (url.isEmpty())
        return {};
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    return ComicChapterPicturesService::sharedInstance().imagePath(url, content.model().comicId,
                                                                   content.getComicChaps(path.section)->pathName);
}

void ComicFlowContentReaderViewController::decodeAhead()
{
    const QSizeF screen = m_collectionView->frame().size();
    // Not held back while a scroll back is due, as the downloads ahead are: that flag
    // stays up for good when every list was on the device from the start (no reload
    // ever clears it), and decoding files already here costs no network.
    if (screen.isEmpty() || m_laidOutSize.isEmpty())
        return;
    const QPointF offset = m_collectionView->contentOffset();
    m_decodedAheadAt = offset.y();
    const QRectF around(offset.x(), offset.y() - screen.height() * kDecodeAbove, screen.width(),
                        screen.height() * (1 + kDecodeAbove + kDecodeBelow));
    const qreal centre = offset.y() + screen.height() / 2;
    QList<platform::CollectionViewLayoutAttributes> near;
    for (const platform::CollectionViewLayoutAttributes &element :
         m_collectionView->collectionViewLayout()->layoutAttributesForElementsInRect(around)) {
        if (element.elementKind.isEmpty() && !m_collectionView->cellForItemAtIndexPath(element.indexPath))
            near << element;
    }
    // The nearest first: the pool takes equal priorities in the order asked.
    std::sort(near.begin(), near.end(), [centre](const auto &a, const auto &b) {
        return qAbs(a.frame.center().y() - centre) < qAbs(b.frame.center().y() - centre);
    });
    for (const platform::CollectionViewLayoutAttributes &element : std::as_const(near)) {
        const QString file = pictureFile(element.indexPath);
        if (!file.isNull())
            ComicPictureDecoder::shared().request(file, pixelsFor(element.indexPath),
                                                  ComicPictureDecoder::Priority::Neighbour, this, {});
    }
}

void ComicFlowContentReaderViewController::prefetchAfter(const platform::IndexPath &last)
{
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const int count = content.pictureCount(last.section);
    for (int ahead = 1; ahead <= 2; ++ahead) {
        const int row = last.row + ahead;
        if (row < count)
            prefetchPicture(last.section, row);
        else
            prefetchPicture(last.section + 1, row - count);
    }
}

void ComicFlowContentReaderViewController::prefetchPicture(qint64 section, int row)
{
    const platform::IndexPath path{int(section), row};
    const QString url = pictureUrl(path);
    if (url.isEmpty())
        return;
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const qint64 comicId = content.model().comicId;
    const QString pathName = content.getComicChaps(section)->pathName;
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();
    const QString file = pictures.imagePath(url, comicId, pathName);
    if (file.isNull())
        pictures.fetchImage(url, comicId, pathName, true);
    else
        ComicPictureDecoder::shared().request(file, pixelsFor(path), ComicPictureDecoder::Priority::Neighbour, this, {});
}

std::optional<platform::IndexPath> ComicFlowContentReaderViewController::itemUnderCentre() const
{
    const QRectF frame = m_collectionView->frame();
    const QPointF centre = m_collectionView->contentOffset() + QPointF(frame.width() / 2, frame.height() / 2);
    const auto found = m_collectionView->collectionViewLayout()->layoutAttributesForElementsInRect(
        QRectF(centre, QSizeF(1, 1)));
    for (const platform::CollectionViewLayoutAttributes &element : found) {
        if (element.elementKind.isEmpty())
            return element.indexPath;
    }
    return std::nullopt;
}

void ComicFlowContentReaderViewController::reloadRequested()
{
    m_collectionView->reloadData();
    if (m_readerViewModel->isShowCommonMenu())
        m_needScroll = true;
    if (m_upNeedScroll && m_readerViewModel->contentViewModel().checkPreChapterLoaded()) {
        m_needScroll = true;
        m_upNeedScroll = false;
    }
    if (m_needScroll)
        setIndexPath(std::nullopt);
    reload();
}

void ComicFlowContentReaderViewController::scrollToIndexPath(const platform::IndexPath &path)
{
    const auto element = m_collectionView->collectionViewLayout()->layoutAttributesForItemAtIndexPath(path);
    if (!element)
        return;
    const qreal maxY = std::max<qreal>(0, m_collectionView->contentSize().height() - m_collectionView->frame().height());
    m_collectionView->setContentOffset(QPointF(0, std::clamp<qreal>(element->frame.top(), 0, maxY)));
}

void ComicFlowContentReaderViewController::reload()
{
    if (!isViewLoaded())
        return;
    ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    // The reading record names a chapter; its section is known once the chapter list is.
    // Taken before, it would be the first chapter's, and stay so.
    if (!indexPath() && !content.chapterArray().isEmpty())
        setIndexPath(content.getRecordIndexPath());
    if (!indexPath()) {
        checkCanRemoveLoadingView();
        return;
    }
    const platform::IndexPath path = *indexPath();
    if (m_needScroll) {
        m_collectionView->reloadData();
        if (path.row < content.pictureCount(path.section))
            scrollToIndexPath(path);
        if (!m_zoomPoint.isNull()) {
            const QSizeF screen = view()->bounds().size();
            const QSizeF zoomed = m_scrollView->contentSize();
            m_scrollView->setContentOffset(QPointF(std::clamp<qreal>(m_zoomPoint.x() * m_scale - screen.width() / 2, 0,
                                                                     std::max<qreal>(0, zoomed.width() - screen.width())),
                                                   std::clamp<qreal>(m_zoomPoint.y() * m_scale - screen.height() / 2, 0,
                                                                     std::max<qreal>(0, zoomed.height() - screen.height()))));
            m_zoomPoint = QPointF();
        }
        updateFooter();
        m_needScroll = false;
    }
    checkCanRemoveLoadingView();
    moveWindow();
}

void ComicFlowContentReaderViewController::moveWindow()
{
    const auto path = indexPath();
    ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    if (!path || path->section == content.curSection())
        return;
    // The model asks for lists only where the network gate allows; stored ones are read
    // whatever the network.
    const qint64 section = path->section;
    if (section < content.curSection()) {
        if (content.formostSection() > 0 && section - content.formostSection() <= 1) {
            content.setCurSection(section);
            m_upNeedScroll = true;
        } else if (section < content.formostSection()) {
            content.setCurSection(section);
        }
    } else if (content.lastSection() - section <= 1) {
        content.setCurSection(section);
    }
}

void ComicFlowContentReaderViewController::dragBegan()
{
    loadImageForVisibleCells(false);
}

void ComicFlowContentReaderViewController::dragEnded(bool willDecelerate)
{
    if (!willDecelerate) {
        scrollStopped();
        return;
    }
    const auto previous = indexPath();
    if (const auto centre = itemUnderCentre())
        setIndexPath(centre);
    const auto path = indexPath();
    if (path) {
        if (const auto chapter = m_readerViewModel->contentViewModel().getComicChaps(path->section)) {
            updateFooter();
            if (!previous || previous->section != path->section)
                m_readerViewModel->contentViewModel().pageToPos(path->row, chapter->pathName, chapter->serialId);
        }
    }
    reload();
}

void ComicFlowContentReaderViewController::scrollStopped()
{
    if (const auto centre = itemUnderCentre())
        setIndexPath(centre);
    loadImageForVisibleCells(true);
    const auto path = indexPath();
    ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    if (path) {
        if (const auto chapter = content.getComicChaps(path->section)) {
            content.pageToPos(path->row, chapter->pathName, chapter->serialId);
            content.saveVisitRecordToServer(chapter->pathName, chapter->serialId);
            updateFooter();
        }
    }
    reload();
}

void ComicFlowContentReaderViewController::scrollBy(qreal dy)
{
    const qreal maxY = std::max<qreal>(0, m_collectionView->contentSize().height() - m_collectionView->frame().height());
    const QPointF from = m_collectionView->contentOffset();
    const qreal y = std::clamp<qreal>(from.y() + dy, 0, maxY);
    if (qFuzzyCompare(y + 1, from.y() + 1)) {
        showEndTips(dy > 0);
        return;
    }
    m_collectionView->setContentOffset(QPointF(from.x(), y));
    scrollStopped();
}

void ComicFlowContentReaderViewController::pagingNext()
{
    if (isViewLoaded())
        scrollBy(view()->bounds().height() * kPageStep);
}

void ComicFlowContentReaderViewController::pagingPrev()
{
    if (isViewLoaded())
        scrollBy(-view()->bounds().height() * kPageStep);
}

void ComicFlowContentReaderViewController::showEndTips(bool forward)
{
    ComicEndTips::show(this, *m_readerViewModel, forward);
}

void ComicFlowContentReaderViewController::doubleTapAt(QPointF point)
{
    if (qFuzzyCompare(m_scale, kMinScale)) {
        m_zoomPoint = m_scrollView->contentOffset() + point;
        setScale(kMaxScale);
    } else {
        m_zoomPoint = QPointF();
        setScale(kMinScale);
    }
}

void ComicFlowContentReaderViewController::setScale(double scale)
{
    m_scale = std::clamp(scale, kMinScale, kMaxScale);
    if (!isViewLoaded())
        return;
    reSetCollectionViewFrame();
    if (m_scale == kMinScale)
        m_scrollView->setContentOffset(QPointF());
    m_needScroll = true;
    reload();
}

void ComicFlowContentReaderViewController::updateFooter()
{
    const auto path = indexPath();
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const auto chapter = path ? content.getComicChaps(path->section) : nullptr;
    if (!chapter)
        return;
    m_footer->setReadingLine(chapter->chapterTitle, path->row + 1, content.pictureCount(path->section));
}

void ComicFlowContentReaderViewController::updateTime()
{
    m_footer->updateTime();
    if (m_loading.isShown())
        checkCanRemoveLoadingView();
}

void ComicFlowContentReaderViewController::pictureArrived(const QVariantMap &userInfo)
{
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    if (userInfo.value(QStringLiteral("comicId")).toLongLong() != content.model().comicId)
        return;
    loadImageForVisibleCells(false);
    const auto path = indexPath();
    const auto chapter = path ? content.getComicChaps(path->section) : nullptr;
    if (chapter && userInfo.value(QStringLiteral("pathName")).toString() == chapter->pathName)
        checkCanRemoveLoadingView();
}

bool ComicFlowContentReaderViewController::shownPictureIsHere() const
{
    const ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const auto path = indexPath();
    if (!path || path->section >= content.chapterArray().size())
        return false;
    const QString url = pictureUrl(*path);
    return !url.isEmpty()
           && ComicChapterPicturesService::sharedInstance().imageExistAt(url, content.model().comicId,
                                                                         content.getComicChaps(path->section)->pathName);
}

void ComicFlowContentReaderViewController::checkCanRemoveLoadingView()
{
    if (!m_loading.isShown())
        return;
    // Once the overlay has given up, only the picture itself arriving clears it.
    if (m_loading.isFailed()) {
        if (shownPictureIsHere()) {
            loadImageForVisibleCells(false);
            m_loading.finish(0.95);
        }
        return;
    }
    ComicsFlowContentViewModel &content = m_readerViewModel->contentViewModel();
    const QPointer<ComicFlowContentReaderViewController> self(this);
    const auto retryModel = [self] {
        if (self)
            self->m_readerViewModel->contentViewModel().retry();
    };
    if (!content.failureMessage().isNull()) {
        m_loading.fail(content.failureMessage(), retryModel);
        return;
    }
    const bool before = content.checkPreChapterLoaded();
    m_loading.creep(0.5);
    const auto path = indexPath();
    if (!before || !path || path->section >= content.chapterArray().size())
        return;
    m_loading.creep(0.8);
    if (!shownPictureIsHere()) {
        const QString url = pictureUrl(*path);
        const auto chapter = content.getComicChaps(path->section);
        const bool cannotCome = !url.isEmpty() && !ComicChapterPicturesService::networkAllowsFetch();
        if (cannotCome || m_loading.isStalled()) {
            const QString message = cannotCome ? localText(QStringLiteral("没有网络"))
                                               : localText(QStringLiteral("图片加载失败"));
            m_loading.fail(message, [self, url, pathName = chapter->pathName] {
                if (!self)
                    return;
                ComicsFlowContentViewModel &model = self->m_readerViewModel->contentViewModel();
                if (url.isEmpty())
                    model.retry();
                else
                    ComicChapterPicturesService::sharedInstance().fetchImage(url, model.model().comicId, pathName, true);
            });
        }
        return;
    }
    loadImageForVisibleCells(false);
    m_loading.finish(0.95);
}
