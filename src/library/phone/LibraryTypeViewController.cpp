#include "library/phone/LibraryTypeViewController.h"

#include "foundation/lists/LibraryCommendPagerFooterView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "library/phone/LibraryMetaViewController.h"
#include "library/phone/LibraryTypeCollectionViewCell.h"
#include "library/phone/LibraryTypeViewModel.h"
#include "platform/Analytics.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QString kLibraryTypeCell = QStringLiteral("type_cell");
const QString kLibraryTypeFooter = QStringLiteral("commend_footer");
constexpr qreal kColumnGap = 30;

} // namespace

LibraryTypeViewController *LibraryTypeViewController::instance()
{
    auto viewModel = std::make_shared<LibraryTypeViewModel>();
    auto *page = new LibraryTypeViewController(viewModel);
    viewModel->loadData();
    return page;
}

LibraryTypeViewController::LibraryTypeViewController(std::shared_ptr<LibraryTypeViewModel> viewModel)
    : m_libraryTypeViewModel(std::move(viewModel))
{
    setTitle(localText("分类"));
}

LibraryTypeViewController::~LibraryTypeViewController()
{
    m_subscription.dispose();
}

QSizeF LibraryTypeViewController::itemSizeFor(qreal screenWidth)
{
    const qreal w = (screenWidth - 120) / 3;
    return QSizeF(w, w + 20);
}

void LibraryTypeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    QPointer<LibraryTypeViewController> self(this);
    m_topBar = StoreFrontTopBar::make(view(), localText("分类"), [self] {
        if (self)
            self->onReturnBtnTap();
    });
    m_collectionView = new platform::CollectionView(
        QRectF(0, StoreFrontTopBar::kHeight, view()->frame().width(), view()->frame().height() - StoreFrontTopBar::kHeight));
    m_collectionView->setBackgroundColor(Palette::screenGrey);
    m_collectionView->registerClass<LibraryTypeCollectionViewCell>(kLibraryTypeCell);
    m_collectionView->registerSupplementaryClass<LibraryCommendPagerFooterView>(
        platform::CollectionElementKind::sectionFooter, kLibraryTypeFooter);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout())) {
        // A hair under the gap, so that rounding never pushes a third item to a new row.
        flow->setMinimumInteritemSpacing(kColumnGap - 0.01);
        flow->setMinimumLineSpacing(kColumnGap / 2);
    }
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    view()->addSubview(m_collectionView);
    m_collectionView->reloadData();
    if (m_libraryTypeViewModel->typeList().isEmpty())
        UIViewControllerHudTips::hud_show(this);
    m_subscription = m_libraryTypeViewModel->reloadSignal()
                         .subscribe([self](qint64 value) {
                             platform::Dispatch::mainAsync(self, [self, value] {
                                 UIViewControllerHudTips::hud_hide(self);
                                 if (value >= 1)
                                     self->m_collectionView->reloadData();
                             });
                         })
                         .disposedWith(this);
}

void LibraryTypeViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_collectionView)
        return;
    StoreFrontTopBar::layout(m_topBar, view()->frame().width());
    m_collectionView->setFrame(
        QRectF(0, StoreFrontTopBar::kHeight, view()->frame().width(), view()->frame().height() - StoreFrontTopBar::kHeight));
}

void LibraryTypeViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(QString::fromUtf8(kAnalyticsPageName));
}

void LibraryTypeViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(QString::fromUtf8(kAnalyticsPageName));
}

void LibraryTypeViewController::onReturnBtnTap()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}

int LibraryTypeViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_libraryTypeViewModel->typeList().size());
}

platform::CollectionViewCell *LibraryTypeViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibraryTypeCollectionViewCell *>(collectionView->dequeueReusableCell(kLibraryTypeCell, indexPath));
    cell->fillDate(m_libraryTypeViewModel->typeList().value(indexPath.item()).toMap());
    return cell;
}

platform::CollectionReusableView *
LibraryTypeViewController::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                             const platform::IndexPath &indexPath)
{
    auto *footer = static_cast<LibraryCommendPagerFooterView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kLibraryTypeFooter, indexPath));
    footer->configStyle2();
    footer->setBackgroundColor(Palette::screenGrey);
    return footer;
}

QSizeF LibraryTypeViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                         const platform::IndexPath &)
{
    return itemSizeFor(platform::Device::screenSize().width());
}

QSizeF LibraryTypeViewController::referenceSizeForFooterInSection(platform::CollectionView *,
                                                                  platform::CollectionViewLayout *, int)
{
    return QSizeF(platform::Device::screenSize().width(), 44);
}

platform::EdgeInsets LibraryTypeViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                       platform::CollectionViewLayout *, int)
{
    return platform::EdgeInsets{20, kColumnGap, 20, kColumnGap};
}

void LibraryTypeViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<LibraryTypeCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell || !navigationController())
        return;
    navigationController()->pushViewController(
        LibraryMetaViewController::instanceWithMetaTypeTypeName(cell->typeName(), cell->typeId()), true);
}
