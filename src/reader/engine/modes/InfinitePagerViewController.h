#pragma once
// Continuous scroll (page-turn type 2): the book's pages hang one under another in a
// vertical strip the reader scrolls freely across chapters. Pages are added when the
// reader reaches an end of the loaded strip and dropped when a scroll ends, so only one
// page above the first visible one and at most three below the last stay loaded. The
// page counted as shown is the lowest one that shows at least partly; the footer follows
// it while scrolling and the reading position when the scroll stops. Turn requests
// scroll a page on or back, animated; at the book's ends the tips show and auto reading
// ends, as in the curl modes. Taps that are no drag reach the reader's tap zones.

#include "reader/engine/modes/HeldPageMode.h"

namespace platform {
class ScrollView;
}

class InfinitePagerViewController : public HeldPageMode {
    Q_OBJECT
public:
    // The strip runs under the footer: a page's text ends above it, so the line at a
    // resting page's bottom is never hidden (37 points of page margins, 22 of footer).
    static constexpr qreal kTextHeightInset = 37 + 22;

    static InfinitePagerViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit InfinitePagerViewController(std::shared_ptr<ReaderViewModel> readerViewModel);

    void reload() override;
    void pagingNext() override;
    void pagingPrev() override;
    // A scroll has come to rest: far pages go, the page counted as shown is reported.
    void animationCommplate() override;
    // The visible page screens, in strip order.
    QList<SinglePagerViewController *> shownPages() const override;
    QSizeF pageTextSize() const override;

    platform::ScrollView *pageScrollView() const { return m_pageScrollView; }
    // Every loaded page screen, in strip order.
    const QList<SinglePagerViewController *> &pageVCList() const { return m_pageVCList; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void clearAllCells();
    void layoutCellPosition();
    bool loadPreventVCIfNeed();
    bool loadNextVCIfNeed();
    void addCellIfNeed();
    void removeHeadCellIfNeed();
    void removeTailCellIfNeed();
    SinglePagerViewController *placePage(std::unique_ptr<SinglePagerVieModel> page, qsizetype at);
    void scrollViewDidScroll();
    void scrollTo(qreal y);
    qreal pageHeight() const;
    qsizetype indexOf(SinglePagerViewController *page) const { return m_pageVCList.indexOf(page); }

    platform::ScrollView *m_pageScrollView = nullptr;
    QList<SinglePagerViewController *> m_pageVCList;
    bool m_inLayout = false;
};
