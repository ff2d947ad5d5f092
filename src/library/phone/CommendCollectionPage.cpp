#include "library/phone/CommendCollectionPage.h"

#include "foundation/lists/LibraryCommendPagerFooterView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/UIColorExtension.h"
#include "library/phone/CommendHeaderCollectionReusableView.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/phone/TopPushCollectionReusableView.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/View.h"

#include <chrono>

namespace {

const QString kTitleHeader = QStringLiteral("title_header");
const QString kFooter = QStringLiteral("commend_footer");

qreal screenWidth()
{
    return platform::Device::screenSize().width();
}

} // namespace

CommendCollectionPage::CommendCollectionPage(QString analyticsPageName, QString carouselIdentifier)
    : m_analyticsPageName(std::move(analyticsPageName)), m_carouselIdentifier(std::move(carouselIdentifier))
{
}

CommendCollectionPage::~CommendCollectionPage()
{
    stopTimer();
}

QSizeF CommendCollectionPage::tileSize(int columns, qreal titleRoom)
{
    const qreal w = (screenWidth() - 50) / columns;
    return QSizeF(w, w * 85 / 68 + titleRoom);
}

qreal CommendCollectionPage::carouselHeight()
{
    return screenWidth() * 160 / 414;
}

void CommendCollectionPage::viewDidLoad()
{
    LibrarySinglePagerViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorExtension::colorWithHexString(QStringLiteral("#999999")));
    m_collectionView = new QKCollectionView(QRectF(QPointF(), view()->frame().size()));
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerSupplementaryClass<TopPushCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, m_carouselIdentifier);
    m_collectionView->registerSupplementaryClass<CommendHeaderCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kTitleHeader);
    m_collectionView->registerSupplementaryClass<LibraryCommendPagerFooterView>(
        platform::CollectionElementKind::sectionFooter, kFooter);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout())) {
        flow->setMinimumInteritemSpacing(10);
        flow->setMinimumLineSpacing(10);
    }
    m_collectionView->setEnableRefresh(true);
    m_collectionView->setEnableLoadMore(false);
    QPointer<CommendCollectionPage> self(this);
    m_collectionView->setWhenRefreshStart([self] {
        if (self)
            self->reloadFromNetwork();
    });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    view()->addSubview(m_collectionView);
    if (nothingToShow())
        UIViewControllerHudTips::hud_show(this);
}

void CommendCollectionPage::viewDidLayoutSubviews()
{
    LibrarySinglePagerViewController::viewDidLayoutSubviews();
    if (m_collectionView)
        m_collectionView->setFrame(QRectF(QPointF(), view()->frame().size()));
}

void CommendCollectionPage::endLoadingIndicators()
{
    UIViewControllerHudTips::hud_hide(this);
    m_collectionView->finishLoading();
}

int CommendCollectionPage::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return sectionCount();
}

int CommendCollectionPage::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return itemCount(section);
}

platform::CollectionReusableView *
CommendCollectionPage::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                         const platform::IndexPath &indexPath)
{
    const int section = indexPath.section;
    if (kind == platform::CollectionElementKind::sectionFooter) {
        auto *footer = static_cast<LibraryCommendPagerFooterView *>(
            collectionView->dequeueReusableSupplementaryView(kind, kFooter, indexPath));
        if (section == sectionCount() - 1)
            footer->configStyle2();
        else
            footer->configStyle1();
        return footer;
    }
    if (section == 0) {
        auto *header = static_cast<TopPushCollectionReusableView *>(
            collectionView->dequeueReusableSupplementaryView(kind, m_carouselIdentifier, indexPath));
        bindCarousel(header);
        header->openNovelBlock = [](qint64 novelId) { StoreFrontNavigation::openNovel(novelId); };
        header->openLinkUrlBlock = [](const QString &address) { StoreFrontNavigation::openLinkUrl(address); };
        header->openAlbumlBlock = [](qint64 albumId) { StoreFrontNavigation::openAlbum(albumId); };
        QPointer<CommendCollectionPage> self(this);
        header->openComiclBlock = [self](qint64 comicId) {
            if (self)
                self->openComic(comicId);
        };
        m_topPush = header;
        return header;
    }
    auto *header = static_cast<CommendHeaderCollectionReusableView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kTitleHeader, indexPath));
    header->titleLabel()->setText(sectionTitle(section));
    if (std::function<void()> more = moreAction(section)) {
        header->moreButton()->setHidden(false);
        header->setMoreBlock([more](CommendHeaderCollectionReusableView *) { more(); });
    }
    return header;
}

QSizeF CommendCollectionPage::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                     const platform::IndexPath &indexPath)
{
    return itemSize(indexPath.section);
}

QSizeF CommendCollectionPage::referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                                              platform::CollectionViewLayout *, int section)
{
    if (section == 0)
        return QSizeF(screenWidth(), carouselHeight());
    return QSizeF(collectionView->frame().width(), 35);
}

QSizeF CommendCollectionPage::referenceSizeForFooterInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                              int section)
{
    return QSizeF(screenWidth(), section == sectionCount() - 1 ? 44 : 10);
}

platform::EdgeInsets CommendCollectionPage::insetForSectionAtIndex(platform::CollectionView *,
                                                                   platform::CollectionViewLayout *, int section)
{
    return section == 0 ? platform::EdgeInsets() : platform::EdgeInsets{10, 10, 10, 10};
}

void CommendCollectionPage::viewDidAppear(bool animated)
{
    LibrarySinglePagerViewController::viewDidAppear(animated);
    if (!m_timerRunning) {
        m_timerRunning = true;
        scheduleFlip(++m_timerGeneration);
    }
    platform::Analytics::shared().beginLogPageView(m_analyticsPageName);
}

void CommendCollectionPage::viewDidDisappear(bool animated)
{
    LibrarySinglePagerViewController::viewDidDisappear(animated);
    stopTimer();
    platform::Analytics::shared().endLogPageView(m_analyticsPageName);
}

void CommendCollectionPage::stopTimer()
{
    m_timerRunning = false;
    ++m_timerGeneration; // a flip already scheduled finds itself stale
}

void CommendCollectionPage::scheduleFlip(quint64 generation)
{
    using namespace std::chrono;
    platform::MainClock::after(
        duration_cast<nanoseconds>(duration<double>(kFlipSeconds)),
        [this, generation] {
            if (generation != m_timerGeneration)
                return;
            doFlip();
            scheduleFlip(generation);
        },
        this);
}

void CommendCollectionPage::doFlip()
{
    if (m_topPush)
        m_topPush->flipNext();
}
