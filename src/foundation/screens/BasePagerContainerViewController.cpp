#include "foundation/screens/BasePagerContainerViewController.h"

#include "foundation/screens/BasePagerViewController.h"
#include "foundation/screens/BasePagerViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/Palette.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

using platform::View;

BasePagerContainerViewController::BasePagerContainerViewController(BasePagerViewModel *viewModel, QObject *parent)
    : platform::ViewController(parent), m_viewModel(viewModel)
{
    if (viewModel)
        viewModel->setParent(this);
}

BasePagerContainerViewController *BasePagerContainerViewController::instanceWithViewModel(BasePagerViewModel *viewModel)
{
    return new BasePagerContainerViewController(viewModel);
}

void BasePagerContainerViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    View *root = view();
    const qreal width = root->bounds().width();
    const qreal height = root->bounds().height();
    root->setBackgroundColor(Palette::screenGrey);

    m_topBar = new View(QRectF(0, 0, width, topBarHeight), root);
    m_topBar->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    m_topBar->setAutoresizingMask(View::FlexibleWidth);
    auto *back = new platform::Button(QRectF(0, 23, 44, 38), m_topBar);
    back->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")), platform::Button::State::Normal);
    back->setBackgroundColor(Qt::transparent);
    connect(back, &platform::Button::touchUpInside, this, &BasePagerContainerViewController::onReturnBtnTap);

    const QRectF bar = m_topBar->bounds();
    m_topTitleLabel = new platform::Label(QRectF(bar.width() / 2 - 80, bar.height() - 15 - 15, 160, 30), m_topBar);
    m_topTitleLabel->setFont(AppFont::hyQiHei(17));
    m_topTitleLabel->setTextAlignment(Qt::AlignCenter);
    m_topTitleLabel->setTextColor(Qt::white);
    if (m_viewModel && !m_viewModel->title().isNull())
        m_topTitleLabel->setText(LocalStringHook::localString(m_viewModel->title()));

    const qreal hairline = ::hairline();
    const QColor grey = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
    m_nav = ZRSegmentView::scrollWithFrame(QRectF(0, topBarHeight, platform::Screen::mainBounds().width(), segmentHeight),
                                           {}, m_viewModel ? m_viewModel->subTitleList() : QStringList());
    m_nav->setSelectBtnIndex(0);
    m_nav->setDelegate(this);
    m_nav->setXl_splitColor(grey);
    m_nav->setXl_splitWidth(hairline);
    m_nav->setXl_bottomSliderColor(grey);
    m_nav->setXl_bottonLineHeight(hairline);
    m_nav->setXl_sliderColor(accentColor);
    m_nav->setXl_buttonColorSelected(accentColor);
    m_nav->setXl_buttonColorNormal(Qt::black);
    m_nav->setXl_buttonFont(14);
    m_nav->setBackgroundColor(Qt::white);
    m_nav->addAll();
    root->addSubview(m_nav);

    m_containerView = new View(QRectF(0, topBarHeight + segmentHeight, width, height - topBarHeight - segmentHeight), root);
    m_containerView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);

    m_libVC = BasePagerViewController::instanceWithViewModel(m_viewModel);
    addChildViewController(m_libVC);
    View *pages = m_libVC->view();
    pages->setFrame(m_containerView->bounds());
    pages->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_containerView->addSubview(pages);

    if (m_viewModel)
        m_viewModel->indexSignal().subscribe([this](qint64 index) { m_nav->selectIndex(int(index)); }).disposedWith(this);
}

QList<platform::ViewController *> BasePagerContainerViewController::appearanceChildren() const
{
    if (m_libVC)
        return {m_libVC.data()};
    return {};
}

void BasePagerContainerViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (m_viewModel)
        m_viewModel->changeIndex(tag);
}

void BasePagerContainerViewController::onReturnBtnTap(platform::Button *)
{
    if (auto *navigation = navigationController())
        navigation->popViewController(true);
}

void BasePagerContainerViewController::updateContainerViewRect(bool belowSegment)
{
    view();
    const QRectF box = view()->bounds();
    const qreal top = belowSegment ? topBarHeight + segmentHeight : topBarHeight;
    m_containerView->setFrame(QRectF(0, top, box.width(), box.height() - top));
    if (m_libVC)
        m_libVC->view()->setFrame(m_containerView->bounds());
}

BasePagerViewModel *BasePagerContainerViewController::viewModel() const
{
    return m_viewModel;
}
