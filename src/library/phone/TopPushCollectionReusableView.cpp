/*
 * Shows novels and banners as one horizontal strip of full-size pages with dots, fed by whichever
 * view model was bound last. Binding picks the content type, reloads the strip and follows the
 * model's reload signal. The strip asks this view for counts and cells, and a tap travels back
 * through the cell's stored id or link to one of the handlers. Novels come first in the numbering,
 * so a banner's index is its row less the number of novels. The scroll offset is what moves the
 * dots, both after a drag and during an automatic flip.
 */
#include "library/phone/TopPushCollectionReusableView.h"

#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/PageDotsView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/LibraryCommendPagerViewModel.h"
#include "library/phone/LibrarySelectionCommendPagerViewModel.h"
#include "library/phone/StoreFrontAnswers.h"
#include "library/phone/TopPushCollectionViewCell.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageView.h"

#include <cmath>

namespace {

const QString kTopPushCell = QStringLiteral("top_push_cell");
const QString kHomePushCell = QStringLiteral("top_push_home_push_cell");

// One section of items side by side, each exactly as large as the strip.
class StripLayout : public platform::CollectionViewLayout {
public:
    // Frames are worked out once per layout pass from the strip's current size and cached for the
    // queries below. At a width of 375, item 2 starts at x = 750. Without a data source the list
    // stays empty.
    void prepareLayout() override
    {
        m_frames.clear();
        platform::CollectionView *strip = collectionView();
        m_page = strip->frame().size();
        const int count = strip->dataSource() ? strip->dataSource()->numberOfItemsInSection(strip, 0) : 0;
        for (int i = 0; i < count; ++i)
            m_frames.append(QRectF(QPointF(i * m_page.width(), 0), m_page));
    }
    QList<platform::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const override
    {
        QList<platform::CollectionViewLayoutAttributes> found;
        for (int i = 0; i < m_frames.size(); ++i) {
            // Frames that only touch the rectangle's edge don't count, so a strip resting exactly
            // on a page yields that one item and not its neighbours.
            if (m_frames.at(i).intersects(rect))
                found.append({platform::IndexPath::forItem(i, 0), m_frames.at(i), {}});
        }
        return found;
    }
    std::optional<platform::CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const platform::IndexPath &path) const override
    {
        // A path outside the cached frames gets no attributes, which also covers a path that
        // outlived a reload to fewer items.
        if (path.section != 0 || path.item() < 0 || path.item() >= m_frames.size())
            return std::nullopt;
        return platform::CollectionViewLayoutAttributes{path, m_frames.at(path.item()), {}};
    }
    QSizeF collectionViewContentSize() const override { return QSizeF(m_frames.size() * m_page.width(), m_page.height()); }
    // Scrolling changes only the origin of the bounds, so the cached frames stay valid. A new size
    // changes the page width and with it each item's place.
    bool shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const override { return newBounds.size() != m_page; }

private:
    QList<QRectF> m_frames;
    QSizeF m_page;
};

} // namespace

TopPushHomePushCollectionViewCell::TopPushHomePushCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_bookCover(new platform::ImageView(StoreFrontStyle::defaultCover()))
{
    setBackgroundColor(Qt::white);
    m_bookCover->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_bookCover);
}

void TopPushHomePushCollectionViewCell::layoutSubviews()
{
    contentView()->setFrame(bounds());
    m_bookCover->setFrame(bounds());
}

// Link and type are kept as text because their meaning depends on each other and on the page. They
// are interpreted only at the tap, in didSelectItemAtIndexPath.
void TopPushHomePushCollectionViewCell::fillDate(const QVariantMap &banner)
{
    CoverImageLoader::load(m_bookCover, StoreFrontAnswers::textOf(banner, QStringLiteral("imgUrl")), QImage());
    m_link = StoreFrontAnswers::textOf(banner, QStringLiteral("link"));
    m_type = StoreFrontAnswers::textOf(banner, QStringLiteral("type"));
}

// The pending load is cancelled before the picture is cleared, so a late answer for the old banner
// can't appear on the next one.
void TopPushHomePushCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_bookCover);
    m_bookCover->setImage({});
    m_link = QLatin1String("");
}

TopPushCollectionReusableView::TopPushCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_collectionView(new platform::CollectionView(QRectF(), std::make_unique<StripLayout>())),
      m_pageControl(new PageDotsView)
{
    setBackgroundColor(Qt::white);
    m_collectionView->setBackgroundColor(Qt::white);
    // The dots tell the page; a bar under them at each turn would only flicker.
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->registerClass<TopPushCollectionViewCell>(kTopPushCell);
    m_collectionView->registerClass<TopPushHomePushCollectionViewCell>(kHomePushCell);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    addSubview(m_collectionView);
    addSubview(m_pageControl);
    connect(m_collectionView, &platform::ScrollView::didEndDragging, this, [this](bool) { settlePage(); });
    // During a drag the dots hold still; they follow once the finger is off and the strip settles.
    // Rounding down means a forward turn is counted only on arrival: at a width of 375, offset 700
    // is still page 1 and 750 is page 2. The width test avoids dividing by zero before the first
    // layout.
    connect(m_collectionView, &platform::ScrollView::contentOffsetChanged, this, [this](QPointF offset) {
        const qreal width = m_collectionView->frame().width();
        if (!m_collectionView->isDragging() && width > 0)
            m_pageControl->setCurrentPage(qint64(std::floor(offset.x() / width)));
    });
}

TopPushCollectionReusableView::~TopPushCollectionReusableView()
{
    // The subscribed callbacks capture this view, so they must end before its members go.
    m_subscription.dispose();
}

void TopPushCollectionReusableView::layoutSubviews()
{
    m_collectionView->setFrame(bounds());
    // The dots lie over the lowest 20 points of the strip, which itself fills the whole view.
    m_pageControl->setFrame(QRectF(0, bounds().height() - 20, bounds().width(), 20));
}

// Empty on the selection page and before binding. Tap handling relies on this to tell whether
// novels lead the strip.
QVariantList TopPushCollectionReusableView::topPushNovels() const
{
    if (m_contentType == Recommend && m_libraryCommendPagerViewModel)
        return m_libraryCommendPagerViewModel->topPushList();
    return {};
}

QVariantList TopPushCollectionReusableView::banners() const
{
    if (m_contentType == Recommend && m_libraryCommendPagerViewModel)
        return m_libraryCommendPagerViewModel->topPushhomePushList();
    if (m_contentType == Selection && m_librarySelectionCommendPagerViewModel)
        return m_librarySelectionCommendPagerViewModel->vipTopPushhomePushList();
    return {};
}

QVariantList TopPushCollectionReusableView::items() const
{
    return topPushNovels() + banners();
}

// Model and content type are set before the reload, because the lists are chosen by both. A null
// model leaves the strip empty.
void TopPushCollectionReusableView::bindViewModel(const std::shared_ptr<LibraryCommendPagerViewModel> &viewModel)
{
    m_libraryCommendPagerViewModel = viewModel;
    m_contentType = Recommend;
    reloadStrip();
    if (viewModel)
        followReloads(viewModel->reloadSignal().subscribe([this](qint64 value) {
            // Only the value 0 rebuilds the strip; other values of the signal are ignored here.
            if (value == 0)
                reloadStrip();
        }));
}

void TopPushCollectionReusableView::bindSelectionViewModel(const std::shared_ptr<LibrarySelectionCommendPagerViewModel> &viewModel)
{
    m_contentType = Selection;
    m_librarySelectionCommendPagerViewModel = viewModel;
    reloadStrip();
    if (viewModel)
        followReloads(viewModel->reloadSignal().subscribe([this](qint64 value) {
            if (value == 0)
                reloadStrip();
        }));
}

void TopPushCollectionReusableView::followReloads(const platform::reactive::Disposable &subscription)
{
    // One subscription at a time; it ends with the header.
    m_subscription.dispose();
    m_subscription = subscription.disposedWith(this);
}

// Returns to the first page, since an old offset could lie beyond a shorter list. The dots are
// reset directly as well, because the offset handler ignores changes made while a drag is under
// way.
void TopPushCollectionReusableView::reloadStrip()
{
    m_collectionView->reloadData();
    m_collectionView->setContentOffset(QPointF(0, 0));
    m_pageControl->setNumberOfPages(items().size());
    m_pageControl->setCurrentPage(0);
}

void TopPushCollectionReusableView::flipNext()
{
    const qint64 count = items().size();
    const qreal width = m_collectionView->frame().width();
    if (count == 0 || width <= 0)
        return;
    // The dots supply the current page. With 3 items and page 2 showing, (2 + 1) % 3 gives 0, so
    // the strip runs back to the start. The dots aren't set here; they follow the animated offset.
    const qint64 next = (m_pageControl->currentPage() + 1) % count;
    m_collectionView->setContentOffset(QPointF(next * width, 0), true);
}

void TopPushCollectionReusableView::settlePage()
{
    // Paging: a released strip comes to rest on the nearest whole item.
    const qreal width = m_collectionView->frame().width();
    const qint64 count = items().size();
    if (width <= 0 || count == 0)
        return;
    // Rounds to the nearest page, unlike the dots, which round down. At a width of 375, offset 600
    // is 1.6 pages and settles on page 2, at 750. A pull to -200 rounds to -1, and the clamp
    // brings it back to 0.
    const qint64 page = std::clamp<qint64>(qint64(std::lround(m_collectionView->contentOffset().x() / width)), 0, count - 1);
    m_collectionView->setContentOffset(QPointF(page * width, 0), true);
}

// Updating the dots here keeps their number equal to the count the strip was just given, even when
// the strip asks outside reloadStrip. The layout's prepareLayout comes through here too.
int TopPushCollectionReusableView::numberOfItemsInSection(platform::CollectionView *, int)
{
    const int count = int(items().size());
    m_pageControl->setNumberOfPages(count);
    return count;
}

platform::CollectionViewCell *TopPushCollectionReusableView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                    const platform::IndexPath &indexPath)
{
    const QVariantList novels = topPushNovels();
    const QVariantList shownBanners = banners();
    const int row = indexPath.item();
    if (row < novels.size()) {
        // The static cast holds because the constructor registered this class under this
        // identifier. The two must be changed together, and the same goes for the banner cell
        // below.
        auto *cell = static_cast<TopPushCollectionViewCell *>(collectionView->dequeueReusableCell(kTopPushCell, indexPath));
        cell->fillDate(novels.at(row).toMap());
        return cell;
    }
    auto *cell = static_cast<TopPushHomePushCollectionViewCell *>(
        collectionView->dequeueReusableCell(kHomePushCell, indexPath));
    const int banner = row - int(novels.size());
    // A row past both lists, possible if the model shrank after the count was taken, still returns
    // a cell but leaves it unfilled.
    if (banner >= 0 && banner < shownBanners.size())
        cell->fillDate(shownBanners.at(banner).toMap());
    return cell;
}

// Novel, album and comic mean the same on both pages; only the web kinds depend on the page. For
// example, "iosweb" opens on the selection page, or on the recommend page without novels, and does
// nothing once novels lead. "web" is the exact reverse. Unknown types give None.
TopPushCollectionReusableView::BannerAction
TopPushCollectionReusableView::bannerAction(const QString &type, qint64 contentType, bool hasTopPushNovels)
{
    if (type == QLatin1String("novel"))
        return BannerAction::Novel;
    if (type == QLatin1String("album"))
        return BannerAction::Album;
    if (type == QLatin1String("comic"))
        return BannerAction::Comic;
    const bool novelsLead = contentType == Recommend && hasTopPushNovels;
    if ((type == QLatin1String("iosweb") && !novelsLead) || (type == QLatin1String("web") && novelsLead))
        return BannerAction::WebPage;
    return BannerAction::None;
}

void TopPushCollectionReusableView::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                             const platform::IndexPath &indexPath)
{
    const QVariantList novels = topPushNovels();
    const int row = indexPath.item();
    if (row < novels.size()) {
        // The id comes from the cell on screen, so the tap opens what the reader sees. A missing
        // cell or one of the other class makes the cast null, and the tap does nothing.
        auto *cell = dynamic_cast<TopPushCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
        if (cell && openNovelBlock)
            openNovelBlock(cell->novelId());
        return;
    }
    const int banner = row - int(novels.size());
    if (banner < 0 || banner >= banners().size())
        return;
    auto *cell = dynamic_cast<TopPushHomePushCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell)
        return;
    // For novels, albums and comics the link carries the id. Wrapping it in a one-entry map lets
    // it be read by the same integer rule as ids in answers. The web case ignores this number and
    // passes on the link text.
    const qint64 id = NSDictionaryExtension::intForKey({{QStringLiteral("link"), cell->link()}}, QStringLiteral("link"));
    switch (bannerAction(cell->type(), m_contentType, !novels.isEmpty())) {
    case BannerAction::Novel:
        if (openNovelBlock)
            openNovelBlock(id);
        break;
    case BannerAction::Album:
        if (openAlbumlBlock)
            openAlbumlBlock(id);
        break;
    case BannerAction::Comic:
        if (openComiclBlock)
            openComiclBlock(id);
        break;
    case BannerAction::WebPage:
        if (openLinkUrlBlock)
            openLinkUrlBlock(cell->link());
        break;
    case BannerAction::None: break;
    }
}
