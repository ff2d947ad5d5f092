#pragma once
// The two pages of a novel's phone comment screen side by side: the short comments, then
// the reviews. It follows the model's list type (showing the other page, sliding forward
// to the reviews and back to the short comments) and, after a completed swipe, writes
// the shown page's type back; a change therefore travels once around.
//
// Each page is made once and kept while the other shows, so a page shown again is the
// same one, scrolled where it was left.

#include "platform/PageViewController.h"

#include <memory>

class NovelCmtLongListViewController;
class NovelCmtShortListViewController;
class NovelCmtViewModel;

class NovelCmtPagerViewController : public platform::PageViewController,
                                    private platform::PageViewControllerDataSource,
                                    private platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static NovelCmtPagerViewController *instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel);

    NovelCmtViewModel *novelCmtViewModel() const { return m_viewModel.get(); }
    // The page shown: 0 short comments, 1 reviews, -1 none yet.
    qint64 shownType() const;
    // The two pages, made when the view loads.
    NovelCmtShortListViewController *novelCmtShortListViewController() const { return m_shortPage; }
    NovelCmtLongListViewController *novelCmtLongListViewController() const { return m_longPage; }
    void setInitViewController(const QList<platform::ViewController *> &controllers);
    // Animated, the slide's end is followed on the next turn of the main loop by the same
    // change made again without a slide, which answers `completion`; a slide that does not
    // finish answers it at once with false. Unanimated, the change is made directly.
    void setViewControllers(const QList<platform::ViewController *> &controllers, NavigationDirection direction,
                            bool animated, Completion completion = {}) override;
    void animationCommplate();

protected:
    void viewDidLoad() override;

private:
    explicit NovelCmtPagerViewController(std::shared_ptr<NovelCmtViewModel> viewModel);
    void follow(qint64 type);

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

    std::shared_ptr<NovelCmtViewModel> m_viewModel;
    // Children of this page controller whether shown or not; they go with it.
    NovelCmtShortListViewController *m_shortPage = nullptr;
    NovelCmtLongListViewController *m_longPage = nullptr;
};
