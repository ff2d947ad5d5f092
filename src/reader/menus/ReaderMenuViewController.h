#pragma once
// The phone form of the reader's common menu: the top bar, the bottom bar, a clear centre
// area between them that closes the menu on a one- or two-finger tap, and one board slot
// just above the bottom bar holding either the progress board or, while the settings
// button is selected, the settings board in a popover. The menu owns no reading state:
// it acts on the reader's view model, the shared reader settings, or pushes a screen on
// the reader's navigation stack.
//
// What the bottom bar opens that other areas build is reached by name through the hub
// (ReaderMenuScreens): the settings board ("ReaderSettingMenuViewControllerPhone", laid
// into the popover), the chapter directory, the download page, the comments and the
// detail page. Until an area installs its name, that action opens nothing.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QPointF>

#include <memory>

namespace platform {
class TapGestureRecognizer;
class TwoFingerTapGestureRecognizer;
class View;
} // namespace platform
class BottomActionMenuBar;
class BottomActionMenuView;
class MenuPopoverView;
class PercentMenuViewModel;
class ReaderViewModel;
class TopActionMenuView;

class ReaderMenuViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kSettingsBoardWidth = 305;
    static constexpr qreal kSettingsBoardHeight = 200;

    static ReaderMenuViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel);
    explicit ReaderMenuViewController(std::shared_ptr<ReaderViewModel> viewModel);
    ~ReaderMenuViewController() override;

    ReaderViewModel *readerViewModel() const { return m_readerViewModel.get(); }
    TopActionMenuView *topActionMenuView() const { return m_topActionMenuView; }
    BottomActionMenuView *bottomActionMenuView() const;
    BottomActionMenuBar *bottomActionMenuBar() const { return m_bottomActionMenuView; }
    platform::View *centerView() const { return m_centerView; }
    platform::View *bottonActionBoardView() const { return m_bottonActionBoardView; }
    PercentMenuViewModel *percentMenuViewModel() const { return m_percentMenuViewModel.get(); }
    MenuPopoverView *popver() const { return m_popver; }

    // Where the settings popover points: the settings button of the bottom bar.
    QPointF settingAnchorPoint() const;

    void tapView();
    virtual void openCategory();
    virtual void openComment();
    void addBookmark();
    virtual void openDownload();
    void refreshCurContent();
    virtual void openBookDetail();
    virtual void openSettingVC();
    void removeBottonActionBoardView();
    void loadPercentMenuView();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // The form's bottom bar; the phone's by default.
    virtual BottomActionMenuBar *makeBottomBar(QWidget *parent);
    qreal bottomBarHeight() const;
    const std::shared_ptr<ReaderViewModel> &sharedReaderViewModel() const { return m_readerViewModel; }
    void setBottonActionBoardView(platform::View *board) { m_bottonActionBoardView = board; }
    void pushNamed(const QString &name, const QVariantMap &arguments);

private:
    void subscribeToBars();

    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    TopActionMenuView *m_topActionMenuView = nullptr;
    BottomActionMenuBar *m_bottomActionMenuView = nullptr;
    platform::View *m_centerView = nullptr;
    platform::View *m_bottonActionBoardView = nullptr;
    std::shared_ptr<PercentMenuViewModel> m_percentMenuViewModel;
    platform::reactive::Disposable m_percentReloads;
    MenuPopoverView *m_popver = nullptr;
    platform::TapGestureRecognizer *m_tapGestureRecognizer = nullptr;
    platform::TwoFingerTapGestureRecognizer *m_tapGestureRecognizer2 = nullptr;
};
