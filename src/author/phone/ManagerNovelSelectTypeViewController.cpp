/*
 * Fills a four-column grid from the model's type list and keeps one optional index path as the
 * mark. A tap only moves the mark and redraws; the model is written when the bar button is
 * pressed, just before the page leaves. Pulling down asks the model to reload, and the answer
 * comes back through the load signal, which ends the loading state and redraws or shows a message.
 * Each data method reads the list from the model afresh, so the mark and the indexes are checked
 * against its current size.
 */
#include "author/phone/ManagerNovelSelectTypeViewController.h"

#include "author/phone/CreateMyNovelViewModel.h"
#include "foundation/bars/BarButtons.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "library/phone/CommendHeaderCollectionReusableView.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace Hud = UIViewControllerHudTips;

// Both child views must exist before configCellData runs, since it sets their text and colours.
// The call gives a new cell its unmarked look before it has any data.
ManagerNovelSelectTypeCollectionViewCell::ManagerNovelSelectTypeCollectionViewCell(const QString &reuseIdentifier,
                                                                                   QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    m_bgImageView = new platform::View(contentView());
    m_bgImageView->layer()->setMasksToBounds(true);
    m_bgImageView->layer()->setBorderWidth(hairline());
    m_bgImageView->layer()->setBorderColor(Palette::hairline);
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AuthorLook::font(14));
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    configCellData(QString(), false);
}

// Sets the text and both colours for either state, so a reused cell keeps nothing of the item it
// showed before.
void ManagerNovelSelectTypeCollectionViewCell::configCellData(const QString &name, bool isSelected)
{
    m_marked = isSelected;
    m_titleLabel->setText(localText(name));
    m_titleLabel->setTextColor(isSelected ? QColor(Qt::white) : Palette::grey(143));
    m_bgImageView->setBackgroundColor(isSelected ? QColor(253, 134, 9) : QColor(255, 255, 255, 128));
}

void ManagerNovelSelectTypeCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // A cell 40 points high gives a pill 32 high. The radius is half of that, 16, and has to be
    // taken after the frame is set for the ends to be full half circles.
    m_bgImageView->setFrame(bounds.adjusted(4, 4, -4, -4));
    m_bgImageView->layer()->setCornerRadius(m_bgImageView->frame().height() / 2);
    m_titleLabel->setFrame(m_bgImageView->frame());
}

ManagerNovelSelectTypeViewController *
ManagerNovelSelectTypeViewController::instanceWithViewModel(CreateMyNovelViewModel *viewModel)
{
    return new ManagerNovelSelectTypeViewController(viewModel);
}

// The model is kept as a plain pointer and used without a check once the view loads, so it must
// not be null.
ManagerNovelSelectTypeViewController::ManagerNovelSelectTypeViewController(CreateMyNovelViewModel *viewModel)
    : m_viewModel(viewModel)
{
    setTitle(localText(QStringLiteral("选择分类")));
    setHidesBottomBarWhenPushed(true);
}

ManagerNovelSelectTypeViewController::~ManagerNovelSelectTypeViewController()
{
    m_loadSubscription.dispose();
}

void ManagerNovelSelectTypeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QPointer<ManagerNovelSelectTypeViewController> self(this);
    // Comes before the rest because the button below is placed in the bar and the registrations
    // need the collection view.
    makeBarAndList(QStringLiteral("选择分类"));
    m_selectButton = new platform::Button(m_topBar.bar);
    m_selectButton->setTitle(localText(QStringLiteral("选定")));
    m_selectButton->setTitleFont(AuthorLook::font(15));
    m_selectButton->setTitleColor(Qt::white);
    m_selectButton->setTitleColor(Palette::grey(200), platform::Button::State::Highlighted);
    connect(m_selectButton, &platform::Button::touchUpInside, this, [self] {
        if (self)
            self->selectTypeAction();
    });

    // The cell and header methods cast what they dequeue without checking, so the classes
    // registered under these two identifiers must stay the ones they cast to.
    m_qkCollectionView->registerClass<ManagerNovelSelectTypeCollectionViewCell>(kCellIdentifier);
    m_qkCollectionView->registerSupplementaryClass<CommendHeaderCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kHeaderIdentifier);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_qkCollectionView->collectionViewLayout())) {
        // Four items of a quarter of (W - 40) and the insets of 5 leave 10 points for
        // each of the three gaps; a hair under, so rounding never breaks the row.
        flow->setMinimumInteritemSpacing(9.99);
        flow->setMinimumLineSpacing(0);
    }
    // The pull only starts the request; the subscription below ends the loading state when the
    // result arrives.
    showList([self] {
        if (self && self->m_viewModel)
            self->m_viewModel->reload();
    });

    m_loadSubscription = m_viewModel->loadSignal()
                             .subscribe([self](const QVariantMap &result) {
                                 // Only events of type 0 concern the list, and one with no type at
                                 // all also reads as 0.
                                 if (!self || result.value(QStringLiteral("type")).toLongLong() != 0)
                                     return;
                                 // The HUD and the loading state end before the code is looked at,
                                 // so a failed load does not leave them running.
                                 Hud::hud_hide(self);
                                 self->m_qkCollectionView->finishLoading();
                                 if (result.value(QStringLiteral("code")).toLongLong() == 1) {
                                     // The mark stays on its index while the new list has
                                     // it; past the new list's end it marks nothing.
                                     if (self->m_currentSelectIndexPath
                                         && self->m_currentSelectIndexPath->item() >= self->m_viewModel->typeList().size())
                                         self->m_currentSelectIndexPath.reset();
                                     // Follows the check of the mark because the cells compare
                                     // themselves with it. A mark on item 7 is gone if the new
                                     // list has five entries; a mark on item 3 stays, whatever
                                     // category now stands there.
                                     self->m_qkCollectionView->reloadData();
                                     return;
                                 }
                                 // After a failure the grid and its mark stay as they were, and a
                                 // general message stands in when the service sends none.
                                 const QString msg = result.value(QStringLiteral("msg")).toString();
                                 Hud::hud_showTips(self, localText(msg.isEmpty() ? QStringLiteral("加载出错") : msg), 1.0);
                             })
                             .disposedWith(this);
    // Shows the types the model already holds, without waiting for a load.
    m_qkCollectionView->reloadData();
}

void ManagerNovelSelectTypeViewController::layoutBarControls(qreal width)
{
    m_selectButton->setFrame(BarButtons::right(width));
}

// Gives null before the list is built, and also when the collection view returns no cell of this
// class for the item.
ManagerNovelSelectTypeCollectionViewCell *ManagerNovelSelectTypeViewController::cellAt(int item) const
{
    if (!m_qkCollectionView)
        return nullptr;
    return dynamic_cast<ManagerNovelSelectTypeCollectionViewCell *>(m_qkCollectionView->cellForItemAtIndexPath({0, item}));
}

// Checks the mark against the list as it is now, so a missing or outdated mark brings a tip and
// the page stays open. Otherwise the id and the localised name go into the model before the page
// closes.
void ManagerNovelSelectTypeViewController::selectTypeAction()
{
    const QVariantList list = m_viewModel->typeList();
    if (!m_currentSelectIndexPath || m_currentSelectIndexPath->item() >= list.size()) {
        Hud::hud_showTips(this, localText(QStringLiteral("请选择分类")), 1.0);
        return;
    }
    const QVariantMap entry = list.at(m_currentSelectIndexPath->item()).toMap();
    m_viewModel->selectType(entry.value(QStringLiteral("typeId")).toLongLong(),
                            localText(entry.value(QStringLiteral("typeName")).toString()));
    exitVC();
}

int ManagerNovelSelectTypeViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->typeList().size());
}

platform::CollectionViewCell *
ManagerNovelSelectTypeViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                             const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ManagerNovelSelectTypeCollectionViewCell *>(
        collectionView->dequeueReusableCell(kCellIdentifier, indexPath));
    // The model's list can be shorter than when the grid last counted its items; an index past its
    // end gets an empty name instead of an invalid read.
    const QVariantList list = m_viewModel->typeList();
    const QString name = indexPath.item() < list.size()
                             ? list.at(indexPath.item()).toMap().value(QStringLiteral("typeName")).toString()
                             : QString();
    // With nothing marked the optional is empty and equals no index path, so every cell is drawn
    // unmarked.
    cell->configCellData(localText(name), m_currentSelectIndexPath == indexPath);
    return cell;
}

platform::CollectionReusableView *ManagerNovelSelectTypeViewController::viewForSupplementaryElementOfKind(
    platform::CollectionView *collectionView, const QString &kind, const platform::IndexPath &indexPath)
{
    // The grid has a header for its first section and no other supplementary view.
    if (kind != platform::CollectionElementKind::sectionHeader || indexPath.section != 0)
        return nullptr;
    auto *header = static_cast<CommendHeaderCollectionReusableView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath));
    header->titleLabel()->setFont(AuthorLook::font(15));
    header->titleLabel()->setText(localText(QStringLiteral("分类")));
    return header;
}

// On a screen 375 points wide an item is 83.75 wide. Four take 335 and the side insets 10, which
// leaves 30 for the three gaps. The 40 here, the insets and the item spacing in viewDidLoad have
// to change together to keep four in a row.
QSizeF ManagerNovelSelectTypeViewController::sizeForItemAtIndexPath(platform::CollectionView *,
                                                                    platform::CollectionViewLayout *,
                                                                    const platform::IndexPath &)
{
    return QSizeF((platform::Device::screenSize().width() - 40) / 4, 40);
}

QSizeF ManagerNovelSelectTypeViewController::referenceSizeForHeaderInSection(platform::CollectionView *,
                                                                             platform::CollectionViewLayout *, int)
{
    return QSizeF(platform::Device::screenSize().width(), 40);
}

platform::EdgeInsets ManagerNovelSelectTypeViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                                  platform::CollectionViewLayout *, int)
{
    // The two fives are the side insets counted in the item width.
    return platform::EdgeInsets{10, 5, 0, 5};
}

// Replaces the earlier mark, so at most one item is marked, and a second tap on the same item
// leaves it marked. The whole grid reloads because the old cell has to lose its colour as the new
// one gains it.
void ManagerNovelSelectTypeViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                                    const platform::IndexPath &indexPath)
{
    m_currentSelectIndexPath = indexPath;
    collectionView->reloadData();
}
