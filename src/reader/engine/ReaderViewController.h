#pragma once
// The full-screen novel reader. It owns the reader view model of one open book and shows
// two layers: the page layer with the page-turn mode the page-turn type picks (rebuilt
// whenever the type or the page size changes), and above it the menu layer, hidden and
// empty unless one menu is open. Taps on the page layer pick a zone (back, menu, on; the
// two turn zones change places in left-hand mode; two fingers, or a right click, open
// the menu anywhere); Page Up and Page Down stand for the
// volume keys while paging by them is on. While on screen the window is dimmed to the
// stored brightness and the phone may rotate.
//
// The menus belong to an area above the reader; they are made by name through the hub
// ("ReaderMenuViewController", "ReaderMenuViewControllerHD",
// "AutoReaderMenuViewController", "AddPocketTipsViewController", each with
// "viewModel"). Main thread.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "reader/engine/data/Book.h"
#include "shell/HubScreen.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>

namespace platform {
class TapGestureRecognizer;
class TwoFingerTapGestureRecognizer;
class View;
class VolumeButtonHandler;
}
class Configurationer;
class ReaderViewModel;

class ReaderViewController : public platform::ViewController, public HubScreen {
    Q_OBJECT
public:
    // The names of the menus the hub makes.
    static const QString kPhoneMenu;
    static const QString kTabletMenu;
    static const QString kAutoReadMenu;
    static const QString kAddPocketTips;
    // The page view named to the analytics.
    static const QString kPageViewName;

    enum class TapZone { Previous, Menu, Next, None };

    static ReaderViewController *instanceWithBook(const Book &book);
    explicit ReaderViewController(const Book &book);
    ~ReaderViewController() override;

    HubScreenKind hubScreenKind() const override { return HubScreenKind::NovelReader; }

    const Book &book() const { return m_book; }
    const std::shared_ptr<ReaderViewModel> &readerViewModel() const { return m_readerViewModel; }
    platform::View *pagerContainerView() const { return m_pagerContainerView; }
    platform::View *menuContainerView() const { return m_menuContainerView; }
    platform::ViewController *pagerVC() const { return m_pagerVC; }
    platform::ViewController *menuVC() const { return m_menuVC; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    bool hasVolumeButtonHandler() const { return m_volumeButtonHandler != nullptr; }
    // 1 portrait, 3 and 4 landscape.
    qint64 interfaceOrientation() const { return m_interfaceOrientation; }

    // The zone a tap at `point` falls in on a screen of `size`; left-hand mode is not
    // applied here.
    static TapZone tapZoneAt(QPointF point, QSizeF size);

    // A new mode for the page-turn type now set.
    platform::ViewController *readerPagerViewController() const;
    // A new menu for the reader's state: auto reading's, the add-to-shelf prompt, or the
    // form's reader menu.
    platform::ViewController *menuViewController() const;
    void buildPagerView();
    void buildPagerLayer(platform::ViewController *mode);
    void buildMenuLayer(platform::ViewController *menu);
    void showMenuView();
    void closeMenuView();
    void tapPagerView(QPointF pointInView);
    void setUseVolumeKeyToPage();
    void doBecomeActive();
    void doResignActive();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void removeMenu();

    Book m_book;
    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    Configurationer *m_confirgurationer = nullptr;
    platform::View *m_pagerContainerView = nullptr;
    platform::View *m_menuContainerView = nullptr;
    platform::ViewController *m_pagerVC = nullptr;
    platform::ViewController *m_menuVC = nullptr;
    platform::TapGestureRecognizer *m_tap = nullptr;
    platform::TwoFingerTapGestureRecognizer *m_twoFingerTap = nullptr;
    std::unique_ptr<platform::VolumeButtonHandler> m_volumeButtonHandler;
    qint64 m_interfaceOrientation = 1;
    bool m_statusBarHidden = false;
    bool m_observingActivation = false;
    QSizeF m_lastSize;
    QList<platform::reactive::Disposable> m_bindings;
};
