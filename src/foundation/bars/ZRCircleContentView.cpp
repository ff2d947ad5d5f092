/*
 * Puts the pages into a horizontal scroll view and turns its offset into reports for the delegate.
 * Each addAll, including the constructor's, makes a new scroll view, restores the page from
 * m_selectBtnIndex and connects its signals. Offset changes lead to scrollViewDidScroll, which
 * also keeps m_selectBtnIndex current; a released drag leads through settle to
 * scrollViewDidEndDecelerating.
 */
#include "foundation/bars/ZRCircleContentView.h"

#include "foundation/bars/ZRCircleContentScrollView.h"
#include "foundation/bars/ZRCirclePaging.h"
#include "foundation/values/AppFont.h"
#include "platform/Dispatch.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

#include <QFontMetricsF>

#include <cmath>

ZRCircleContentView::ZRCircleContentView(const QRectF &frame, const QList<platform::View *> &views,
                                         const QStringList &buttonNames, QWidget *parent)
    : platform::View(frame, parent), m_views(views), m_barButtonNames(buttonNames)
{
    addAll(platform::Screen::statusBarOrientation());
}

ZRCircleContentView::~ZRCircleContentView()
{
    m_delegate = nullptr;
}

ZRCircleContentView *ZRCircleContentView::scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                                          const QStringList &buttonNames, QWidget *parent)
{
    return new ZRCircleContentView(frame, views, buttonNames, parent);
}

double ZRCircleContentView::getScreenWidth() const
{
    return frame().width();
}

double ZRCircleContentView::getScreenHeight() const
{
    return frame().height();
}

void ZRCircleContentView::addAll(int orientation)
{
    m_orientation = orientation;
    addContentScroll2();
}

void ZRCircleContentView::addContentScroll2()
{
    const double w = getScreenWidth();
    const double h = getScreenHeight();
    const int count = int(m_barButtonNames.size());
    // The pages move into the new scroll view before the old one goes, so they live on.
    QPointer<platform::ScrollView> previous = m_contentscroll;
    platform::ScrollView *scroll = ZRCirclePaging::makePagingArea(bounds(), m_views, count, h);
    // Deletion waits for the event loop, so a rebuild started from one of the old view's own
    // signals does not destroy it in mid-call.
    if (previous)
        previous->deleteLater();
    m_contentscroll = scroll;
    addSubview(scroll);
    // Set before the signals are connected, so restoring a page is not reported as a drag. Index 2
    // at a width of 700 gives an offset of 1400.
    scroll->setContentOffset(QPointF(m_selectBtnIndex * w, 0));
    connect(scroll, &platform::ScrollView::contentOffsetChanged, this,
            [this] { platform::Dispatch::mainAsync(this, [this] { scrollViewDidScroll(); }); });
    connect(scroll, &platform::ScrollView::willBeginDragging, this, [this, scroll] {
        // Rounded to the nearest page, since a drag may catch the pages just short of rest: 1390
        // at a width of 700 counts as page 2, where truncation would give 1. A width of 0 gives
        // page 0 instead of a division by zero.
        const double width = getScreenWidth();
        m_dragStartPage = width > 0 ? int(std::lround(scroll->contentOffset().x() / width)) : 0;
    });
    connect(scroll, &platform::ScrollView::didEndDragging, this, [this](bool) { settle(); });
}

void ZRCircleContentView::settle()
{
    QPointer<platform::ScrollView> scroll = m_contentscroll;
    ZRCirclePaging::settle(this, scroll, getScreenWidth(), int(m_barButtonNames.size()), m_dragStartPage, kSettleSeconds,
                           [this, scroll] {
                               // A rebuild since made another scroll view: its rest is not this one.
                               if (scroll && scroll == m_contentscroll)
                                   scrollViewDidEndDecelerating();
                           });
}

void ZRCircleContentView::scrollViewDidScroll()
{
    platform::ScrollView *scroll = m_contentscroll;
    const double width = getScreenWidth();
    if (!scroll || width <= 0)
        return;
    const double x = scroll->contentOffset().x();
    // Truncated, so 1390 at a width of 700 is still page 1 while the position sent below is about
    // 198.6. A pull of less than a page before the first one gives index 0 with a negative
    // position.
    m_selectBtnIndex = int(x / width);
    // Pages move sideways only. A further change signal raised by this correction finds y at 0, so
    // it does not repeat.
    if (scroll->contentOffset().y() != 0)
        scroll->setContentOffset(QPointF(x, 0));
    if (m_delegate)
        m_delegate->changeHeadBarSlider(x / width * 100, m_selectBtnIndex);
}

void ZRCircleContentView::scrollViewDidEndDecelerating()
{
    platform::ScrollView *scroll = m_contentscroll;
    const double width = getScreenWidth();
    if (!scroll || width <= 0)
        return;
    const int index = int(scroll->contentOffset().x() / width);
    // The position is the slider's left edge. On page 2 with a title 40 wide it is 200 + 30 - 10 =
    // 220, and a slider of 40 + 20 then centres on 250, the middle of the third tab. A page
    // without a name measures as 0 wide.
    const double w = QFontMetricsF(AppFont::hyQiHei(17)).horizontalAdvance(m_barButtonNames.value(index));
    if (m_delegate)
        m_delegate->headBarSlider(index * 100 + (100 - w) * 0.5 - 10, 0, index);
}

ZRCircleContentScrollView *ZRCircleContentView::contentView() const
{
    return m_contentView;
}

void ZRCircleContentView::setContentView(ZRCircleContentScrollView *page)
{
    // Kept only as a guarded pointer, which reads null once the page is destroyed.
    m_contentView = page;
}

platform::ScrollView *ZRCircleContentView::contentscroll() const
{
    return m_contentscroll;
}
