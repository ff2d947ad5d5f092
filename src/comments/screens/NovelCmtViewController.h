#pragma once
// The phone screen of one novel's comments: the title bar with the novel's name, two tabs
// ("简评" and "书评" with their totals) over the pager of the two list pages, and the area
// over everything where the short comment form and the review form are shown while
// their models ask for them. Tabs, pages and the model's list type follow each other.

#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/ZRBaseViewController.h"

#include <QPointer>

#include <memory>

class NovelCmtPagerViewController;
class NovelCmtViewModel;
class NovelLongCmtFormViewController;
class NovelShortCmtFormViewController;

class NovelCmtViewController : public ZRBaseViewController, private ZRSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kTabsHeight = 36;

    static NovelCmtViewController *instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel);
    ~NovelCmtViewController() override;

    NovelCmtViewModel *novelCmtViewModel() const { return m_viewModel.get(); }
    platform::Label *topTitleLabel() const { return navTitleLabel(); }
    ZRSegmentView *topMenuView() const { return m_topMenuView; }
    NovelCmtPagerViewController *libVC() const { return m_libVC; }
    platform::View *containerView() const { return m_containerView; }
    NovelShortCmtFormViewController *novelShortCmtFormViewController() const;
    NovelLongCmtFormViewController *novelLongCmtFormViewController() const;

    void updateSegmentViewTitle();
    void doOpenShortCmtForm();
    void doCloseShortCmtForm();
    void doOpenLongCmtForm();
    void doCloseLongCmtForm();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

private:
    explicit NovelCmtViewController(std::shared_ptr<NovelCmtViewModel> viewModel);
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void observe();

    std::shared_ptr<NovelCmtViewModel> m_viewModel;
    platform::View *m_topMenuContainerView = nullptr;
    ZRSegmentView *m_topMenuView = nullptr;
    platform::View *m_containerView = nullptr;
    platform::View *m_formContainerView = nullptr;
    NovelCmtPagerViewController *m_libVC = nullptr;
    QPointer<NovelShortCmtFormViewController> m_shortForm;
    QPointer<NovelLongCmtFormViewController> m_longForm;
};
