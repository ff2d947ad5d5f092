/*
 * Keeps an optional bar at the foot of the chapter grid: setBottomBar makes or removes it and lays
 * the page out again, and gridFrame takes its height off the grid.
 */
#include "comics/download/ComicChapterGridPage.h"

ComicChapterGridPage::ComicChapterGridPage(std::shared_ptr<ComicsDetailModel> detailModel)
    : ComicChapterGrid(std::move(detailModel))
{
}

ComicChapterGridPage::~ComicChapterGridPage()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    removeBottomBar();
}

void ComicChapterGridPage::removeBottomBar()
{
    // The QPointer turns null once the bar is deleted, so the base destructor's second call
    // deletes nothing.
    delete m_bottomView.data();
}

void ComicChapterGridPage::setBottomBar(DirBottomOprateViewModel *model)
{
    if (!model) {
        removeBottomBar();
    } else if (!m_bottomView) {
        m_bottomView = DirBottomOprateView::instanceWithViewModel(model);
        contentView()->addSubview(m_bottomView);
    }
    viewDidLayoutSubviews();
}

QRectF ComicChapterGridPage::gridFrame()
{
    QRectF grid = contentView()->bounds();
    if (m_bottomView) {
        grid.setHeight(qMax<qreal>(0, grid.height() - DirBottomOprateView::kHeight));
        m_bottomView->setFrame(QRectF(0, grid.bottom(), grid.width(), DirBottomOprateView::kHeight));
    }
    return grid;
}
