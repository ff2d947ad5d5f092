/*
 * Shows novels as a row of turning pages with dots below, one page per novel. configureWithItems
 * builds the pages, hands them to the scroll view and starts the timer for three novels or more. A
 * turn by the timer, by the scroll view or by the dots stops the timer, brings the other control
 * into step and starts the timer again. The dots hold the page from which the next one is worked
 * out, and page i always stands for m_items[i], so a tap needs to report only its index.
 */
#include "library/tablet/LibCommentCollectionReusableView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/PageDotsView.h"
#include "library/records/BookLibNovel.h"
#include "library/tablet/BlurImageView.h"
#include "library/tablet/CircularScrollView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <chrono>

namespace {

std::chrono::milliseconds turnPeriod()
{
    // Multiplied before the cast, so a fraction of a second is kept: 2.5 would give 2500 ms.
    return std::chrono::milliseconds(qint64(LibCommentCollectionReusableView::kTurnSeconds * 1000));
}

} // namespace

LibCommentCollectionReusableView::LibCommentCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_circularScrollView(new CircularScrollView),
      m_pageControl(new PageDotsView)
{
    m_circularScrollView->setBackgroundColor(Palette::bandGrey);
    m_circularScrollView->setPageWidth(kPageWidth);
    m_circularScrollView->setUserInteractionEnabled(false);
    m_circularScrollView->setPageChanged([this](qint64 page) { updatePageControlWithPage(page); });
    m_circularScrollView->setPageTapped([this](qint64 page) { itemsButtonTap(page); });
    addSubview(m_circularScrollView);
    addSubview(m_pageControl);
    m_pageControl->setPageIndicatorTintColor(QColor(170, 170, 170)); // light grey
    m_pageControl->setCurrentPageIndicatorTintColor(Qt::white);
    m_pageControl->setPageTapped([this](qint64) { pageControlValueDidChange(); });
}

LibCommentCollectionReusableView::~LibCommentCollectionReusableView()
{
    // The timer's callback uses this object, so it is stopped before the members go.
    stopTurnpageTimer();
    m_delegate = nullptr;
}

void LibCommentCollectionReusableView::layoutSubviews()
{
    m_circularScrollView->setFrame(bounds());
    // The dots lie over the lowest 37 of the pages: at a height of 180 they start at 143. They are
    // raised so that the scroll view does not cover them.
    m_pageControl->setFrame(QRectF(0, bounds().height() - 37, bounds().width(), 37));
    m_pageControl->raise();
}

bool LibCommentCollectionReusableView::needsConfigure(const QVariantList &items) const
{
    return getConfigItemsCount() != items.size();
}

qint64 LibCommentCollectionReusableView::currentPage() const
{
    return m_circularScrollView->currentPage();
}

void LibCommentCollectionReusableView::configureWithItems(const QVariantList &items, const QVariantList &homePushItems)
{
    if (items.isEmpty()) {
        m_circularScrollView->setUserInteractionEnabled(false);
        return;
    }
    m_circularScrollView->setUserInteractionEnabled(true);
    // Set before the pages are built, because buildViews reads m_items.
    m_items = items;
    m_homePushItems = homePushItems;
    // The old pages go now: none of them is handling an event of its own here.
    for (const QPointer<platform::View> &page : std::as_const(m_viewsArray))
        delete page.data();
    m_viewsArray.clear();
    for (platform::View *page : buildViews(kPageWidth))
        m_viewsArray << page;
    m_circularScrollView->setPageCount(m_viewsArray.size());
    // An index outside the array gives a null page instead of an error.
    m_circularScrollView->setPageProvider([this](qint64 index) -> platform::View * { return m_viewsArray.value(int(index)); });
    m_pageControl->setNumberOfPages(items.size());
    m_pageControl->setCurrentPage(0);
    m_circularScrollView->setCurrentPage(0);
    // A timer already running (a page changed by hand) keeps running whatever the count.
    if (items.size() >= 3)
        startTurnpageTimer();
    // Comes last, when the page count, the provider and the first page are all set.
    m_circularScrollView->reloadData();
}

QList<platform::View *> LibCommentCollectionReusableView::buildViews(qreal pageWidth)
{
    // Before the first layout the bounds have no height, so the banner's usual 180 is used.
    const qreal height = bounds().height() > 0 ? bounds().height() : 180;
    QList<platform::View *> pages;
    for (int i = 0; i < m_items.size(); ++i) {
        const BookLibNovelDetail novel(m_items.at(i));
        // Made without a parent: configureWithItems keeps the pages and deletes them when it next
        // rebuilds.
        auto *page = new platform::View(QRectF(0, 0, pageWidth, height));
        page->setTag(i);
        page->setBackgroundColor(Palette::bandGrey);

        auto *blur = new BlurImageView(page);
        blur->setFrame(QRectF(2, 10, pageWidth - 4, height - 20));
        blur->layer()->setCornerRadius(5);
        blur->layer()->setMasksToBounds(true);
        // A half-black tint stands in until the cover arrives, then gives way to the blurred
        // image. If the cover fails to load, the tint stays.
        blur->setBlurTintColor(QColor(0, 0, 0, 128));
        blur->setFramesCount(3);
        blur->setBlurAmount(0.7);

        auto *cover = new platform::ImageView(page);
        cover->setFrame(QRectF(15, 30, 90, 120));
        // The cover may arrive after a rebuild has deleted this page; the pointer is then null and
        // the image is dropped.
        QPointer<BlurImageView> blurred(blur);
        CoverImageLoader::load(cover, novel.novelCover(), QImage(), [blurred](const QImage &image, bool ok) {
            if (!blurred || !ok)
                return;
            // The blur frames are made from the base image and then animated, so these steps keep
            // their order.
            blurred->setBaseImage(image);
            blurred->generateBlurFramesWithCompletion();
            blurred->setBlurTintColor(Qt::transparent);
            blurred->blurInAnimationWithDuration(1.0);
        });

        // The text starts at 125, which leaves 15 free on the right: a page 400 wide gives 260 of
        // text, ending at 385.
        const qreal textWidth = pageWidth - 90 - 50;
        auto *title = new platform::Label(QRectF(125, 30, textWidth, 21), page);
        title->setFont(AppFont::hyQiHei(14));
        title->setTextColor(Qt::white);
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        title->setText(novel.novelName());

        // Starts 10 below the title and ends 20 above the page's bottom: at a height of 180 it is
        // 99 high and ends at 160.
        auto *intro = new platform::Label(QRectF(125, 61, textWidth, height - 81), page);
        intro->setFont(AppFont::hyQiHei(14));
        intro->setTextColor(Qt::white);
        intro->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        intro->setNumberOfLines(4);
        intro->setText(novel.intro());
        pages << page;
    }
    return pages;
}

void LibCommentCollectionReusableView::startTurnpageTimer()
{
    if (m_turnpageTimer.isActive())
        return;
    m_turnpageTimer.start(turnPeriod(), false, [this] { autoTurnPageInLoop(); });
}

void LibCommentCollectionReusableView::stopTurnpageTimer()
{
    m_turnpageTimer.stop();
}

void LibCommentCollectionReusableView::autoTurnPageInLoop()
{
    // startTurnpageTimer does nothing while the timer is active, so it is stopped first to be sure
    // of a fresh, full period.
    stopTurnpageTimer();
    const qint64 count = getConfigItemsCount();
    if (count > 0) {
        // Wraps after the last page: with 5 novels, page 2 leads to 3 and page 4 back to 0.
        const qint64 next = m_pageControl->currentPage() + 1 < count ? m_pageControl->currentPage() + 1 : 0;
        m_pageControl->setCurrentPage(next);
        m_circularScrollView->setCurrentPage(next, true);
    }
    startTurnpageTimer();
}

void LibCommentCollectionReusableView::updatePageControlWithPage(qint64 page)
{
    stopTurnpageTimer();
    m_pageControl->setCurrentPage(page);
    startTurnpageTimer();
}

void LibCommentCollectionReusableView::pageControlValueDidChange()
{
    stopTurnpageTimer();
    // The target is read from the dots, which by now stand on the chosen page.
    m_circularScrollView->setCurrentPage(m_pageControl->currentPage(), true);
    startTurnpageTimer();
}

void LibCommentCollectionReusableView::itemsButtonTap(qint64 tag)
{
    // Passes the banner itself along, so that the receiver can look the index up in the items
    // these pages were built from.
    if (m_delegate)
        m_delegate->libCommentCollectionReusableViewTap(this, tag, 1);
}
