#include "reader/engine/ReaderViewController.h"

#include "platform/Device.h"
#include "platform/Screen.h"
#include "platform/TwoFingerTapGestureRecognizer.h"
#include "platform/View.h"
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
#include "shell/HubScreenNames.h"

#include <QPointer>

const QString ReaderViewController::kPageViewName = QStringLiteral("小说阅读页");

namespace {

// Day and night brightness when nothing usable is stored.
constexpr float kDefaultDayBrightness = 0.95f;
constexpr float kDefaultNightBrightness = 0;

} // namespace

ReaderViewController *ReaderViewController::instanceWithBook(const Book &book)
{
    return new ReaderViewController(book);
}

ReaderViewController::ReaderViewController(const Book &book)
    : ReaderChromeViewController(kPageViewName), m_book(book), m_readerViewModel(std::make_shared<ReaderViewModel>(book))
{
}

ReaderViewController::~ReaderViewController()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
}

platform::ViewController *ReaderViewController::readerPagerViewController() const
{
    const qint64 type = m_readerViewModel->pagerFlipType().value();
    const bool landscape = interfaceOrientation() == platform::Screen::LandscapeRight
                           || interfaceOrientation() == platform::Screen::LandscapeLeft;
    switch (type) {
    case ReaderViewModel::PageCurl:
        if (platform::Device::isTablet() && landscape)
            return BookCurlViewController::instanceWithViewModel(m_readerViewModel);
        return PageCurlViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::LeftRight: return LeftRightPagerViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::Scroll: return InfinitePagerViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::NoAnimation: return NoAnimatorPagerViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::BookCurl: return BookCurlViewController::instanceWithViewModel(m_readerViewModel);
    case ReaderViewModel::WholeChapter: return FlowViewController::instanceWithViewModel(m_readerViewModel);
    default: return PageCurlViewController::instanceWithViewModel(m_readerViewModel);
    }
}

platform::ViewController *ReaderViewController::menuViewController() const
{
    QString name;
    if (m_readerViewModel->isAutoFlipMode())
        name = HubScreenNames::autoReadMenu;
    else if (m_readerViewModel->isShowAddPocketTips())
        name = HubScreenNames::addPocketTips;
    else
        name = platform::Device::isTablet() ? HubScreenNames::tabletReaderMenu : HubScreenNames::readerMenu;
    const QVariantMap arguments{{QStringLiteral("viewModel"), QVariant::fromValue(m_readerViewModel)}};
    if (platform::ViewController *menu = AppService::screenNamed(name, arguments))
        return menu;
    // The menus' own area is not in the application yet.
    return new ReaderMenuStandIn(m_readerViewModel);
}

void ReaderViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    buildLayers(false);
    pagerContainerView()->setBackgroundColor(Qt::transparent);
    if (m_readerViewModel)
        m_readerViewModel->setLayoutSize(pagerContainerView()->bounds().size());
    m_confirgurationer = &m_readerViewModel->configurationer();
    const QPointer<ReaderViewController> self(this);
    // Two fingers anywhere on the page (a right click on the desktop) open the menu.
    m_twoFingerTap = new platform::TwoFingerTapGestureRecognizer(pagerContainerView(), [self] {
        if (self)
            self->m_readerViewModel->showMenu();
    });
    setInterfaceOrientation(platform::Screen::statusBarOrientation());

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
    m_bindings << model.exitVCSignal().subscribe(whileAlive([self](const ReaderViewModel::Empty &) { self->popIfTop(); }));
    m_bindings << model.addPocketTipsSignal().subscribe(
        whileAlive([self](const ReaderViewModel::Empty &) { self->showMenuView(); }));
}

void ReaderViewController::buildPagerView()
{
    buildPagerLayer(readerPagerViewController());
}

void ReaderViewController::pagerLeaving(platform::ViewController *mode)
{
    if (auto *leaving = dynamic_cast<PageTurnMode *>(mode))
        leaving->leaveViewModel();
}

void ReaderViewController::turnPage(bool forward)
{
    if (forward)
        m_readerViewModel->readNextPager();
    else
        m_readerViewModel->readPrevetPager();
}

void ReaderViewController::openMenu()
{
    m_readerViewModel->showMenu();
}

bool ReaderViewController::pagesByVolumeKeys() const
{
    return m_confirgurationer->pageByVolumeKeyModel().value() == 1;
}

float ReaderViewController::readingBrightness()
{
    const bool night = m_confirgurationer->nightModeType() == 1;
    return storedBrightness(ReaderStyleService::sharedInstance(),
                            night ? ReaderStyleService::NightBrightness : ReaderStyleService::DayBrightness,
                            night ? kDefaultNightBrightness : kDefaultDayBrightness);
}

void ReaderViewController::setMayRotate(bool rotates)
{
    AppService::sharedInstance().setNeedToChangeInterfaceOrientation(rotates);
}

void ReaderViewController::layoutSizeChanged(QSizeF size)
{
    m_readerViewModel->setLayoutSize(size);
}
