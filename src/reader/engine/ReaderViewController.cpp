#include "reader/engine/ReaderViewController.h"

#include "platform/Analytics.h"
#include "platform/ApplicationState.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TwoFingerTapGestureRecognizer.h"
#include "platform/View.h"
#include "platform/VolumeButtonHandler.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderMenuStandIn.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/BookCurlViewController.h"
#include "reader/engine/modes/FlowViewController.h"
#include "reader/engine/modes/InfinitePagerViewController.h"
#include "reader/engine/modes/LeftRightPagerViewController.h"
#include "reader/engine/modes/NoAnimatorPagerViewController.h"
#include "reader/engine/modes/PageCurlViewController.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "shell/AppService.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

const QString ReaderViewController::kPhoneMenu = QStringLiteral("ReaderMenuViewController");
const QString ReaderViewController::kTabletMenu = QStringLiteral("ReaderMenuViewControllerHD");
const QString ReaderViewController::kAutoReadMenu = QStringLiteral("AutoReaderMenuViewController");
const QString ReaderViewController::kAddPocketTips = QStringLiteral("AddPocketTipsViewController");
const QString ReaderViewController::kPageViewName = QStringLiteral("小说阅读页");

namespace {

// Day and night brightness when nothing usable is stored.
constexpr float kDefaultDayBrightness = 0.95f;
constexpr float kDefaultNightBrightness = 0;

// The page layer, which remembers where the last press inside it was, whichever view
// under it took the press, since the tap zones depend on it.
class PagerLayerView : public platform::View {
public:
    explicit PagerLayerView(const QRectF &frame, QWidget *parent) : View(frame, parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PagerLayerView() override { QCoreApplication::instance()->removeEventFilter(this); }

    QPointF lastPress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == this || isAncestorOf(widget)))
                lastPress = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition());
        }
        return false;
    }
};

void removeSubviews(platform::View *layer)
{
    const QObjectList children = layer->children();
    for (QObject *child : children)
        if (auto *subview = qobject_cast<platform::View *>(child))
            subview->removeFromSuperview();
}

} // namespace

ReaderViewController *ReaderViewController::instanceWithBook(const Book &book)
{
    return new ReaderViewController(book);
}

ReaderViewController::ReaderViewController(const Book &book)
    : m_book(book), m_readerViewModel(std::make_shared<ReaderViewModel>(book))
{
    setHidesBottomBarWhenPushed(true);
}

ReaderViewController::~ReaderViewController()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    if (m_observingActivation)
        platform::NotificationCenter::defaultCenter().removeObserver(this);
}

ReaderViewController::TapZone ReaderViewController::tapZoneAt(QPointF point, QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal x = point.x();
    const qreal y = point.y();
    if (y < h / 3)
        return x <= 2 * w / 3 ? TapZone::Previous : TapZone::Next;
    if (y > 2 * h / 3)
        return x <= w / 3 ? TapZone::Previous : TapZone::Next;
    if (x <= w / 3)
        return TapZone::Previous;
    if (x >= 2 * w / 3)
        return TapZone::Next;
    return TapZone::Menu;
}

platform::ViewController *ReaderViewController::readerPagerViewController() const
{
    const qint64 type = m_readerViewModel->pagerFlipType().value();
    const bool landscape = m_interfaceOrientation == platform::Screen::LandscapeRight ||
                           m_interfaceOrientation == platform::Screen::LandscapeLeft;
    switch (type) {
    case ReaderViewModel::PageCurl:
        if (platform::Device::isTablet() && landscape)
            return BookCurlViewController::instanceWithViewModel(m_readerViewModel);
        return PageCurlViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::LeftRight:
        return LeftRightPagerViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::Scroll:
        return InfinitePagerViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::NoAnimation:
        return NoAnimatorPagerViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::BookCurl:
        return BookCurlViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::WholeChapter:
        return FlowViewController::instanceWithViewModel(m_readerViewModel);
    default:
        return PageCurlViewController::instanceWithViewModel(m_readerViewModel);
    }
}

platform::ViewController *ReaderViewController::menuViewController() const
{
    QString name;
    if (m_readerViewModel->isAutoFlipMode())
        name = kAutoReadMenu;
    else if (m_readerViewModel->isShowAddPocketTips())
        name = kAddPocketTips;
    else
        name = platform::Device::isTablet() ? kTabletMenu : kPhoneMenu;
    const QVariantMap arguments{{QStringLiteral("viewModel"), QVariant::fromValue(m_readerViewModel)}};
    if (platform::ViewController *menu = AppService::screenNamed(name, arguments))
        return menu;
    // The menus' own area is not in the application yet.
    return new ReaderMenuStandIn(m_readerViewModel);
}

void ReaderViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    m_pagerContainerView = new PagerLayerView(bounds, view());
    m_pagerContainerView->setBackgroundColor(Qt::transparent);
    m_pagerContainerView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_menuContainerView = new platform::View(bounds, view());
    m_menuContainerView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_menuContainerView->raise();
    m_lastSize = bounds.size();
    if (m_readerViewModel)
        m_readerViewModel->setLayoutSize(m_pagerContainerView->bounds().size());
    m_confirgurationer = &m_readerViewModel->configurationer();
    m_menuContainerView->setHidden(true);

    const QPointer<ReaderViewController> self(this);
    m_tap = new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapPagerView(self->m_pagerContainerView->mapTo(
                    self->view(), static_cast<PagerLayerView *>(self->m_pagerContainerView)->lastPress));
        },
        this);
    m_pagerContainerView->addGestureRecognizer(m_tap);
    // Two fingers anywhere on the page (a right click on the desktop) open the menu.
    m_twoFingerTap = new platform::TwoFingerTapGestureRecognizer(m_pagerContainerView, [self] {
        if (self)
            self->m_readerViewModel->showMenu();
    });

    m_statusBarHidden = true;
    m_interfaceOrientation = platform::Screen::statusBarOrientation();

    ReaderViewModel &model = *m_readerViewModel;
    const auto whileAlive = [self](auto action) {
        return [self, action](const auto &value) {
            if (self)
                action(value);
        };
    };
    m_bindings << model.pagerFlipType().signal().subscribe(whileAlive([self](qint64) { self->buildPagerView(); }));
    m_bindings << model.layoutSize().signal().subscribe(whileAlive([self](QSizeF) { self->buildPagerView(); }));
    const auto menuShown = whileAlive([self](bool shown) {
        if (shown)
            self->showMenuView();
        else
            self->closeMenuView();
    });
    m_bindings << model.showCommonMenu().signal().subscribe(menuShown);
    m_bindings << model.showAutoFlipMenu().signal().subscribe(menuShown);
    m_bindings << m_confirgurationer->pageByVolumeKeyModel().signal().subscribe(
        whileAlive([self](qint64) { self->setUseVolumeKeyToPage(); }));
    m_bindings << model.exitVCSignal().subscribe(whileAlive([self](const ReaderViewModel::Empty &) {
        if (platform::NavigationController *navigation = self->navigationController())
            if (navigation->topViewController() == self)
                navigation->popViewController(true);
    }));
    m_bindings << model.addPocketTipsSignal().subscribe(
        whileAlive([self](const ReaderViewModel::Empty &) { self->showMenuView(); }));
}

void ReaderViewController::buildPagerView()
{
    buildPagerLayer(readerPagerViewController());
}

QList<platform::ViewController *> ReaderViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children;
    if (m_pagerVC)
        children << m_pagerVC;
    if (m_menuVC)
        children << m_menuVC;
    return children;
}

void ReaderViewController::buildPagerLayer(platform::ViewController *mode)
{
    if (!mode)
        return;
    // A mode that leaves while this screen shows goes through its disappearance, so its
    // poll and clock stop; a new one appears with the screen, or at once when the screen
    // is on screen already.
    const bool shown = appearance() == Appearance::Appeared;
    const bool appearing = appearance() == Appearance::Appearing;
    if (m_pagerVC) {
        platform::ViewController *old = m_pagerVC;
        m_pagerVC = nullptr;
        if (auto *leaving = dynamic_cast<PageTurnMode *>(old))
            leaving->leaveViewModel();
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

void ReaderViewController::removeMenu()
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

void ReaderViewController::buildMenuLayer(platform::ViewController *menu)
{
    removeMenu();
    if (!menu)
        return;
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
}

void ReaderViewController::showMenuView()
{
    if (!isViewLoaded())
        return;
    m_menuContainerView->setHidden(false);
    m_menuContainerView->raise();
    buildMenuLayer(menuViewController());
    m_statusBarHidden = false;
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
}

void ReaderViewController::closeMenuView()
{
    if (!isViewLoaded())
        return;
    removeMenu();
    removeSubviews(m_menuContainerView);
    m_menuContainerView->setHidden(true);
    m_statusBarHidden = true;
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
}

void ReaderViewController::tapPagerView(QPointF pointInView)
{
    const TapZone zone = tapZoneAt(pointInView, view()->bounds().size());
    if (zone == TapZone::Menu) {
        m_readerViewModel->showMenu();
        return;
    }
    if (zone == TapZone::None)
        return;
    bool forward = zone == TapZone::Next;
    // Left-hand mode is read at every tap.
    if (ReaderStyleService::sharedInstance().integerForReaderStyle(ReaderStyleService::LeftHandMode) == 1)
        forward = !forward;
    if (forward)
        m_readerViewModel->readNextPager();
    else
        m_readerViewModel->readPrevetPager();
}

void ReaderViewController::setUseVolumeKeyToPage()
{
    m_volumeButtonHandler.reset();
    if (m_confirgurationer->pageByVolumeKeyModel().value() != 1)
        return;
    const std::weak_ptr<ReaderViewModel> model = m_readerViewModel;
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

void ReaderViewController::doBecomeActive()
{
    ReaderStyleService &styles = ReaderStyleService::sharedInstance();
    const bool night = m_confirgurationer->nightModeType() == 1;
    const qint64 key = night ? ReaderStyleService::NightBrightness : ReaderStyleService::DayBrightness;
    float value = styles.floatForReaderStyle(key);
    if (!(value > 0 && value <= 1)) {
        value = night ? kDefaultNightBrightness : kDefaultDayBrightness;
        styles.saveReaderStyle(key, value);
    }
    AppService::sharedInstance().setBrightnessWhenEnterReading(1 - double(value));
}

void ReaderViewController::doResignActive()
{
    AppService::sharedInstance().setBrightnessWhenExitReading();
}

void ReaderViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    AppService::sharedInstance().setNeedToChangeInterfaceOrientation(true);
    m_statusBarHidden = !m_menuVC;
    doBecomeActive();
    if (!m_observingActivation) {
        m_observingActivation = true;
        const QPointer<ReaderViewController> self(this);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, platform::ApplicationState::didBecomeActiveNotification, [self](const platform::Notification &) {
                if (self)
                    self->doBecomeActive();
            });
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
    platform::Analytics::shared().beginLogPageView(kPageViewName);
}

void ReaderViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    doResignActive();
    m_statusBarHidden = false;
    if (m_observingActivation) {
        m_observingActivation = false;
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
    AppService::sharedInstance().setNeedToChangeInterfaceOrientation(false);
    platform::Analytics::shared().endLogPageView(kPageViewName);
}

void ReaderViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    const QSizeF size = view()->bounds().size();
    if (size == m_lastSize || size.isEmpty())
        return;
    m_lastSize = size;
    m_interfaceOrientation = size.width() > size.height() ? platform::Screen::LandscapeLeft : platform::Screen::Portrait;
    m_pagerContainerView->setFrame(QRectF(QPointF(0, 0), size));
    m_menuContainerView->setFrame(QRectF(QPointF(0, 0), size));
    m_readerViewModel->setLayoutSize(size);
}
