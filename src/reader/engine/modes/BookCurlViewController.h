#pragma once
// The two-page curl (page-turn type 4, and type 0 on a tablet in landscape): an open
// book of two pages with the spine in the middle, turned spread by spread by the right
// leaf curling over. A spread starts at the page of the reading position, so its left
// page can be any page; the left page is the one reported and saved. A last page that
// falls on the left gets a blank page on its right, and a first page that falls on the
// right a blank page on its left, so turning back always reaches the book's start.

#include "reader/engine/modes/PageCurlViewController.h"

#include <memory>
#include <optional>
#include <utility>

class TwoColumnPagerViewController;

// It turns as the page curl does (reports, gestures, poll); only what it shows differs.
class BookCurlViewController : public PageCurlViewController {
    Q_OBJECT
public:
    static constexpr qreal kTextWidthInset = 40;

    static BookCurlViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit BookCurlViewController(std::shared_ptr<ReaderViewModel> readerViewModel);

    // A page with nothing on it that fills a spread's empty side.
    static std::unique_ptr<SinglePagerVieModel> blankPage();
    static bool isBlankPage(const SinglePagerVieModel &page);

    void reload() override;
    void pagingNext() override;
    void pagingPrev() override;
    // The pages of the spread shown, blank pages left out.
    QList<SinglePagerViewController *> shownPages() const override;
    QSizeF pageTextSize() const override;
    TwoColumnPagerViewController *shownSpread() const;

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;

protected:
    void initialPagesSet() override;

private:
    // The spread after (before) the one shown in `spread`; none, with the tip, at the
    // book's end (start).
    std::optional<Spread> spreadBeside(const TwoColumnPagerViewController &spread, bool forward);
    void mark(SinglePagerVieModel &page, bool left, bool forward) const;
    void turn(bool forward);
};
