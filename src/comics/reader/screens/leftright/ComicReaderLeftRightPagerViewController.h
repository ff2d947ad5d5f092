#pragma once
// The left-right mode: one picture page at a time, turned by a horizontal swipe or on
// the reader state's command (taps, keys, auto page-turning), continuing into the
// neighbouring chapter at a chapter's end when the network gate allows it (or the
// neighbour is on the device). A finished turn tells the reader state which page shows,
// and only then does the position move; a page prepared and not shown moves nothing.
// The loading overlay covers the pager until the shown page's picture is on disk.

#include "comics/reader/screens/reader/ComicLoadingOverlay.h"
#include "comics/reader/screens/reader/ComicPageMode.h"
#include "platform/ClockTimer.h"
#include "platform/PageViewController.h"
#include "platform/reactive/Disposable.h"

#include <QList>

#include <memory>

class ComicSingleChapterVieModel;
class ComicSinglePagerViewController;
class ComicsReaderViewModel;

class ComicReaderLeftRightPagerViewController : public platform::PageViewController,
                                                public ComicPageMode,
                                                public platform::PageViewControllerDataSource,
                                                public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static ComicReaderLeftRightPagerViewController *instanceWithViewModel(std::shared_ptr<ComicsReaderViewModel> model);
    explicit ComicReaderLeftRightPagerViewController(std::shared_ptr<ComicsReaderViewModel> model);
    ~ComicReaderLeftRightPagerViewController() override;

    ComicsReaderViewModel &readerViewModel() const { return *m_readerViewModel; }
    ComicSinglePagerViewController *shownPage() const;
    bool pageIsAnimating() const { return m_pageIsAnimating; }
    const ComicLoadingOverlay &loading() const { return m_loading; }

    void reload();
    void pagingNext();
    void pagingPrev();
    void doubleTapAt(QPointF point) override;
    // The page model after (before) the shown one, or null.
    std::unique_ptr<ComicSingleChapterVieModel> getNextPagerViewModel();
    std::unique_ptr<ComicSingleChapterVieModel> getPreventViewModel();
    void animationCommplate();
    void checkCanRemoveLoadingView();
    // Whether the shown page's picture is on the device.
    bool shownPictureIsHere() const;

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void willTransitionTo(platform::PageViewController *pager, const QList<platform::ViewController *> &pending) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    ComicSinglePagerViewController *makePage(std::unique_ptr<ComicSingleChapterVieModel> model) const;
    void turn(bool forward);
    void showEndTips(bool forward);
    void fetchForPage(const ComicSingleChapterVieModel &page, bool alsoFollowing) const;
    void predecodeAround(const ComicSingleChapterVieModel &page) const;

    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    bool m_pageIsAnimating = false;
    ComicLoadingOverlay m_loading{this};
    platform::ClockTimer m_timer;
    QList<platform::reactive::Disposable> m_bindings;
};
