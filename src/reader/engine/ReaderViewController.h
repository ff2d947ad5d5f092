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

#include "platform/reactive/Disposable.h"
#include "reader/engine/ReaderChromeViewController.h"
#include "reader/engine/data/Book.h"
#include "shell/HubScreen.h"

#include <QList>

#include <memory>

namespace platform {
class TwoFingerTapGestureRecognizer;
}
class Configurationer;
class ReaderViewModel;

class ReaderViewController : public ReaderChromeViewController, public HubScreen {
    Q_OBJECT
public:
    // The page view named to the analytics.
    static const QString kPageViewName;

    static ReaderViewController *instanceWithBook(const Book &book);
    explicit ReaderViewController(const Book &book);
    ~ReaderViewController() override;

    HubScreenKind hubScreenKind() const override { return HubScreenKind::NovelReader; }

    const Book &book() const { return m_book; }
    const std::shared_ptr<ReaderViewModel> &readerViewModel() const { return m_readerViewModel; }
    // A new mode for the page-turn type now set.
    platform::ViewController *readerPagerViewController() const;
    // A new menu for the reader's state: auto reading's, the add-to-shelf prompt, or the
    // form's reader menu.
    platform::ViewController *menuViewController() const override;
    void buildPagerView();

protected:
    void viewDidLoad() override;
    void turnPage(bool forward) override;
    void openMenu() override;
    bool pagesByVolumeKeys() const override;
    float readingBrightness() override;
    void setMayRotate(bool rotates) override;
    void pagerLeaving(platform::ViewController *mode) override;
    void layoutSizeChanged(QSizeF size) override;

private:
    Book m_book;
    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    Configurationer *m_confirgurationer = nullptr;
    platform::TwoFingerTapGestureRecognizer *m_twoFingerTap = nullptr;
    QList<platform::reactive::Disposable> m_bindings;
};
