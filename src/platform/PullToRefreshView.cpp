#include "platform/PullToRefreshView.h"

#include "platform/Animation.h"
#include "platform/ScrollView.h"

namespace platform {

bool PullToRefreshDelegate::pullToRefreshShouldStartLoading(PullToRefreshView *)
{
    return true;
}
void PullToRefreshDelegate::pullToRefreshDidStartLoading(PullToRefreshView *)
{
}
void PullToRefreshDelegate::pullToRefreshDidFinishLoading(PullToRefreshView *)
{
}

PullToRefreshView::PullToRefreshView(ScrollView *scrollView, PullToRefreshDelegate *delegate)
    : m_scrollView(scrollView), m_delegate(delegate)
{
    scrollView->addSubview(this);
    connect(scrollView, &ScrollView::contentOffsetChanged, this, [this] { offsetChanged(); });
    connect(scrollView, &ScrollView::didEndDragging, this, [this] { draggingEnded(); });
    place();
}

PullToRefreshView::~PullToRefreshView() = default;

void PullToRefreshView::setExpandedHeight(qreal height)
{
    m_expandedHeight = height;
    place();
}

void PullToRefreshView::setContentView(View *view)
{
    if (view == m_contentView)
        return;
    delete m_contentView;
    m_contentView = view;
    if (view) {
        addSubview(view);
        view->setFrame(bounds());
        view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        if (auto *content = qobject_cast<PullToRefreshContentView *>(view))
            content->setState(m_state);
    }
}

void PullToRefreshView::place()
{
    if (!m_scrollView)
        return;
    // The header occupies the expanded height just above the content's top.
    setFrame(QRectF(0, -m_scrollView->contentOffset().y() - m_expandedHeight, m_scrollView->frame().width(), m_expandedHeight));
    if (m_contentView)
        m_contentView->setFrame(bounds());
}

void PullToRefreshView::setState(State state)
{
    m_state = state;
    if (auto *content = qobject_cast<PullToRefreshContentView *>(m_contentView))
        content->setState(state);
}

void PullToRefreshView::offsetChanged()
{
    place();
    if (!m_scrollView || !m_scrollView->isDragging() || (m_state != Normal && m_state != Ready))
        return;
    const qreal pulled = -(m_scrollView->contentOffset().y() + m_scrollView->contentInset().top);
    const State wanted = pulled > m_expandedHeight ? Ready : Normal;
    if (wanted != m_state)
        setState(wanted);
}

void PullToRefreshView::draggingEnded()
{
    if (m_state != Ready)
        return;
    if (m_delegate && !m_delegate->pullToRefreshShouldStartLoading(this)) {
        setState(Normal);
        return;
    }
    startLoading(true, true);
}

void PullToRefreshView::startLoading(bool expand, bool animated)
{
    if (m_state == Loading || !m_scrollView)
        return;
    setState(Loading);
    if (expand && !m_expanded) {
        m_expanded = true;
        EdgeInsets inset = m_scrollView->contentInset();
        inset.top += m_expandedHeight;
        m_scrollView->setContentInset(inset);
        // A pull already shows the header and settles onto it; a start from code scrolls to it.
        if (!m_scrollView->isDecelerating() && m_scrollView->contentOffset().y() > -inset.top)
            m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -inset.top), animated);
    }
    if (m_delegate)
        m_delegate->pullToRefreshDidStartLoading(this);
}

void PullToRefreshView::finishLoading()
{
    if (m_state != Loading || !m_scrollView)
        return;
    setState(Closing);
    auto done = [this] {
        setState(Normal);
        if (m_delegate)
            m_delegate->pullToRefreshDidFinishLoading(this);
    };
    if (!m_expanded) {
        done();
        return;
    }
    m_expanded = false;
    const qreal fromTop = m_scrollView->contentInset().top;
    const qreal toTop = fromTop - m_expandedHeight;
    const QPointF offset = m_scrollView->contentOffset();
    const qreal targetY = qMax(offset.y(), -toTop);
    QPointer<ScrollView> scroll = m_scrollView;
    Animation(closeSeconds)
        .custom(this,
                [scroll, fromTop, toTop, offset, targetY](qreal p) {
                    if (!scroll)
                        return;
                    // Only the top edge is this control's; a footer may be moving the bottom meanwhile.
                    EdgeInsets inset = scroll->contentInset();
                    inset.top = fromTop + (toTop - fromTop) * p;
                    scroll->setContentInset(inset);
                    if (targetY != offset.y())
                        scroll->setContentOffset(QPointF(offset.x(), offset.y() + (targetY - offset.y()) * p));
                })
        .start([self = QPointer<PullToRefreshView>(this), done] {
            if (self)
                done();
        });
}

} // namespace platform
