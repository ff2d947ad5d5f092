#include "reader/engine/modes/InfinitePagerViewController.h"

#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QPointer>

InfinitePagerViewController *InfinitePagerViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new InfinitePagerViewController(std::move(readerViewModel));
}

InfinitePagerViewController::InfinitePagerViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : HeldPageMode(std::move(readerViewModel))
{
}

void InfinitePagerViewController::viewDidLoad()
{
    m_pageScrollView = makePageStrip();
    HeldPageMode::viewDidLoad();
    const QPointer<InfinitePagerViewController> self(this);
    connect(m_pageScrollView, &platform::ScrollView::contentOffsetChanged, this, [self] {
        if (self)
            self->scrollViewDidScroll();
    });
    reload();
}

void InfinitePagerViewController::viewDidLayoutSubviews()
{
    HeldPageMode::viewDidLayoutSubviews();
    if (!m_pageScrollView || m_pageScrollView->frame() == view()->bounds())
        return;
    m_pageScrollView->setFrame(view()->bounds());
    // Pages are as tall as the strip: the strip is built again around the held page.
    if (!m_pageVCList.isEmpty())
        reload();
}

QSizeF InfinitePagerViewController::pageTextSize() const
{
    const QSizeF size = layoutOrScreenSize(readerViewModel().layoutSize().value());
    return QSizeF(size.width() - kTextWidthInset, size.height() - kTextHeightInset);
}

qreal InfinitePagerViewController::pageHeight() const
{
    return m_pageScrollView->frame().height();
}

QList<SinglePagerViewController *> InfinitePagerViewController::shownPages() const
{
    QList<SinglePagerViewController *> visible;
    if (!m_pageScrollView)
        return visible;
    const QRectF window = m_pageScrollView->visibleContentRect();
    for (SinglePagerViewController *page : m_pageVCList)
        if (page->view()->frame().intersects(window))
            visible << page;
    return visible;
}

void InfinitePagerViewController::reload()
{
    if (!isViewLoaded())
        return;
    if (!holdsUsablePage()) {
        setCurrentPage(readerViewModel().contentViewModel().currentPageViewModelForSize(pageTextSize()));
        fillContent();
    }
    clearAllCells();
    placePage(std::make_unique<SinglePagerVieModel>(*m_currentPageViewModel), 0);
    layoutCellPosition();
    loadPreventVCIfNeed();
    loadNextVCIfNeed();
}

SinglePagerViewController *InfinitePagerViewController::placePage(std::unique_ptr<SinglePagerVieModel> page, qsizetype at)
{
    SinglePagerViewController *screen = makePageScreen(*page);
    screen->view()->setFrame(QRectF(QPointF(0, 0), m_pageScrollView->frame().size()));
    m_pageVCList.insert(at, screen);
    adoptPage(screen, m_pageScrollView->contentContainer());
    return screen;
}

void InfinitePagerViewController::clearAllCells()
{
    const QList<SinglePagerViewController *> pages = m_pageVCList;
    m_pageVCList.clear();
    for (SinglePagerViewController *page : pages)
        dropPage(page);
    m_inLayout = true;
    m_pageScrollView->setContentSize(m_pageScrollView->frame().size());
    m_pageScrollView->setContentOffset(QPointF(0, 0));
    m_inLayout = false;
}

void InfinitePagerViewController::layoutCellPosition()
{
    const QSizeF size = m_pageScrollView->frame().size();
    for (qsizetype i = 0; i < m_pageVCList.size(); ++i)
        m_pageVCList[i]->view()->setFrame(QRectF(QPointF(0, i * size.height()), size));
    m_inLayout = true;
    m_pageScrollView->setContentSize(QSizeF(size.width(), size.height() * qMax<qsizetype>(1, m_pageVCList.size())));
    m_inLayout = false;
}

bool InfinitePagerViewController::loadPreventVCIfNeed()
{
    if (m_pageVCList.isEmpty())
        return false;
    std::unique_ptr<SinglePagerVieModel> previous = readerViewModel().contentViewModel().preventPageViewModelOf(
        m_pageVCList.first()->singlePagerVieModel());
    if (!previous)
        return false;
    placePage(std::move(previous), 0);
    layoutCellPosition();
    // The pages on screen stay where they were.
    m_inLayout = true;
    m_pageScrollView->setContentOffset(m_pageScrollView->contentOffset() + QPointF(0, pageHeight()));
    m_inLayout = false;
    shiftRunningScroll(pageHeight());
    return true;
}

bool InfinitePagerViewController::loadNextVCIfNeed()
{
    if (m_pageVCList.isEmpty())
        return false;
    std::unique_ptr<SinglePagerVieModel> next = readerViewModel().contentViewModel().nextPageViewModelOf(
        m_pageVCList.last()->singlePagerVieModel());
    if (!next)
        return false;
    placePage(std::move(next), m_pageVCList.size());
    layoutCellPosition();
    return true;
}

void InfinitePagerViewController::scrollViewDidScroll()
{
    if (m_inLayout)
        return;
    m_pageIsAnimating = true;
    addCellIfNeed();
}

void InfinitePagerViewController::addCellIfNeed()
{
    QList<SinglePagerViewController *> visible = shownPages();
    if (visible.isEmpty())
        return;
    if (visible.last() == m_pageVCList.last())
        loadNextVCIfNeed();
    if (visible.first() == m_pageVCList.first())
        loadPreventVCIfNeed();
    visible = shownPages();
    if (visible.isEmpty())
        return;
    const SinglePagerVieModel &lowest = visible.last()->singlePagerVieModel();
    if (!m_currentPageViewModel || m_currentPageViewModel->articleId != lowest.articleId
        || m_currentPageViewModel->range != lowest.range) {
        setCurrentPage(std::make_unique<SinglePagerVieModel>(lowest));
        fillContent();
    }
}

void InfinitePagerViewController::animationCommplate()
{
    m_pageIsAnimating = false;
    removeHeadCellIfNeed();
    removeTailCellIfNeed();
    readerViewModel().readerPagerAnimationCommplate(m_currentPageViewModel.get());
}

void InfinitePagerViewController::removeHeadCellIfNeed()
{
    const QList<SinglePagerViewController *> visible = shownPages();
    if (visible.isEmpty())
        return;
    const qsizetype first = indexOf(visible.first());
    if (first < 2)
        return;
    for (qsizetype i = 0; i < first - 1; ++i)
        dropPage(m_pageVCList.takeFirst());
    layoutCellPosition();
    m_inLayout = true;
    m_pageScrollView->setContentOffset(m_pageScrollView->contentOffset() - QPointF(0, (first - 1) * pageHeight()));
    m_inLayout = false;
    shiftRunningScroll(-(first - 1) * pageHeight());
}

void InfinitePagerViewController::removeTailCellIfNeed()
{
    const QList<SinglePagerViewController *> visible = shownPages();
    if (visible.isEmpty())
        return;
    const qsizetype last = indexOf(visible.last());
    if (last + 3 >= m_pageVCList.size() - 1)
        return;
    while (m_pageVCList.size() > last + 3)
        dropPage(m_pageVCList.takeLast());
    layoutCellPosition();
}

void InfinitePagerViewController::scrollTo(qreal y)
{
    scrollStripTo(m_pageScrollView, y);
}

void InfinitePagerViewController::pagingNext()
{
    Log::info(QStringLiteral("===> next"));
    const QList<SinglePagerViewController *> visible = shownPages();
    if (visible.isEmpty())
        return;
    qsizetype n = indexOf(visible.last());
    if (n + 1 < m_pageVCList.size()) {
        scrollTo(m_pageVCList[n + 1]->view()->frame().y());
        return;
    }
    if (visible.size() > 1) {
        scrollTo(m_pageVCList[n]->view()->frame().y());
        return;
    }
    if (loadNextVCIfNeed()) {
        scrollTo(m_pageVCList[n + 1]->view()->frame().y());
        return;
    }
    // The book's last page: the same tips as the curl modes, and auto reading ends.
    neighbourOrTips(m_pageVCList[n]->singlePagerVieModel(), true);
}

void InfinitePagerViewController::pagingPrev()
{
    Log::info(QStringLiteral("===> preve"));
    const QList<SinglePagerViewController *> visible = shownPages();
    if (visible.isEmpty())
        return;
    const qsizetype i = indexOf(visible.first());
    if (i > 0) {
        scrollTo(m_pageVCList[i - 1]->view()->frame().y());
        return;
    }
    if (m_pageScrollView->contentOffset().y() > 0 || loadPreventVCIfNeed()) {
        scrollTo(0);
        return;
    }
    // The book's first page, already at its top.
    neighbourOrTips(m_pageVCList[i]->singlePagerVieModel(), false);
}
