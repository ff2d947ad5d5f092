#pragma once
// The full-screen comic reader over one reader state: the page layer shows the
// left-right pager when the flip type is 1 and the orientation setting portrait, else
// the vertical flow, rebuilt whenever either setting changes; above it the menu layer,
// made by name through the hub ("ComicReaderMenuViewController" with "viewModel") and
// hidden while no menu is open. A tap picks a zone by thirds (back, menu, forward; the
// turn zones change places in the novel reader's left-hand mode); a double tap goes to
// the page mode (zoom); a right-button click stands for the two-finger tap that opens
// the menu. Page Up and Page Down stand for the volume keys while paging by them is on.
// On a phone the landscape setting turns the window; on screen the window is dimmed to
// the comic brightness. Main thread.

#include "platform/ClockTimer.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubScreen.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>

namespace platform {
class TapGestureRecognizer;
class View;
class VolumeButtonHandler;
}
class ComicsChaps;
class ComicsConfigurationer;
class ComicsDetailModel;
class ComicsReaderViewModel;

class ComicsReaderViewController : public platform::ViewController, public HubScreen {
    Q_OBJECT
public:
    static const QString kMenuName;
    static const QString kPageViewName;
    static constexpr int kDoubleTapMilliseconds = 300;
    enum class TapZone { Back, Menu, Forward };

    static ComicsReaderViewController *instanceWithComics(std::shared_ptr<ComicsDetailModel> comic,
                                                          std::shared_ptr<ComicsChaps> chapter);
    ComicsReaderViewController(std::shared_ptr<ComicsDetailModel> comic, std::shared_ptr<ComicsChaps> chapter);
    ~ComicsReaderViewController() override;

    HubScreenKind hubScreenKind() const override { return HubScreenKind::ComicReader; }

    const std::shared_ptr<ComicsReaderViewModel> &readerViewModel() const { return m_readerViewModel; }
    platform::View *pagerContainerView() const { return m_pagerContainerView; }
    platform::View *menuContainerView() const { return m_menuContainerView; }
    platform::ViewController *pagerVC() const { return m_pagerVC; }
    platform::ViewController *menuVC() const { return m_menuVC; }
    bool hasVolumeButtonHandler() const { return m_volumeButtonHandler != nullptr; }
    qint64 interfaceOrientation() const { return m_interfaceOrientation; }

    static TapZone tapZoneAt(QPointF point, QSizeF size);
    // Whether the page layer for these settings is the left-right pager.
    static bool showsLeftRight(qint64 flipType, qint64 orientation);

    void buildPagerView();
    void showMenuView();
    void closeMenuView();
    // A one-finger single tap at a point of the screen's view.
    void tapPagerView(QPointF point);
    void setUseVolumeKeyToPage();
    void doBecomeActive();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void buildPagerLayer(platform::ViewController *mode);
    void removeMenu();
    void pressed(QPointF point, bool secondary);
    void applyDeviceOrientation(qint64 orientation);

    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    ComicsConfigurationer *m_confirgurationer = nullptr;
    platform::View *m_pagerContainerView = nullptr;
    platform::View *m_menuContainerView = nullptr;
    platform::ViewController *m_pagerVC = nullptr;
    platform::ViewController *m_menuVC = nullptr;
    std::unique_ptr<platform::VolumeButtonHandler> m_volumeButtonHandler;
    qint64 m_interfaceOrientation = 1;
    bool m_observingActivation = false;
    QSizeF m_lastSize;
    // A first tap waits this long for a second.
    platform::ClockTimer m_singleTap;
    QPointF m_pendingTap;
    QList<platform::reactive::Disposable> m_bindings;
};
