/*
 * Connects the reader view model to the window. Bindings made in viewDidLoad rebuild the page
 * layer, turn the device, open or close the menu and leave the screen when the model signals it,
 * while taps and page turns travel the other way into the model. The page layer is one of two
 * controllers chosen by showsLeftRight, and both receive the same view model, so the reader state
 * outlives a change of layer. Device turning is limited to phones and is undone when the screen
 * disappears.
 */
#include "comics/reader/screens/reader/ComicsReaderViewController.h"

#include "comics/reader/screens/leftright/ComicReaderLeftRightPagerViewController.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicPageMode.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"

#include <QPointer>

#include <chrono>

const QString ComicsReaderViewController::kPageViewName = QStringLiteral("漫画阅读页");

namespace {

constexpr float kDefaultBrightness = 0.95f;

// Until the menus' own area installs its menu: a clear layer that a tap closes.
class ComicMenuStandIn : public platform::ViewController {
public:
    // The model is held weakly here and in the tap handler, so this layer cannot keep the reader
    // state alive after the reader has gone.
    explicit ComicMenuStandIn(std::weak_ptr<ComicsReaderViewModel> model) : m_model(std::move(model)) {}

protected:
    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        view()->setBackgroundColor(QColor(0, 0, 0, 60));
        const std::weak_ptr<ComicsReaderViewModel> model = m_model;
        view()->addGestureRecognizer(new platform::TapGestureRecognizer(
            [model](platform::TapGestureRecognizer *) {
                if (const auto reader = model.lock())
                    reader->closeCommonMenu();
            },
            this));
    }

private:
    std::weak_ptr<ComicsReaderViewModel> m_model;
};

} // namespace

ComicsReaderViewController *ComicsReaderViewController::instanceWithComics(std::shared_ptr<ComicsDetailModel> comic,
                                                                           std::shared_ptr<ComicsChaps> chapter)
{
    // The caller gets a new object that nothing here keeps or deletes.
    return new ComicsReaderViewController(std::move(comic), std::move(chapter));
}

ComicsReaderViewController::ComicsReaderViewController(std::shared_ptr<ComicsDetailModel> comic,
                                                       std::shared_ptr<ComicsChaps> chapter)
    : ReaderChromeViewController(kPageViewName),
      m_readerViewModel(std::make_shared<ComicsReaderViewModel>(std::move(comic), std::move(chapter)))
{
}

ComicsReaderViewController::~ComicsReaderViewController()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    // The timer's callback uses this, so a tap still waiting for its partner must not fire after
    // destruction.
    m_singleTap.stop();
}

bool ComicsReaderViewController::showsLeftRight(qint64 flipType, qint64 orientation)
{
    // Orientation 1 is landscape and overrides the flip type: LeftRight with orientation 1 gives
    // the vertical flow, with 0 the pager.
    return flipType == ComicsReaderViewModel::LeftRight && orientation != 1;
}

void ComicsReaderViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    buildLayers(true);
    // The pointer is null until this line and pagesByVolumeKeys reads through it unchecked, so
    // that method must not be called before the view has loaded.
    m_confirgurationer = &m_readerViewModel->configurationer();
    setInterfaceOrientation(m_readerViewModel->readerStyleScreenOrientation().value() == 1 ? platform::Screen::LandscapeLeft
                                                                                           : platform::Screen::Portrait);

    const QPointer<ComicsReaderViewController> self(this);
    ComicsReaderViewModel &model = *m_readerViewModel;
    // Wraps an action so that it runs only while the controller exists; a signal that comes later
    // does nothing. The generic parameter lets one wrapper serve number, bool and empty signals.
    const auto whileAlive = [self](auto action) {
        return [self, action](const auto &value) {
            if (self)
                action(value);
        };
    };
    m_bindings << model.pagerFlipType().signal().subscribe(whileAlive([self](qint64) { self->buildPagerView(); }));
    // Orientation also decides which page layer is used, so the layer is rebuilt on tablets too,
    // where the device is not turned. On phones the turn comes first and the new layer is built
    // after it.
    m_bindings << model.readerStyleScreenOrientation().signal().subscribe(whileAlive([self](qint64 orientation) {
        if (!platform::Device::isTablet())
            self->applyDeviceOrientation(orientation);
        self->buildPagerView();
    }));
    m_bindings << model.showCommonMenu().signal().subscribe(whileAlive([self](bool shown) {
        if (shown)
            self->showMenuView();
        else
            self->closeMenuView();
    }));
    m_bindings << m_confirgurationer->pageByVolumeKeyModel().signal().subscribe(
        whileAlive([self](qint64) { self->setUseVolumeKeyToPage(); }));
    m_bindings << model.exitVCSignal().subscribe(
        whileAlive([self](const ComicsReaderViewModel::Empty &) { self->popIfTop(); }));
}

void ComicsReaderViewController::applyDeviceOrientation(qint64 orientation)
{
    UIDeviceOrientation::setLandscape(orientation == 1, isViewLoaded() ? view() : nullptr);
}

void ComicsReaderViewController::buildPagerView()
{
    // Before the view is loaded there is no place for a page layer, so an early call is ignored.
    if (!isViewLoaded())
        return;
    const ComicsReaderViewModel &model = *m_readerViewModel;
    if (showsLeftRight(model.pagerFlipType().value(), model.readerStyleScreenOrientation().value()))
        buildPagerLayer(ComicReaderLeftRightPagerViewController::instanceWithViewModel(m_readerViewModel));
    else
        buildPagerLayer(ComicFlowContentReaderViewController::instanceWithViewModel(m_readerViewModel));
}

platform::ViewController *ComicsReaderViewController::menuViewController() const
{
    platform::ViewController *menu = AppService::screenNamed(
        HubScreenNames::comicReaderMenu, {{QStringLiteral("viewModel"), QVariant::fromValue(m_readerViewModel)}});
    return menu ? menu : new ComicMenuStandIn(m_readerViewModel);
}

void ComicsReaderViewController::pressed(QPointF point, bool secondary)
{
    // A secondary click opens the menu at once, without the wait for a second tap.
    if (secondary) {
        m_readerViewModel->showMenu();
        return;
    }
    // After a tap at (100, 100), one at (110, 120) within 300 ms is 30 away, counting both axes
    // together, and makes a double tap. One at (130, 120) is 50 away and is treated as a new first
    // tap.
    if (m_singleTap.isActive() && (point - m_pendingTap).manhattanLength() < 40) {
        m_singleTap.stop();
        // A page layer that is not a ComicPageMode lets the double tap pass without effect. The
        // point is converted because the page mode expects coordinates of its own view.
        if (auto *mode = dynamic_cast<ComicPageMode *>(pagerVC()))
            mode->doubleTapAt(pagerVC()->view()->mapFrom(view(), point.toPoint()));
        return;
    }
    m_pendingTap = point;
    // The single tap acts only when the wait runs out, otherwise the first half of a double tap
    // would already turn a page or open the menu.
    m_singleTap.start(std::chrono::milliseconds(kDoubleTapMilliseconds), false, [this] { tapPagerView(m_pendingTap); });
}

void ComicsReaderViewController::turnPage(bool forward)
{
    if (forward)
        m_readerViewModel->readNextPager();
    else
        m_readerViewModel->readPrevetPager();
}

void ComicsReaderViewController::openMenu()
{
    m_readerViewModel->showMenu();
}

bool ComicsReaderViewController::pagesByVolumeKeys() const
{
    return m_confirgurationer->pageByVolumeKeyModel().value() == 1;
}

float ComicsReaderViewController::comicBrightness()
{
    return storedBrightness(ComicsReaderStyleService::sharedInstance(), ComicsReaderStyleService::Brightness,
                            kDefaultBrightness);
}

float ComicsReaderViewController::readingBrightness()
{
    return comicBrightness();
}

void ComicsReaderViewController::setMayRotate(bool rotates)
{
    AppService::sharedInstance().setComicReaderNeedToChangeInterfaceOrientation(rotates);
}

void ComicsReaderViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Repeated at each appearance because viewDidDisappear returns the phone to portrait, for
    // instance when another screen covered the reader for a while.
    if (!platform::Device::isTablet() && m_readerViewModel->readerStyleScreenOrientation().value() == 1)
        applyDeviceOrientation(1);
}

void ComicsReaderViewController::viewDidDisappear(bool animated)
{
    ReaderChromeViewController::viewDidDisappear(animated);
    // The screens below allow portrait only.
    if (!platform::Device::isTablet() && platform::Screen::statusBarOrientation() != platform::Screen::Portrait)
        applyDeviceOrientation(0);
}
