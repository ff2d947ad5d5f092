#pragma once
// The frame both comic download pages share: the comic pages' chapter grid with its own
// navigation bar, and the bar of DirBottomOprateView 40 points high at the foot.
// Subclasses give the tiles, the header height and what a tap, the order toggle and a
// pull do.

#include "comics/detail/screens/ComicChapterGrid.h"
#include "download/screens/DirBottomOprateView.h"

#include <QPointer>

#include <memory>

class DirBottomOprateViewModel;

class ComicChapterGridPage : public ComicChapterGrid {
    Q_OBJECT
public:
    explicit ComicChapterGridPage(std::shared_ptr<ComicsDetailModel> detailModel);
    ~ComicChapterGridPage() override;

    DirBottomOprateView *bottomView() const { return m_bottomView.data(); }

protected:
    // Shows the bar over `model` (which outlives the page) or, with none, removes it.
    void setBottomBar(DirBottomOprateViewModel *model);
    // Subclasses call it first in their destructors: the bar listens to their model.
    void removeBottomBar();
    QRectF gridFrame() override;

private:
    QPointer<DirBottomOprateView> m_bottomView;
};
