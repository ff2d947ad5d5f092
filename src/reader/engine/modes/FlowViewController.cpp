/*
 * Lays a whole chapter out as one tall page inside a scrolling strip and works out from the scroll
 * offset which lines are on screen. showChapter() fills m_lines and m_textHeight, which turning,
 * position and progress all read, so it has to run after each change of the held chapter. A turn
 * scrolls within the chapter until its edge and then swaps in the neighbouring chapter. When a
 * scroll or a swap ends, animationCommplate() reports the visible lines as the current page.
 * m_pageIsAnimating is up while the strip moves and blocks further turns until that report.
 */
#include "reader/engine/modes/FlowViewController.h"

#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/PagerDecoratorPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace {

constexpr qreal kTop = SinglePagerViewController::kTopMargin;
constexpr qreal kBottom = SinglePagerViewController::kBottomMargin;

} // namespace

FlowViewController *FlowViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new FlowViewController(std::move(readerViewModel));
}

FlowViewController::FlowViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : HeldPageMode(std::move(readerViewModel))
{
}

void FlowViewController::viewDidLoad()
{
    // Made before the base class's viewDidLoad(), which adds the footer over the strip and paints
    // the strip's background with the view's.
    m_pageScrollView = makePageStrip();
    m_pageScrollView->setFrame(view()->bounds().adjusted(0, kTop, 0, -kBottom));
    HeldPageMode::viewDidLoad();
    const QPointer<FlowViewController> self(this);
    connect(m_pageScrollView, &platform::ScrollView::contentOffsetChanged, this, [self] {
        // Offsets set by showChapter() are not scrolling. Any other change raises the flag, and
        // the footer follows the lines at each step; the end of the scroll lowers it.
        if (!self || self->m_inLayout || !self->m_currentPageViewModel)
            return;
        self->m_pageIsAnimating = true;
        const SinglePagerVieModel shown = self->visiblePage();
        if (self->footer())
            self->footer()->fillContent(&shown);
    });
    reload();
}

void FlowViewController::viewDidLayoutSubviews()
{
    HeldPageMode::viewDidLayoutSubviews();
    const QRectF strip = view()->bounds().adjusted(0, kTop, 0, -kBottom);
    // Without this test every layout pass would lay the whole chapter out again.
    if (!m_pageScrollView || m_pageScrollView->frame() == strip)
        return;
    m_pageScrollView->setFrame(strip);
    if (m_currentPageViewModel)
        reload();
}

QList<SinglePagerViewController *> FlowViewController::shownPages() const
{
    if (!m_page)
        return {};
    return {m_page};
}

qreal FlowViewController::viewportHeight() const
{
    return m_pageScrollView->frame().height();
}

// Zero for a chapter shorter than the screen, so such a chapter counts as being at its top and its
// end at once.
qreal FlowViewController::maximumOffset() const
{
    return qMax<qreal>(0, m_textHeight - viewportHeight());
}

// A binary search, which relies on the lines being in order from top to bottom. With bottoms at
// 20, 40 and 60, `y` = 40 gives index 2 and `y` = 60 gives 3, the count.
qsizetype FlowViewController::lineBelow(qreal y) const
{
    const auto line = std::partition_point(m_lines.cbegin(), m_lines.cend(),
                                           [y](const LaidOutLine &l) { return l.bottom() <= y; });
    return line - m_lines.cbegin();
}

void FlowViewController::reload()
{
    if (!isViewLoaded())
        return;
    // A chapter already held with its text is kept, so a change of size lays it out again without
    // fetching it.
    if (!holdsUsablePage())
        setCurrentPage(readerViewModel().contentViewModel().currentPageViewModelForSize(pageTextSize()));
    if (!m_currentPageViewModel)
        return;
    showChapter(Place::ReadingPosition);
    animationCommplate();
}

void FlowViewController::showChapter(Place place)
{
    if (m_page) {
        dropPage(m_page);
        m_page = nullptr;
    }
    const SinglePagerVieModel &chapter = *m_currentPageViewModel;
    const qreal width = chapter.layoutSize.width() > 0 ? chapter.layoutSize.width() : pageTextSize().width();
    // The unlimited height keeps the engine from stopping at a page's end: all lines of the
    // chapter come back.
    m_lines = m_engine.layoutLines(chapter.content, width, std::numeric_limits<qreal>::max());
    m_textHeight = m_lines.isEmpty() ? 0 : m_lines.last().bottom();

    // The page screen draws the whole chapter; its margins lie outside the strip.
    SinglePagerVieModel laidOut(chapter);
    laidOut.layoutSize = QSizeF(width, qMax(m_textHeight, viewportHeight()));
    m_page = makePageScreen(laidOut);
    // Moved up by the top margin, so that the text starts at strip offset 0 and the tops in
    // m_lines can serve as scroll offsets.
    m_page->view()->setFrame(QRectF(0, -kTop, m_pageScrollView->frame().width(), laidOut.layoutSize.height() + kTop + kBottom));
    adoptPage(m_page, m_pageScrollView->contentContainer());

    qreal y = 0;
    if (place == Place::End) {
        y = maximumOffset();
    } else if (place == Place::ReadingPosition) {
        const std::shared_ptr<ReadingRecord> &record = readerViewModel().contentViewModel().readingRecord();
        // The stored position counts only within its own chapter; for another chapter, or a page
        // without text, the strip starts at the top.
        if (record && record->articleId == chapter.articleId && chapter.contentType == SinglePagerVieModel::TextPage) {
            // The line that holds the position: with lines covering 0-30 and 30-55, position 30
            // belongs to the second, since a line's end is exclusive.
            const auto line = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                           [&](const LaidOutLine &l) { return l.end() > record->pos; });
            if (line != m_lines.cend())
                y = qMin(line->top, maximumOffset());
        }
    }
    m_inLayout = true;
    m_pageScrollView->setContentSize(QSizeF(m_pageScrollView->frame().width(), laidOut.layoutSize.height()));
    m_pageScrollView->setContentOffset(QPointF(0, y));
    m_inLayout = false;
}

SinglePagerVieModel FlowViewController::visiblePage() const
{
    SinglePagerVieModel page(*m_currentPageViewModel);
    if (page.contentType != SinglePagerVieModel::TextPage || m_lines.isEmpty())
        return page;
    const qreal y = m_pageScrollView->contentOffset().y();
    // Past the last line, as in the empty space under a short text, the last line stands in.
    const qsizetype first = qMin(lineBelow(y), m_lines.size() - 1);
    qsizetype last = first;
    // A line cut by the screen's bottom edge is counted as shown.
    while (last + 1 < m_lines.size() && m_lines.at(last + 1).top < y + viewportHeight())
        ++last;
    const int start = m_lines.at(first).start;
    const int end = m_lines.at(last).end();
    page.range = {quint64(start), quint64(end - start)};
    // Where the chapter gives no length, its content's length is used. With 1000 characters and
    // lines from 250 to 400 on screen, the footer reads "25.00% - 40.00%".
    const double length = double(page.length > 0 ? page.length : quint64(page.content.length()));
    if (length > 0)
        page.percent = QString::asprintf("%.2f%% - %.2f%%", start * 100 / length, end * 100 / length);
    return page;
}

void FlowViewController::animationCommplate()
{
    m_pageIsAnimating = false;
    if (!m_currentPageViewModel) {
        readerViewModel().readerPagerAnimationCommplate(nullptr);
        return;
    }
    const SinglePagerVieModel shown = visiblePage();
    if (footer())
        footer()->fillContent(&shown);
    readerViewModel().readerPagerAnimationCommplate(&shown);
}

void FlowViewController::turnToChapter(std::unique_ptr<SinglePagerVieModel> chapter, Place place)
{
    // Null at the book's ends; the present chapter and its offset then stay as they are.
    if (!chapter)
        return;
    setCurrentPage(std::move(chapter));
    showChapter(place);
    animationCommplate();
}

void FlowViewController::pagingNext()
{
    Log::info(QStringLiteral("===> next"));
    if (m_pageIsAnimating || !m_currentPageViewModel)
        return;
    const qreal y = m_pageScrollView->contentOffset().y();
    // Half a unit of slack, so a fractional offset just short of the end still counts as the end.
    if (y < maximumOffset() - 0.5) {
        // The line the screen's bottom cuts (or the first below it) comes to the top.
        const qsizetype cut = lineBelow(y + viewportHeight());
        qreal target = cut < m_lines.size() ? m_lines.at(cut).top : maximumOffset();
        // A picture taller than the screen.
        if (target <= y + 0.5)
            target = y + viewportHeight();
        m_pageIsAnimating = true;
        scrollStripTo(m_pageScrollView, qMin(target, maximumOffset()));
        return;
    }
    turnToChapter(neighbourOrTips(*m_currentPageViewModel, true), Place::Top);
}

void FlowViewController::pagingPrev()
{
    Log::info(QStringLiteral("===> preve"));
    if (m_pageIsAnimating || !m_currentPageViewModel)
        return;
    const qreal y = m_pageScrollView->contentOffset().y();
    if (y > 0.5) {
        // The screen that ends where this one begins: its top is the first whole line.
        const qreal from = y - viewportHeight();
        // With the same sizes and `y` = 180, `from` is 80 and the first line starting there or
        // later is at 90. The screen then shows 90 to 190, overlapping a little rather than
        // skipping a line.
        const auto line = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                       [from](const LaidOutLine &l) { return l.top >= from - 0.5; });
        qreal target = line != m_lines.cend() ? line->top : from;
        // No line starts between `from` and the present top, as inside a tall picture, so the
        // strip goes back by exactly one screen.
        if (target >= y - 0.5)
            target = from;
        m_pageIsAnimating = true;
        scrollStripTo(m_pageScrollView, qMax<qreal>(0, target));
        return;
    }
    turnToChapter(neighbourOrTips(*m_currentPageViewModel, false), Place::End);
}
