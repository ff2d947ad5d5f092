#pragma once
// A tab pager screen: a top bar with a return button and the title, the tab row, and
// the page controller below it. The tab row and the pages stay in step through the
// model's index alone.

#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/BasePagerViewController.h"
#include "foundation/values/Palette.h"

#include "platform/ViewController.h"

#include <QPointer>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class BasePagerViewModel;

class BasePagerContainerViewController : public platform::ViewController, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal topBarHeight = 64;
    static constexpr qreal segmentHeight = 34;
    static inline const QColor accentColor = Palette::brandRed;

    // The screen takes the model over.
    explicit BasePagerContainerViewController(BasePagerViewModel *viewModel, QObject *parent = nullptr);
    static BasePagerContainerViewController *instanceWithViewModel(BasePagerViewModel *viewModel);

    BasePagerViewModel *viewModel() const;
    platform::Label *topTitleLabel() const { return m_topTitleLabel; }
    ZRSegmentView *nav() const { return m_nav; }
    platform::View *containerView() const { return m_containerView; }
    BasePagerViewController *libVC() const { return m_libVC; }

    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void onReturnBtnTap(platform::Button *sender);
    // The page area below the tab row (true) or right below the top bar (false).
    void updateContainerViewRect(bool belowSegment);

protected:
    void viewDidLoad() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    QPointer<BasePagerViewModel> m_viewModel;
    platform::View *m_topBar = nullptr;
    platform::Label *m_topTitleLabel = nullptr;
    ZRSegmentView *m_nav = nullptr;
    platform::View *m_containerView = nullptr;
    QPointer<BasePagerViewController> m_libVC;
};
