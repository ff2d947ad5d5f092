#include "library/tablet/TabletListSetup.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "platform/CollectionViewLayout.h"

namespace TabletListSetup {

void setUpNovelList(QKCollectionView *list, const QString &cellIdentifier, std::function<void()> refresh)
{
    list->setBackgroundColor(QColor(240, 240, 240));
    list->registerClass<LibNewestCollectionViewCell>(cellIdentifier);
    list->registerSupplementaryClass<platform::CollectionReusableView>(platform::CollectionElementKind::sectionFooter,
                                                                       kFooter);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(list->collectionViewLayout())) {
        flow->setMinimumInteritemSpacing(10);
        flow->setMinimumLineSpacing(10);
    }
    list->setEnableRefresh(true);
    list->setEnableLoadMore(false);
    list->setWhenRefreshStart(std::move(refresh));
}

} // namespace TabletListSetup
