#pragma once
// A channel screen: the top bar with the meta type's title, a row of channel tabs and,
// under it, the swiping list pages. Tabs and pages meet only in the view model's
// selected channel. Pushed onto the store front's stack.

#include "foundation/bars/ZRSegmentView.h"
#include "library/phone/StoreFrontTopBar.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class LibraryMetaPagerViewController;
class LibraryMetaViewModel;

class LibraryMetaViewController : public platform::ViewController, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kTabsHeight = 34;

    static LibraryMetaViewController *instanceWithMetaType(quint64 libraryMetaType);
    static LibraryMetaViewController *instanceWithMetaTypeTypeName(const QString &typeName, qint64 typeId);
    ~LibraryMetaViewController() override;

    LibraryMetaViewModel *libraryMetaViewModel() const { return m_libraryMetaViewModel.get(); }
    platform::Label *typeTitleLabel() const { return m_topBar.titleLabel; }
    platform::Button *backButton() const { return m_topBar.backButton; }
    platform::View *containerView() const { return m_containerView; }
    ZRSegmentView *nav() const { return m_nav; }
    LibraryMetaPagerViewController *libVC() const { return m_libVC; }

    void onReturnBtnTap();
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    explicit LibraryMetaViewController(std::shared_ptr<LibraryMetaViewModel> viewModel);

    std::shared_ptr<LibraryMetaViewModel> m_libraryMetaViewModel;
    StoreFrontTopBar::Parts m_topBar;
    ZRSegmentView *m_nav = nullptr;
    platform::View *m_containerView = nullptr;
    LibraryMetaPagerViewController *m_libVC = nullptr;
    platform::reactive::Disposable m_subscription;
};
