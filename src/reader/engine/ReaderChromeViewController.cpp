#include "reader/engine/ReaderChromeViewController.h"

#include "platform/Analytics.h"
#include "platform/ApplicationState.h"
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

namespace {

// The page layer: remembers where the last press inside it was, whichever view under it
// took the press, since the tap zones depend on it; with a `secondary` action it hears
// the right button as the two-finger tap.
class PagerLayerView : public platform::View {
public:
    PagerLayerView(const QRectF &frame, QWidget *parent, std::function<void()> secondary)
        : View(frame, parent), m_secondary(std::move(secondary))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PagerLayerView() override { QCoreApplication::instance()->removeEventFilter(this); }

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
        if (m_secondary && mouse->button() == Qt::RightButton) {
            m_secondary();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_secondary;
};

void removeSubviews(platform::View *layer)
{
    const QObjectList children = layer->children();
    for (QObject *child : children)
        if (auto *subview = qobject_cast<platform::View *>(child))
            subview->removeFromSuperview();
}

void fillLayer(platform::View *layer, platform::ViewController *child)
{
    layer->addSubview(child->view());
    child->view()->setFrame(layer->bounds());
    child->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
}

void dropChild(platform::ViewController *old)
{
    if (old->isViewLoaded())
        old->view()->removeFromSuperview();
    old->removeFromParentViewController();
    old->deleteLater();
}

} // namespace

ReaderChromeViewController::ReaderChromeViewController(QString pageViewName) : m_pageViewName(std::move(pageViewName))
{
    setHidesBottomBarWhenPushed(true);
}

ReaderChromeViewController::~ReaderChromeViewController() = default;

ReaderChromeViewController::TapZone ReaderChromeViewController::tapZoneAt(QPointF point, QSizeF size)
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

void ReaderChromeViewController::buildLayers(bool secondaryOpensMenu)
{
    const QRectF bounds = view()->bounds();
    const QPointer<ReaderChromeViewController> self(this);
    std::function<void()> secondary;
    if (secondaryOpensMenu)
        secondary = [self] {
            if (self)
                self->openMenu();
        };
    auto *pager = new PagerLayerView(bounds, view(), std::move(secondary));
    m_pagerContainerView = pager;
    m_pagerContainerView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_menuContainerView = new platform::View(bounds, view());
    m_menuContainerView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_menuContainerView->raise();
    m_lastSize = bounds.size();
    m_menuContainerView->setHidden(true);
    m_pagerContainerView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self, pager](platform::TapGestureRecognizer *) {
            if (self)
                self->layerTapped(pager->mapTo(self->view(), pager->lastPress));
        },
        this));
    m_statusBarHidden = true;
}

QList<platform::ViewController *> ReaderChromeViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children;
    if (m_pagerVC)
        children << m_pagerVC;
    if (m_menuVC)
        children << m_menuVC;
    return children;
}

void ReaderChromeViewController::buildPagerLayer(platform::ViewController *mode)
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
        pagerLeaving(old);
        if (shown || appearing) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        dropChild(old);
    }
    m_pagerVC = mode;
    removeSubviews(m_pagerContainerView);
    addChildViewController(mode);
    fillLayer(m_pagerContainerView, mode);
    if (shown || appearing)
        mode->beginAppearanceTransition(true, false);
    if (shown)
        mode->endAppearanceTransition();
}

void ReaderChromeViewController::removeMenu()
{
    if (!m_menuVC)
        return;
    platform::ViewController *old = m_menuVC;
    m_menuVC = nullptr;
    dropChild(old);
}

void ReaderChromeViewController::showMenuView()
{
    if (!isViewLoaded())
        return;
    m_menuContainerView->setHidden(false);
    m_menuContainerView->raise();
    platform::ViewController *menu = menuViewController();
    removeMenu();
    if (menu) {
        m_menuVC = menu;
        removeSubviews(m_menuContainerView);
        fillLayer(m_menuContainerView, menu);
        addChildViewController(menu);
        if (appearance() == Appearance::Appeared) {
            menu->beginAppearanceTransition(true, false);
            menu->endAppearanceTransition();
        }
    }
    m_statusBarHidden = false;
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
}

void ReaderChromeViewController::closeMenuView()
{
    if (!isViewLoaded())
        return;
    removeMenu();
    removeSubviews(m_menuContainerView);
    m_menuContainerView->setHidden(true);
    m_statusBarHidden = true;
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
}

void ReaderChromeViewController::popIfTop()
{
    if (platform::NavigationController *navigation = navigationController())
        if (navigation->topViewController() == this)
            navigation->popViewController(true);
}

void ReaderChromeViewController::tapPagerView(QPointF point)
{
    const TapZone zone = tapZoneAt(point, view()->bounds().size());
    if (zone == TapZone::Menu) {
        openMenu();
        return;
    }
    if (zone == TapZone::None)
        return;
    bool forward = zone == TapZone::Next;
    // Left-hand mode is read at every tap; the comic reader has no setting of its own.
    if (ReaderStyleService::sharedInstance().integerForReaderStyle(ReaderStyleService::LeftHandMode) == 1)
        forward = !forward;
    turnPage(forward);
}

void ReaderChromeViewController::setUseVolumeKeyToPage()
{
    m_volumeButtonHandler.reset();
    if (!pagesByVolumeKeys())
        return;
    const QPointer<ReaderChromeViewController> self(this);
    m_volumeButtonHandler = std::make_unique<platform::VolumeButtonHandler>(
        [self] {
            if (self)
                self->turnPage(false);
        },
        [self] {
            if (self)
                self->turnPage(true);
        });
}

void ReaderChromeViewController::doBecomeActive()
{
    AppService::sharedInstance().setBrightnessWhenEnterReading(1 - double(readingBrightness()));
}

void ReaderChromeViewController::doResignActive()
{
    AppService::sharedInstance().setBrightnessWhenExitReading();
}

void ReaderChromeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    setMayRotate(true);
    m_statusBarHidden = !m_menuVC;
    doBecomeActive();
    if (!m_observingActivation) {
        m_observingActivation = true;
        const QPointer<ReaderChromeViewController> self(this);
        platform::NotificationCenter::defaultCenter().observe(this, platform::ApplicationState::didBecomeActiveNotification,
                                                              [self](const platform::Notification &) {
                                                                  if (self)
                                                                      self->doBecomeActive();
                                                              });
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(false);
    platform::Analytics::shared().beginLogPageView(m_pageViewName);
}

void ReaderChromeViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    doResignActive();
    m_statusBarHidden = false;
    if (m_observingActivation) {
        m_observingActivation = false;
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    }
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
    setMayRotate(false);
    platform::Analytics::shared().endLogPageView(m_pageViewName);
}

void ReaderChromeViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    const QSizeF size = view()->bounds().size();
    if (size == m_lastSize || size.isEmpty())
        return;
    m_lastSize = size;
    m_interfaceOrientation = size.width() > size.height() ? platform::Screen::LandscapeLeft : platform::Screen::Portrait;
    m_pagerContainerView->setFrame(QRectF(QPointF(0, 0), size));
    m_menuContainerView->setFrame(QRectF(QPointF(0, 0), size));
    layoutSizeChanged(size);
}
