#pragma once
// What the novel and the comic reader screens share around their pages: two layers over
// the whole screen, the page layer with the current page-turn mode and above it the menu
// layer, hidden and empty unless a menu is open. A tap on the page layer picks a zone by
// thirds (back, menu, forward; the two turn zones change places in the novel reader's
// left-hand mode, which the comic reader follows too, read at every tap); Page Up and
// Page Down stand for the volume keys while paging by them is on. On screen the window is
// dimmed to the reader's brightness, again whenever the application becomes active, the
// window may rotate, and the page view is counted. Main thread.
//
// A reader says how it turns pages, opens its menu, makes its menu and pages by the
// volume keys; it builds its own modes and binds its own view model.

#include "platform/ViewController.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class View;
class VolumeButtonHandler;
} // namespace platform

class ReaderChromeViewController : public platform::ViewController {
    Q_OBJECT
public:
    // The comic reader calls the turn zones back and forward.
    enum class TapZone { Previous, Back = Previous, Menu, Next, Forward = Next, None };

    ~ReaderChromeViewController() override;

    // The zone a tap at `point` falls in on a screen of `size`; left-hand mode is not
    // applied here.
    static TapZone tapZoneAt(QPointF point, QSizeF size);
    // The brightness stored under `key` of a reader's settings, or `fallback`, stored
    // back, when what is stored is not in (0, 1].
    template <class Styles>
    static float storedBrightness(Styles &styles, qint64 key, float fallback)
    {
        const float value = styles.floatForReaderStyle(key);
        if (value > 0 && value <= 1)
            return value;
        styles.saveReaderStyle(key, fallback);
        return fallback;
    }

    platform::View *pagerContainerView() const { return m_pagerContainerView; }
    platform::View *menuContainerView() const { return m_menuContainerView; }
    platform::ViewController *pagerVC() const { return m_pagerVC; }
    platform::ViewController *menuVC() const { return m_menuVC; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    bool hasVolumeButtonHandler() const { return m_volumeButtonHandler != nullptr; }
    // 1 portrait, 3 and 4 landscape.
    qint64 interfaceOrientation() const { return m_interfaceOrientation; }

    // Puts `mode` in the page layer in place of the one there.
    void buildPagerLayer(platform::ViewController *mode);
    void showMenuView();
    void closeMenuView();
    // A one-finger single tap at a point of the screen's view.
    void tapPagerView(QPointF point);
    void setUseVolumeKeyToPage();
    void doBecomeActive();
    void doResignActive();

protected:
    explicit ReaderChromeViewController(QString pageViewName);

    // Turns one page forward or back.
    virtual void turnPage(bool forward) = 0;
    virtual void openMenu() = 0;
    // A new menu for the reader's state.
    virtual platform::ViewController *menuViewController() const = 0;
    virtual bool pagesByVolumeKeys() const = 0;
    // The stored brightness, from 0 (dark) to 1.
    virtual float readingBrightness() = 0;
    // Tells the application whether the window may turn with this reader.
    virtual void setMayRotate(bool rotates) = 0;
    // A tap on the page layer, at a point of the screen's view; pages by zone unless a
    // reader waits for a second tap.
    virtual void layerTapped(QPointF point) { tapPagerView(point); }
    // The mode that leaves the page layer, before it goes.
    virtual void pagerLeaving(platform::ViewController *) {}
    // The screen took a new size.
    virtual void layoutSizeChanged(QSizeF) {}

    // Makes the two layers; with `secondaryOpensMenu` a right-button press anywhere on
    // the pages opens the menu (the stand-in for the two-finger tap).
    void buildLayers(bool secondaryOpensMenu);
    void setInterfaceOrientation(qint64 orientation) { m_interfaceOrientation = orientation; }
    // Leaves the reader if it is the top of its navigation stack.
    void popIfTop();

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void removeMenu();

    QString m_pageViewName;
    platform::View *m_pagerContainerView = nullptr;
    platform::View *m_menuContainerView = nullptr;
    platform::ViewController *m_pagerVC = nullptr;
    platform::ViewController *m_menuVC = nullptr;
    std::unique_ptr<platform::VolumeButtonHandler> m_volumeButtonHandler;
    qint64 m_interfaceOrientation = 1;
    bool m_statusBarHidden = false;
    bool m_observingActivation = false;
    QSizeF m_lastSize;
};
