#pragma once
// Whole chapter (page-turn type 5): one page is one chapter, laid out in full in a
// vertical strip the reader scrolls freely. A turn scrolls the chapter on (back) by what
// the screen shows, never skipping a line; at the chapter's end (start) it opens the next
// chapter at its top (the previous one at its end), and at the book's ends the tips show
// as in the other modes. The reading position is the first line that shows, so a reader
// reopened in this mode comes back to that line; the footer's progress follows the lines
// shown. A chapter without its text shows the loading page until the text arrives.

#include "reader/engine/modes/HeldPageMode.h"
#include "reader/engine/pages/TextLayoutEngine.h"

class FlowViewController : public HeldPageMode {
    Q_OBJECT
public:
    static FlowViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit FlowViewController(std::shared_ptr<ReaderViewModel> readerViewModel);

    void reload() override;
    void pagingNext() override;
    void pagingPrev() override;
    // A scroll has come to rest: the lines shown are reported as the page shown.
    void animationCommplate() override;
    QList<SinglePagerViewController *> shownPages() const override;

    platform::ScrollView *pageScrollView() const { return m_pageScrollView; }
    // The chapter's part that shows now: its range, progress and the chapter's fields.
    SinglePagerVieModel visiblePage() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    enum class Place { ReadingPosition, Top, End };
    // Lays the held chapter out and shows it at `place`.
    void showChapter(Place place);
    void turnToChapter(std::unique_ptr<SinglePagerVieModel> chapter, Place place);
    qreal viewportHeight() const;
    qreal maximumOffset() const;
    // The first line whose bottom lies below `y`; the line count when none does.
    qsizetype lineBelow(qreal y) const;

    platform::ScrollView *m_pageScrollView = nullptr;
    SinglePagerViewController *m_page = nullptr;
    QtTextLayoutEngine m_engine;
    QList<LaidOutLine> m_lines;
    qreal m_textHeight = 0;
    bool m_inLayout = false;
};
