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
#include "platform/reactive/Disposable.h"
#include "reader/engine/ReaderChromeViewController.h"
#include "shell/HubScreen.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>

class ComicsChaps;
class ComicsConfigurationer;
class ComicsDetailModel;
class ComicsReaderViewModel;

class ComicsReaderViewController : public ReaderChromeViewController, public HubScreen {
    Q_OBJECT
public:
    static const QString kPageViewName;
    static constexpr int kDoubleTapMilliseconds = 300;

    static ComicsReaderViewController *instanceWithComics(std::shared_ptr<ComicsDetailModel> comic,
                                                          std::shared_ptr<ComicsChaps> chapter);
    ComicsReaderViewController(std::shared_ptr<ComicsDetailModel> comic, std::shared_ptr<ComicsChaps> chapter);
    ~ComicsReaderViewController() override;

    HubScreenKind hubScreenKind() const override { return HubScreenKind::ComicReader; }

    const std::shared_ptr<ComicsReaderViewModel> &readerViewModel() const { return m_readerViewModel; }
    // Whether the page layer for these settings is the left-right pager.
    static bool showsLeftRight(qint64 flipType, qint64 orientation);
    // The comic brightness (setting 102) in (0, 1]; anything else is replaced by 0.95,
    // stored.
    static float comicBrightness();

    void buildPagerView();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void turnPage(bool forward) override;
    void openMenu() override;
    platform::ViewController *menuViewController() const override;
    bool pagesByVolumeKeys() const override;
    float readingBrightness() override;
    void setMayRotate(bool rotates) override;
    void layerTapped(QPointF point) override { pressed(point, false); }

private:
    void pressed(QPointF point, bool secondary);
    void applyDeviceOrientation(qint64 orientation);

    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    ComicsConfigurationer *m_confirgurationer = nullptr;
    // A first tap waits this long for a second.
    platform::ClockTimer m_singleTap;
    QPointF m_pendingTap;
    QList<platform::reactive::Disposable> m_bindings;
};
