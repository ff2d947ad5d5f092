#include "comics/reader/screens/reader/ComicsReaderViewController.h"

#include "comics/reader/screens/leftright/ComicReaderLeftRightPagerViewController.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicPageMode.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/ApplicationState.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/VolumeButtonHandler.h"
#include "reader/engine/ReaderStyleService.h"
#include "shell/AppService.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include <chrono>

const QString ComicsReaderViewController::kMenuName = QStringLiteral("ComicReaderMenuViewController");
const QString ComicsReaderViewController::kPageViewName = QStringLiteral("漫画阅读页");

namespace {

constexpr float kDefaultBrightness = 0.95f;

// The page layer: remembers where the last press inside it was, whichever view under it
// took the press, and hears the right button as the two-finger tap.
class ComicPagerLayerView : public platform::View {
public:
    ComicPagerLayerView(const QRectF &frame, QWidget *parent, std::function<void()> secondary)
        : View(frame, parent), m_secondary(std::move(secondary))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ComicPagerLayerView() override { QCoreApplication::instance()->removeEventFilter(this); }

    QPointF lastPress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || (widget != this && !isAncestorOf(widget)))
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        lastPress = mapFromGlobal(mouse->globalPosition());
        if (mouse->button() == Qt::RightButton) {
            m_secondary();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_secondary;
};

// Until the menus' own area installs its menu: a clear layer that a tap closes.
class ComicMenuStandIn : public platform::ViewController {
public:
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

void removeSubviews(platform::View *layer)
{
    const QObjectList children = layer->children();
    for (QObject *child : children)
        if (auto *subview = qobject_cast<platform::View *>(child))
            subview->removeFromSuperview();
}

} // namespace

ComicsReaderViewController *ComicsReaderViewController::instanceWithComics(std::shared_ptr<ComicsDetailModel> comic,
                                                                           std::shared_ptr<ComicsChaps> chapter)
{
    return new ComicsReaderViewController(std::move(comic), std::move(chapter));
}

ComicsReaderViewController::ComicsReaderViewController(std::shared_ptr<ComicsDetailModel> comic,
                                                       std::shared_ptr<ComicsChaps> chapter)
    : m_readerViewModel(std::make_shared<ComicsReaderViewModel>(std::move(comic), std::move(chapter)))
{
    setHidesBottomBarWhenPushed(true);
}

ComicsReaderViewController::~ComicsReaderViewController()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    m_singleTap.stop();
    if (m_observingActivation)
        platform::NotificationCenter::defaultCenter().removeObserver(this);
}

ComicsReaderViewController::TapZone ComicsReaderViewController::tapZoneAt(QPointF point, QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal x = point.x();
    const qreal y = point.y();
    if (y < h / 3)
        return x <= 2 * w / 3 ? TapZone::Back : TapZone::Forward;
    if (y > 2 * h / 3)
        return x <= w / 3 ? TapZone::Back : TapZone::Forward;
    if (x <= w / 3)
        return TapZone::Back;
    if (x >= 2 * w / 3)
        return TapZone::Forward;
    return TapZone::Menu;
}

bool ComicsReaderViewController::showsLeftRight(qint64 flipType, qint64 orientation)
{
    return flipType == ComicsReaderViewModel::LeftRight && orientation != 1;
}

void ComicsReaderViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    const QRectF bounds = view()->bounds();
    const QPointer<ComicsReaderViewController> self(this);
    m_pagerContainerView = new ComicPagerLayerView(bounds, view(), [self] {
        if (self)
            self->m_readerViewModel->showMenu();
    });
    m_pagerContainerView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_menuContainerView = new platform::View(bounds, view());
    m_menuContainerView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_menuContainerView->raise();
    m_lastSize = bounds.size();
    m_confirgurationer = &m_readerViewModel->configurationer();
    m_menuContainerView->setHidden(true);
    m_pagerContainerView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->pressed(self->m_pagerContainerView->mapTo(
                                  self->view(), static_cast<ComicPagerLayerView *>(self->m_pagerContainerView)->lastPress),
                              false);
        },
        this));
    m_interfaceOrientation = m_readerViewModel->readerStyleScreenOrientation().value() == 1 ? platform::Screen::LandscapeLeft
                                                                                            : platform::Screen::Portrait;

    ComicsReaderViewModel &model = *m_readerViewModel;
    const auto whileAlive = [self](auto action) {
        return [self, action](const auto &value) {
            if (self)
                action(value);
        };
    };
    m_bindings << model.pagerFlipType().signal().subscribe(whileAlive([self](qint64) { self->buildPagerView(); }));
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
    m_bindings << model.exitVCSignal().subscribe(whileAlive([self](const ComicsReaderViewModel::Empty &) {
        if (platform::NavigationController *navigation = self->navigationController())
            if (navigation->topViewController() == self)
                navigation->popViewController(true);
    }));
}

void ComicsReaderViewController::applyDeviceOrientation(qint64 orientation)
{
    // The phone turns with its interface: the window takes the turned screen's shape.
    const bool landscape = orientation == 1;
    platform::Screen::setStatusBarOrientation(landscape ? platform::Screen::LandscapeLeft : platform::Screen::Portrait);
    const QSizeF screen = platform::Device::screenSize();
    const QSizeF shape = landscape ? QSizeF(std::max(screen.width(), screen.height()), std::min(screen.width(), screen.height()))
                                   : QSizeF(std::min(screen.width(), screen.height()), std::max(screen.width(), screen.height()));
    platform::Window *window = isViewLoaded() ? qobject_cast<platform::Window *>(view()->window()) : nullptr;
    if (!window)
        window = platform::Window::keyWindow();
    if (window)
        window->setFixedSize(shape.toSize());
}

void ComicsReaderViewController::buildPagerView()
{
    if (!isViewLoaded())
        return;
    const ComicsReaderViewModel &model = *m_readerViewModel;
    if (showsLeftRight(model.pagerFlipType().value(), model.readerStyleScreenOrientation().value()))
        buildPagerLayer(ComicReaderLeftRightPagerViewController::instanceWithViewModel(m_readerViewModel));
    else
        buildPagerLayer(ComicFlowContentReaderViewController::instanceWithViewModel(m_readerViewModel));
}

QList<platform::ViewController *> ComicsReaderViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children;
    if (m_pagerVC)
        children << m_pagerVC;
    if (m_menuVC)
        children << m_menuVC;
    return children;
}

void ComicsReaderViewController::buildPagerLayer(platform::ViewController *mode)
{
    const bool shown = appearance() == Appearance::Appeared;
    const bool appearing = appearance() == Appearance::Appearing;
    if (m_pagerVC) {
        platform::ViewController *old = m_pagerVC;
        m_pagerVC = nullptr;
        if (shown || appearing) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        old->removeFromParentViewController();
        old->deleteLater();
    }
    m_pagerVC = mode;
    removeSubviews(m_pagerContainerView);
    addChildViewController(mode);
    m_pagerContainerView->addSubview(mode->view());
    mode->view()->setFrame(m_pagerContainerView->bounds());
    mode->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    if (shown || appearing)
        mode->beginAppearanceTransition(true, false);
    if (shown)
        mode->endAppearanceTransition();
}

void ComicsReaderViewController::removeMenu()
{
    if (!m_menuVC)
        return;
    platform::ViewController *old = m_menuVC;
    m_menuVC = nullptr;
    if (old->isViewLoaded())
        old->view()->removeFromSuperview();
    old->removeFromParentViewController();
    old->deleteLater();
}

void ComicsReaderViewController::showMenuView()
{
    if (!isViewLoaded())
        return;
    m_menuContainerView->setHidden(false);
    m_menuContainerView->raise();
    platform::ViewController *menu =
        AppService::screenNamed(kMenuName, {{QStringLiteral("viewModel"), QVariant::fromValue(m_readerViewModel)}});
    if (!menu)
        menu = new ComicMenuStandIn(m_readerViewModel);
    removeMenu();
    m_menuVC = menu;
    removeSubviews(m_menuContainerView);
    m_menuContainerView->addSubview(menu->view());
    menu->view()->setFrame(m_menuContainerView->bounds());
    menu->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    addChildViewController(menu);
    if (appearance() == Appearance::Appeared) {
        menu->beginAppearanceTransition(true, false);
        menu->endAppearanceTransition();
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
}

void ComicsReaderViewController::closeMenuView()
{
    if (!isViewLoaded())
        return;
    removeMenu();
    removeSubviews(m_menuContainerView);
    m_menuContainerView->setHidden(true);
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
}

void ComicsReaderViewController::pressed(QPointF point, bool secondary)
{
    if (secondary) {
        m_readerViewModel->showMenu();
        return;
    }
    if (m_singleTap.isActive() && (point - m_pendingTap).manhattanLength() < 40) {
        m_singleTap.stop();
        if (auto *mode = dynamic_cast<ComicPageMode *>(m_pagerVC))
            mode->doubleTapAt(m_pagerVC->view()->mapFrom(view(), point.toPoint()));
        return;
    }
    m_pendingTap = point;
    m_singleTap.start(std::chrono::milliseconds(kDoubleTapMilliseconds), false, [this] { tapPagerView(m_pendingTap); });
}

void ComicsReaderViewController::tapPagerView(QPointF point)
{
    const TapZone zone = tapZoneAt(point, view()->bounds().size());
    if (zone == TapZone::Menu) {
        m_readerViewModel->showMenu();
        return;
    }
    bool forward = zone == TapZone::Forward;
    // The comic reader has no left-hand setting of its own: the novel reader's, read at
    // every tap.
    if (ReaderStyleService::sharedInstance().integerForReaderStyle(ReaderStyleService::LeftHandMode) == 1)
        forward = !forward;
    if (forward)
        m_readerViewModel->readNextPager();
    else
        m_readerViewModel->readPrevetPager();
}

void ComicsReaderViewController::setUseVolumeKeyToPage()
{
    m_volumeButtonHandler.reset();
    if (m_confirgurationer->pageByVolumeKeyModel().value() != 1)
        return;
    const std::weak_ptr<ComicsReaderViewModel> model = m_readerViewModel;
    m_volumeButtonHandler = std::make_unique<platform::VolumeButtonHandler>(
        [model] {
            if (const auto reader = model.lock())
                reader->readPrevetPager();
        },
        [model] {
            if (const auto reader = model.lock())
                reader->readNextPager();
        });
}

void ComicsReaderViewController::doBecomeActive()
{
    ComicsReaderStyleService &styles = ComicsReaderStyleService::sharedInstance();
    float value = styles.floatForReaderStyle(ComicsReaderStyleService::Brightness);
    if (!(value > 0 && value <= 1)) {
        value = kDefaultBrightness;
        styles.saveReaderStyle(ComicsReaderStyleService::Brightness, value);
    }
    AppService::sharedInstance().setBrightnessWhenEnterReading(1 - double(value));
}

void ComicsReaderViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    AppService::sharedInstance().setComicReaderNeedToChangeInterfaceOrientation(true);
    doBecomeActive();
    if (!m_observingActivation) {
        m_observingActivation = true;
        const QPointer<ComicsReaderViewController> self(this);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, platform::ApplicationState::didBecomeActiveNotification, [self](const platform::Notification &) {
                if (self)
                    self->doBecomeActive();
            });
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
    platform::Analytics::shared().beginLogPageView(kPageViewName);
}

void ComicsReaderViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (!platform::Device::isTablet() && m_readerViewModel->readerStyleScreenOrientation().value() == 1)
        applyDeviceOrientation(1);
}

void ComicsReaderViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    AppService::sharedInstance().setBrightnessWhenExitReading();
    if (m_observingActivation) {
        m_observingActivation = false;
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
    AppService::sharedInstance().setComicReaderNeedToChangeInterfaceOrientation(false);
    platform::Analytics::shared().endLogPageView(kPageViewName);
    // The screens below allow portrait only.
    if (!platform::Device::isTablet() && platform::Screen::statusBarOrientation() != platform::Screen::Portrait)
        applyDeviceOrientation(0);
}

void ComicsReaderViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    const QSizeF size = view()->bounds().size();
    if (size == m_lastSize || size.isEmpty())
        return;
    m_lastSize = size;
    m_interfaceOrientation = size.width() > size.height() ? platform::Screen::LandscapeLeft : platform::Screen::Portrait;
    m_pagerContainerView->setFrame(QRectF(QPointF(0, 0), size));
    m_menuContainerView->setFrame(QRectF(QPointF(0, 0), size));
}
