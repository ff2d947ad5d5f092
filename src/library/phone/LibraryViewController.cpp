#include "library/phone/LibraryViewController.h"

#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibraryViewModel.h"
#include "library/phone/StoreFrontNavigation.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/TabView.h"

#include <QPointer>

LibraryViewController::LibraryViewController(QObject *parent) : TabViewController(parent)
{
    setTitle(localText("书城"));
}

QList<platform::ViewController *> LibraryViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children = TabViewController::appearanceChildren();
    if (m_libVC)
        children.append(m_libVC);
    return children;
}

LibraryViewController::~LibraryViewController()
{
    m_subscription.dispose();
}

void LibraryViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    m_libraryViewModel = std::make_shared<LibraryViewModel>();
    view()->setBackgroundColor(Palette::screenGrey);
    const qreal width = view()->frame().width();

    m_topBar = new platform::View(QRectF(0, 0, width, kTopBarHeight));
    m_topBar->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    view()->addSubview(m_topBar);

    const qreal screenWidth = platform::Device::screenSize().width();
    m_topMenuView = ZRSegmentView::scrollWithFrame(QRectF(screenWidth / 2 - 50, 24, 100, 40), {},
                                                   {localText("推荐"), localText("精选")});
    m_topMenuView->setSelectBtnIndex(0);
    m_topMenuView->setDelegate(this);
    m_topMenuView->setXl_splitColor(Qt::transparent);
    m_topMenuView->setXl_bottomSliderColor(Qt::white);
    m_topMenuView->setXl_sliderColor(Qt::white);
    m_topMenuView->setXl_buttonColorSelected(Qt::white);
    m_topMenuView->setXl_buttonFont(17);
    m_topMenuView->setXl_splitWidth(hairline());
    m_topMenuView->setXl_splitHeight(14);
    m_topMenuView->setXl_bottonLineHeight(0);
    m_topMenuView->setXl_buttonColorNormal(Palette::headerTabIdle);
    m_topMenuView->addAll();
    m_topMenuView->setTag(1);
    m_topBar->addSubview(m_topMenuView);

    m_searchButton = new platform::Button(QRectF(width - 40, 24, 40, 40));
    m_searchButton->setImage(platform::imageNamed(QStringLiteral("search_icon.png")));
    connect(m_searchButton, &platform::Button::touchUpInside, this, [this] { openSearch(); });
    m_topBar->addSubview(m_searchButton);

    m_containerView = new platform::View(QRectF(0, kTopBarHeight, width, view()->frame().height() - kTopBarHeight));
    view()->addSubview(m_containerView);

    m_libVC = LibraryPagerViewController::instanceWithViewModel(m_libraryViewModel);
    addChildViewController(m_libVC);
    m_libVC->view()->setFrame(m_containerView->bounds());
    m_containerView->addSubview(m_libVC->view());
    updateContainerViewRect(false);

    QPointer<LibraryViewController> self(this);
    m_subscription = m_libraryViewModel->updateChannelIndexSignal()
                         .subscribe([self](bool) {
                             if (self)
                                 self->updateChannelIndex();
                         })
                         .disposedWith(this);
    // The tab bar stays in front of the pages.
    tabView()->raise();
}

void LibraryViewController::viewDidLayoutSubviews()
{
    TabViewController::viewDidLayoutSubviews();
    if (!m_topBar)
        return;
    m_topBar->setFrame(QRectF(0, 0, view()->frame().width(), kTopBarHeight));
    m_searchButton->setFrame(QRectF(m_topBar->frame().width() - 40, 24, 40, 40));
    updateContainerViewRect(false);
    tabView()->raise();
}

void LibraryViewController::updateChannelIndex()
{
    m_topMenuView->selectIndex(int(m_libraryViewModel->channelIndex()));
    updateContainerViewRect(false);
}

void LibraryViewController::updateContainerViewRect(bool fullScreen)
{
    Q_UNUSED(fullScreen)
    m_containerView->setFrame(QRectF(0, kTopBarHeight, view()->frame().width(), view()->frame().height() - kTopBarHeight));
    m_libVC->view()->setFrame(m_containerView->bounds());
}

void LibraryViewController::openSearch()
{
    StoreFrontNavigation::openNamed(HubScreenNames::searchPage);
}

void LibraryViewController::ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag)
{
    if (bar && bar->tag() == 1)
        m_libraryViewModel->changeChannelIndex(quint64(tag), 0);
}
