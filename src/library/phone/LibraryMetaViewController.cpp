#include "library/phone/LibraryMetaViewController.h"

#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "library/phone/LibraryMetaPagerViewController.h"
#include "library/phone/LibraryMetaViewModel.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QPointer>

LibraryMetaViewController *LibraryMetaViewController::instanceWithMetaType(quint64 libraryMetaType)
{
    return new LibraryMetaViewController(std::make_shared<LibraryMetaViewModel>(libraryMetaType));
}

LibraryMetaViewController *LibraryMetaViewController::instanceWithMetaTypeTypeName(const QString &typeName, qint64 typeId)
{
    return new LibraryMetaViewController(std::make_shared<LibraryMetaViewModel>(typeName, typeId));
}

LibraryMetaViewController::LibraryMetaViewController(std::shared_ptr<LibraryMetaViewModel> viewModel)
    : m_libraryMetaViewModel(std::move(viewModel))
{
    setTitle(m_libraryMetaViewModel->metaName());
}

LibraryMetaViewController::~LibraryMetaViewController()
{
    m_subscription.dispose();
}

QList<platform::ViewController *> LibraryMetaViewController::appearanceChildren() const
{
    if (m_libVC)
        return {m_libVC};
    return {};
}

void LibraryMetaViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    QPointer<LibraryMetaViewController> self(this);
    m_topBar = StoreFrontTopBar::make(view(), m_libraryMetaViewModel->metaName(), [self] {
        if (self)
            self->onReturnBtnTap();
    });

    const qreal width = view()->frame().width();
    m_nav = ZRSegmentView::scrollWithFrame(QRectF(0, StoreFrontTopBar::kHeight, width, kTabsHeight), {},
                                           m_libraryMetaViewModel->channelList());
    m_nav->setSelectBtnIndex(0);
    m_nav->setDelegate(this);
    m_nav->setXl_splitColor(Palette::grey(204));
    m_nav->setXl_bottomSliderColor(Palette::grey(204));
    m_nav->setXl_sliderColor(Palette::brandRed);
    m_nav->setXl_buttonColorSelected(Palette::brandRed);
    m_nav->setXl_buttonFont(14);
    m_nav->setXl_splitWidth(hairline());
    m_nav->setXl_bottonLineHeight(hairline());
    m_nav->setXl_buttonColorNormal(Qt::black);
    m_nav->setBackgroundColor(Qt::white);
    m_nav->addAll();
    view()->addSubview(m_nav);

    const qreal top = StoreFrontTopBar::kHeight + kTabsHeight;
    m_containerView = new platform::View(QRectF(0, top, width, view()->frame().height() - top));
    view()->addSubview(m_containerView);
    m_libVC = LibraryMetaPagerViewController::instanceWithViewModel(m_libraryMetaViewModel);
    addChildViewController(m_libVC);
    m_libVC->view()->setFrame(m_containerView->bounds());
    m_containerView->addSubview(m_libVC->view());

    m_subscription = m_libraryMetaViewModel->channelIndexSignal()
                         .subscribe([self](qint64 channel) {
                             if (self)
                                 self->m_nav->selectIndex(int(channel));
                         })
                         .disposedWith(this);
}

void LibraryMetaViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_nav)
        return;
    const qreal width = view()->frame().width();
    StoreFrontTopBar::layout(m_topBar, width);
    m_nav->setFrame(QRectF(0, StoreFrontTopBar::kHeight, width, kTabsHeight));
    const qreal top = StoreFrontTopBar::kHeight + kTabsHeight;
    m_containerView->setFrame(QRectF(0, top, width, view()->frame().height() - top));
    m_libVC->view()->setFrame(m_containerView->bounds());
}

void LibraryMetaViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(m_libraryMetaViewModel->metaName());
}

void LibraryMetaViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(m_libraryMetaViewModel->metaName());
}

void LibraryMetaViewController::onReturnBtnTap()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}

void LibraryMetaViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    m_libraryMetaViewModel->changeChannelIndex(tag);
}
